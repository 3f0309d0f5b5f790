// Report 4639, the synthetic transactions by period: a SELECT over vw_CONCIL_tipo_plano composed
// here, the period in two formulas, a template of its own when grouped by store.
#include "reports/CatalogoRelatorios.h"
#include "session/Envio.h"
#include "reports/relatorios/Relatorios.h"
#include "reports/frmRelat.h"
#include "reports/paineis/FramFiltros22.h"
#include "reports/relatorios/TransacoesSql.h"
#include "session/FormulasRelatorio.h"
#include "session/funcs.h"
#include <QCheckBox>
#include <QDateEdit>

namespace {

bool imprimir(FramFiltros22& p, const ParametrosRelatorio::ContextoRelatorio& ctx,
              report::Engine& engine) {
    const QDate de = p.periodo22->start()->date(), ate = p.periodo22->end()->date();
    // A period that ends before it begins selects nothing: refused as every period is.
    if (!ParametrosRelatorio::fnPeriodoValido(true, de, ate)) return false;
    const bool porLoja = p.ChkLoja22->isChecked();
    const database::ConsultaDeRelatorio sql(
        TransacoesSql::envioSinteticoPeriodo(ctx.sConexao, de, ate, visibilidade::Regra::atual(), porLoja));
    engine.reset();
    engine.setWindowTitle(QStringLiteral("Relatório Sintético Transações por Período"));
    engine.setReportFileName(ParametrosRelatorio::fnModeloRelatorio(
        porLoja ? QStringLiteral("SINTETICO_TRANSACOES_PERIODO_COM_LOJA") : QStringLiteral("SINTETICO_TRANSACOES_PERIODO"),
        ctx));
    engine.setFormula(0, relatorio::formula(QStringLiteral("dataInicial"), relatorio::data(de)));
    engine.setFormula(1, relatorio::formula(QStringLiteral("dataFinal"), relatorio::data(ate)));
    engine.setWindowState(report::WindowState::Maximized);
    engine.setSqlQuery(sql);
    engine.setConnect(funcs::FC_Conexao_Relatorio());
    engine.run();
    return true;
}

}  // namespace

void relatorios::registrar4639() {
    CatalogoRelatorios::registrar<FramFiltros22>(
        {4639,
         QStringLiteral("Relatório Sintético Transações por Período"),
         QStringLiteral("Relatório Sintético Transações por Período"),
         602049},
        {},
        [](FramFiltros22& p, frmRelat&, const ParametrosRelatorio::ContextoRelatorio& ctx, report::Engine& engine) {
            return imprimir(p, ctx, engine);
        });
}
