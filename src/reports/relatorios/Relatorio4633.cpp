// Report 4633, the accounting forecast: what is still open at the reference date, through the
// template's record selection; no window title, no check before printing.
#include "forms/DataCombo.h"
#include "platform/core/Format.h"
#include "reports/CatalogoRelatorios.h"
#include "reports/relatorios/Relatorios.h"
#include "reports/frmRelat.h"
#include "reports/paineis/FramFiltros17.h"
#include "reports/relatorios/PrevisaoContabil.h"
#include "session/FormulasRelatorio.h"
#include "session/funcs.h"
#include <QComboBox>
#include <QDateEdit>

namespace PrevisaoContabil {

// Builds one selection text in order: visibility, optional period, reference date. The headings
// are set along the way, and the selection is handed over once, when complete. Empty first and
// last days mean that no period was asked for.
void sbFormulasPrevisaoContabil(report::Engine& engine, const QString& admin, const QString& textoAdmin,
                                const QString& loja, const QString& textoLoja, const QString& dataRef,
                                const QString& primeiroDia, const QString& ultimoDia, const visibilidade::Regra& v) {
    using relatorio::formula;
    const QString vw = QStringLiteral("VW_REL_PREVISAO_CONTABIL");
    QString selecao;
    // The joining word is added only when something precedes the condition, so the selection never
    // starts with "and", whichever optional parts are absent.
    auto anexar = [&selecao](const QString& condicao) {
        if (!selecao.isEmpty()) selecao += QStringLiteral(" and ");
        selecao += condicao;
    };
    engine.setFormula(0, formula(QStringLiteral("sistema"), relatorio::sistema()));
    // Fields and choices pair by position, administrator first and shop second. The result may be
    // empty, and appending it then would leave a dangling "and".
    const QString visiveis =
        v.formula({u'{' + vw + QStringLiteral(".Adm_Codigo_Admin}"), u'{' + vw + QStringLiteral(".Loj_Numero_loja}")}, {admin, loja});
    if (!visiveis.isEmpty()) anexar(visiveis);
    // The headings say what was chosen, or that the user's own stand for "every one".
    const QString todas = v.todos() ? relatorio::kSemFiltro : QStringLiteral("(TODAS PERMITIDAS)");
    engine.setFormula(1, formula(QStringLiteral("selAdministradora"), admin.trimmed().isEmpty() ? todas : textoAdmin));
    engine.setFormula(2, formula(QStringLiteral("selLoja"), loja.trimmed().isEmpty() ? todas : textoLoja));
    // The period ends with its own " and "; without it only the joining word: either way the
    // reference-date condition follows directly.
    const QDate de = fmt::readDate(primeiroDia);
    // Both ends must be valid dates. If only one is, the period is dropped from the selection and
    // its heading says no filter was applied.
    const QDate ate = fmt::readDate(ultimoDia);
    if (de.isValid() && ate.isValid()) {
        anexar(QStringLiteral("     (   ({") + vw + QStringLiteral(".Data_Trans} in") + QStringLiteral("          ") +
               relatorio::dataHora(de, false) + QStringLiteral(" to") + QStringLiteral("          ") +
               relatorio::dataHora(ate, true) + QStringLiteral(")) and "));
        engine.setFormula(3, formula(QStringLiteral("selPeriodo"), QStringLiteral("De ") + relatorio::data(de) +
                                                                       QStringLiteral(" Até ") + relatorio::data(ate)));
    } else {
        if (!selecao.isEmpty()) selecao += QStringLiteral(" and ");
        engine.setFormula(3, formula(QStringLiteral("selPeriodo"), relatorio::kSemFiltro));
    }
    // "Open" means moved before the reference date and either paid on or after it, or paid earlier
    // with a blank Mov_Financ. For 01/04, a movement of 20/03 paid on 10/04 is in; paid on 25/03
    // it is in only with the blank; a movement of 02/04 is out.
    const QString r = relatorio::dataHora(fmt::readDate(dataRef), false);
    selecao += QStringLiteral("     ({") + vw + QStringLiteral(".Data_Trans} <  ") + r + u')';
    // The outer parenthesis opened here closes after the second alternative. Without it the "or"
    // would escape the visibility and period conditions, and rows outside them would be selected.
    selecao += QStringLiteral(" and (   (    {") + vw + QStringLiteral(".Data_Pag} < ") + r;
    selecao += QStringLiteral("          and {") + vw + QStringLiteral(".Mov_Financ} = '  ')");
    selecao += QStringLiteral("      or ( {") + vw + QStringLiteral(".Data_Pag} >= ") + r + QStringLiteral("))");
    engine.setFormula(4, formula(QStringLiteral("selDataRef"), dataRef));
    engine.setSelectionFormula(selecao);
}

}  // namespace PrevisaoContabil

namespace {

// Nothing here refuses the print, so it always returns true once the engine has run.
bool imprimir(FramFiltros17& p, const ParametrosRelatorio::ContextoRelatorio& ctx,
              report::Engine& engine) {
    engine.reset();
    engine.setReportFileName(ParametrosRelatorio::fnModeloRelatorio(QStringLiteral("PREVISAO_CONTABIL"), ctx));
    const PeriodWidget& per = *p.periodo17;
    // Dates travel as text and are read back with fmt::readDate, so relatorio::data must write a
    // form that it can read. An inactive period goes as two empty texts, which drops the period
    // condition.
    PrevisaoContabil::sbFormulasPrevisaoContabil(
        engine, DataCombo::valor(*p.dcAdmin17), p.dcAdmin17->currentText(), DataCombo::valor(*p.dcLoja17),
        p.dcLoja17->currentText(), relatorio::data(p.dtpDataRef->date()),
        per.active() ? relatorio::data(per.start()->date()) : QString(),
        per.active() ? relatorio::data(per.end()->date()) : QString(), visibilidade::Regra::atual());
    engine.setWindowState(report::WindowState::Maximized);
    // The template fetches its own rows through the selection formula, so it needs the connection
    // before run.
    engine.setConnect(funcs::FC_Conexao_Relatorio());
    engine.run();
    return true;
}

}  // namespace

// The callback passes on the panel, context and engine, and leaves the report window unused.
void relatorios::registrar4633() {
    CatalogoRelatorios::registrar<FramFiltros17>(
        {4633,
         QStringLiteral("Relatório de Previsão Contábil"),
         QStringLiteral("Relatório de Previsão Contábil"),
         602041},
        {},
        [](FramFiltros17& p, frmRelat&, const ParametrosRelatorio::ContextoRelatorio& ctx, report::Engine& engine) {
            return imprimir(p, ctx, engine);
        });
}
