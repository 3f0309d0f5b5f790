/*
 * Gathers the filters of the store view, runs the search and shows the lines found in a modal
 * list. The constructor builds the single tab and connects the window through ligar(); carregar()
 * then sets the dates and fills the combos that come from the database. A search goes from
 * filtros() to the statement, through ler(), which fills the recordset and has the totals
 * computed, and on to frmPrecLojaConsGrid, which receives both. Nothing of the result is kept here
 * once the list closes.
 */
#include "receivables/frmPrevRecLoja.h"

#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "forms/DataCombo.h"
#include "forms/FormHelper.h"
#include "forms/InquiryResult.h"
#include "forms/Layout.h"
#include "forms/PeriodWidget.h"
#include "platform/core/Clock.h"
#include "receivables/frmPrecLojaConsGrid.h"
#include "forms/FuncsControles.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyle>

namespace {

// The code of a plain combo's chosen item; 0 when none is chosen.
int codigo(const QComboBox& combo) { return combo.currentIndex() < 0 ? 0 : combo.currentData().toInt(); }

// Copies the dates whether or not the period is active; the first value tells which case it is.
receivables::PeriodoFiltro periodo(const PeriodWidget& p) { return {p.active(), p.start()->date(), p.end()->date()}; }

}  // namespace

frmPrevRecLoja::frmPrevRecLoja(QWidget* parent)
    : FilterForm(QStringLiteral("frmPrevRecLoja"), QStringLiteral("Previsão de Recebimentos - Visão Loja"), parent) {
    using namespace forms::layout;
    // Creates a period whose five control names share a suffix: "Movto" gives chkIntervaloMovto,
    // dtpInicialMovto, dtpFinalMovto, lblDeMovto and lblAteMovto. The suffix is read as Latin-1
    // and the caption as UTF-8, since captions may carry accents.
    const auto periodoDe = [this](const char* sufixo, const char* legenda) {
        const QString s = QString::fromLatin1(sufixo);
        return new PeriodWidget(this, {QStringLiteral("chkIntervalo") + s, QStringLiteral("dtpInicial") + s,
                                       QStringLiteral("dtpFinal") + s, QStringLiteral("lblDe") + s, QStringLiteral("lblAte") + s},
                                QString::fromUtf8(legenda));
    };
    movimento_ = periodoDe("Movto", "Filtrar por data de Movimento");
    pagamento_ = periodoDe("Pagto", "Filtrar por data de Pagamento Loja");
    pagamentoAdm_ = periodoDe("PagtoAdm", "Filtrar por data de Pagamento Admin.");
    // The tab is described as a value first and placed in the window further down. The period
    // widgets it refers to must already exist at this point.
    const Tab previsao{
        QStringLiteral("Previsão de Recebimentos"),
        Column {
            Row {
                Grow(GroupBox("Frame1", "Administradora/Loja/Produto").holding(Form {
                    Label("Label1", "Administradora:"), Combo("dcAdmin").editable().minChars(24).bind(dcAdmin),
                    Label("Label2", "Loja:"), Combo("dcLoja").editable().minChars(24).bind(dcLoja),
                    Label("Label3", "Produto:"), Combo("dcProduto").editable().minChars(24).bind(dcProduto) })),
                GroupBox("Frame2", "Filtros Por Tipo de Conciliação").holding(Form {
                    Label("Label4", "Movimento de Vendas (MV):"), Combo("cmbConcMV").minChars(20).bind(cmbConcMV),
                    Label("Label5", "Movimento Financeiro (MF):"), Combo("dcConcMF").editable().minChars(20).bind(dcConcMF),
                    Label("Label6", "Movimento Banco (MB):"), Combo("dcConcMB").editable().minChars(20).bind(dcConcMB) }),
            },
            Row {
                GroupBox("Frame3", "Períodos").holding(Column { movimento_, pagamento_, pagamentoAdm_ }),
                Grow(GroupBox("Frame4", "Filtros Adicionais").holding(Column {
                    Form { Label("Label7", "Resumo de Operação:"), Edit("txtRO").maxLength(12).chars(14).bind(txtRO),
                           Label("Label8", "Diferença Lj. X Adm. de:"),
                           Row { Combo("cmbValoresDivergentes").minChars(11).bind(cmbValoresDivergentes),
                                 Label("Label9", "R$"), Money("txtDiferenca").negatives(false).maxLength(12).chars(10).bind(txtDiferenca), st } },
                    st })),
            },
            st,
        },
        QStringLiteral("tabPrevisao")};
    Column {
        Row { IconButton("cmdLocalizar", "Localizar", QStyle::SP_FileDialogContentsView).isDefault(),
              st },
        Grow(Tabs(QStringLiteral("tabCons"), {previsao})),
        Row { st, Button("cmdAjuda", "&Ajuda").enabled(false), Button("cmdSair", "Sai&r").isCancel(),
              Button("cmdLimpar", "&Limpar") },
    }.attachTo(this);

    // The second argument is the code that codigo() reads back. Codes start at 1 because 0 stands
    // for no choice, so no item may use 0.
    cmbConcMV->addItem(QStringLiteral("Conciliado"), 1);
    cmbConcMV->addItem(QStringLiteral("Pendente"), 2);
    // The first item added becomes the current one; -1 returns the combo to no choice, which
    // codigo() reports as 0.
    cmbConcMV->setCurrentIndex(-1);
    // As in the combo above, 1 and 2 are the codes sent to the search and 0 is left for no choice.
    cmbValoresDivergentes->addItem(QStringLiteral("No Mínimo"), 1);
    cmbValoresDivergentes->addItem(QStringLiteral("No Máximo"), 2);
    cmbValoresDivergentes->setCurrentIndex(-1);
    // Whole reais only, typed or pasted: the difference reaches the statement as a number.
    txtDiferenca->setText(QStringLiteral("0"));

    // Comes last, when the named buttons exist; Localizar, Limpar and Sair get no handler of their
    // own in the layout.
    ligar();
}

frmPrevRecLoja::~frmPrevRecLoja() = default;

// The load's errors take the general operation box, not the load's.
void frmPrevRecLoja::carregar() {
    FormHelper::operacao([this] {
        for (PeriodWidget* p : {movimento_, pagamento_, pagamentoAdm_}) p->setDates(Clock::today());
        // Leaves the lambda before the other lists are requested if administrators and stores
        // could not be filled.
        if (!funcs::FC_Preenche_Administradoras_Lojas(*dcAdmin, *dcLoja)) return;
        using database::Arg;
        // The status list is passed as a raw argument because it is already a piece of SQL with
        // its own quotes. MF and MB share the procedure; CA is asked for MF alone.
        DataCombo::carregarListas({
            {dcProduto, database::callText(QStringLiteral("CNC_CONS_PROD"), {Arg::null(), Arg::null()}),
             QStringLiteral("Prod_Nome_Produto"), QStringLiteral("Prod_Codigo")},
            {dcConcMF,
             database::callText(QStringLiteral("CNC_CONS_SC_IN"), {Arg::raw(QStringLiteral("IN('  ','00','DV','CA')"))}),
             QStringLiteral("SC_Descricao"), QStringLiteral("SC_Codigo")},
            {dcConcMB, database::callText(QStringLiteral("CNC_CONS_SC_IN"), {Arg::raw(QStringLiteral("IN('  ','00','DV')"))}),
             QStringLiteral("SC_Descricao"), QStringLiteral("SC_Codigo")},
        });
    });
}

// Reads the controls in one pass and changes none of them. The plain combos yield an integer
// through codigo(), the database combos their code through DataCombo::valor().
receivables::FiltrosPrevRecLoja frmPrevRecLoja::filtros() const {
    receivables::FiltrosPrevRecLoja f;
    f.admin = DataCombo::valor(*dcAdmin);
    f.loja = DataCombo::valor(*dcLoja);
    f.produto = DataCombo::valor(*dcProduto);
    f.ro = txtRO->text();
    // 1 is "No Mínimo", 2 is "No Máximo", and 0 means that no comparison was chosen; the amount
    // below is copied in all three cases.
    f.divergencia = codigo(*cmbValoresDivergentes);
    f.diferenca = txtDiferenca->text();
    f.mv = codigo(*cmbConcMV);
    f.mf = DataCombo::valor(*dcConcMF);
    f.mb = DataCombo::valor(*dcConcMB);
    f.movimento = periodo(*movimento_);
    f.pagamento = periodo(*pagamento_);
    f.pagamentoAdm = periodo(*pagamentoAdm_);
    return f;
}

// Checks, builds the statement, reads and then shows. Any step that does not succeed ends the
// search before the list window is created.
void frmPrevRecLoja::localizar() {
    if (!funcs::FC_Valida_Administradora(*dcAdmin) || !funcs::FC_Valida_Loja(*dcLoja)) return;
    const QString conn = inquiry::conexao();
    // The same connection string serves to build the statement here and to execute it below.
    const inquiry::InquiryStatement q = receivables::consultaPrevRecLoja(filtros(), visibilidade::Regra::atual(), conn);
    odbc::Recordset rs;
    receivables::TotaisPrevRecLoja totais;
    // The first lambda runs the statement and the second computes the totals from the rows read.
    // Both capture locals by reference, so they must not outlive this call. When the answer is
    // false, neither rs nor totais is used.
    if (!ler([&q, &conn] { return q.executar(conn); }, rs,
             [&totais](const odbc::Recordset& r) { totais = receivables::TotaisPrevRecLoja::de(r); }))
        return;
    // The list is a local object, so it exists just while the modal call below runs and is
    // destroyed on return.
    frmPrecLojaConsGrid lista(rs, totais, this);
    lista.setWindowTitle(QStringLiteral("Listagem - Previsão de Recebimentos - Visão Loja"));
    FormHelper::mostrarModal(lista);
}

// The database combos are editable and go through DataCombo::limpar(); the two fixed ones hold no
// typed text, so resetting the index is enough for them.
void frmPrevRecLoja::limpar() {
    for (QComboBox* c : {dcAdmin, dcLoja, dcProduto, dcConcMF, dcConcMB}) DataCombo::limpar(*c);
    cmbConcMV->setCurrentIndex(-1);
    cmbValoresDivergentes->setCurrentIndex(-1);
    txtRO->clear();
    txtDiferenca->clear();
    for (PeriodWidget* p : {movimento_, pagamento_, pagamentoAdm_}) p->tick();
}
