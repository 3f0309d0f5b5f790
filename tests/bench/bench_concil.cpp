// The reconciliation inquiry on 200,000 sales: from Localizar to the transaction list shown with
// its totals, against psql running the same SELECT to /dev/null; the list's export with both
// options off, against psql copying the same view to a file; and the export with both options
// on, against psql running the same look-ups; each pair in the same run.
#include "support/ChaveDosTestes.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/Database.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "data_access/xdaSQL.h"
#include "forms/ListExport.h"
#include "forms/ResultGrid.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "reconciliation/ExportacaoTransacoes.h"
#include "reconciliation/frmConcilCons.h"
#include "reconciliation/frmConcilConsGrid.h"
#include "session/mainmod.h"
#include "support/TestDb.h"
#include "SessaoBench.h"
#include "SideBySide.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <benchmark/benchmark.h>

namespace {

const int kVendas = 200000;
// The sales of 2023, a year the demo data leave empty.
const QDate kInicio(2023, 1, 1), kFim(2023, 12, 31);

// Builds the database on the first call and keeps it for the whole run, so the benchmarks share
// one set of sales.
TestDb::Fresh& base() {
    static TestDb::Fresh* db = [] {
        auto* d = new TestDb::Fresh;
        // Sale g falls g * 157 seconds into 2023: the last at 31,400,000 of the year's 31,536,000
        // seconds, on 30 December. Sale 12 gets 'TID12', the third administrator and the third
        // store. The joins drop sales unless there are five administrators and ten stores numbered
        // below 9000, and the checks against kVendas would then fail. The blank after each modulo
        // sign keeps QString::arg from taking it for a place marker.
        d->exec(QString(R"(
            INSERT INTO cnc_concil_transacao (conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao, Conc_NSU_Admin_Alt,
                   Loj_Numero_Loja, Prod_Codigo, CSint_Valor_Admin, CSint_Valor_Loja, CSint_Valor_Tef, CSint_NSU_tef,
                   CSint_Codigo_Autorizacao, CSint_Info_Transacao, CSint_PDV, CSint_Status_Tef, CSint_Status_Adm,
                   CSint_Numero_Parcelas, CSint_Data_Contabil, CSint_Data_Prev_Pag, CSint_Conc_Admin_Mov_Vendas,
                   CSint_Conc_Admin_Mov_Financ, CSint_AProc_Origem_Vendas, CSint_AProc_Origem_Loja, CDet_Numero_RV,
                   CDet_Valor_Desconto)
            SELECT 70000000 + g, a.Adm_Codigo_Admin, timestamp '2023-01-01' + (g * 157 % 31536000) * interval '1 second',
                   CASE WHEN g % 4 = 0 THEN 'TID' || g END, l.Loj_Numero_Loja, 'CC', (g % 100000) / 7.0,
                   (g % 100000) / 7.0, (g % 100000) / 7.0, lpad((g % 999999)::text, 12, '0'), 'A' || (g % 99999),
                   '4111111111' || lpad((g % 999999)::text, 6, '0'), 'PDV' || (g % 20), 'C', 'C', 1 + g % 6,
                   date '2023-01-01' + g % 365, date '2023-02-01' + g % 365,
                   (CASE g % 3 WHEN 0 THEN '00' WHEN 1 THEN 'CM' ELSE '  ' END)::char(2), '  ',
                   CASE WHEN g % 2 = 0 THEN 1 END, CASE WHEN g % 3 = 0 THEN 1 END, 'RV' || (g % 5000),
                   (g % 1000) / 100.0
              FROM generate_series(1, %1) g
              JOIN LATERAL (SELECT Adm_Codigo_Admin FROM cnc_administradora ORDER BY 1 OFFSET g % 5 LIMIT 1) a ON true
              JOIN LATERAL (SELECT Loj_Numero_Loja FROM cnc_loja WHERE Loj_Numero_Loja < 9000
                             ORDER BY 1 OFFSET g % 10 LIMIT 1) l ON true;
            ANALYZE;)").arg(kVendas));
        return d;
    }();
    return *db;
}

// The program's connection on that base, as the login leaves it, with every box answered.
struct Sessao : SessaoBench {
    Sessao() : SessaoBench(base()) { ui::setMessageHandler([](const ui::Message&) { return int(ui::vbOK); }); }
    ~Sessao() {
        // Both handlers would outlive the benchmark otherwise, and the modal one set in
        // BM_ConcilLocalizar200k refers to a local variable there.
        ui::setMessageHandler(nullptr);
        ui::setModalHandler(nullptr);
    }
};

// The search's own statement, on the stand-in, for psql.
QString selecao() {
    conciliacao::FiltrosConcil f;
    // Only the transaction period is set, to match the window in BM_ConcilLocalizar200k, where the
    // other three periods are unticked. The caller needs a live Sessao, since the statement is
    // built against database::connection().
    f.transacao = {true, kInicio, kFim};
    inquiry::InquiryStatement q = conciliacao::statementBusca(f);
    conciliacao::filtrosBusca(f, database::connection(), q);
    return q.montar(database::connection());
}

// A false result means the benchmark is already marked as failed and the caller has to leave its
// loop. Starting psql and connecting are part of the time measured.
bool psql(benchmark::State& state, const QString& comando) {
    QProcess p;
    p.start("/usr/lib/postgresql/15/bin/psql",
            {"-X", "-q", "-h", qEnvironmentVariable("CONCIL_PG_HOST"), "-p", qEnvironmentVariable("CONCIL_PG_PORT"), "-U",
             "zel_dados", "-d", base().name(), "-c", comando});
    p.waitForFinished(-1);
    if (p.exitCode() == 0) return true;
    state.SkipWithError(p.readAllStandardError().constData());
    return false;
}

void BM_ConcilLocalizar200k(benchmark::State& state) {
    // Widgets cannot be created under a plain QCoreApplication, so the benchmark is skipped
    // instead of aborting the process.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a QApplication");
        return;
    }
    Sessao sessao;
    frmConcilCons w;
    w.show();
    for (const char* n : {"chkPeriodoContab", "chkIntervaloPagto", "chkIntervaloPagtoAdm"})
        w.findChild<QCheckBox*>(n)->setChecked(false);
    w.findChild<QDateEdit*>("dtpInicio")->setDate(kInicio);
    w.findChild<QDateEdit*>("dtpFinal")->setDate(kFim);
    int linhas = 0;
    // The list is shown, its panels written: the measure ends there.
    ui::setModalHandler([&](QWidget& lista) {
        // Runs in place of the list's modal loop, so the click returns without a user; the count
        // is taken while the list still exists.
        if (auto* g = lista.findChild<ResultGrid*>()) linhas = g->rowCount();
    });
    auto* localizar = w.findChild<QPushButton*>("cmdLocalizar");
    for (auto _ : state) {
        // click() calls its slots before it returns; processEvents then brings the events left
        // queued into the measure.
        localizar->click();
        QCoreApplication::processEvents();
        if (linhas != kVendas) state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_ConcilLocalizar200k)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_ConcilPsql200k(benchmark::State& state) {
    Sessao sessao;
    // simplified() turns line breaks into blanks because \copy must stand on one line. A statement
    // holding a -- comment could not be folded this way.
    const QString sql = selecao().simplified();
    for (auto _ : state)
        if (!psql(state, QString("\\copy (%1) TO '/dev/null'").arg(sql))) break;
}
// Wall time is the figure to use: psql and the server work in other processes, outside this one's
// CPU time.
BENCHMARK(BM_ConcilPsql200k)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_ConcilExportar200k(benchmark::State& state) {
    Sessao sessao;
    // The query is sent once, outside the loop, so that its execution is not in the export's
    // figure.
    const odbc::Recordset rs = database::shared().ExecutarQuerySQL(selecao(), database::connection(), database::ChaveDosTestes::chave());
    if (rs.recordCount() != kVendas) {
        state.SkipWithError("wrong row count");
        return;
    }
    const QString destino = QDir::temp().filePath("zel_bench_concil.txt");
    ListExport::Options o;
    o.columns = conciliacao::colunasExportacao({});
    for (auto _ : state) ListExport::writeFile(destino, rs, o);
    state.counters["bytes"] = double(QFile(destino).size());
    QFile::remove(destino);
}
BENCHMARK(BM_ConcilExportar200k)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_ConcilExportarPsqlCopy200k(benchmark::State& state) {
    // Not named again, but it builds base() ahead of the loop; run on its own, this benchmark
    // would otherwise time the inserts too.
    Sessao sessao;
    const QString destino = QDir::temp().filePath("zel_bench_concil_psql.txt");
    // BETWEEN includes its bounds, but a bare end date means midnight and would leave out the rest
    // of that day.
    const QString sql = QString("SELECT * FROM VW_Concil_Sintetica_GRID WHERE Conc_Data_Transacao BETWEEN '%1' AND '%2 23:59:59'")
                            .arg(kInicio.toString(Qt::ISODate), kFim.toString(Qt::ISODate));
    for (auto _ : state)
        if (!psql(state, QString("\\copy (%1) TO '%2' WITH (FORMAT csv, HEADER, DELIMITER ';', FORCE_QUOTE *, "
                                 "ENCODING 'WIN1252')").arg(sql, destino)))
            break;
    state.counters["bytes"] = double(QFile(destino).size());
    QFile::remove(destino);
}
BENCHMARK(BM_ConcilExportarPsqlCopy200k)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

namespace {

// Every tenth sale reconciled by hand, in turn MV, MF, MB, EF and LT (every fiftieth twice); the
// files of four origins spread over 400 of the demo's processed files, some rows without one.
void prepararOpcoes() {
    // A second run would insert the manual reconciliations again, so the body runs once per
    // process.
    static bool pronta = false;
    if (pronta) return;
    pronta = true;
    // The temporary table arqs lives in one session, so the script goes in a single exec. Sale
    // 70000050 takes file 1 + 50 = 51 as its sales origin, no Tef file (a multiple of 5) and type
    // 'MV' (7000005 % 5 = 0, the first in the array). Sales divisible by 50 are thus all 'MV' and
    // get two reconciliations: 24,000 in all from 20,000 sales. RETURNING gives back only columns
    // of the inserted row, so the description carries the sale number and k to join new ids to
    // their sales.
    base().exec(R"(
        CREATE TEMP TABLE arqs AS
            SELECT row_number() OVER (ORDER BY AProc_Identidade) AS n, AProc_Identidade AS id
              FROM (SELECT AProc_Identidade FROM cnc_arquivos_processados ORDER BY 1 LIMIT 400) a;
        UPDATE cnc_concil_transacao t
           SET CSint_AProc_Origem_Vendas = (SELECT id FROM arqs WHERE n = 1 + (t.conc_nsu_admin % 400)),
               CSint_AProc_Origem_Financ = (SELECT id FROM arqs WHERE n = 1 + (t.conc_nsu_admin / 7 % 400)),
               CSint_AProc_Origem_Tef = CASE WHEN t.conc_nsu_admin % 5 <> 0
                                             THEN (SELECT id FROM arqs WHERE n = 1 + (t.conc_nsu_admin / 3 % 400)) END
         WHERE t.conc_nsu_admin > 70000000;
        WITH vendas AS (
            SELECT conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao,
                   (ARRAY['MV','MF','MB','EF','LT'])[1 + (conc_nsu_admin / 10 % 5)] AS tipo, k
              FROM cnc_concil_transacao, generate_series(1, 2) k
             WHERE conc_nsu_admin > 70000000 AND conc_nsu_admin % 10 = 0 AND (k = 1 OR conc_nsu_admin % 50 = 0)),
        cab AS (
            INSERT INTO cnc_concil_manual (TCon_Tipo_Conciliacao, CMan_Descricao, CMan_Status_Conciliacao, Usuario_Incl,
                                           data_hora_incl)
            SELECT tipo, 'Conciliada à mão ' || conc_nsu_admin || '/' || k, 'CM', 'Admin',
                   timestamp '2024-01-01' + k * interval '1 hour'
              FROM vendas ORDER BY conc_nsu_admin, k
            RETURNING cman_id_conciliacao, CMan_Descricao)
        INSERT INTO cnc_concil_manual_trans (cman_id_conciliacao, conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao)
        SELECT c.cman_id_conciliacao, v.conc_nsu_admin, v.Adm_Codigo_Admin, v.Conc_Data_Transacao
          FROM cab c JOIN vendas v ON c.CMan_Descricao = 'Conciliada à mão ' || v.conc_nsu_admin || '/' || v.k;
        ANALYZE;)");
}

// The list's export with "Nomes de Arquivos/Extratos" and "Detalhes de Conciliações Manuais"
// ticked, against psql running the same look-ups one statement at a time (each manual
// reconciliation query for every row, each file name the export reads), side by side.
void BM_ConcilExportarOpcoes200k(benchmark::State& state) {
    // Has to come before the query, whose rows must already carry the file origins to look up.
    prepararOpcoes();
    Sessao sessao;
    const QString sql = selecao();
    const odbc::Recordset rs = database::shared().ExecutarQuerySQL(sql, database::connection(), database::ChaveDosTestes::chave());
    if (rs.recordCount() != kVendas) {
        state.SkipWithError("wrong row count");
        return;
    }
    const QString destino = QDir::temp().filePath("zel_bench_concil_opcoes.txt");
    conciliacao::GruposExportacao g;
    g.arquivos = g.manuais = true;
    // psql's script: the list's rows to a file, then the look-ups made from the rows.
    QTemporaryFile roteiro;
    // fileName() is empty until the file is opened. The file is deleted along with roteiro, which
    // must therefore outlast sideBySide.
    roteiro.open();
    const QString lista = sql.simplified();
    // \gexec runs each value its query returns as a statement: first one call per sale, 200,000 in
    // all, then one per distinct file id that is not null. The %s and %L belong to SQL's format
    // and, having no digit, are left alone by arg.
    roteiro.write(QString(R"(\copy (%1) TO '%2' WITH (FORMAT csv, HEADER, DELIMITER ';', FORCE_QUOTE *, ENCODING 'WIN1252')
SELECT format('SELECT * FROM CNC_CONS_CONCILIACOES(%s, %L, %L)', conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao) FROM (%1) l \gexec
SELECT format('SELECT * FROM CNC_CONS_APROC_POR_ID(%s)', id) FROM (SELECT DISTINCT unnest(ARRAY[CSint_AProc_Origem_Loja, CSint_AProc_Origem_Vendas, CSint_AProc_Origem_Financ, CSint_AProc_Origem_Banco, CSint_AProc_Origem_Evt_Fut, CSint_AProc_Origem_Tef]) AS id FROM (%1) l) i WHERE id IS NOT NULL \gexec
)").arg(lista, destino + ".psql").toUtf8());
    // psql opens the script by name from another process and would miss text still in the buffer.
    roteiro.flush();
    const QString arquivoRoteiro = roteiro.fileName();
    // With one round and one iteration each contender runs once, the export first, and its median
    // is that single time. Neither gives a serverPid, so no server CPU counter appears.
    sideBySide(state,
               {{"export", [&](QString*) {
                     ListExport::Options o;
                     o.columns = conciliacao::colunasExportacao(g);
                     ListExport::writeFile(destino, rs, o);
                     return true;
                 }},
                {"psql", [&](QString* erro) {
                     QProcess p;
                     // ON_ERROR_STOP makes psql exit with an error at the first failing statement;
                     // without it a script run by -f can fail in SQL and still exit with 0. The
                     // look-ups' rows go to /dev/null but still travel from the server.
                     p.start("/usr/lib/postgresql/15/bin/psql",
                             {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-o", "/dev/null", "-h", qEnvironmentVariable("CONCIL_PG_HOST"),
                              "-p", qEnvironmentVariable("CONCIL_PG_PORT"), "-U", "zel_dados", "-d", base().name(), "-f",
                              arquivoRoteiro});
                     p.waitForFinished(-1);
                     if (p.exitCode() == 0) return true;
                     *erro = QString::fromLocal8Bit(p.readAllStandardError());
                     return false;
                 }}},
               1);
    state.counters["bytes"] = double(QFile(destino).size());
    QFile::remove(destino);
    QFile::remove(destino + ".psql");
}
BENCHMARK(BM_ConcilExportarOpcoes200k)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
