// A header click on a large inquiry result: 1,000,000 rows of 12 columns sorted by one column.
#include "platform/odbc/Recordset.h"

#include <QDateTime>
#include <benchmark/benchmark.h>
#include <random>

namespace {

odbc::Recordset& largeResult() {
    // Built on the first call and kept for the rest of the process, so the costly filling is done
    // once.
    static odbc::Recordset rs = [] {
        using namespace odbc;
        Recordset r({{"Id", adInteger}, {"NSU_Admin", adVarChar}, {"Loj_Nome_Loja", adVarChar},
                     {"Adm_Nome_Administradora", adVarChar}, {"Valor_Valido", adDouble},
                     {"Conc_Data_Transacao", adDBTimeStamp}, {"Numero_Parcelas", adInteger},
                     {"CSint_Status_Tef", adChar}, {"CSint_Tipo_Plano", adChar},
                     {"Prod_Codigo", adInteger}, {"CSint_Codigo_Autorizacao", adVarChar},
                     {"CSint_Flag_Exportado", adBoolean}});
        // The fixed seed gives the same rows in each run, which keeps timings comparable. Values
        // in a braced list are evaluated left to right, so adding or moving a random column
        // changes the values drawn after it.
        std::mt19937 gen(20240501);
        const char* statuses[] = {"00", "CM", "  "};
        const char* plans[] = {"01", "02", "03", "04"};
        const QDateTime start(QDate(2024, 1, 1), QTime(0, 0));
        QVector<QVector<QVariant>> rows;
        const int n = 1000000;
        rows.reserve(n);
        for (int i = 0; i < n; ++i) {
            // The values must follow the order of the columns declared above, as nothing here
            // names them. Amounts run from 0.00 to 99999.99, and about one row in four has a null
            // number of instalments.
            rows.append({i + 1, QString::number(100000000000LL + gen() % 900000000000LL),
                         QStringLiteral("Loja %1").arg(gen() % 2000),
                         QStringLiteral("Administradora %1").arg(gen() % 20),
                         double(gen() % 10000000) / 100.0,
                         start.addSecs(qint64(gen() % (365 * 86400))),
                         (gen() % 4 == 0) ? QVariant() : QVariant(int(gen() % 12 + 1)),
                         statuses[gen() % 3], plans[gen() % 4], int(gen() % 50),
                         QString::number(gen() % 1000000), gen() % 2 == 0});
        }
        // Moved rather than copied, to avoid holding a second million rows; the local list is not
        // used afterwards.
        r.appendRows(std::move(rows));
        return r;
    }();
    return rs;
}

// The store name: a text column with a few thousand distinct values, as users most often sort.
void BM_RecordsetSortOneMillionRows(benchmark::State& state) {
    // Fetched before the loop, so generating the rows is not timed.
    odbc::Recordset& rs = largeResult();
    for (auto _ : state) {
        rs.setSort(QStringLiteral("Loj_Nome_Loja"));
        benchmark::DoNotOptimize(rs.valueAt(0, 0));
    }
    // Reported as rows per second, by wall time because of UseRealTime.
    state.SetItemsProcessed(state.iterations() * rs.recordCount());
}
BENCHMARK(BM_RecordsetSortOneMillionRows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

