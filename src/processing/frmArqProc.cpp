/*
 * Searches the processed files by origin, store, situation, period and status and, beside them,
 * lists the files an origin's schedule expected but that are not found. The shared search form
 * reaches this window through its overrides and the hooks given to ligar: validar empties the
 * expected list, filtros builds the conditions, carregarPrevistos fills the list and depoisDaBusca
 * chooses what to show. filtros has to run before carregarPrevistos, which relies on the semLojas_
 * it sets. imprimir follows the tab in front: processed files are selected by the report's own
 * formula, while expected ones are first written to an auxiliary table inside a transaction.
 */
#include "processing/frmArqProc.h"
#include "platform/core/Format.h"
#include "data_access/Database.h"
#include "session/Envio.h"

#include "data_access/FuncSQL.h"
#include "data_access/globals.h"
#include "forms/DataCombo.h"
#include "forms/FormHelper.h"
#include "forms/Layout.h"
#include "forms/PeriodWidget.h"
#include "forms/ResultGrid.h"
#include "platform/core/Clock.h"
#include "platform/ui/MsgBox.h"
#include "data_access/CallText.h"
#include "data_access/LogAtividade.h"
#include "forms/ErrorBoxes.h"
#include "platform/report/Engine.h"
#include "processing/ArquivosPrevistos.h"
#include "processing/ChaveArqProc.h"
#include "processing/Janelas.h"
#include "processing/frmArqProc_Det.h"
#include "session/Alcance.h"
#include "session/Visibilidade.h"
#include "shell/FormulasRelatorio.h"
#include "forms/FuncsControles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

namespace {

using odbc::ColumnFormat;
using odbc::ModelColumn;

// Item text, item data and the explanation the label shows, in the list's order.
struct ItemStatus {
    const char* texto;
    int codigo;
    const char* explicacao;
};
// A code of the combo only: filtros never compares it with Aproc_Ind_Status but turns it into
// status 1 plus a test on the discard totals.
constexpr int kDescarteFinanceiro = 998;
// The position in this array is also the combo's index: the constructor adds the items in this
// order and explicacaoStatus looks the text up by index. Sorting the combo or adding items
// elsewhere would pair a status with the wrong explanation.
const ItemStatus kStatus[] = {
    {"Ok", 0, "Arquivo Processado com Sucesso"},
    {"Ok com Descartes", 1,
     "Descarte gerado por possível reprocessamento de arquivo, duplicidade de transações, etc. "
     "As informações provavelmente já estão contidas no ZEL. Selecione o arquivo e clique em <Log> para mais detalhes"},
    {"Ok com Descarte Financeiro", kDescarteFinanceiro,
     "Atenção: Possível Descarte Total ou Parcial de Vendas, Pagamentos, Previsões ou Ajustes. "
     "Essa situação pode gerar Divergência nos recebimentos. Selecione o arquivo e clique em <Log> para mais detalhes"},
    {"Arquivo Inválido", 3, "Arquivo Inválido"},
    {"Processando", 999, "Processando Arquivo"},
};

// The blanks at both ends matter: moldura puts SELECT directly before this text and WHERE directly
// after it.
const QString kTabela = QStringLiteral(" * FROM VW_Arquivos_Proc_GRID ");

// The fixed part of what the shared search needs. The hooks that touch this window's own widgets
// are added in the constructor, where there is an object to capture.
inquiry::DefinicaoJanela definicao() {
    inquiry::DefinicaoJanela d;
    d.colunas = {ModelColumn("Or_Nome", "Origem", ColumnFormat::Text),
                 ModelColumn("Loj_Nome_Loja", "Loja", ColumnFormat::Text),
                 ModelColumn("AProc_Data_Movimento", "Data Mov."),
                 ModelColumn("AProc_Data_Entrada", "Data do Proces."),
                 ModelColumn("AProc_Nome_Arquivo", "Nome do Arquivo", ColumnFormat::Text),
                 ModelColumn("SArq_Descricao", "Status", ColumnFormat::Text),
                 ModelColumn("Loj_Ind_Ativa", "Ativa", ColumnFormat::Text)};
    d.fraseLocalizar = ErrorBoxes::kOperacao;
    d.textoContagem = QStringLiteral("Total de Arquivos Processados: ");
    d.legendaExportacao = QStringLiteral("Exportação - Arquivos Processados");
    // The exported columns are listed apart from the grid's and are not the same set: the file's
    // name is shown in the grid but is not among them.
    d.colunasExportacao = inquiry::colunasExportacao({{"ORIGEM", "OR_NOME"},
                                                      {"LOJA", "LOJ_NOME_LOJA"},
                                                      {"DATA_MOV", "AProc_Data_Movimento"},
                                                      {"DATA_PROC", "AProc_Data_Entrada"},
                                                      {"STATUS", "SArq_Descricao"},
                                                      {"ATIVA", "Loj_Ind_Ativa"}});
    d.codigoLog = 601006;
    d.textoLog = QStringLiteral("Exportação de Arq. Processados");
    d.botoes = {QStringLiteral("cmdSelecionar")};
    d.limparPaineisEmBranco = true;
    return d;
}

// Columns of the expected dates; each cell sorts by its value, not its text.
enum ColunaDatas { kOrigem, kLoja, kDatas };
// The expected dates keep their full QDateTime under this role, and gravarNaoProcessados reads it
// back from here, so the role serves the print as well as the sorting.
constexpr int kOrdem = Qt::UserRole;
// The key each row was listed under: the origin's code, the store's number (none for the
// origin as a whole). The print writes from these, never from the texts shown.
constexpr int kChave = Qt::UserRole + 1;

// The item has no owner yet: the caller must hand it to the model, as appendRow does, or it leaks.
QStandardItem* celula(const QString& texto, const QVariant& ordem) {
    auto* i = new QStandardItem(texto);
    i->setData(ordem, kOrdem);
    return i;
}

// A date as its default text shows it: the day alone at midnight.
QString textoData(const QDateTime& d) {
    // The test is exact: 00:00:00 shows the day alone, 00:00:01 already shows the time.
    return d.time() == QTime(0, 0) ? fmt::date(d.date())
                                   : fmt::dateTime(d);
}

// A flag of the schedule; Null counts as not set.
bool marcado(const odbc::Recordset& rs, const char* campo) {
    // Text that is not a number converts to 0 and so counts as not set too.
    const QVariant v = rs.value(QString::fromLatin1(campo));
    return v.isValid() && !v.isNull() && v.toInt() != 0;
}

// The separator of the expected-date check's arguments.
const QString kSeparadorNproc = QString(13, u' ') + QStringLiteral(", ");

// Both dates or none: callers pass null dates when the interval is off, and deAte is then not
// called.
QString periodoFormula(const QDate& inicio, const QDate& fim) {
    const bool periodo = inicio.isValid() && fim.isValid();
    return relatorio::formulaFiltro(QStringLiteral("periodo"), periodo, periodo ? relatorio::deAte(inicio, fim) : QString());
}

// The frame of the search: with "latest only" the one row of the latest processing, on each
// database kind (SQL Server's limit follows SELECT, Oracle's wraps the ordered query).
inquiry::Moldura moldura(const QString& conn, bool ultimo) {
    // The first text has no WHERE and stands for a search without conditions. The one given to
    // comFiltro ends in WHERE, which is why the first condition must come without an AND.
    inquiry::Moldura m(QStringLiteral("SELECT") + kTabela, inquiry::Conectivo::Nenhum);
    m.comFiltro(QStringLiteral("SELECT ") + kTabela + QStringLiteral("WHERE "));
    // The order has to go with the limit: sorted by entry date downwards, the first row is the
    // latest processing, while without the order it could be any row.
    if (ultimo) m.ordenar({QStringLiteral("AProc_Data_Entrada DESC")}).primeira(conn);
    return m;
}

}  // namespace

// A position outside the list gives an empty text. That includes the -1 of a combo with nothing
// chosen, so clearing the status also clears the label.
QString frmArqProc::explicacaoStatus(int posicao) {
    if (posicao < 0 || posicao >= int(std::size(kStatus))) return QString();
    return QString::fromUtf8(kStatus[posicao].explicacao);
}

// Builds the widgets, fills the two fixed combos and calls ligar last, because the hooks it hands
// over use widgets and a model that must exist by then. The origins and stores need the database
// and wait for carregar.
frmArqProc::frmArqProc(QWidget* parent)
    : InquiryForm(QStringLiteral("frmArqProc"), QStringLiteral("Arquivos Processados"), parent) {
    using namespace forms::layout;
    intervalo_ = new PeriodWidget(this, {QStringLiteral("chkIntervalo"), QStringLiteral("dtpInicial"),
                                         QStringLiteral("dtpFinal"), QStringLiteral("lblDe"), QStringLiteral("lblAte")});
    lista_ = new ResultGrid(QStringLiteral("dgCons"), QStringLiteral("stBar"));
    dgDatas = new QTableView;
    dgDatas->setObjectName(QStringLiteral("dgDatas"));
    // The view is the model's parent, so the model goes when the view does and needs no delete of
    // its own.
    datas_ = new QStandardItemModel(0, 3, dgDatas);
    datas_->setHorizontalHeaderLabels({QStringLiteral("Origem"), QStringLiteral("Loja"), QStringLiteral("Data de Processamento")});
    datas_->setSortRole(kOrdem);
    dgDatas->setModel(datas_);
    dgDatas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgDatas->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgDatas->horizontalHeader()->setStretchLastSection(true);
    dgDatas->horizontalHeader()->setSectionsClickable(true);
    dgDatas->verticalHeader()->setDefaultSectionSize(dgDatas->fontMetrics().height() + 6);
    dgDatas->setColumnWidth(kOrigem, 220);
    dgDatas->setColumnWidth(kLoja, 220);
    // Each click sorts the model upwards by the clicked column; a second click on the same column
    // does not reverse it.
    connect(dgDatas->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { FormHelper::operacao([this, coluna] { datas_->sort(coluna, Qt::AscendingOrder); }); });
    Column {
        Row { Group("Filtros", Column {
                  Check("chkExibirUltimoProc", "Exibir apenas o último processamento do arquivo").bind(chkExibirUltimoProc),
                  Form { "Status:", Combo("dcStatus").bind(dcStatus).onIndexChanged([this](int i) {
                                        lDescStatus->setText(explicacaoStatus(i));
                                    }),
                         "Situação:", Combo("dcSituacao").bind(dcSituacao),
                         "Origem:", Combo("dcOrigem").editable().bind(dcOrigem),
                         "Loja:", Combo("dcLojas").editable().bind(dcLojas) } }),
              Column { Group("Intervalo de Movimento", Column { intervalo_ }),
                       Row { Button("cmdLocalizar", "Localizar").isDefault(), Button("cmdImprime", "Imprimir") },
                       st } },
        // The status's explanation across the whole window, in the two lines kept for it: the
        // longest takes two, and the lists below keep their height whichever status is chosen.
        Label("lDescStatus", QString()).bind(lDescStatus),
        Grow(Tabs(QStringLiteral("tabLista"),
                  {Tab{"Arquivos Processados", Column { lista_ }.margins(0)},
                   Tab{"Arquivos Previstos", Column { dgDatas }.margins(0)}},
                  &tabLista)),
        Row { Button("cmdExporta", "&Exportar").onClicked([this] { FormHelper::operacao([this] { exportar(); }); }),
              // The discard log's filter is a window of its own; until it is there the button waits.
              Button("cmdLog", "&Log").enabled(bool(processing::janelas().filtroLogDescartes))
                  .onClicked([this] { FormHelper::operacao([this] { log(); }); }),
              Button("cmdAjuda", "&Ajuda").enabled(false),
              st, Button("cmdSelecionar", "&Selecionar").enabled(false), Button("cmdLimpar", "&Limpar"), Button("cmdSair", "Sai&r").isCancel() },
    }.attachTo(this);
    // One status bar under both lists: panel 1 the processed files, panel 2 the expected dates.
    layout()->addWidget(lista_->statusBar());
    lista_->setPanelCount(2);
    lDescStatus->setWordWrap(true);
    lDescStatus->setMinimumHeight(2 * lDescStatus->fontMetrics().lineSpacing() + 2 * lDescStatus->margin());
    lDescStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The items go in after the layout is attached: adding the first one to an empty combo makes
    // it current, and the handler then writes to lDescStatus, which must already exist. Index -1
    // afterwards means that no status is filtered.
    for (const ItemStatus& s : kStatus) dcStatus->addItem(QString::fromUtf8(s.texto), s.codigo);
    dcStatus->setCurrentIndex(-1);
    // The item data are 1 and 0, while the column holds letters: filtros turns 1 into S and 0 into
    // N.
    dcSituacao->addItem(QStringLiteral("Ativa"), 1);
    dcSituacao->addItem(QStringLiteral("Inativa"), 0);
    dcSituacao->setCurrentIndex(-1);
    DataCombo::definirColunas(*dcOrigem, QStringLiteral("Or_Nome"), QStringLiteral("Or_Codigo"));
    inquiry::DefinicaoJanela d = definicao();
    // A function and not a number, because the count changes with each search.
    d.linhasAoLado = [this] { return datas_->rowCount(); };
    d.aoLigar = [this] { carregarPrevistos(); };
    ligar(*lista_, std::move(d), {.exportar = {}});   // cmdExporta has its own export
}

frmArqProc::~frmArqProc() = default;

void frmArqProc::carregar() {
    FormHelper::operacao([this] {
        // Both pickers hold the moment of the load; the stores' expected dates carry its time.
        horaInicial_ = Clock::now().time();
        intervalo_->start()->setDate(Clock::today());
        intervalo_->end()->setDate(Clock::today());
        DataCombo::definirOrigem(*dcOrigem, database::onData(database::Envio::doDono(
                                                visibilidade::Regra::atual(), QStringLiteral("CNC_ORIGEM_ARQUIVO"),
                                                QStringLiteral("CNC_CONS_OR NULL, NULL"))));
        funcs::FC_Preenche_Lojas(*dcLojas);
        intervalo_->tick();
    });
}

// The store is checked before anything is cleared, so a refused search leaves the expected dates
// and the panel texts as they were.
bool frmArqProc::validar() {
    if (!funcs::FC_Valida_Loja(*dcLojas)) return false;
    lista_->setPanelText(1, QStringLiteral("Processando a consulta, aguarde ..."));
    lista_->setPanelText(2, QString());
    // carregarPrevistos only appends, and it returns early in several cases, so the rows of the
    // last search have to go here.
    datas_->setRowCount(0);
    return true;
}

// Replaces q with a new statement and adds the conditions in a fixed order: origin, store,
// situation, period, status. The order counts, because each one looks at those already added to
// decide whether it needs an AND.
bool frmArqProc::filtros(inquiry::InquiryStatement& q, const QString& conn) {
    const visibilidade::Regra regra = visibilidade::Regra::atual();
    q = inquiry::InquiryStatement(moldura(conn, chkExibirUltimoProc->isChecked()), regra);
    // Each condition carries its blanks; every one after the first follows "AND".
    const auto e = [&q] { return q.clausulas().isEmpty() ? QString() : QStringLiteral("AND"); };
    const QString origem = DataCombo::valor(*dcOrigem);
    if (!origem.isEmpty()) q.igualTexto(QStringLiteral("origem"), " Or_Codigo", origem, e(), " ");
    // The user's stores, a chosen one as its hierarchy narrowed to them; a user without stores
    // sees nothing: the search answers empty, as any empty search.
    const QString loja = DataCombo::valor(*dcLojas);
    // Asked for even when no store is chosen, since the user's own limits apply then too. A chosen
    // store is taken with its hierarchy.
    q.visivel(QStringLiteral("loja"), regra, true, QStringLiteral("Loj_Numero_Loja"),
              {visibilidade::Escolha{.loja = loja, .hierarquia = !loja.isEmpty()}}, loja, e() + u' ');
    const inquiry::Clausula* lojas = q.clausula(QStringLiteral("loja"));
    // Set anew by every search and read by carregarPrevistos. A store condition that leaves no
    // store sets it; when no such condition was added at all, it stays false.
    semLojas_ = lojas && lojas->vazia();
    if (dcSituacao->currentIndex() >= 0)
        q.igualTexto(QStringLiteral("situacao"), " Loj_Ind_Ativa",
                     dcSituacao->currentData().toInt() == 1 ? QStringLiteral("S") : QStringLiteral("N"), e(), " ");
    if (intervalo_->active())
        q.periodo(QStringLiteral("periodo"), " AProc_Data_Movimento ", intervalo_->start()->date(),
                  intervalo_->end()->date(), true, e());
    if (dcStatus->currentIndex() >= 0) {
        const int codigo = dcStatus->currentData().toInt();
        // Nothing when the status is the first condition, otherwise AND with a leading blank that
        // parts it from the text before. Both branches below share it.
        const QString liga = q.clausulas().isEmpty() ? QString() : QStringLiteral(" AND");
        // Financial discard asks for status 1 and a total above zero for either adjustments or
        // receipts. Other codes are compared as they are, so 3 becomes a test for status 3, and
        // choosing 1 also lists the files with financial discards.
        if (codigo == kDescarteFinanceiro)
            q.dialeto(QStringLiteral("status"),
                      QStringLiteral(" Aproc_Ind_Status = 1") +
                          (origem.isEmpty() ? QStringLiteral(" AND ") : QStringLiteral("AND")) +
                          QStringLiteral(" (Tot_Desc_Aj > 0 or Tot_Desc_PRec > 0)"),
                      codigo, liga);
        else
            q.comparar(QStringLiteral("status"), " Aproc_Ind_Status", inquiry::Operador::Igual,
                       inquiry::Valores::numero(codigo), codigo, liga);
    }
    return true;
}

// Acts only when the search found no processed file. If expected dates were listed, their tab
// comes to the front; if not, panel 1 says that nothing was found and panel 2 is emptied, whatever
// hint it held. The row count decides, so the expected dates must have been loaded before.
void frmArqProc::depoisDaBusca() {
    const odbc::Recordset rs = resultado();
    if (!rs.isOpen() || rs.recordCount() > 0) return;
    const int datas = datas_->rowCount();
    if (datas == 0) {
        lista_->setPanelText(1, QStringLiteral("Nenhum registro encontrado!"));
        lista_->setPanelText(2, QString());
    } else {
        tabLista->setCurrentIndex(1);
    }
}

void frmArqProc::limparFiltros() {
    DataCombo::limpar(*dcOrigem);
    DataCombo::limpar(*dcLojas);
    dcSituacao->setCurrentIndex(-1);
    intervalo_->tick();
    // The expected dates answer the search being cleared; left in place, they could still be
    // printed from their tab under filters that no longer match them.
    datas_->setRowCount(0);
    tabLista->setCurrentIndex(0);
}

void frmArqProc::abrir(const odbc::Recordset& rs) {
    frmArqProc_Det::mostrar(inquiry::ChaveArqProc::daLinha(rs), this);
}

// Exports the processed files whichever tab is in front. The empty case is answered here, before
// the shared export is called.
void frmArqProc::exportar() {
    const odbc::Recordset rs = resultado();
    if (!rs.isOpen() || rs.recordCount() == 0) {
        ui::MsgBox(QStringLiteral("Não há registros para exportação!"), ui::vbOKOnly | ui::vbInformation);
        return;
    }
    consulta().exportar();
}

// The button was enabled by the same test, made once when the window was built; testing again here
// keeps an empty function from being called.
void frmArqProc::log() {
    // The discard log's filter starts from no processing.
    if (const auto& filtro = processing::janelas().filtroLogDescartes) filtro(this);
}

void frmArqProc::progressoPrevistos(qint64 feitas, qint64 total) {
    // Every so often, so that long walks show they move without slowing short ones.
    if (feitas % 25 != 0 && feitas != total) return;
    lista_->setPanelText(2, QStringLiteral("Verificando arquivos previstos: %1 de %2").arg(feitas).arg(total));
    // Lets the panel repaint in the middle of the walk. User input is held back, so a click cannot
    // start another search or close the window while this one is running. Without a widget
    // application there is nothing to repaint.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Lists the days on which a file of the chosen origin was due but is not found. It needs an
// origin, an active period and a schedule; when one is missing the list stays empty and panel 2
// says which. The schedule gives the weekdays and tells whether files come for the network or by
// store, and datasPrevistas then walks the period, asking back through perguntas.
void frmArqProc::carregarPrevistos() {
    // A user without stores gets the empty search's answer, expected dates included.
    if (semLojas_) return;
    const QString origem = DataCombo::valor(*dcOrigem);
    if (origem.isEmpty()) {
        lista_->setPanelText(2, QStringLiteral("Selecione uma Origem para listar os arquivos não processados!"));
        return;
    }
    if (!intervalo_->active()) {
        lista_->setPanelText(2, QStringLiteral("Selecione um período para listar os arquivos não processados!"));
        return;
    }
    using database::Arg;
    const odbc::Recordset agenda =
        database::onData(database::Envio::doDono(visibilidade::Regra::atual(), QStringLiteral("CNC_ORIGEM_ARQUIVO"),
                                                 database::callText(QStringLiteral("CNC_CONS_OR"), {Arg::text(origem), Arg::null()})));
    // Or_Loja decides the grouping: no row or a Null means there is no schedule, 0 means a file
    // for each store, and another value means one file for the whole network.
    const QVariant porRede = agenda.isOpen() && !agenda.isEOF() ? agenda.value(QStringLiteral("Or_Loja")) : QVariant();
    if (!porRede.isValid() || porRede.isNull()) {
        lista_->setPanelText(2, QStringLiteral("Não há uma agenda cadastrada para essa Origem!"));
        return;
    }
    // The seven flags go in from Sunday to Saturday. All are plain bool, so two swapped arguments
    // would still compile and move the expected days.
    const QString dias = processing::diasDaAgenda(marcado(agenda, "Or_Domingo"), marcado(agenda, "Or_Segunda"),
                                                  marcado(agenda, "Or_Terca"), marcado(agenda, "Or_Quarta"),
                                                  marcado(agenda, "Or_Quinta"), marcado(agenda, "Or_Sexta"),
                                                  marcado(agenda, "Or_Sabado"));
    const QString loja = DataCombo::valor(*dcLojas);
    const visibilidade::Regra regra = visibilidade::Regra::atual().lidaUmaVez();
    // Rede stays, with lojas empty, unless Or_Loja is 0. In that case the choice of a store
    // decides between its hierarchy and all the active stores the user sees.
    processing::Agrupamento agrupamento = processing::Agrupamento::Rede;
    QList<processing::LojaPrevista> lojas;
    processing::PerguntasPrevistos perguntas;
    if (porRede.toInt() == 0) {
        if (loja.isEmpty()) {
            agrupamento = processing::Agrupamento::Lojas;
            lojas = lojasAtivas();
        } else {
            agrupamento = processing::Agrupamento::Hierarquia;
            // The chosen store's hierarchy, narrowed to the stores the user sees.
            const visibilidade::Lojas daHierarquia = regra.lojas().apenas(
                visibilidade::lojasDoTexto(funcs::FC_Hierarquia_Loja(loja.toInt(), true)).itens());
            odbc::Recordset rs;
            // With no store left, the IN list would have no number in it, so no query is sent. rs
            // then stays unopened and the loop below adds nothing.
            if (!daHierarquia.nenhum())
                rs = database::onData(database::Envio::doDono(
                    regra, QStringLiteral("CNC_LOJA"),
                    database::callText(QStringLiteral("CNC_CONS_LOJA_IN"),
                                       {Arg::raw(QStringLiteral("IN(") + visibilidade::textoDeLojas(daHierarquia) + u')')})));
            // The step moves first and tests for the end afterwards, so mais always speaks of the
            // row about to be read. isOpen comes first because rs may never have been filled.
            for (bool mais = rs.isOpen() && !rs.isEOF(); mais; rs.moveNext(), mais = !rs.isEOF())
                lojas.append({rs.value(QStringLiteral("Loj_Numero_Loja")).toInt(), QString(),
                              rs.value(QStringLiteral("Loj_Ind_Ativa")).toString().trimmed() == u"S"});
            // The stores of a hierarchy are listed above with an empty name, and this supplies it
            // by number. The other groupings leave it unset: lojasAtivas already fills the names,
            // and the network has no store to name.
            perguntas.nomeLoja = [regra](qint32 numero) {
                const odbc::Recordset l = database::onData(database::Envio::daLoja(
                    regra, numero,
                    database::callText(QStringLiteral("CNC_CONS_LOJA"), {Arg::number(numero), Arg::null(), Arg::null(), Arg::null()})));
                return l.isOpen() && !l.isEOF() ? inquiry::textoChave(l.value(QStringLiteral("LOJ_NOME_LOJA"))) : QString();
            };
        }
    }
    // A day counts as processed when the call returns at least one row. With a store number the
    // question is sent for that store, without one for the company. origem is captured by
    // reference, so perguntas must not outlive this method.
    perguntas.processado = [&origem, regra](const QDate& dia, std::optional<qint32> numero) {
        const QString texto = chamadaPrevista(origem, dia, numero);
        const odbc::Recordset r = database::onData(
            numero ? database::Envio::daLoja(regra, *numero, texto)
                   : database::Envio::daEmpresa("whether a network's file of the origin came in on the day", texto));
        return r.isOpen() && !r.isEOF();
    };
    perguntas.progresso = [this](qint64 feitas, qint64 total) { progressoPrevistos(feitas, total); };
    // Both ends carry the time at which the window was loaded, not midnight: a window loaded at
    // 14:35 with 1 to 3 March chosen asks from the 1st at 14:35 to the 3rd at 14:35.
    const QDateTime inicio(intervalo_->start()->date(), horaInicial_);
    const QDateTime fim(intervalo_->end()->date(), horaInicial_);
    const QString nomeOrigem = dcOrigem->currentText();
    const QList<processing::DataPrevista> faltam =
        processing::datasPrevistas(inicio, fim, dias, agrupamento, lojas, perguntas);
    for (const processing::DataPrevista& f : faltam) {
        QStandardItem* o = celula(nomeOrigem, nomeOrigem);
        o->setData(origem, kChave);
        QStandardItem* l = celula(f.loja, f.loja);
        // For the origin as a whole the role is left unset, and gravarNaoProcessados reads that as
        // no store. Writing 0 instead would make it look like store number 0.
        if (f.numero) l->setData(*f.numero, kChave);
        datas_->appendRow({o, l, celula(textoData(f.data), f.data)});
    }
    lista_->setPanelText(2, QStringLiteral("Total de Arquivos não processados: ") + QString::number(datas_->rowCount()));
}

// Only builds the text of the check; sending it is left to the caller. Without a store the
// argument is Null, which is the question for the network. It has to stay static, because the
// lambda in carregarPrevistos calls it without capturing this.
QString frmArqProc::chamadaPrevista(const QString& origem, const QDate& dia, std::optional<qint32> loja) {
    using database::Arg;
    return database::callText(QStringLiteral("CNC_CONS_APROC_GRID_NPROC"),
                              {Arg::text(origem), Arg::date(dia), loja ? Arg::number(*loja) : Arg::null(), Arg::null()},
                              {QStringLiteral(" "), kSeparadorNproc});
}

QList<processing::LojaPrevista> frmArqProc::lojasAtivas() const {
    // The active stores the user sees, by the loader of every store combo: every one for
    // "Admin", his hierarchies' for anyone else, as the processed files' tab keeps to them.
    QList<processing::LojaPrevista> lojas;
    odbc::Recordset rs = funcs::lojasVisiveis(funcs::QuaisLojas::Ativas);
    // The active flag is set to true without reading it, since the loader was asked for active
    // stores only. The names are taken here too, so no store has to be read again by its number.
    for (bool mais = rs.isOpen() && !rs.isEOF(); mais; rs.moveNext(), mais = !rs.isEOF())
        lojas.append({rs.value(QStringLiteral("Loj_Numero_Loja")).toInt(),
                      inquiry::textoChave(rs.value(QStringLiteral("LOJ_NOME_LOJA"))), true});
    return lojas;
}

// Prints the tab in front with the filters as they stand now, which may have changed since the
// search. The processed files are selected again by the report, while the expected ones are the
// rows listed at that moment.
void frmArqProc::imprimir() {
    // The report's failures take the general box here.
    FormHelper::operacao([this] {
        if (!funcs::FC_Valida_Loja(*dcLojas)) return;
        const QString origem = DataCombo::valor(*dcOrigem);
        // The text is used only when the combo yields a key: it is editable, and something typed
        // that matches no origin must not be printed as a filter.
        const QString nomeOrigem = origem.isEmpty() ? QString() : dcOrigem->currentText();
        const QString loja = DataCombo::valor(*dcLojas);
        const QString nomeLoja = loja.isEmpty() ? QString() : dcLojas->currentText();
        const bool periodo = intervalo_->active();
        const QDate inicio = periodo ? intervalo_->start()->date() : QDate();
        const QDate fim = periodo ? intervalo_->end()->date() : QDate();
        const QString conn = database::connection();
        auto engine = report::createEngine();
        if (tabLista->currentIndex() == 1) {
            if (datas_->rowCount() == 0) {
                ui::MsgBox(QStringLiteral("Não há registros!"), ui::vbOKOnly | ui::vbInformation);
                return;
            }
            // The rows live only in this transaction: the report reads them through it, and
            // they are gone when it ends, so no earlier print and no other user shows in it.
            UnitOfWork tx(database::shared(), conn);
            // A refusal has already been told to the user, so this leaves without a report and
            // without a log entry.
            if (!gravarNaoProcessados()) return;
            engine->reset();
            engine->setWindowTitle(QStringLiteral("Relatório Analítico de Arquivos não Processados (Visualização)"));
            engine->setReportFileName(relatorio::modelo(QStringLiteral("REL_CR_ARQUIVOS_NPROC"), conn));
            engine->setWindowState(report::WindowState::Maximized);
            formulasNaoProcessados(*engine, nomeOrigem, nomeLoja, inicio, fim);
            engine->setConnect(funcs::FC_Conexao_Relatorio());
            // Has to come before run and while tx is alive: through another connection the report
            // would not find the rows, which are not committed.
            engine->useConnection(database::shared().conexaoEmUso());
            engine->run();
        } else {
            engine->reset();
            engine->setWindowTitle(QStringLiteral("Relatório Analítico de Arquivos Processados (Visualização)"));
            engine->setReportFileName(relatorio::modelo(QStringLiteral("REL_CR_ARQUIVOS_PROCESSADOS"), conn));
            engine->setWindowState(report::WindowState::Maximized);
            formulasProcessados(*engine, origem, nomeOrigem, loja, inicio, fim);
            engine->setConnect(funcs::FC_Conexao_Relatorio());
            engine->run();
        }
        // Reached by both reports, but only after run has returned: an early return or an
        // exception leaves no entry in the log.
        sbGravaLogAtividade(globals::gsUsuario, 602016, QString());
    });
}

// Writes one row to the report's table for each expected date listed. The first lambda locks the
// stores and origins and declares the owners of every row; the second receives the proof, looks
// the names up and inserts. It must run inside the transaction imprimir opens, so that the rows
// are still there when the report reads them. False means that the write was refused.
bool frmArqProc::gravarNaoProcessados() {
    struct Linha {
        QString origem;
        std::optional<qint32> loja;
        QDateTime data;
    };
    QList<Linha> linhas;
    QList<qint32> lojas;
    for (int i = 0; i < datas_->rowCount(); ++i) {
        // The date comes from the sort role, where its full value is kept; the key role holds only
        // the origin and the store.
        Linha l{datas_->item(i, kOrigem)->data(kChave).toString(), std::nullopt,
                datas_->item(i, kDatas)->data(kOrdem).toDateTime()};
        // An unset role gives an invalid QVariant, and loja then stays empty. Calling toInt
        // without this test would turn the origin as a whole into store 0.
        if (const QVariant n = datas_->item(i, kLoja)->data(kChave); n.isValid()) l.loja = n.toInt();
        // A store repeats for each day it misses: 3 stores with 5 days each make 15 lines but only
        // 3 numbers to lock and check.
        if (l.loja && !lojas.contains(*l.loja)) lojas << *l.loja;
        linhas << l;
    }
    using database::Arg;
    try {
        return alcance::gravar(
            database::Base::Dados, QStringLiteral("Nada foi impresso."),
            [&](alcance::Conferencia& c) -> alcance::Depois {
                // The stores listed, held and his as the base says now, by the names the rows take.
                c.travarLinhas({QStringLiteral("Loj_Numero_Loja"), QStringLiteral("Loj_Nome_Loja")}, QStringLiteral("CNC_Loja"),
                               alcance::Onde::em(QStringLiteral("Loj_Numero_Loja"), lojas));
                for (qint32 l : lojas) c.loja(l);
                // The origins listed, held, and their administrators his.
                QStringList codigos;
                // Codes are trimmed here, when they enter administradoras and again when they are
                // looked up. Leaving out one of the three would make a code padded with blanks
                // miss its match, and its rows would be declared without an administrator.
                for (const Linha& l : linhas)
                    if (!codigos.contains(l.origem.trimmed())) codigos << l.origem.trimmed();
                QHash<QString, QString> administradoras;
                odbc::Recordset rs = c.travarLinhas({QStringLiteral("Or_Codigo"), QStringLiteral("Adm_Codigo_Admin"),
                                                     QStringLiteral("Or_Nome")},
                                                    QStringLiteral("CNC_Origem_Arquivo"),
                                                    alcance::Onde::em(QStringLiteral("Or_Codigo"), codigos));
                if (rs.isOpen() && rs.recordCount() > 0)
                    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
                        administradoras.insert(rs.text(QStringLiteral("Or_Codigo")).trimmed(),
                                               rs.text(QStringLiteral("Adm_Codigo_Admin")).trimmed());
                // Each row the report's table gets, by the owners it names: its store and its
                // origin's administrator (an origin gone meanwhile is written as none, its name
                // empty).
                QList<alcance::Linha> escritas;
                for (const Linha& l : linhas) escritas << alcance::Linha{administradoras.value(l.origem.trimmed()), l.loja};
                c.porValor(QStringLiteral("cnc_aux_arquivos_nao_proc"), escritas);
                return alcance::Depois::soOQueSegurou();
            },
            [&](const alcance::Prova& p) {
                // Each name as the base holds it for the code or number listed, each read once.
                const visibilidade::Regra regra = visibilidade::Regra::atual().lidaUmaVez();
                QHash<QString, QString> origens;
                QHash<qint32, QString> nomes;
                for (const Linha& l : linhas) {
                    // The test is on contains and not on an empty name, so a code that was not
                    // found is remembered with an empty name and not read again for each of its
                    // lines.
                    if (!origens.contains(l.origem)) {
                        const odbc::Recordset o = database::onData(database::Envio::doDono(
                            regra, QStringLiteral("CNC_ORIGEM_ARQUIVO"),
                            database::callText(QStringLiteral("CNC_CONS_OR"), {Arg::text(l.origem), Arg::null()})));
                        origens.insert(l.origem, o.isOpen() && !o.isEOF() ? inquiry::textoChave(o.value(QStringLiteral("Or_Nome")))
                                                                         : QString());
                    }
                    if (l.loja && !nomes.contains(*l.loja)) {
                        const odbc::Recordset n = database::onData(database::Envio::daLoja(
                            regra, *l.loja,
                            database::callText(QStringLiteral("CNC_CONS_LOJA"),
                                               {Arg::number(*l.loja), Arg::null(), Arg::null(), Arg::null()})));
                        nomes.insert(*l.loja, n.isOpen() && !n.isEOF() ? inquiry::textoChave(n.value(QStringLiteral("LOJ_NOME_LOJA")))
                                                                      : QString());
                    }
                    // One insert for each line, in the order of the list. The table takes names
                    // instead of keys, and a line for the origin as a whole gets an empty store
                    // name.
                    database::onData(database::Envio::noAlcance(p, database::callText(
                        QStringLiteral("sp_Aux_Arquivos_Nao_Proc_inc"),
                        {Arg::text(origens.value(l.origem)), Arg::text(l.loja ? nomes.value(*l.loja) : QString()),
                         Arg::dateTime(l.data)})));
                }
                return true;
            });
    } catch (const alcance::Recusada& r) {
        // Only a refusal is answered here; another error passes through to the operacao around
        // imprimir.
        ui::MsgBox(r.texto, ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Atenção!"));
        return false;
    }
}

// Fills formulas 0 to 3 with the system, origin, store and period, and builds the selection from
// the parts that apply. The report reads the view itself, so this selection is what keeps it to
// the stores the user may see.
void frmArqProc::formulasProcessados(report::Engine& engine, const QString& origem, const QString& nomeOrigem,
                                     const QString& loja, const QDate& inicio, const QDate& fim) {
    QStringList selecao;
    engine.setFormula(0, relatorio::formula(QStringLiteral("sistema"), relatorio::sistema()));
    const bool comOrigem = !origem.trimmed().isEmpty();
    if (comOrigem) selecao << QStringLiteral("{VW_Arquivos_Proc_GRID.Or_Codigo} = '") + relatorio::textoSelecao(origem) + u'\'';
    engine.setFormula(1, relatorio::formulaFiltro(QStringLiteral("administradora"), comOrigem, nomeOrigem));
    // The files carry a store, no administrator.
    const visibilidade::Regra visao = visibilidade::Regra::atual();
    // The chosen store goes into this condition together with the user's limits, so it gets no
    // condition of its own. An empty text means there is nothing to restrict and is left out, or
    // the join would leave a stray "and".
    const QString visiveis = visao.formula({QString(), QStringLiteral("{VW_Arquivos_Proc_GRID.Loj_Numero_Loja}")}, {QString(), loja});
    if (!visiveis.isEmpty()) selecao << visiveis;
    // toInt also drops leading zeros: a store held as 007 goes out as loja = 7.
    if (!loja.trimmed().isEmpty())
        // The bare number, unquoted, as the template has always received it.
        engine.setFormula(2, QStringLiteral("loja = ") + QString::number(loja.trimmed().toInt()));
    else
        relatorio::formulaVisibilidade(engine, 2, QStringLiteral("loja"), false, QString(), visao,
                                       QStringLiteral("(PERMITIDAS)"));
    // The dates are null when the interval is off, and the report then gets no condition on the
    // period.
    if (inicio.isValid() && fim.isValid())
        selecao << QStringLiteral("{VW_Arquivos_Proc_GRID.AProc_Data_Movimento} in   ") + relatorio::dataHora(inicio, false) +
                       QStringLiteral(" to   ") + relatorio::dataHora(fim, true);
    engine.setFormula(3, periodoFormula(inicio, fim));
    engine.setSelectionFormula(selecao.join(QStringLiteral(" and ")));
}

// Fills the same four positions as the report of processed files but sets no selection: the rows
// were written for this print alone, so the formulas only describe the filters in the heading.
void frmArqProc::formulasNaoProcessados(report::Engine& engine, const QString& nomeOrigem, const QString& nomeLoja,
                                        const QDate& inicio, const QDate& fim) {
    engine.setFormula(0, relatorio::formula(QStringLiteral("sistema"), relatorio::sistema()));
    engine.setFormula(1, relatorio::formulaFiltro(QStringLiteral("administradora"), !nomeOrigem.trimmed().isEmpty(), nomeOrigem));
    engine.setFormula(2, relatorio::formulaFiltro(QStringLiteral("loja"), !nomeLoja.trimmed().isEmpty(), nomeLoja));
    engine.setFormula(3, periodoFormula(inicio, fim));
}
