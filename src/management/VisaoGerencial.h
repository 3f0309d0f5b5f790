#pragma once
// The frame of the management views: read-only windows that total a year, a date or a period
// for one administrator or store, each with its search, print and (all but one) export. The
// frame lays the window out from the view's definition and gives what the views share: the
// load (the pickers at today, the administrator and store lists), Limpar, Sair, the header
// click that does nothing, the export command and the export of the view's result with its
// column map, untrimmed, and the report run. A view gives only its search (the rows of its
// result, built in memory), its print and its columns.
#include "forms/InquiryForm.h"
#include "session/Restricao.h"

#include <QDate>
#include <QSize>
#include <functional>

class DateBox;
class QCheckBox;
class QComboBox;
class ResultGrid;

namespace report { class Engine; }
namespace ParametrosRelatorio { class Parametros; struct ContextoRelatorio; }

namespace management {

struct DefinicaoVisao {
    QString nome;            // the form's name
    QString legenda;         // the window's caption
    QString legendaGrade;    // the grid's caption line
    QSize cliente;           // the client area in twips
    QSize grade;             // the grid's place in twips
    int larguraFiltros = 6195;   // twips
    enum class Datas { AnoBase, DataBase, Periodo };
    Datas datas = Datas::AnoBase;
    QString rotuloInicial = QStringLiteral("Data Inicial:");
    QString rotuloFinal = QStringLiteral("Data Final:");
    bool loja = true;
    bool ajustes = true;
    QList<odbc::ModelColumn> colunas;
    // The export: its columns, activity-log code and the text before " p/ " and the path.
    // No columns: the view has no Exportar.
    QList<ListExport::Column> exportacao;
    qint32 codigoExportacao = 0;
    QString textoExportacao;
};

class VisaoGerencial : public inquiry::InquiryForm {
    Q_OBJECT
public:
    bool filtros(inquiry::InquiryStatement& q, const QString& conn) override;
    ResultGrid& grade() const { return *lista_; }
    // The view's query, built around the rule's restriction (Envio::daSelecao).
    static odbc::Recordset ler(const visibilidade::Selecao& selecao);

    // The view's result: a recordset of these fields (money as amounts, NUMERIC), rows added.
    static odbc::Recordset novoResultado(const QList<odbc::Field>& campos);
    static odbc::Field campoTexto(const QString& nome, int tamanho);
    static odbc::Field campoValor(const QString& nome);
    static odbc::Field campoData(const QString& nome);
    // A value of a query's row as an amount, Null as 0.
    static Amount valor(const odbc::Recordset& rs, const QString& campo);
    // "########0.00" with a point, as the reports receive an amount.
    static QString valorRelatorio(const Amount& a);

protected:
    VisaoGerencial(DefinicaoVisao definicao, QWidget* parent);

    // The administrator and store lists at the load; false when a filling failed (it said why).
    virtual bool preencherListas();
    // The view's own load steps, after the lists were filled (not when that failed).
    virtual void depoisDaCarga() {}
    // The rows of a new result from the filters as they stand; nothing when a check refused.
    virtual std::optional<odbc::Recordset> montar(const QString& conn) = 0;
    // The status panel's text after a search over 'resultado'.
    virtual QString textoStatus(const odbc::Recordset& resultado) const = 0;

    // The administrator and store checks against their lists; false when refused (said why).
    bool validar() override;
    // The rule's restriction on the given columns (an empty column: not that one), narrowed to
    // the chosen administrator and store: a user other than "Admin" with none chosen is held to
    // his own, and to none when he has none. Nothing when the typed store was refused (the filter
    // has said why).
    std::optional<visibilidade::Restricao> restricao(const QString& colunaAdmin, const QString& colunaLoja) const;
    // "Total de reg.: " and the rows of the result, or blank when it holds fewer than two.
    static QString contagem(const odbc::Recordset& resultado);
    // A date of the database as the result holds it: the day alone.
    static QVariant dia(const QVariant& data);
    // The formulas of the administrator's text and of the period ("De dd/mm/aaaa a dd/mm/aaaa").
    void formulasAdministradoraPeriodo(report::Engine& engine, int posicaoAdmin, int posicaoPeriodo) const;

    // The report: the engine reset with its window title and template, the parameters given
    // by 'parametros', maximised, the connect text, run; then the activity-log row.
    void relatorio(const QString& titulo, const QString& modelo, qint32 codigoLog,
                   const std::function<void(ParametrosRelatorio::Parametros&, const ParametrosRelatorio::ContextoRelatorio&)>& parametros);

    // The report parameters 0 to 5 every view with a base date or year prints from its filters:
    // LOJA, the base ('nomeBase' holding 'base'), ADMINISTRADORA, INCLUI_AJUSTES ("1"/"0"),
    // and the labels NOME_ADMIN and NOME_LOJA; the view's own follow from 6 on.
    void parametrosDosFiltros(ParametrosRelatorio::Parametros& p, const QString& nomeBase, const QString& base) const;

    // The report of an SQL text and formulas: the engine reset with its template, 'montar'
    // sets the formulas and the SQL text, maximised, the connect text of the data base, run;
    // then the activity-log row.
    void relatorioSql(const QString& modelo, qint32 codigoLog, const std::function<void(report::Engine&)>& montar);

    // The restriction of a report's SQL text: the chosen administrator or the user's own; the
    // chosen store's whole hierarchy or the user's stores; the administrator column of the view
    // 'visao' the text reads.
    visibilidade::Restricao restricaoRelatorio(const QString& visao) const;

    QComboBox* dcAdmin = nullptr;
    QComboBox* dcLoja = nullptr;
    DateBox* dtpAnoBase = nullptr;
    DateBox* dtpDataBase = nullptr;
    DateBox* dtpDataInicial = nullptr;
    DateBox* dtpDataFinal = nullptr;
    QCheckBox* chkAjustes = nullptr;

private:
    std::optional<odbc::Recordset> buscar(const QString& conn) final;
    void depoisDaBusca() final;
    void carregar() override;
    void limparFiltros() override;
    void exportar();

    DefinicaoVisao def_;
    ResultGrid* lista_ = nullptr;
};

}  // namespace management
