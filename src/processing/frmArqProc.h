#pragma once
// "Arquivos Processados": the input files the processors loaded, by origin, store, store
// situation, movement period and status, or only the latest processing; the export of the list.
#include "forms/InquiryForm.h"
#include "processing/ArquivosPrevistos.h"
#include <QTime>

class PeriodWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QStandardItemModel;
namespace report {
class Engine;
}
class QTabWidget;
class QTableView;
class ResultGrid;

class frmArqProc : public inquiry::InquiryForm {
    Q_OBJECT
public:
    explicit frmArqProc(QWidget* parent = nullptr);
    ~frmArqProc() override;
    bool filtros(inquiry::InquiryStatement& q, const QString& conn) override;

    // The check of one expected date (for a store, or the origin as a whole).
    static QString chamadaPrevista(const QString& origem, const QDate& dia, std::optional<qint32> loja);
    // The status list's explanation of an item position; empty for none.
    static QString explicacaoStatus(int posicao);

private:
    void carregar() override;
    bool validar() override;
    void limparFiltros() override;
    void abrir(const odbc::Recordset& rs) override;
    void depoisDaBusca() override;
    void imprimir() override;
    void exportar();
    void log();
    // The expected dates of the chosen origin and period that no processed file covers.
    void carregarPrevistos();
    void progressoPrevistos(qint64 feitas, qint64 total);
    QList<processing::LojaPrevista> lojasAtivas() const;
    // The expected dates' rows of the print, written for the report to read in the caller's
    // transaction; false when the reach refused them (its sentence shown).
    bool gravarNaoProcessados();
    static void formulasProcessados(report::Engine& engine, const QString& origem, const QString& nomeOrigem,
                                    const QString& loja, const QDate& inicio, const QDate& fim);
    static void formulasNaoProcessados(report::Engine& engine, const QString& nomeOrigem, const QString& nomeLoja,
                                       const QDate& inicio, const QDate& fim);

    QCheckBox* chkExibirUltimoProc;
    QComboBox* dcStatus;
    QLabel* lDescStatus;
    QComboBox* dcSituacao;
    QComboBox* dcOrigem;
    QComboBox* dcLojas;
    PeriodWidget* intervalo_;
    QTabWidget* tabLista;
    QTableView* dgDatas;
    QStandardItemModel* datas_;
    QTime horaInicial_;
    bool semLojas_ = false;   // the last search's user has no store to see
    ResultGrid* lista_;
};
