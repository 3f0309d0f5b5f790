/*
 * Runs one of four audits with the filters chosen on screen. The constructor lays out the controls
 * and ties each radio to its Auditoria value; filtros() reads the controls into one value, from
 * which localizar() builds a statement, reads the rows through ler() and hands them to
 * frmAuditor_Det on the tab that fits the audit. The statement travels on inside a callable, so
 * the result form can read the rows again without coming back to these controls.
 */
#include "reconciliation/frmAuditor.h"

#include "data_access/Database.h"
#include "forms/DataCombo.h"
#include "forms/InquiryResult.h"
#include "forms/Layout.h"
#include "forms/PeriodWidget.h"
#include "forms/TabFocus.h"
#include "platform/core/Clock.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "reconciliation/frmAuditor_Det.h"
#include "reconciliation/DetalhesTransacao.h"
#include "forms/FuncsControles.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QTabWidget>

using conciliacao::Auditoria;

frmAuditor::frmAuditor(QWidget* parent) : FilterForm(QStringLiteral("frmAuditor"), QStringLiteral("Auditor"), parent) {
    using namespace forms::layout;
    periodo_ = new PeriodWidget(this, {QStringLiteral("chkPeriodo"), QStringLiteral("dtpInicio"), QStringLiteral("dtpFinal"),
                                       QStringLiteral("lblDe"), QStringLiteral("lblAte")},
                                QStringLiteral("Data da Transação"));
    // Needed only until the button group below has them: later code asks the group for its checked
    // id, so the radios have no fields.
    QRadioButton *trans, *parc, *mv, *mf;
    Column {
        Grow(Tabs(QStringLiteral("tabCons"),
            {Tab{"Filtros da Auditoria", Column {
                Group("Administradora/Loja", Column {
                    Label("lblTipoAuditoria", "Tipo de Auditoria"),
                    Grid { Radio("OptAuditorTransacoes", "Auditor de Transações").checked().bind(trans),
                           Radio("OptAuditorParcelas", "Auditor de Parcelas").bind(parc), br,
                           Radio("OptAuditorMV", "Auditor de Movimento de Vendas").bind(mv),
                           Radio("OptAuditorMF", "Auditor de Movimento Financeiro").bind(mf) },
                    Form { "Administradora:", Combo("dcAdmin").editable().minChars(30).bind(dcAdmin),
                           "Loja:", Combo("dcLoja").editable().minChars(30).bind(dcLoja) } }),
                Group("Período", Column { periodo_ }),
                st }}},
            &tabCons)),
        Row { Button("cmdLocalizar", "Localizar").toolTip("Localizar").isDefault(), st, Button("cmdLimpar", "&Limpar"),
              Button("cmdAjuda", "&Ajuda").enabled(false), Button("cmdSair", "Sai&r").isCancel() },
    }.attachTo(this);
    // The ids are the enum's own values, which lets filtros() cast checkedId() straight back to
    // Auditoria.
    auditorias_ = new QButtonGroup(this);
    auditorias_->addButton(trans, int(Auditoria::Transacoes));
    auditorias_->addButton(parc, int(Auditoria::Parcelas));
    auditorias_->addButton(mv, int(Auditoria::MovimentoVendas));
    auditorias_->addButton(mf, int(Auditoria::MovimentoFinanceiro));
    DataCombo::definirColunas(*dcAdmin, QStringLiteral("Adm_Nome_Administradora"), QStringLiteral("Adm_Codigo_Admin"));
    DataCombo::definirColunas(*dcLoja, QStringLiteral("Loj_Nome_Loja"), QStringLiteral("Loj_Numero_Loja"));
    forms::paginaAoFocar(*dcAdmin, *tabCons, 0);
    ligar();
}

frmAuditor::~frmAuditor() = default;

void frmAuditor::carregar() {
    periodo_->setDates(Clock::today());
    funcs::FC_Preenche_Administradoras_Lojas(*dcAdmin, *dcLoja);
}

conciliacao::FiltrosAuditor frmAuditor::filtros() const {
    conciliacao::FiltrosAuditor f;
    // checkedId() is -1 while no radio is checked; qMax turns that into 0 before the cast.
    f.auditoria = Auditoria(qMax(0, auditorias_->checkedId()));
    f.admin = DataCombo::valor(*dcAdmin);
    f.loja = DataCombo::valor(*dcLoja);
    f.periodo = periodo_->active();
    f.de = periodo_->start()->date();
    f.ate = periodo_->end()->date();
    return f;
}

void frmAuditor::localizar() {
    // A failed check ends the search before any statement is built. The || stops at the first
    // failure, so the store is not checked once the administrator was refused.
    if (!funcs::FC_Valida_Administradora(*dcAdmin) || !funcs::FC_Valida_Loja(*dcLoja)) {
        ui::restorePointer();
        return;
    }
    const QString conn = inquiry::conexao();
    const conciliacao::FiltrosAuditor f = filtros();
    const conciliacao::StatementAuditoria s = conciliacao::statementAuditoria(f, conn);
    // A user who may see nothing finds nothing, without a statement that cannot run.
    const auto executar = [s] { return s.vazia ? odbc::Recordset(QList<odbc::Field>{}) : database::onData(*s.envio); };
    odbc::Recordset rs;
    // Summed for the sales-movement audit only; the other three pass them on as constructed.
    frmAuditor_Det::TotaisMV totais;
    if (!ler(executar, rs, [&](const odbc::Recordset& r) {
            if (f.auditoria != Auditoria::MovimentoVendas) return;
            totais.bruto = inquiry::somar(r, QStringLiteral("VALOR_LOJA"));
            totais.tef = inquiry::somar(r, QStringLiteral("Valor_Tef"));
            totais.admin = inquiry::somar(r, QStringLiteral("Valor_Bruto"));
        }))
        return;
    // executar holds its own copy of the statement, so reading again repeats this very search even
    // if f or the controls were to change.
    frmAuditor_Det::mostrar(rs, conciliacao::abaDaAuditoria(f.auditoria), totais, executar, this);
}

void frmAuditor::limpar() {
    DataCombo::limpar(*dcAdmin);
    DataCombo::limpar(*dcLoja);
    periodo_->tick();
    periodo_->setDates(Clock::today());
    tabCons->setCurrentIndex(0);
}
