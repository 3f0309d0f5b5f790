#pragma once
// What the inquiry windows share, given per window as data: the held result (empty and never
// opened before the first search), VerificaRecordset, the count and the totals in the status
// panels of the result grid, Selecionar with its check of the current row, Limpar that unbinds
// the list and keeps the held result, the export of the held result through the list export
// writer, and the modal show of a detail that may close during its load.
#include "platform/core/Amount.h"
#include "platform/odbc/RecordsetModel.h"
#include "forms/ErrorBoxes.h"
#include "forms/ListExport.h"
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>

class QCheckBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;
class ResultGrid;

namespace inquiry {

struct Total {
    QString texto;   // "Total bruto: "
    QString campo;   // the field summed, Null as 0
};

struct DefinicaoJanela {
    QList<odbc::ModelColumn> colunas;    // the list's columns
    QStringList botoes;                  // enabled exactly while the held result has rows
    QString mensagemVazia = QStringLiteral("Nenhum Registro foi encontrado!");
    // The error box of a failed search.
    QString fraseLocalizar = ErrorBoxes::kConsulta;
    QString fraseImprimir = ErrorBoxes::kRelatorio;   // the sentence of a print's failure
    // Status bar: the count in panel 1 and one panel per total; none when the text is empty.
    QString textoContagem;
    QList<Total> totais;
    // Export of the held result.
    QString legendaExportacao;
    QList<ListExport::Column> colunasExportacao;
    // In place of colunasExportacao: the columns decided at the moment of the export, from
    // what the window shows then and what the held result carries.
    std::function<QList<ListExport::Column>(const odbc::Recordset& resultado)> colunasExportacaoNaHora;
    // The message of an export without a current row; empty: the list's own.
    QString mensagemExportacaoSemLinha;
    bool aparar = true;
    qint32 codigoLog = 0;
    QString textoLog;
    // The rows of a list the window keeps beside the result: VerificaRecordset finds rows when
    // either has some.
    std::function<int()> linhasAoLado;
    // What a search fills beside the result, with the result bound and before its check; a
    // failure there leaves the result bound.
    std::function<void()> aoLigar;
    // Limpar empties every panel rather than writing the zero count and totals.
    bool limparPaineisEmBranco = false;
};

class InquiryResult : public QObject {
    Q_OBJECT
public:
    InquiryResult(QWidget& form, ResultGrid& grid, DefinicaoJanela definicao);

    odbc::Recordset resultado() const { return resultado_; }
    bool ligada() const { return ligada_; }   // the list shows the held result
    // Exact sums of the last search, in the order of the totals.
    const QList<Amount>& somas() const { return somas_; }

    // The end of a search: holds the result, sums it with the list hidden, runs
    // VerificaRecordset(false), writes the panels and binds the list. With the definition's
    // 'aoLigar', the list is bound first and 'aoLigar' runs before the check.
    void mostrar(const odbc::Recordset& rs);
    bool VerificaRecordset(bool isClear);
    // Unbinds the list, writes the empty panels and runs VerificaRecordset(true).
    void limpar();
    void escreverPaineisVazios();
    // Nothing before the first search; "Não há nenhum registro selecionado!" without a
    // current row; otherwise 'abrir' with the held result on its current row.
    void selecionar(const std::function<void(const odbc::Recordset&)>& abrir);
    // The export dialog with the window's caption, then the file; the result on its first row after.
    void exportar();

private:
    void botoes(bool habilitados);
    QWidget& form_;
    ResultGrid& grid_;
    DefinicaoJanela def_;
    odbc::Recordset resultado_;
    bool ligada_ = false;
    QList<Amount> somas_;
};

// The exact sum of a field over every row (Null as 0); the current row is left alone.
Amount somar(const odbc::Recordset& rs, const QString& campo);

// An export's columns from (header, field) pairs, written as the result delivers them.
QList<ListExport::Column> colunasExportacao(std::initializer_list<std::pair<const char*, const char*>> pares);

// Shows a detail window modally. A detail that closed during its load (its record was not
// found) raises 364 to an opener that reports it; 'relatar' false lets the opener stay as it was.
void abrirDetalhe(QWidget& detalhe, bool relatar);

// The connection string of the system's base.
QString conexao();

// The Custom columns shown as money (textoMoeda).
void colunasMoeda(QList<odbc::ModelColumn>& colunas);

// A money value as the screens show it ("R$ 1.234,56"), exactly, whether it arrives as an
// amount, a number or decimal text; Null gives "".
QString textoMoeda(const QVariant& v);

// A value as the key variables hold it: Null gives "", dates in the short date form.
QString textoChave(const QVariant& v);
// The named fields of the current row as texts, all read before the caller writes any of them.
QStringList textosDaLinha(const odbc::Recordset& rs, const QStringList& campos);

}  // namespace inquiry
