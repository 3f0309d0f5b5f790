// Fetching a large result through the connection object on each path, against psql copying
// the same rows to /dev/null, in the same run; and the memory a fetched million rows hold.
#include "support/ChaveDosTestes.h"
#include "data_access/cConexaoSQL.h"
#include "session/Visibilidade.h"
#include "support/ListasDeTeste.h"
#include "support/TestDb.h"
#include "OdbcBare.h"
#include "SideBySide.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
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
    cn->ExecutarQuerySQL("SELECT 1", conn, database::ChaveDosTestes::chave());
    return {nome,
            [cn, conn](QString* erro) {
                auto rs = cn->ExecutarQuerySQL(QString("SELECT * FROM %1").arg(kTabela), conn, database::ChaveDosTestes::chave());
                benchmark::DoNotOptimize(rs.recordCount());
                if (rs.recordCount() == 200000) return true;
                *erro = QString("%1 rows").arg(rs.recordCount());
                return false;
            },
            [cn, conn] { return cn->ExecutarQuerySQL("SELECT pg_backend_pid()", conn, database::ChaveDosTestes::chave()).value(0).toLongLong(); }};
}

// The bare fetch loop on the same driver, its connection kept from one round to the next; with
// 'comoOPrograma', its session opened with the program's terms.
Contender buscaNua(const QString& nome, bool comoOPrograma) {
    auto nua = std::make_shared<OdbcBare>(TestDb::dataConnection() + "Client=ODBC;", comoOPrograma);
    return {nome,
            [nua](QString* erro) {
                const qint64 n = nua->fetch(QString("SELECT * FROM %1").arg(kTabela), erro);
                if (n == 200000) return true;
                if (n >= 0) *erro = QString("%1 rows").arg(n);
                return false;
            },
            [nua] { return nua->serverPid(); }};
}

// The default path (libpq for PostgreSQL), the same through psqlODBC (as SQL Server and Oracle
// are read), a bare ODBC loop on that driver (alone, and with the program's session terms), and
// psql copying the same rows to /dev/null, side by side.
void BM_Fetch200k(benchmark::State& state) {
    prepararTabela();
    sideBySide(state,
               {busca("default", TestDb::dataConnection()), busca("odbc", TestDb::dataConnection() + "Client=ODBC;"),
                buscaNua("odbc_bare", false), buscaNua("odbc_bare_session", true),
                {"psql", [](QString* erro) {
                     return psqlCopy(QString("SELECT * FROM %1").arg(kTabela), "/dev/null", erro);
                 }}},
               7);
}
BENCHMARK(BM_Fetch200k)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The same rows with the columns a user's rule reads them by, an administrator's code and a
// store's number.
const char* kTabelaDono = "zel_bench_fetch_dono";

void prepararTabelaDono() {
    static bool pronta = false;
    if (pronta) return;
    prepararTabela();
    TestDb::superExec(QString(R"(
        CREATE TABLE IF NOT EXISTS %1 AS
        SELECT lpad((id % 20)::text, 2, '0')::char(2) AS adm_codigo_admin, (id % 2000) + 1 AS loj_numero_loja, t.*
          FROM %2 t;
        GRANT SELECT ON %1 TO zel_dados;)").arg(kTabelaDono, kTabela));
    pronta = true;
}

// A user's answer kept through his rule as a send keeps it (Envio::visiveis): the ODBC fetch
// alone, against the same fetch with every row's administrator and store looked up in the rule
// and the rows he sees made a result of their own. His rule lists every administrator and store
// of the rows, so that each row is checked and kept: what the check costs a row shows whole.
void BM_FetchVisiveis200k(benchmark::State& state) {
    prepararTabelaDono();
    const QString conn = TestDb::dataConnection() + "Client=ODBC;";
    QStringList codigos;
    QList<qint32> lojas;
    for (int i = 0; i < 20; ++i) codigos << QString::number(i).rightJustified(2, u'0');
    for (int i = 1; i <= 2000; ++i) lojas << i;
    const visibilidade::Regra regra = visibilidade::ListasDeTeste::deListas(
        [codigos] { return visibilidade::Administradoras::estes(codigos); },
        [lojas] { return visibilidade::Lojas::estes(lojas); });
    auto cn = std::make_shared<cConexaoSQL>();
    cn->ExecutarQuerySQL("SELECT 1", conn, database::ChaveDosTestes::chave());
    const auto ler = [cn, conn] {
        return cn->ExecutarQuerySQL(QString("SELECT * FROM %1").arg(kTabelaDono), conn, database::ChaveDosTestes::chave());
    };
    const auto linhas = [](int n, QString* erro) {
        if (n == 200000) return true;
        *erro = QString("%1 rows").arg(n);
        return false;
    };
    const auto pid = [cn, conn] {
        return cn->ExecutarQuerySQL("SELECT pg_backend_pid()", conn, database::ChaveDosTestes::chave()).value(0).toLongLong();
    };
    sideBySide(state,
               {{"odbc", [=](QString* erro) { return linhas(ler().recordCount(), erro); }, pid},
                {"odbc_visiveis", [=](QString* erro) { return linhas(regra.linhasVisiveis(ler()).recordCount(), erro); }, pid}},
               7);
}
BENCHMARK(BM_FetchVisiveis200k)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Resident memory once the allocator has handed back what it holds free, so that what earlier
// benchmarks freed (or what the fetch freed on its way) does not count.
qint64 residentBytes() {
    malloc_trim(0);
    QFile f("/proc/self/statm");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// The million-row table, made once for every benchmark that reads it, and its rows as COPY text
// in 'pasta' (empty, with the benchmark skipped, when psql cannot write them).
QString milhaoEmCopia(benchmark::State& state, const QTemporaryDir& pasta) {
    static bool pronta = false;
    if (!pronta) criarTabela(kTabelaMilhao, 1000000);
    pronta = true;
    const QString copia = pasta.filePath("copia.txt");
    QString erro;
    if (!psqlCopy(QString("SELECT * FROM %1").arg(kTabelaMilhao), copia, &erro)) {
        state.SkipWithError(erro.toLocal8Bit().constData());
        return {};
    }
    return copia;
}

// The resident memory a fetched recordset of 1,000,000 rows x 12 columns adds, beside the size
// of the same rows as COPY text.
void BM_FetchMemory1M(benchmark::State& state) {
    QTemporaryDir pasta;
    const QString copia = milhaoEmCopia(state, pasta);
    if (copia.isEmpty()) return;
    cConexaoSQL cn;
    const QString conn = TestDb::dataConnection();
    cn.ExecutarQuerySQL("SELECT 1", conn, database::ChaveDosTestes::chave());
    qint64 antes = 0, depois = 0;
    for (auto _ : state) {
        antes = residentBytes();
        auto rs = cn.ExecutarQuerySQL(QString("SELECT * FROM %1").arg(kTabelaMilhao), conn, database::ChaveDosTestes::chave());
        depois = residentBytes();
        benchmark::DoNotOptimize(rs.recordCount());
    }
    state.counters["recordset_bytes"] = double(depois - antes);
    state.counters["copy_bytes"] = double(QFile(copia).size());
}
BENCHMARK(BM_FetchMemory1M)->Unit(benchmark::kMillisecond)->Iterations(1);

qint64 statusKb(const char* key) {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(qsizetype(strlen(key))).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The same million rows through the ODBC path (as SQL Server and Oracle are read): the peak
// resident memory the fetch adds, whatever the driver holds on its way, beside the COPY text;
// and the resident memory once the recordset is released, as the system sees it (nothing
// trimmed by hand), beside where it was before the search.
void BM_FetchMemoryOdbc1M(benchmark::State& state) {
    QTemporaryDir pasta;
    const QString copia = milhaoEmCopia(state, pasta);
    if (copia.isEmpty()) return;
    cConexaoSQL cn;
    const QString conn = TestDb::dataConnection() + "Client=ODBC;";
    cn.ExecutarQuerySQL("SELECT 1", conn, database::ChaveDosTestes::chave());
    qint64 antes = 0, pico = 0, depois = 0, linhas = 0;
    for (auto _ : state) {
        antes = residentBytes();
        // The peak is counted from here on.
        QFile limpar("/proc/self/clear_refs");
        if (limpar.open(QIODevice::WriteOnly)) limpar.write("5");
        limpar.close();
        {
            auto rs = cn.ExecutarQuerySQL(QString("SELECT * FROM %1").arg(kTabelaMilhao), conn, database::ChaveDosTestes::chave());
            linhas = rs.recordCount();
            pico = statusKb("VmHWM:") * 1024;
        }
        QFile statm("/proc/self/statm");
        statm.open(QIODevice::ReadOnly);
        depois = statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
    }
    if (linhas != 1000000) state.SkipWithError("wrong row count");
    state.counters["before_bytes"] = double(antes);
    state.counters["peak_bytes"] = double(pico - antes);
    state.counters["after_bytes"] = double(depois);
    state.counters["copy_bytes"] = double(QFile(copia).size());
}
BENCHMARK(BM_FetchMemoryOdbc1M)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
