// The simple export of the adjustment list over 10,000 adjustments (two lookups per row, no
// two rows of one key), against psql running the same 20,000 lookup calls from one script
// over one connection, in the same run.
#include "support/ChaveDosTestes.h"
#include "adjustments/ExportacaoAjustes.h"
#include "data_access/globals.h"
#include "platform/ui/MsgBox.h"
#include "support/TestDb.h"
#include "SessaoBench.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times the adjustment export against psql on the same database, which base creates once and both
// benchmarks share. One query, kLista, supplies the rows the export receives and the rows roteiro
// turns into lookup statements, so both sides cover the same adjustments in the same order. The
// script and the exported file live in one temporary directory held by pasta.
const int kAjustes = 10000;
const QString kLista = "SELECT aj.* FROM VW_AJUSTES_GRID aj WHERE Aj_Identificador LIKE 'BENCH%' ORDER BY Aj_Identificador";

TestDb::Fresh& base() {
    static TestDb::Fresh* db = [] {
        // The temporary table gets new keys before the insert, BENCH000001 to BENCH010000; the
        // zero padding makes text order follow number order. Dropping g leaves the columns as in
        // cnc_ajustes, which the insert by position needs.
        auto* d = new TestDb::Fresh;
        // Copies of one demo adjustment with a transaction, each its own key.
        d->exec(QString(R"(
            CREATE TEMP TABLE copias AS
            SELECT a.*, g FROM (SELECT * FROM cnc_ajustes WHERE conc_nsu_admin IS NOT NULL ORDER BY Aj_Identificador
                                 LIMIT 1) a, generate_series(1, %1) g;
            UPDATE copias SET Aj_Identificador = 'BENCH' || lpad(g::text, 6, '0');
            ALTER TABLE copias DROP COLUMN g;
            INSERT INTO cnc_ajustes SELECT * FROM copias;
            DROP TABLE copias;
            ANALYZE;)").arg(kAjustes));
        return d;
    }();
    return *db;
}

QString pasta() {
    static QTemporaryDir dir;
    return dir.path();
}

// The psql script: the two lookups of every row, as the export sends them.
QString roteiro(const TestDb::Fresh& db) {
    // Written on the first call only; later calls return the same path whatever database they
    // pass.
    static QString caminho = [&] {
        const QString arquivo = QDir(pasta()).filePath("lookups.sql");
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        QProcess p;
        // Unaligned, tuples-only output leaves nothing but the generated statements, one line of
        // two calls per adjustment. In the format, %L quotes each value as a literal, while the
        // store number goes in bare through %5$s.
        p.start("/usr/lib/postgresql/15/bin/psql",
                {"-X", "-q", "-At", "-h", qEnvironmentVariable("CONCIL_PG_HOST"), "-p", qEnvironmentVariable("CONCIL_PG_PORT"),
                 "-U", "zel_dados", "-d", db.name(), "-c",
                 "SELECT format('SELECT * FROM CNC_CONS_AJ_DET(%1$L, %2$L, %3$L, %4$L, %5$s, %6$L); "
                 "SELECT * FROM CNC_CONS_CMAN_AJ(%1$L, %2$L, %3$L, %4$L, %5$s, %6$L);', Adm_Codigo_Admin, Aj_Numero_RV, "
                 "to_char(Aj_Data_Ajuste, 'DD/MM/YYYY'), to_char(PRec_Data_Pag, 'DD/MM/YYYY'), Loj_Numero_Loja, "
                 "Aj_Identificador) FROM (" + kLista + ") x"});
        p.waitForFinished(-1);
        f.write(p.readAllStandardOutput());
        return arquivo;
    }();
    return caminho;
}

void BM_ExportacaoAjustesSimples10k(benchmark::State& state) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a QApplication");
        return;
    }
    TestDb::Fresh& db = base();
    SessaoBench sessao(db);
    QString ultima;
    // Answers each message with OK instead of waiting for a user, and keeps its text, by which the
    // loop tells success from failure. It refers to a local variable, so it must be removed before
    // this function returns.
    ui::setMessageHandler([&](const ui::Message& m) {
        ultima = m.text;
        return int(ui::vbOK);
    });
    const QString destino = QDir(pasta()).filePath("simples.txt");
    for (auto _ : state) {
        state.PauseTiming();
        // The list is read again for each iteration with the clock stopped, so only the export
        // itself is timed.
        const odbc::Recordset rs = sessao.conexao.ExecutarQuerySQL(kLista, db.connectionString(), database::ChaveDosTestes::chave());
        if (rs.recordCount() != kAjustes) state.SkipWithError("wrong row count");
        state.ResumeTiming();
        adjustments::sbExportaSimples(destino, rs);
        if (ultima != "Exportação concluída!") state.SkipWithError(ultima.toUtf8().constData());
    }
    ui::setMessageHandler(nullptr);
}
BENCHMARK(BM_ExportacaoAjustesSimples10k)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ExportacaoAjustesPsql10k(benchmark::State& state) {
    TestDb::Fresh& db = base();
    // Made before the loop, so generating the statements is not timed; starting psql and
    // connecting are, in every iteration.
    const QString script = roteiro(db);
    for (auto _ : state) {
        QProcess p;
        p.start("/usr/lib/postgresql/15/bin/psql",
                {"-X", "-q", "-h", qEnvironmentVariable("CONCIL_PG_HOST"), "-p", qEnvironmentVariable("CONCIL_PG_PORT"),
                 "-U", "zel_dados", "-d", db.name(), "-o", "/dev/null", "-f", script});
        p.waitForFinished(-1);
        if (p.exitCode() != 0) state.SkipWithError(p.readAllStandardError().constData());
    }
}
BENCHMARK(BM_ExportacaoAjustesPsql10k)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
