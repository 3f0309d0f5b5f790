// Report 4610, the value ranges: a SELECT over VW_Concil_Sintetica_GRID composed here, seven
// formulas describing the filters, no window title.
#include "data_access/globals.h"
#include "session/Envio.h"
#include "forms/DataCombo.h"
#include "platform/ui/MsgBox.h"
#include "reports/CatalogoRelatorios.h"
#include "reports/relatorios/Relatorios.h"
#include "reports/frmRelat.h"
#include "reports/paineis/framFiltros0.h"
#include "reports/relatorios/TransacoesSql.h"
#include "session/FormulasRelatorio.h"
#include "session/funcs.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>

namespace {

// The refusals show their sentence with OK alone, no icon, the program's title.
bool recusa(const QString& texto) {
    // The false it returns lets a check in imprimir refuse and stop in one statement, while the
    // engine is still untouched.
    ui::MsgBox(texto, ui::vbOKOnly);
    return false;
}

// Reads the panel into the filter structure, checks it, composes the SELECT and only then resets
// and fills the engine. A refusal therefore returns false with the engine as it was before the
// call.
bool imprimir(framFiltros0& p, const ParametrosRelatorio::ContextoRelatorio& ctx,
              report::Engine& engine) {
    using relatorio::formula;
    TransacoesSql::FiltrosValores f;
    f.visao = visibilidade::Regra::atual();
    // The code filters the query, while the text shown in the box is what the formulas print. The
    // pair also tells a typed text with no matching row (text present, code empty) from an empty
    // box.
    f.admin = DataCombo::valor(*p.dcAdmin0);
    f.loja = DataCombo::valor(*p.dcLoja0);
    const QString textoAdmin = p.dcAdmin0->currentText(), textoLoja = p.dcLoja0->currentText();
    // A text typed that is no offered row.
    if (!f.visao.todos() && !textoAdmin.isEmpty() && f.admin.isEmpty())
        return recusa(QStringLiteral("Você não escolheu uma administradora válida ou você não tem acesso a esta administradora"));
    // The same test for the store. It applies only to a user whose view is restricted.
    if (!f.visao.todos() && !textoLoja.isEmpty() && f.loja.isEmpty())
        return recusa(QStringLiteral("Você não escolheu uma loja válida ou você não tem acesso a esta loja"));
    // The dates are copied even when the period is off; f.periodo tells the check and the formula
    // below whether they count.
    const PeriodWidget& per = *p.periodo0;
    f.periodo = per.active();
    f.inicio = per.start()->date();
    f.fim = per.end()->date();
    if (!ParametrosRelatorio::fnPeriodoValido(f.periodo, f.inicio, f.fim)) return false;
    f.valores = p.chkValores0->isChecked();
    if (f.valores) {
        // The bounds go into the text only as the numbers the boxes hold.
        const auto de = framFiltros0::valor(*p.txtValorInic0), ate = framFiltros0::valor(*p.txtValorFim0);
        // Both bounds are required once the box is ticked. The test is for a readable number, so a
        // zero passes.
        if (!de || !ate) return recusa(QStringLiteral("Você deve digitar um valor numérico!"));
        f.valorInicial = de->format(AmountStyle::Invariant);
        f.valorFinal = ate->format(AmountStyle::Invariant);
    }
    // With no plan chosen the index is -1 and tipoPlano keeps its initial value; the last formula
    // takes a value below zero as no filter.
    if (p.cboTipoPlano0->currentIndex() >= 0) f.tipoPlano = p.cboTipoPlano0->currentData().toInt();
    const database::ConsultaDeRelatorio sql(TransacoesSql::envioFaixaValores(ctx.sConexao, f));

    engine.reset();
    engine.setReportFileName(ParametrosRelatorio::fnModeloRelatorio(QStringLiteral("CONCIL_VALORES"), ctx));
    engine.setFormula(0, formula(QStringLiteral("sistema"), relatorio::sistema()));
    // The box shows the step as the user reads money ("1.500,00"); the formula takes it as
    // the number it is, with the decimal point ("1500.00"). Empty or zero: no step.
    const auto salto = framFiltros0::valor(*p.txtIntervaloValor0);
    // Written out here as a bare number, ValorSalto = 1500.00, not through formula() as the texts
    // are.
    if (salto && !salto->isZero())
        engine.setFormula(1, QStringLiteral("ValorSalto = ") + salto->format(AmountStyle::Invariant));
    // The positions are fixed: without an administrator, position 2 stays unset and the store
    // still goes to 3.
    if (!textoAdmin.isEmpty()) engine.setFormula(2, formula(QStringLiteral("FiltroAdmin"), textoAdmin));
    if (!textoLoja.isEmpty()) engine.setFormula(3, formula(QStringLiteral("FiltroLoja"), textoLoja));
    // Prints the bounds as the user typed them, while the query takes their invariant form.
    if (f.valores)
        engine.setFormula(4, formula(QStringLiteral("FiltroValores"), QStringLiteral("DE ") + p.txtValorInic0->text() +
                                                                         QStringLiteral(", ATÉ ") + p.txtValorFim0->text()));
    if (f.periodo)
        engine.setFormula(5, formula(QStringLiteral("FiltroPeriodo"), QStringLiteral("DE ") + relatorio::data(f.inicio) +
                                                                          QStringLiteral(", ATÉ ") + relatorio::data(f.fim)));
    // Set on every print, unlike the four filter formulas above, so the report states the absence
    // of a plan filter too.
    engine.setFormula(6, formula(QStringLiteral("DescTipoPlano"),
                                 f.tipoPlano < 0 ? relatorio::kSemFiltro : p.cboTipoPlano0->currentText()));
    engine.setSqlQuery(sql);
    engine.setWindowState(report::WindowState::Maximized);
    engine.setConnect(funcs::FC_Conexao_Relatorio());
    engine.run();
    return true;
}

}  // namespace

// Ties the entry for 4610 to framFiltros0, the panel type that imprimir reads. This report
// composes its own query, so it registers a function of its own and not a parameter table.
void relatorios::registrar4610() {
    CatalogoRelatorios::registrar<framFiltros0>(
        {4610,
         QStringLiteral("Relatório de Faixa de Valores"),
         QStringLiteral("Possuí informações gerenciais/estatísticas, por valor das transações efetuadas em um determinado "
                        "período. Todas as informações são baseadas em transações conciliadas."),
         602021},
        {},
        [](framFiltros0& p, frmRelat&, const ParametrosRelatorio::ContextoRelatorio& ctx, report::Engine& engine) {
            // A false from imprimir passes to the caller as the sign that nothing was run.
            return imprimir(p, ctx, engine);
        });
}
