/*
 * Collects the search criteria for reconciled lots of transactions and opens the list of lots that
 * match. The constructor builds the controls and carregar fills the combos. On Localizar, filtros
 * turns the controls into a plain FiltrosLote, from which a statement is built and then narrowed.
 * A refused filter ends the search with a message; otherwise the rows are read, totalled for store
 * and administrator, and handed to the list window. The combos are editable, so a value taken from
 * one may be typed text instead of a listed code.
 */
#include "reconciliation/frmConcilConsLote.h"

#include "data_access/Database.h"
#include "session/Envio.h"
#include "forms/DataCombo.h"
#include "forms/InquiryResult.h"
#include "forms/Layout.h"
#include "forms/PeriodWidget.h"
#include "platform/core/Clock.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "reconciliation/frmConcilConsLoteGrid.h"
#include "forms/FuncsControles.h"

#include <QComboBox>
#include <QDateEdit>
#include <QTabWidget>

namespace {

// A data combo's value: the bound value of the item its text names, else the text itself.
QString valorCombo(const QComboBox& c) {
    // MatchFixedString ignores case, so typing "abc" finds an item "ABC" and gives its code. With
    // two items of the same text the first one wins; with no match findText gives -1 and the typed
    // text goes on as the value.
    const int i = c.findText(c.currentText(), Qt::MatchFixedString);
    return i >= 0 ? c.itemData(i, Qt::UserRole).toString() : c.currentText();
}

// The code alone cannot tell a listed item from typed text, so naLista carries that beside it.
// Only administrator and store are passed this way; the other combos give just their value.
conciliacao::EscolhaCombo escolha(const QComboBox& c) {
    conciliacao::EscolhaCombo e;
    e.codigo = valorCombo(c);
    e.naLista = DataCombo::textoNaLista(c);
    return e;
}

// Lists of codes (products, statuses, justifications, users, exporters): none carries a store.
void encher(QComboBox& c, const QString& chamada) { DataCombo::definirOrigem(c, database::onData(database::Envio::semLoja(chamada))); }

}  // namespace

frmConcilConsLote::frmConcilConsLote(QWidget* parent)
    : FilterForm(QStringLiteral("frmConcilConsLote"), QStringLiteral("Consulta - Conciliação de Lotes de Transações"), parent) {
    using namespace forms::layout;
    periodo_ = new PeriodWidget(this, {QStringLiteral("chkPeriodo"), QStringLiteral("dtpInicio"), QStringLiteral("dtpFinal"),
                                       QStringLiteral("lblDe"), QStringLiteral("lblAte")},
                                QStringLiteral("Data da Transação"));
    const auto combo = [](const char* nome) { return Combo(nome).editable().minChars(26); };
    Column {
        Grow(Tabs(QStringLiteral("tabCons"),
            {Tab{"Lotes", Column {
                Row { Group("Período", Column { periodo_ }),
                      Group("Tabelas", Form { "Tipo de Captura:", combo("dcCaptura").bind(dcCaptura) }) },
                Group("Administradora/Loja/Produto", Form { "Administradora:", combo("dcAdmin").bind(dcAdmin),
                                                            "Loja:", combo("dcLoja").bind(dcLoja),
                                                            "Produto:", combo("dcProduto").bind(dcProduto) }),
                Group("Status de Conciliação", Form { Label("lblCxa", "Status de Conciliação:"),
                                                      combo("dcConcMV").bind(dcConcMV) }),
                st }}},
            &tabCons)),
        Row { Button("cmdLocalizar", "Localizar").toolTip("Localizar").isDefault(), st, Button("cmdLimpar", "&Limpar"),
              Button("cmdAjuda", "&Ajuda").enabled(false), Button("cmdSair", "Sai&r").isCancel() },
    }.attachTo(this);
    DataCombo::definirColunas(*dcCaptura, QStringLiteral("tc_descricao"), QStringLiteral("tc_codigo"));
    DataCombo::definirColunas(*dcAdmin, QStringLiteral("Adm_Nome_Administradora"), QStringLiteral("Adm_Codigo_Admin"));
    DataCombo::definirColunas(*dcLoja, QStringLiteral("Loj_Nome_Loja"), QStringLiteral("Loj_Numero_Loja"));
    DataCombo::definirColunas(*dcProduto, QStringLiteral("Prod_Nome_Produto"), QStringLiteral("Prod_Codigo"));
    DataCombo::definirColunas(*dcConcMV, QStringLiteral("SC_Descricao"), QStringLiteral("SC_Codigo"));
    // Comes last, when the control pointers are bound and the combos have their column pairs.
    ligar();
}

frmConcilConsLote::~frmConcilConsLote() = default;

void frmConcilConsLote::carregar() {
    periodo_->setDates(Clock::today());
    // A false result ends the load here: the period is already set, but status, product and
    // capture type are not filled.
    if (!funcs::FC_Preenche_Administradoras_Lojas(*dcAdmin, *dcLoja)) return;
    encher(*dcConcMV, QStringLiteral("CNC_CONS_SC"));
    encher(*dcProduto, QStringLiteral("CNC_CONS_PROD NULL, NULL"));
    encher(*dcCaptura, QStringLiteral("CNC_CONS_TC"));
}

conciliacao::FiltrosLote frmConcilConsLote::filtros() const {
    conciliacao::FiltrosLote f;
    f.admin = escolha(*dcAdmin);
    f.loja = escolha(*dcLoja);
    f.produto = valorCombo(*dcProduto);
    f.captura = valorCombo(*dcCaptura);
    f.status = valorCombo(*dcConcMV);
    // Both dates are passed even when the period is switched off; the active flag travels with
    // them to tell the two cases apart.
    f.periodo = {periodo_->active(), periodo_->start()->date(), periodo_->end()->date()};
    // The tolerance comes from the configuration, not from a control, so Limpar has no effect on
    // it.
    f.tolerancia = funcs::FC_Valor_Config(12);
    return f;
}

void frmConcilConsLote::localizar() {
    const QString conn = inquiry::conexao();
    const conciliacao::FiltrosLote f = filtros();
    inquiry::InquiryStatement q = conciliacao::statementLote(f);
    // Adds the filters to q in place and reports whether one was refused. The result must be
    // checked before q is run; after a refusal q is simply dropped.
    const conciliacao::Recusa r = conciliacao::filtrosLote(f, conn, q);
    if (r != conciliacao::Recusa::Nenhuma) {
        // The normal pointer is put back first, so the user does not answer the message under an
        // hourglass.
        ui::restorePointer();
        ui::MsgBox(conciliacao::mensagem(r), ui::vbOKOnly | ui::vbInformation, QStringLiteral("Atenção - Mensagem do ZEL"));
        (r == conciliacao::Recusa::Administradora ? dcAdmin : dcLoja)->setFocus();
        return;
    }
    odbc::Recordset rs;
    Amount totalLoja, totalAdmin;
    // A user who may see nothing gets an empty result, never an empty IN list.
    if (!ler([&q, &conn] { return q.executar(conn); }, rs, [&](const odbc::Recordset& lotes) {
            // The totals are taken from the same rows the list will show, so they agree with it.
            totalAdmin = inquiry::somar(lotes, QStringLiteral("Valor_Admin"));
            totalLoja = inquiry::somar(lotes, QStringLiteral("Valor_Loja"));
        }))
        return;
    // Store total first, then administrator: both are Amount, so swapping them would compile and
    // show each under the other's name.
    frmConcilConsLoteGrid::mostrar(rs, totalLoja, totalAdmin, this);
}

void frmConcilConsLote::limpar() {
    // The controls are reset without calling carregar, so this method does not query the lists
    // again.
    for (QComboBox* c : {dcAdmin, dcCaptura, dcLoja, dcProduto}) DataCombo::limpar(*c);
    periodo_->tick();
    periodo_->setDates(Clock::today());
    DataCombo::limpar(*dcConcMV);
    tabCons->setCurrentIndex(0);
}
