// Fetching a large result through the connection object on each path, against psql copying
// the same rows to /dev/null, in the same run; and the memory a fetched million rows hold.
#include "data_access/cConexaoSQL.h"
#include "support/TestDb.h"
#include "SideBySide.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

namespace {

const char* kTabela = "zel_bench_fetch";
const char* kTabelaMilhao = "zel_bench_fetch_1m";

void criarTabela(const char* nome, int linhas) {
    TestDb::superExec(QString(R"(
        CREATE TABLE IF NOT EXISTS %1 AS
        SELECT g AS id, 'NSU' || lpad(g::text, 12, '0') AS nsu, 'Loja ' || (g % 2000) AS loja,
               'Administradora ' || (g % 20) AS administradora, round((g % 100000) / 7.0, 2)::numeric(15,2) AS valor,
               timestamp '2024-01-01' + (g % 31536000) * interval '1 second' AS data_transacao,
               (g % 12) + 1 AS parcelas, CASE g % 3 WHEN 0 THEN '00' WHEN 1 THEN 'CM' ELSE '  ' END::char(2) AS status,
               lpad((g % 4)::text, 2, '0')::char(2) AS plano, g % 50 AS produto,
               (g::bigint * 7919 % 1000000)::text AS autorizacao, date '2024-02-01' + (g % 120) AS data_pagamento
          FROM generate_series(1, %2) g;
        GRANT SELECT ON %1 TO zel_dados;)").arg(nome).arg(linhas));
}

void prepararTabela() {
    static bool pronta = false;
    if (!pronta) criarTabela(kTabela, 200000);
    pronta = true;
}

// Fetching through the connection object on the connection string's path, whole.
Contender busca(const QString& nome, const QString& conn) {
    auto cn = std::make_shared<cConexaoSQL>();
    cn->ExecutarQuerySQL("SELECT 1", conn);
    return {nome, [cn, conn](QString* erro) {
                auto rs = cn->ExecutarQuerySQL(QString("SELECT * FROM %1").arg(kTabela), conn);
                benchmark::DoNotOptimize(rs.recordCount());
                if (rs.recordCount() == 200000) return true;
                *erro = QString("%1 rows").arg(rs.recordCount());
                return false;
            }};
}

// The default path (libpq for PostgreSQL), the same through psqlODBC (as SQL Server and Oracle
// are read), and psql copying the same rows to /dev/null, side by side.
void BM_Fetch200k(benchmark::State& state) {
    prepararTabela();
    sideBySide(state,
               {busca("default", TestDb::dataConnection()), busca("odbc", TestDb::dataConnection() + "Client=ODBC;"),
                {"psql", [](QString* erro) {
                     return psqlCopy(QString("SELECT * FROM %1").arg(kTabela), "/dev/null", erro);
                 }}},
               7);
}
BENCHMARK(BM_Fetch200k)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Resident memory once the allocator has handed back what it holds free, so that what earlier
// benchmarks freed (or what the fetch freed on its way) does not count.
qint64 residentBytes() {
    malloc_trim(0);
    QFile f("/proc/self/statm");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// The resident memory a fetched recordset of 1,000,000 rows x 12 columns adds, beside the size
// of the same rows as COPY text.
void BM_FetchMemory1M(benchmark::State& state) {
    static bool pronta = false;
    if (!pronta) criarTabela(kTabelaMilhao, 1000000);
    pronta = true;
    QTemporaryDir pasta;
    const QString copia = pasta.filePath("copia.txt");
    QString erro;
    if (!psqlCopy(QString("SELECT * FROM %1").arg(kTabelaMilhao), copia, &erro)) {
        state.SkipWithError(erro.toLocal8Bit().constData());
        return;
    }
    cConexaoSQL cn;
    const QString conn = TestDb::dataConnection();
    cn.ExecutarQuerySQL("SELECT 1", conn);
    qint64 antes = 0, depois = 0;
    for (auto _ : state) {
        antes = residentBytes();
        auto rs = cn.ExecutarQuerySQL(QString("SELECT * FROM %1").arg(kTabelaMilhao), conn);
        depois = residentBytes();
        benchmark::DoNotOptimize(rs.recordCount());
    }
    state.counters["recordset_bytes"] = double(depois - antes);
    state.counters["copy_bytes"] = double(QFile(copia).size());
}
BENCHMARK(BM_FetchMemory1M)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
