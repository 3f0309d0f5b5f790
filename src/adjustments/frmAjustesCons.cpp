/*
 * Gathers the adjustment filters from two tabs and sends them to the analytic list, the monthly
 * list or a printed report. Both localizar and imprimir take their values from filtros(), which
 * turns the texts shown in the combos into codes. The choice of view governs the other controls:
 * visualizar refills the status list, changes the date formats and blocks the filters that do not
 * apply, then leaves the export controls to regraExportacao. Lists are filled in carregar, which
 * must finish before a combo text can be matched to a code.
 */
#include "adjustments/frmAjustesCons.h"
#include "platform/core/Format.h"

#include "adjustments/frmAjustes.h"
#include "adjustments/frmAjustes2.h"
#include "adjustments/RelatorioAjustes.h"
#include "shell/FormulasRelatorio.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "data_access/LogAtividade.h"
#include "data_access/globals.h"
#include "forms/DataCombo.h"
#include "forms/FormHelper.h"
#include "forms/InquiryResult.h"
#include "forms/Layout.h"
#include "forms/PeriodWidget.h"
#include "forms/TabFocus.h"
#include "platform/core/Clock.h"
#include "platform/report/Engine.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "forms/FuncsControles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>

using database::Arg;
using database::callText;

namespace {

// The code of the row whose description the combo shows; none when its text is in no row.
std::optional<QString> escolha(const QComboBox& combo) {
    // The text decides, not the current index, so a description typed by hand counts as a choice
    // too. MatchFixedString ignores case: "pendente" finds the row "PENDENTE" and returns its
    // code. With repeated descriptions the first row found wins.
    if (combo.currentText().isEmpty()) return std::nullopt;
    const int i = combo.findText(combo.currentText(), Qt::MatchFixedString);
    if (i < 0) return std::nullopt;
    return combo.itemData(i, Qt::UserRole).toString();
}

// Folds "nothing chosen" and "text not in the list" into the same empty code. Where those must be
// told apart, comboNaLista looks at the text itself.
QString codigo(const QComboBox& combo) { return escolha(combo).value_or(QString()); }

// The columns to show and to use as code are set before the rows are handed over, so the source is
// attached to a combo that already knows which fields to read.
void lista(QComboBox& combo, const QString& mostra, const QString& codigo, const odbc::Recordset& rs) {
    DataCombo::definirColunas(combo, mostra, codigo);
    DataCombo::definirOrigem(combo, rs);
}

// Used as a display format alone: the pickers still hold a full date, day included, and filtros()
// passes on that full date.
const QString kMesAno = QStringLiteral("MM/yyyy");

}  // namespace

// Builds the widgets and their connections but loads no data; the lists and starting dates come
// from carregar. The period widgets are created first because the layout below places them by
// pointer.
frmAjustesCons::frmAjustesCons(QWidget* parent)
    : FilterForm(QStringLiteral("frmAjustesCons"), QStringLiteral("Consulta - Concilição de Ajustes"), parent) {
    using namespace forms::layout;
    pagamento_ = new PeriodWidget(this, {QStringLiteral("chkIntervaloPagtoAdm"), QStringLiteral("dtpInicialPagtoAdm"),
                                         QStringLiteral("dtpFinalPagtoAdm"), QStringLiteral("Label21"),
                                         QStringLiteral("Label22")},
                                  QStringLiteral("Data de Pagamento"));
    periodo_ = new PeriodWidget(this, {QStringLiteral("chkPeriodo"), QStringLiteral("dtpInicio"), QStringLiteral("dtpFinal"),
                                       QStringLiteral("lblDe"), QStringLiteral("lblAte")},
                                QStringLiteral("Data do Ajuste"));
    transacao_ = new PeriodWidget(this, {QStringLiteral("chkDataTransacao"), QStringLiteral("dtpInicialDataTrans"),
                                         QStringLiteral("dtpFinalDataTrans"), QStringLiteral("Label3"),
                                         QStringLiteral("Label5")},
                                  QStringLiteral("Data da Transação:"));
    // The transaction period starts switched off, and limpar returns it to the same state.
    transacao_->box()->setChecked(false);
    const Tab ajustes{
        QStringLiteral("Ajustes"),
        Column {
            Frame("Frame10").holding(Column {
                Row {
                    GroupBox("Frame13", "Visualização").holding(Row {
                        Radio("optVisualiza(0)", "Analítica").checked().bind(optVisualiza[0]).onToggled([this](bool on) {
                            // Choosing one radio button makes both emit toggled, one with false
                            // and one with true. Acting on true alone runs visualizar once per
                            // change, with the index of the view now chosen.
                            if (on) FormHelper::operacao([this] { visualizar(0); });
                        }),
                        Radio("optVisualiza(1)", "Sintética").bind(optVisualiza[1]).onToggled([this](bool on) {
                            if (on) FormHelper::operacao([this] { visualizar(1); });
                        }) }),
                    Grow(GroupBox("Frame4", "Tipo do Ajuste").holding(Row {
                        Grow(Combo("dcTipoAjuste").editable().minChars(28).bind(dcTipoAjuste)) })),
                },
                GroupBox("Frame9", "").holding(Column {
                    Check("chkFiltroExportacao", "Filtrar Por Status da Exportação e Exportador").bind(chkFiltroExportacao)
                        .onToggled([this](bool) { regraExportacao(); }),
                    Row { Radio("optStatusExportacao(0)", "Registros Não Exportados").checked().bind(optStatusExportacao[0]),
                          Radio("optStatusExportacao(1)", "Registros Exportados").bind(optStatusExportacao[1]), st,
                          Label("Label15", "Exportador:"), Combo("dcExportador").editable().minChars(22).bind(dcExportador) },
                }),
                GroupBox("Frame3", "Período").holding(Column { pagamento_, periodo_ }),
                GroupBox("Frame1", "Administradora/Loja/Produto").holding(Form {
                    Label("Label1", "Administradora:"), Combo("dcAdmin").editable().minChars(30).bind(dcAdmin),
                    Label("Label2", "Loja:"), Combo("dcLoja").editable().minChars(30).bind(dcLoja),
                    Label("Label10", "Produto:"), Combo("dcProduto").editable().minChars(30).bind(dcProduto) }),
                GroupBox("framStatusConciliacao", "Filtro Por Tipo de Conciliação").bind(framStatusConciliacao).holding(Row {
                    Label("lblStatusConciliacao", "Movimento Financeiro (MF):").bind(lblStatusConciliacao),
                    Grow(Combo("dcStatusConciliacao").editable().minChars(24).bind(dcStatusConciliacao)) }),
            }),
        },
        QStringLiteral("tabAjustes")};
    const Tab detalhada{
        QStringLiteral("Detalhada"),
        Column {
            GroupBox("Frame2", "Transação").holding(Column {
                Form { Label("Label4", "NSU Admin:"), Edit("txtNSUAdmin").maxLength(20).bind(txtNSUAdmin),
                       Label("Label8", "Número do Cartão:"), Edit("txtNumCartao").maxLength(40).bind(txtNumCartao),
                       Label("Label6", "RV Original:"), Edit("txtRVOriginal").maxLength(12).bind(txtRVOriginal),
                       Label("Label20", "Loja Original:"), Combo("dcLojaOriginal").editable().minChars(30).bind(dcLojaOriginal),
                       Label("Label7", "N° Pedido:"), Edit("txtNumeroPedido").maxLength(15).bind(txtNumeroPedido) },
                transacao_,
            }),
            GroupBox("Frame5", "Ajustes de Controle").holding(Row {
                Check("chkRetiraAjControle", "Retirar Ajustes de Controle").bind(chkRetiraAjControle) }),
            GroupBox("Frame8", "Quadro de Aviso ").holding(Row {
                Check("chkAjustePrevisao", "Exibir Previsão dos Ajustes").bind(chkAjustePrevisao) }),
            st,
        },
        QStringLiteral("tabDetalhada")};
    Column {
        Frame("framAcoes").holding(Column {
            Row { IconButton("cmdLocalizar", "Localizar", QStyle::SP_FileDialogContentsView).isDefault(),
                  IconButton("cmdImprime", "Imprimir", QStyle::SP_FileDialogDetailedView), st },
            Tabs(QStringLiteral("tabCons"), {ajustes, detalhada}, &tabCons),
        }),
        Frame("Frame12").holding(Row { st, Button("cmdAjuda", "&Ajuda").enabled(false), Button("cmdSair", "Sai&r").isCancel(),
                                       Button("cmdLimpar", "&Limpar") }),
    }.attachTo(this);

    // Page numbers follow the order given to Tabs: 0 is "Ajustes", 1 is "Detalhada". Reordering
    // the tabs means changing these calls and the index set in carregar.
    forms::paginaAoFocar(*dcAdmin, *tabCons, 0);
    forms::paginaAoFocar(*txtRVOriginal, *tabCons, 1);
    ligar({.imprimir = QStringLiteral("cmdImprime")});
}

frmAjustesCons::~frmAjustesCons() = default;

void frmAjustesCons::carregar() {
    // Today is read once and shared, so the three periods cannot start on different days if
    // midnight passes during the load.
    const QDate hoje = Clock::today();
    for (PeriodWidget* p : {pagamento_, periodo_, transacao_}) p->setDates(hoje);
    // When either of these fills reports failure the load ends there: the remaining lists stay
    // unfilled and the view setup at the end does not run.
    if (!funcs::FC_Preenche_Administradoras_Lojas(*dcAdmin, *dcLoja)) return;
    if (!funcs::FC_Preenche_Lojas(*dcLojaOriginal)) return;
    lista(*dcTipoAjuste, QStringLiteral("TA_Descricao"), QStringLiteral("TA_Codigo"),
          database::onData(database::Envio::semLoja(callText(QStringLiteral("CNC_CONS_TIPO_AJUSTE"), {Arg::null()}))));
    lista(*dcProduto, QStringLiteral("Prod_Nome_Produto"), QStringLiteral("Prod_Codigo"),
          database::onData(database::Envio::semLoja(callText(QStringLiteral("CNC_CONS_PROD"), {Arg::null(), Arg::null()}))));
    lista(*dcExportador, QStringLiteral("ArqS_Nome_Exportacao"), QStringLiteral("ArqS_Num_Exportador"),
          database::onData(database::Envio::semLoja(callText(QStringLiteral("CNC_CONS_ARQS"), {Arg::null(), Arg::null(), Arg::null()}))));
    // Kept in a member because visualizar needs these rows at every return to the analytic view;
    // the synthetic view replaces the combo's items, and the saved recordset refills them without
    // another query.
    statusConciliacao_ = database::onData(database::Envio::semLoja(callText(QStringLiteral("CNC_CONS_SC"), {})));
    // setChecked emits no signal when the button is already checked, as it is after construction.
    // The direct call to visualizar makes sure the status list is filled in that case too.
    optVisualiza[0]->setChecked(true);
    visualizar(0);
    regraExportacao();
    transacao_->applyRule();
    tabCons->setCurrentIndex(0);
}

// The analytic view (0) and the synthetic one (1): the status list, the pickers' format,
// the export filter and the product.
void frmAjustesCons::visualizar(int indice) {
    // Runs at load and at each change of view. It must leave every control that depends on the
    // view in agreement with the radio buttons, since filtros() reads controls even when they are
    // disabled.
    const bool analitica = indice == 0;
    framStatusConciliacao->setTitle(analitica ? QStringLiteral("Filtro Por Tipo de Conciliação")
                                              : QStringLiteral("Filtro Por Status da Revisão"));
    lblStatusConciliacao->setText(analitica ? QStringLiteral("Movimento Financeiro (MF):")
                                            : QStringLiteral("Status da Revisão:"));
    if (analitica) {
        lista(*dcStatusConciliacao, QStringLiteral("SC_Descricao"), QStringLiteral("SC_Codigo"), statusConciliacao_);
    } else {
        // The synthetic view filters by review status, which has two fixed values, so the items
        // are written here instead of coming from a recordset.
        DataCombo::definirColunas(*dcStatusConciliacao, QStringLiteral("ST_Descricao"), QStringLiteral("ST_Codigo"));
        // clear() also empties the edit field, so the text is saved first and put back after the
        // new items are in. A restored text that matches neither item yields no status in
        // filtros().
        const QString texto = dcStatusConciliacao->currentText();
        dcStatusConciliacao->clear();
        dcStatusConciliacao->addItem(QStringLiteral("ANALISADO"), QStringLiteral("A"));
        // The code of PENDENTE is one blank, not an empty string. Trimming it would make the
        // choice look like a missing code.
        dcStatusConciliacao->addItem(QStringLiteral("PENDENTE"), QStringLiteral(" "));
        // Adding an item to an empty combo makes that item current. Without this line ANALISADO
        // would appear selected although nobody chose it.
        dcStatusConciliacao->setCurrentIndex(-1);
        dcStatusConciliacao->setEditText(texto);
    }
    // The analytic view works with days, the synthetic one with months: the same date shows as a
    // full date in one and as, say, 03/2024 in the other. The transaction period is left out of
    // the loop and keeps its format.
    const QString formato = analitica ? fmt::datePattern() : kMesAno;
    for (PeriodWidget* p : {pagamento_, periodo_}) {
        p->start()->setDisplayFormat(formato);
        p->end()->setDisplayFormat(formato);
    }
    // Disabling the box does not untick it, so the tick is still there when the analytic view
    // returns.
    chkFiltroExportacao->setEnabled(analitica);
    // Cleared before it is disabled: a product left in the combo would still be read by filtros()
    // and passed on with the synthetic search.
    if (!analitica) DataCombo::limpar(*dcProduto);
    dcProduto->setEnabled(analitica);
    // Every change of view brings the export options back to "not exported" with no exporter, so a
    // choice made in one view does not linger unseen in the other.
    optStatusExportacao[0]->setChecked(true);
    DataCombo::limpar(*dcExportador);
    regraExportacao();
}

void frmAjustesCons::regraExportacao() {
    // Both conditions are needed: the filter box may stay ticked while the synthetic view is
    // shown, and then the options must remain disabled. It is called from the box's signal, from
    // visualizar and from the load and clear steps.
    const bool on = chkFiltroExportacao->isChecked() && optVisualiza[0]->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(optStatusExportacao[0]), static_cast<QWidget*>(optStatusExportacao[1]),
                       static_cast<QWidget*>(dcExportador)})
        w->setEnabled(on);
}

void frmAjustesCons::limpar() {
    for (QComboBox* c : {dcAdmin, dcLoja, dcProduto}) DataCombo::limpar(*c);
    // Unticking emits toggled only if the box was ticked; the call that follows applies the rule
    // in either case.
    chkFiltroExportacao->setChecked(false);
    regraExportacao();
    optStatusExportacao[0]->setChecked(true);
    DataCombo::limpar(*dcExportador);
    periodo_->tick();
    pagamento_->tick();
    chkAjustePrevisao->setChecked(false);
    chkRetiraAjControle->setChecked(false);
    transacao_->box()->setChecked(false);
    for (QLineEdit* t : {txtRVOriginal, txtNSUAdmin, txtNumeroPedido, txtNumCartao}) t->clear();
    const QDate hoje = Clock::today();
    pagamento_->setDates(hoje);
    periodo_->setDates(hoje);
    DataCombo::limpar(*dcStatusConciliacao);
}

// Takes a snapshot of the controls without checking them. A combo text that is in no list becomes
// an empty code here, so localizar tests the administrator and store texts separately before
// searching.
adjustments::FiltrosAjustes frmAjustesCons::filtros() const {
    adjustments::FiltrosAjustes f;
    f.sintetica = optVisualiza[1]->isChecked();
    f.admin = codigo(*dcAdmin);
    f.loja = codigo(*dcLoja);
    f.tipo = codigo(*dcTipoAjuste);
    f.produto = codigo(*dcProduto);
    f.filtroExportacao = chkFiltroExportacao->isChecked();
    f.exportados = optStatusExportacao[1]->isChecked();
    f.exportador = codigo(*dcExportador);
    // Both dates are copied even when the period is switched off; the first member says whether
    // the period is active.
    const auto periodo = [](const PeriodWidget& p) {
        return adjustments::Periodo{p.active(), p.start()->date(), p.end()->date()};
    };
    f.pagamento = periodo(*pagamento_);
    f.ajuste = periodo(*periodo_);
    f.transacao = periodo(*transacao_);
    f.rvOriginal = txtRVOriginal->text();
    f.lojaOriginal = codigo(*dcLojaOriginal);
    f.numCartao = txtNumCartao->text();
    f.nsuAdmin = txtNSUAdmin->text();
    f.numeroPedido = txtNumeroPedido->text();
    // Kept as an optional rather than passed through codigo(), so "no status chosen" stays
    // distinct from a status whose code is blank, such as PENDENTE.
    f.status = escolha(*dcStatusConciliacao);
    f.retiraControle = chkRetiraAjControle->isChecked();
    f.previsao = chkAjustePrevisao->isChecked();
    return f;
}

// An empty combo passes, since it means no filter on that field. Any other text must be in the
// list: if not, the message is shown, the control gets the focus on its own tab and the caller has
// to stop.
bool frmAjustesCons::comboNaLista(QComboBox& combo, const QString& mensagem) {
    if (combo.currentText().isEmpty() || DataCombo::textoNaLista(combo)) return true;
    ui::restorePointer();
    ui::MsgBox(mensagem, ui::vbInformation, QStringLiteral("Atenção - Mensagem do ZEL"));
    focar(&combo);
    return false;
}

void frmAjustesCons::localizar() {
    const adjustments::FiltrosAjustes f = filtros();
    // The synthetic view needs a type before anything else. A typed text that is in no list also
    // ends here, because its code is empty; a listed type other than "AL" passes and is refused in
    // sintetico with a different message.
    if (f.sintetica && f.tipo.isEmpty()) {
        ui::restorePointer();
        ui::MsgBox(QStringLiteral("É necessário indicar qual o tipo de ajuste você deseja consultar para a visão "
                                  "sintética dos ajustes!"),
                   ui::vbExclamation, QStringLiteral("Tipo do ajuste"));
        return;
    }
    if (!comboNaLista(*dcAdmin, QStringLiteral("Informe uma administradora contida na lista!"))) return;
    if (!comboNaLista(*dcLoja, QStringLiteral("Informe uma loja contida na lista!"))) return;
    if (f.sintetica)
        sintetico(f);
    else
        analitico(f);
}

void frmAjustesCons::analitico(const adjustments::FiltrosAjustes& f) {
    // The callback adjusts the list that consultar creates. It holds f by reference, so it has to
    // run before this call returns.
    frmAjustes::consultar(adjustments::analitica(f, inquiry::conexao()), *this, [&f](frmAjustes& lista) {
        lista.bPrevisao = f.previsao;
        // No reconciliation is offered on forecast adjustments.
        if (f.previsao) lista.semConciliacao();
    });
}

void frmAjustesCons::sintetico(const adjustments::FiltrosAjustes& f) {
    // The comparison uses the type's code, not its description, so rewording the description in
    // the database does not affect it.
    if (f.tipo != QStringLiteral("AL")) {
        ui::restorePointer();
        ui::MsgBox(QStringLiteral("A consulta Sintética é exclusiva para Ajustes do tipo ALUGUEL DE POS/PIN."),
                   ui::vbCritical);
        return;
    }
    // The same connection text is used to build the statement and to run it, so both refer to the
    // same database.
    const QString conn = inquiry::conexao();
    const inquiry::InquiryStatement q = adjustments::sintetica(f, conn);
    odbc::Recordset rs;
    Amount total, esperado;
    // The first function runs the query, the second adds up the two amount columns of its rows. If
    // ler returns false no list is opened.
    if (!ler([&q, &conn] { return q.executar(conn); }, rs, [&total, &esperado](const odbc::Recordset& r) {
            total = inquiry::somar(r, QStringLiteral("Total_de_Ajustes"));
            esperado = inquiry::somar(r, QStringLiteral("Valor_Aluguel_Mensal"));
        }))
        return;
    // The list lives on the stack with this form as parent, so it must be shown modally: it is
    // destroyed as soon as this method ends.
    frmAjustes2 lista(rs, total, esperado, this);
    lista.setWindowTitle(QStringLiteral("Listagem - Conciliação/Ajustes (Sintético)"));
    FormHelper::mostrarModal(lista);
}

// The report reads the filters as they stand, whatever was searched before and whichever
// view is shown.
void frmAjustesCons::imprimir() {
    // Both fields are validated before the user is asked for a report type, so a wrong
    // administrator or store does not cost an extra question.
    if (!funcs::FC_Valida_Administradora(*dcAdmin) || !funcs::FC_Valida_Loja(*dcLoja)) return;
    const int relat = relatorio::escolher(relatorio::analiticoSintetico(), this);
    // -1 means no report type was chosen; nothing is printed or logged.
    if (relat == -1) return;
    auto engine = report::createEngine();
    // The descriptions go along with the codes of filtros() because the codes alone would not give
    // the report readable texts for its filters.
    adjustments::relatorioAjustes(*engine, filtros(),
                                  {dcAdmin->currentText(), dcLoja->currentText(), dcStatusConciliacao->currentText(),
                                   dcProduto->currentText()},
                                  relat, visibilidade::Regra::atual());
    // Written after the report call, so a refused validation, a cancelled choice or an exception
    // leaves no entry in the activity log.
    sbGravaLogAtividade(globals::gsUsuario, 602001, QStringLiteral("Relat. Ajustes"));
}

void frmAjustesCons::focar(QWidget* w) {
    // The control may sit several levels below its page, hence isAncestorOf rather than a parent
    // test. A control outside the tabs matches no page and the current tab stays. The page comes
    // forward before setFocus because a hidden control cannot take the focus at once.
    for (int i = 0; i < tabCons->count(); ++i)
        if (tabCons->widget(i)->isAncestorOf(w)) tabCons->setCurrentIndex(i);
    w->setFocus();
}

// Tab and Shift+Tab reach the controls of the tab in the back too, bringing it forward.
bool frmAjustesCons::focusNextPrevChild(bool next) {
    // Qt's own search skips hidden widgets, and the controls of the back tab are hidden. This walk
    // follows the focus chain from the current control to the first one that could take the focus,
    // and steps in only when that one is on a back page.
    QWidget* atual = focusWidget();
    if (!atual) return QWidget::focusNextPrevChild(next);
    // The focus chain is a ring, so returning to the starting control means that no other
    // candidate exists and Qt decides.
    for (QWidget* w = next ? atual->nextInFocusChain() : atual->previousInFocusChain(); w && w != atual;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        // Passes over widgets outside this form, those that Tab does not reach, disabled ones, and
        // those that hand their focus to another widget, which appears in the chain itself.
        if (!isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabledTo(this) || w->focusProxy())
            continue;
        // The next candidate is already on screen, so the normal Qt step is enough.
        if (w->isVisible()) return QWidget::focusNextPrevChild(next);
        for (int i = 0; i < tabCons->count(); ++i) {
            QWidget* pagina = tabCons->widget(i);
            // isVisibleTo asks whether the control would show if its page did. One hidden for a
            // reason of its own fails the test, and the walk goes on to the next widget.
            if (pagina->isAncestorOf(w) && w->isVisibleTo(pagina)) {
                tabCons->setCurrentIndex(i);
                // The reason is passed on so that the control reacts as to a real Tab key; a
                // QLineEdit, for example, selects its whole text.
                w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        }
    }
    return QWidget::focusNextPrevChild(next);
}
