// The correspondence search and its grid over an inquiry result of 200,000 rows with the
// default criteria: half administrator-only, half reported by the store or the TEF, most of
// them pairing (the fill then writes some 80,000 rows).
#include "forms/TickGrid.h"
#include "platform/core/Amount.h"
#include "platform/odbc/Recordset.h"
#include "reconciliation/BuscaCorrespondencias.h"
#include "reconciliation/frmConcilMassa2.h"

#include <QCoreApplication>
#include <QDateTime>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {

// Builds a made-up inquiry result once, then times searching it for pairs and showing them in a
// grid. resultado200k draws the rows from a fixed seed, and resultado keeps that recordset for the
// whole process, so building it stays outside the timed loop. Each iteration passes the same rows
// to the search, takes the grid's definition from the pairs found, fills a new grid and adds up
// one amount column.
odbc::Recordset resultado200k() {
    using namespace odbc;
    // The rows below are appended by position, so both lists of 23 values must follow this column
    // order; a column added here needs a value at the same place in each.
    Recordset r({{"Origem_Admin", adChar}, {"Origem_Tef", adChar}, {"Origem_Loja", adChar},
                 {"Adm_Codigo_Admin", adChar}, {"Adm_Nome_Administradora", adVarChar}, {"Loj_Numero_Loja", adInteger},
                 {"LOJ_NOME_LOJA", adVarChar}, {"NSU_Admin", adBigInt}, {"conc_nsu_admin", adBigInt},
                 {"Numero_Parcelas", adInteger}, {"Valor_Valido", adNumeric}, {"CSint_Tipo_Plano", adChar},
                 {"CSint_Codigo_Autorizacao", adVarChar}, {"CSint_Info_Transacao", adVarChar}, {"CSint_NSU_tef", adVarChar},
                 {"Conc_Data_Transacao", adDBTimeStamp}, {"Conc_NSU_Admin_Alt", adVarChar}, {"CSint_Status_Adm", adChar},
                 {"CSint_Status_Tef", adChar}, {"Conc_Admin_Mov_Vendas", adChar}, {"Conc_Admin_Mov_Financ", adChar},
                 {"conc_numero_pedido", adNumeric}, {"Conc_Tipo_Transacao", adVarChar}});
    // The fixed seed gives the same rows on every run, which keeps timings comparable. Adding,
    // removing or reordering a draw changes every value drawn after it.
    std::mt19937 gen(20240630);
    const char* planos[] = {"01", "02", "03", "04"};
    const QDateTime inicio(QDate(2024, 1, 1), QTime(0, 0));
    QVector<QVector<QVariant>> linhas;
    const int pares = 100000;
    linhas.reserve(2 * pares);
    for (int i = 0; i < pares; ++i) {
        const qint64 nsu = 100000 + qint64(gen() % 90000000);
        const QString adm = QStringLiteral("0%1").arg(gen() % 7 + 1);
        const int loja = int(gen() % 300) + 100;
        const char* plano = planos[gen() % 4];
        // Only plan 03 carries installments, from 2 to 13; the other plans leave the field null
        // and take no draw.
        const QVariant parcelas = QLatin1String(plano) == QLatin1String("03") ? QVariant(int(gen() % 12 + 2)) : QVariant();
        const Amount valor = Amount::fromUnits(qint64(gen() % 50000000));
        const QDateTime data = inicio.addSecs(qint64(gen() % (180 * 86400)));
        // One pair in five differs on the value: it finds no partner.
        const Amount valorLoja = gen() % 5 == 0 ? valor + Amount::fromUnits(100) : valor;
        const bool tef = gen() % 3 == 0;
        linhas.append({"*", QVariant(), QVariant(), adm, "ADMINISTRADORA " + adm, loja, QStringLiteral("LOJA %1").arg(loja),
                       nsu, nsu, parcelas, valor.toVariant(), plano, "A123", QVariant(), QVariant(), data, QVariant(), "C",
                       QVariant(), "  ", "  ", QVariant(), QVariant()});
        // The partner repeats the keys but is dated an hour later, so a sale from 23:00 on falls
        // on the next day here. One in three also carries the TEF mark and its NSU.
        linhas.append({QVariant(), tef ? QVariant("*") : QVariant(), "*", adm, "ADMINISTRADORA " + adm, loja,
                       QStringLiteral("LOJA %1").arg(loja), nsu, nsu, parcelas, valorLoja.toVariant(), plano, "A123",
                       QVariant(), tef ? QVariant("7788") : QVariant(), data.addSecs(3600), QVariant(), QVariant(), "C",
                       "  ", "  ", QVariant(), QVariant()});
    }
    r.appendRows(std::move(linhas));
    return r;
}

odbc::Recordset& resultado() {
    static odbc::Recordset rs = resultado200k();
    return rs;
}

// What the screen does at each search: the pairs, the grid of their columns filled, the totals.
void BM_CorrespondenciasBuscaEGrade200k(benchmark::State& state) {
    odbc::Recordset& rs = resultado();   // made outside the measure
    const QStringList campos = conciliacao::camposOrdem(conciliacao::ordemPadrao());
    std::unique_ptr<TickGrid> g;
    int n = 0;
    for (auto _ : state) {
        const odbc::Recordset pares = conciliacao::buscarCorrespondencias(rs, campos);
        const auto layout = conciliacao::GradeCorrespondencias::de(pares);
        // Assigning the new grid destroys the one from the iteration before, so that teardown is
        // timed as well; the last grid goes after the loop.
        g = std::make_unique<TickGrid>(layout.definicao);
        g->resize(1000, 500);
        g->show();
        g->fill(pares);
        Amount total;
        const int f = pares.indexOf(QStringLiteral("Adm_Valor"));
        // Rows whose amount does not convert are left out of the sum.
        for (int r = 0; r < pares.recordCount(); ++r)
            if (const auto a = Amount::fromVariant(pares.valueAt(r, f))) total += *a;
        // Runs the events that show and fill left pending, so their handling counts in the time.
        QCoreApplication::processEvents();
        n = pares.recordCount();
        benchmark::DoNotOptimize(total);
    }
    state.counters["pares"] = n;
}
BENCHMARK(BM_CorrespondenciasBuscaEGrade200k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
