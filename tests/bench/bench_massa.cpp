// The transaction mass list over 200,000 rows: the grid filled from the result, every row
// ticked at once, and a confirmed re-sort (the question answered Yes, the grid filled again).
#include "forms/TickGrid.h"
#include "platform/core/Amount.h"
#include "platform/odbc/Recordset.h"
#include "reconciliation/frmConcilMassa.h"
#include "support/UiScript.h"

#include <QCoreApplication>
#include <QDateTime>
#include <benchmark/benchmark.h>
#include <random>

namespace {

odbc::Recordset resultado200k() {
    using namespace odbc;
    Recordset r({{"NSU_Admin", adVarChar}, {"Adm_Nome_Administradora", adVarChar}, {"Loj_Nome_Loja", adVarChar},
                 {"Conc_Data_Transacao", adDBTimeStamp}, {"Valor_Valido", adNumeric}, {"Numero_Parcelas", adInteger},
                 {"CSint_Status_Tef", adChar}, {"CSint_Status_Adm", adChar}, {"Conc_Admin_Mov_Vendas", adChar},
                 {"Conc_Admin_Mov_Financ", adChar}, {"Conc_Admin_Mov_Banco", adChar}, {"CSint_Conc_Loja_Tef", adChar},
                 {"Csint_Status_DV_Valor", adChar}, {"CSint_Status_DV_Taxa", adChar}, {"Csint_Status_DV_Pag", adChar},
                 {"Origem_Admin", adChar}, {"Origem_Loja", adChar}, {"Origem_Tef", adChar},
                 {"conc_nsu_admin", adBigInt}, {"Adm_Codigo_Admin", adChar}, {"CSint_Tipo_Plano", adChar},
                 {"Conc_Admin_Evt_Fut", adChar}, {"CParc_Numero_Parcela", adInteger}});
    std::mt19937 gen(20240630);
    const char* st[] = {"00", "CM", "  ", "EM"};
    const QDateTime inicio(QDate(2024, 1, 1), QTime(0, 0));
    QVector<QVector<QVariant>> linhas;
    const int n = 200000;
    linhas.reserve(n);
    for (int i = 0; i < n; ++i) {
        const qint64 nsu = 100000 + gen() % 9000000;
        linhas.append({QString::number(nsu), QStringLiteral("ADMINISTRADORA %1").arg(gen() % 7),
                       QStringLiteral("LOJA %1").arg(gen() % 300), inicio.addSecs(qint64(gen() % (180 * 86400))),
                       gen() % 50 == 0 ? QVariant() : Amount::fromUnits(qint64(gen() % 50000000)).toVariant(),
                       gen() % 4 == 0 ? QVariant(int(gen() % 12 + 1)) : QVariant(), "C", "C", st[gen() % 4],
                       st[gen() % 4], st[gen() % 4], "  ", "  ", "  ", "  ", "*", "*", "*", nsu, "01", "01", "  ", 0});
    }
    r.appendRows(std::move(linhas));
    return r;
}

odbc::Recordset& resultado() {
    static odbc::Recordset rs = resultado200k();
    return rs;
}

TickGrid& grade() {
    static TickGrid* g = [] {
        auto* t = new TickGrid(frmConcilMassa::definicaoGrade());
        t->resize(1000, 500);
        t->show();
        return t;
    }();
    return *g;
}

// The first fill and every refill after a new result: one pass over the rows, painted once.
void BM_MassaFill200k(benchmark::State& state) {
    TickGrid& g = grade();
    odbc::Recordset& rs = resultado();   // made outside the measure
    for (auto _ : state) {
        g.invalidate();
        g.fill(rs);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * resultado().recordCount());
}
BENCHMARK(BM_MassaFill200k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The header's tick: every row inverted, with the count, the total and the panels.
void BM_MassaTickAll200k(benchmark::State& state) {
    TickGrid& g = grade();
    if (!g.isBuilt()) g.fill(resultado());
    for (auto _ : state) {
        g.invertAll();
        QCoreApplication::processEvents();
    }
    benchmark::DoNotOptimize(g.count());
}
BENCHMARK(BM_MassaTickAll200k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// A confirmed header click: the caller's result sorted by the column and the grid filled again
// (store and value columns in turn, so that no sort finds its rows already in order).
void BM_MassaResort200k(benchmark::State& state) {
    TickGrid& g = grade();
    if (!g.isBuilt()) g.fill(resultado());
    UiScript script;
    script.answerAlways([](const ui::Message&) { return int(ui::vbYes); });
    int i = 0;
    for (auto _ : state) {
        g.headerClicked(i++ % 2 == 0 ? 3 : 5);   // "Loja", "Valor (R$)"
        QCoreApplication::processEvents();
    }
    resultado().setSort(QString());
}
BENCHMARK(BM_MassaResort200k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);

}  // namespace
