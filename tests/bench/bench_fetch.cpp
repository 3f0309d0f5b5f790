// Fetching a large result through the connection object, against psql copying the same rows
// to /dev/null, in the same run.
#include "data_access/cConexaoSQL.h"
#include "support/TestDb.h"

#include <QProcess>
#include <benchmark/benchmark.h>

namespace {

const char* kTabela = "zel_bench_fetch";

void prepararTabela() {
    static bool pronta = false;
    if (pronta) return;
    TestDb::superExec(QString(R"(
        CREATE TABLE IF NOT EXISTS %1 AS
        SELECT g AS id, 'NSU' || lpad(g::text, 12, '0') AS nsu, 'Loja ' || (g % 2000) AS loja,
               'Administradora ' || (g % 20) AS administradora, round((g % 100000) / 7.0, 2)::numeric(15,2) AS valor,
               timestamp '2024-01-01' + (g % 31536000) * interval '1 second' AS data_transacao,
               (g % 12) + 1 AS parcelas, CASE g % 3 WHEN 0 THEN '00' WHEN 1 THEN 'CM' ELSE '  ' END::char(2) AS status,
               lpad((g % 4)::text, 2, '0')::char(2) AS plano, g % 50 AS produto,
               (g * 7919 % 1000000)::text AS autorizacao, date '2024-02-01' + (g % 120) AS data_pagamento
          FROM generate_series(1, 200000) g;
        GRANT SELECT ON %1 TO zel_dados;)").arg(kTabela));
    pronta = true;
}

void BM_FetchExecutarQuerySQL200k(benchmark::State& state) {
    prepararTabela();
    cConexaoSQL cn;
    const QString conn = TestDb::dataConnection();
    cn.ExecutarQuerySQL("SELECT 1", conn);
    for (auto _ : state) {
        auto rs = cn.ExecutarQuerySQL(QString("SELECT * FROM %1").arg(kTabela), conn);
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_FetchExecutarQuerySQL200k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FetchPsqlCopy200k(benchmark::State& state) {
    prepararTabela();
    for (auto _ : state) {
        QProcess p;
        p.start("/usr/lib/postgresql/15/bin/psql",
                {"-X", "-q", "-h", qEnvironmentVariable("CONCIL_PG_HOST"), "-p", qEnvironmentVariable("CONCIL_PG_PORT"),
                 "-U", "zel_dados", "-d", qEnvironmentVariable("CONCIL_PG_DB"), "-c",
                 QString("\\copy (SELECT * FROM %1) TO '/dev/null'").arg(kTabela)});
        p.waitForFinished(-1);
        if (p.exitCode() != 0) state.SkipWithError(p.readAllStandardError().constData());
    }
}
BENCHMARK(BM_FetchPsqlCopy200k)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
