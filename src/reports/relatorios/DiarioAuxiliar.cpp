/*
 * Prints either ledger from one panel: imprimir picks the template, turns the panel's choices into
 * texts and runs the engine, while sbFormulasDiarioAuxiliar turns those texts into the selection.
 * The report's code decides the template, the view and the date field, so the three choices must
 * agree.
 */
#include "reports/relatorios/DiarioAuxiliar.h"
#include "platform/core/Format.h"
#include "forms/DataCombo.h"
#include "platform/core/Clock.h"
#include "reports/paineis/framFiltros11.h"
#include "session/FormulasRelatorio.h"
#include "session/funcs.h"
#include <QDateEdit>
#include <QStringList>

namespace DiarioAuxiliar {

void sbFormulasDiarioAuxiliar(report::Engine& engine, const QString& admin, const QString& loja,
                              const QString& primeiroDia, const QString& ultimoDia, qint32 codigo,
                              const visibilidade::Regra& v) {
    // Any code other than 4623 is treated as 4624, here and in the choices below.
    const QString visao = codigo == 4623 ? QStringLiteral("VW_REL_DIARIO_AUX_LIQ_ADM") : QStringLiteral("VW_REL_DIARIO_AUX_RECB_TEF");
    QStringList selecao;
    engine.setFormula(0, relatorio::formula(QStringLiteral("sistema"), relatorio::sistema()));
    const QString visiveis = v.formula({u'{' + visao + QStringLiteral(".Adm_Codigo_Admin}"), u'{' + visao + QStringLiteral(".Loj_Numero_loja}")},
                                       {admin, loja});
    // An empty condition is left out, as it would otherwise leave a bare " and " in the joined
    // text.
    if (!visiveis.isEmpty()) selecao << visiveis;
    const QDate de = fmt::readDate(primeiroDia);
    const QDate ate = fmt::readDate(ultimoDia);
    // Both dates have to be readable; with one invalid the period condition is dropped whole, not
    // kept half open.
    if (de.isValid() && ate.isValid()) {
        // Settlements are selected by expected first settlement date, TEF receipts by transaction
        // date.
        const QString campo = codigo == 4623 ? QStringLiteral("DataPrevPrimLiq") : QStringLiteral("Conc_Data_Transacao");
        selecao << QStringLiteral(" {") + visao + u'.' + campo + QStringLiteral("} in  ") + relatorio::dataHora(de, false) +
                       QStringLiteral(" to  ") + relatorio::dataHora(ate, true) + u' ';
    }
    // With neither condition the list is empty and so is the formula.
    engine.setSelectionFormula(selecao.join(QStringLiteral(" and ")));
}

bool imprimir(qint32 codigo, framFiltros11& painel, const ParametrosRelatorio::ContextoRelatorio& ctx,
              report::Engine& engine) {
    using namespace ParametrosRelatorio;
    engine.reset();
    engine.setReportFileName(fnModeloRelatorio(
        codigo == 4623 ? QStringLiteral("DIARIO_AUXILIAR_LIQD_ADM") : QStringLiteral("DIARIO_AUXILIAR_RECB_TEF"), ctx));
    // Without the period, from the first day the ledgers know to ten years from today.
    const PeriodWidget& per = *painel.periodo11;
    const QString primeiro = fnDataPeriodo(per.active(), per.start()->date(), QStringLiteral("01/01/1900"));
    // The fallback moves with the current day, so settlements expected in the coming years are
    // still inside the range.
    const QString ultimo = fnDataPeriodo(per.active(), per.end()->date(), fnDataTexto(Clock::today().addYears(10)));
    // The visibility rule is taken at the moment of printing.
    sbFormulasDiarioAuxiliar(engine, DataCombo::valor(*painel.dcAdmin11), DataCombo::valor(*painel.dcLoja11), primeiro,
                             ultimo, codigo, visibilidade::Regra::atual());
    engine.setWindowState(report::WindowState::Maximized);
    engine.setConnect(funcs::FC_Conexao_Relatorio());
    engine.run();
    // No path here returns false.
    return true;
}

}  // namespace DiarioAuxiliar
