// The receipt-by-transaction export of 10,000 transactions (69 columns, the file names, the
// institution and the manual reconciliations looked up per row), against psql running over
// one connection the lookup statements the export would send without reusing any, in the same run.
#include "support/ChaveDosTestes.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "data_access/xdaSQL.h"
#include "receivables/ExportacaoRecTrans.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Both the LIMIT of the query and the count the export benchmark insists on.
constexpr int kLinhas = 10000;
// Sorting before the LIMIT makes the cut take the earliest transactions instead of whichever rows
// the server happens to return first.
const QString kSelect = QStringLiteral("SELECT * FROM VW_Concil_Rec_Trans ORDER BY Conc_Data_Transacao, conc_nsu_admin LIMIT %1");

// The session the export runs in: the demo base as the system "Zel", the log off.
struct Sessao {
    // Members are built in this order, so the database exists before the constructor's body asks
    // for its connection string.
    TestDb::Fresh db;
    QTemporaryDir pasta;
    cConexaoSQL cn;
    odbc::Recordset linhas;
    Sessao() {
        QFile cfg(QDir(pasta.path()).filePath("dbconfig.cfg"));
        cfg.open(QIODevice::WriteOnly);
        cfg.write(("Zel#" + db.connectionString() + "\n").toUtf8());
        // Closed before the configuration is loaded, so that the line is on disk when it is read.
        cfg.close();
        xdaSQL::setProgramFolder(pasta.path());
        xdaSQL::gbStartLog = false;
        // The state is cleared after the folder is set and before the load, so nothing remains
        // from an earlier configuration.
        modDralo::reiniciarEstado();
        modDralo::carregarConfiguracao();
        globals::goConexaoSQL = &cn;
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        globals::gbLogAtivo = false;
        // Read once, here, so both benchmarks work from the same rows and neither times this
        // query.
        linhas = cn.ExecutarQuerySQL(kSelect.arg(kLinhas), db.connectionString(), database::ChaveDosTestes::chave());
    }
};

Sessao& sessao() {
    // Never deleted, so globals::goConexaoSQL, which points into this object, stays valid for both
    // benchmarks.
    static Sessao* s = new Sessao;
    return *s;
}

void BM_ExportRecTrans10k(benchmark::State& state) {
    Sessao& s = sessao();
    if (s.linhas.recordCount() != kLinhas) {
        state.SkipWithError("the demo base has fewer transactions");
        return;
    }
    const QString destino = QDir::temp().filePath("zel_bench_rectrans.txt");
    // Each iteration writes to the same path, so the size read afterwards is that of one export,
    // not of three.
    for (auto _ : state) ListExport::writeFile(destino, s.linhas, receivables::opcoesExportacaoRecTrans());
    state.counters["bytes"] = double(QFile(destino).size());
    QFile::remove(destino);
}
BENCHMARK(BM_ExportRecTrans10k)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Every lookup of every row, as the export would send it with no reuse.
QString roteiro(const odbc::Recordset& rs) {
    // Each row adds from one to eight statements: up to six for files, one for the institution if
    // it has a number, and one for the reconciliations in any case. For 10,000 rows that makes
    // between 10,000 and 80,000.
    QString sql;
    static const char* const kArquivos[] = {"CSint_AProc_Origem_Loja", "CSint_AProc_Origem_Vendas", "CSint_AProc_Origem_Financ",
                                            "CSint_AProc_Origem_Banco", "CSint_AProc_Origem_Evt_Fut", "CSint_AProc_Origem_Tef"};
    for (int r = 0; r < rs.recordCount(); ++r) {
        // Looks a column up by name in the current row r, so the script does not depend on the
        // column order of the view.
        const auto v = [&](const char* c) { return rs.valueAt(r, rs.indexOf(QString::fromLatin1(c))); };
        for (const char* c : kArquivos)
            if (!v(c).isNull()) sql += QStringLiteral("SELECT * FROM CNC_CONS_APROC_POR_ID(%1);\n").arg(v(c).toLongLong());
        bool ok = false;
        // The code is text and may carry padding: "341  " becomes 341. Null, empty or non-numeric
        // text leaves ok false, and no institution is looked up.
        const qint64 instituicao = v("InstF_Codigo_Inst_Financ").toString().trimmed().toLongLong(&ok);
        if (ok) sql += QStringLiteral("SELECT * FROM CNC_CONS_IF(%1);\n").arg(instituicao);
        sql += QStringLiteral("SELECT * FROM CNC_CONS_CONCILIACOES(%1, '%2', '%3');\n")
                   .arg(v("conc_nsu_admin").toLongLong())
                   .arg(v("Adm_Codigo_Admin").toString(), v("Conc_Data_Transacao").toDateTime().toString("yyyy-MM-dd HH:mm:ss"));
    }
    return sql;
}

void BM_ExportRecTransPsql10k(benchmark::State& state) {
    Sessao& s = sessao();
    QFile f(QDir(s.pasta.path()).filePath("consultas.sql"));
    f.open(QIODevice::WriteOnly);
    // The script is built and written outside the timed loop, so the measure holds just psql and
    // the server.
    f.write(roteiro(s.linhas).toUtf8());
    f.close();
    for (auto _ : state) {
        // A process can't be carried over between iterations, so each one pays for starting psql
        // and opening its single connection.
        QProcess p;
        p.start("/usr/lib/postgresql/15/bin/psql",
                {"-X", "-q", "-h", qEnvironmentVariable("CONCIL_PG_HOST"), "-p", qEnvironmentVariable("CONCIL_PG_PORT"),
                 "-U", "zel_dados", "-d", s.db.name(), "-f", f.fileName(), "-o", "/dev/null"});
        // -1 removes the default limit of 30 seconds, which tens of thousands of statements could
        // exceed.
        p.waitForFinished(-1);
        if (p.exitCode() != 0) state.SkipWithError(p.readAllStandardError().constData());
    }
}
// Wall time again, since this process does little more than wait for psql.
BENCHMARK(BM_ExportRecTransPsql10k)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
