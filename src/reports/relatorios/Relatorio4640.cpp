// Report 4640, the chargebacks: a SELECT over VW_REL_CHARGEBACK composed here, the filters'
// texts as labels, the report connect text. The branch traps its own errors and shows them
// with the report window's own message; it writes no activity-log row.
#include "data_access/FuncSQL.h"
#include "session/Envio.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "forms/DataCombo.h"
#include "platform/core/AppError.h"
#include "reports/CatalogoRelatorios.h"
#include "reports/relatorios/Relatorios.h"
#include "reports/frmRelat.h"
#include "reports/paineis/FramFiltros19.h"
#include "reports/relatorios/Chargeback.h"
#include "session/FormulasRelatorio.h"
#include "session/funcs.h"
#include "session/Restricao.h"
#include <QComboBox>
#include <QDateEdit>

namespace Chargeback {

namespace {
const visibilidade::Colunas kColunasChargeback{QStringLiteral("VW_REL_CHARGEBACK.adm_codigo_admin"), QStringLiteral("loj_numero_loja_ajuste")};
}  // namespace

QString sql(const Filtros& f, int tipoBanco, const visibilidade::Regra& v) {
    // The store is the adjustment's: the view's Loj_Numero_Loja is the matched sale's, blank
    // for a chargeback no sale matched.
    visibilidade::Selecao s(
        visibilidade::Restricao::da(v, kColunasChargeback, {f.admin, f.loja}),
        {"SELECT * FROM VW_REL_CHARGEBACK"});
    s.e(QStringLiteral("TA_CODIGO = 'CB'"));
    if (!f.produto.isEmpty()) s.e(QStringLiteral("prod_codigo = ") + modDralo::fnAspas(f.produto));
    if (f.periodo)
        s.e(QStringLiteral("DATA_PAGAMENTO BETWEEN ") + FuncSQL::fnSQLData(tipoBanco, f.inicio) + QStringLiteral(" AND ") +
            FuncSQL::fnSQLData(tipoBanco, f.fim));
    return s.texto();
}

database::Envio envio(const Filtros& f, int tipoBanco, const visibilidade::Regra& v) {
    return database::Envio::daRegra(v, kColunasChargeback, [&](const QString&) { return sql(f, tipoBanco, v); }, {f.admin, f.loja});
}

}  // namespace Chargeback

namespace {

// subRelatChargeback: prints with the suffix of the template names; a failure is told with the
// report window's own message and ends the print.
bool subRelatChargeback(FramFiltros19& p, const ParametrosRelatorio::ContextoRelatorio& ctx, report::Engine& engine) {
    try {
        const PeriodWidget& per = *p.periodo19;
        Chargeback::Filtros f{DataCombo::valor(*p.dcAdmin19).trimmed(), DataCombo::valor(*p.dcLoja19).trimmed(),
                              DataCombo::valor(*p.dcProduto19).trimmed(), per.active(), per.start()->date(),
                              per.end()->date()};
        // A box shows a text exactly when an item is chosen.
        if (p.dcAdmin19->currentText().isEmpty()) f.admin.clear();
        if (p.dcLoja19->currentText().isEmpty()) f.loja.clear();
        if (p.dcProduto19->currentText().isEmpty()) f.produto.clear();
        const database::ConsultaDeRelatorio texto(Chargeback::envio(f, ctx.iTipoBanco, visibilidade::Regra::atual()));
        engine.reset();
        engine.setWindowTitle(QStringLiteral("Relatório de Chargeback"));
        engine.setReportFileName(ParametrosRelatorio::fnModeloRelatorio(QStringLiteral("CHARGEBACK"), ctx));
        const QString semData = QStringLiteral("01/01/1900");
        engine.setParameterField(0, QStringLiteral("@NOME_ADMIN;") + p.dcAdmin19->currentText() + QStringLiteral(";true"));
        engine.setParameterField(1, QStringLiteral("@NOME_LOJA;") + p.dcLoja19->currentText() + QStringLiteral(";true"));
        engine.setParameterField(2, QStringLiteral("@NOME_PRODUTO;") + p.dcProduto19->currentText() + QStringLiteral(";true"));
        engine.setParameterField(3, QStringLiteral("@DATA_INICIAL;") + (f.periodo ? relatorio::data(f.inicio) : semData) +
                                        QStringLiteral(";true"));
        engine.setParameterField(4, QStringLiteral("@DATA_FINAL;") + (f.periodo ? relatorio::data(f.fim) : semData) +
                                        QStringLiteral(";true"));
        engine.setSqlQuery(texto);
        engine.setWindowState(report::WindowState::Maximized);
        engine.setConnect(funcs::FC_Conexao_Relatorio());
        engine.run();
    } catch (const AppError& e) {
        frmRelat::sbMostraErroRelatorio(QString::number(e.number), e.description);
    }
    // No activity-log row for this report, whatever happened.
    return false;
}

}  // namespace

void relatorios::registrar4640() {
    CatalogoRelatorios::registrar<FramFiltros19>(
        {4640, QStringLiteral("Relatório de Chargeback"), QStringLiteral("Relatório de Chargeback"), 0},
        {},
        [](FramFiltros19& p, frmRelat&, const ParametrosRelatorio::ContextoRelatorio& ctx, report::Engine& engine) {
            return subRelatChargeback(p, ctx, engine);
        });
}
