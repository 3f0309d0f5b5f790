// One processing-monitor search over 30 days with 50,000 received files (half of them matched to
// 30,000 expected files) and 20,000 events, from Atualizar to the chart and lists shown, against
// psql running the same four calls from one script, side by side.
#include "platform/ui/MsgBox.h"
#include "processing/frmMonitor.h"
#include "support/TestDb.h"
#include "SessaoBench.h"
#include "SideBySide.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Sets the number of received files, the range the events are spread over, and the total the
// window must show.
const int kRecebidos = 50000;

TestDb::Fresh& base() {
    static TestDb::Fresh* db = [] {
        auto* d = new TestDb::Fresh;
        // Rows are deleted in the reverse of the order they are inserted, because events point to
        // received files and received files to expected ones. The ids are given explicitly so that
        // the links can be computed: received file 10 is matched to expected file 5, and file 11
        // gets NULL. The 25,000 matches use expected files 1 to 25,000, which leaves 5,000 not
        // received. Event g = 1 belongs to file 8 (1 + 7 % 50000); as 7 and 50,000 share no
        // factor, the 20,000 events fall on different files. Receipt dates run from 1 to 30 June
        // 2024.
        d->exec(QString(R"(
            DELETE FROM cnc_evento_diario; DELETE FROM cnc_arquivo_recebido; DELETE FROM cnc_arquivo_previsto;
            INSERT INTO cnc_arquivo_previsto (ARQP_ID_ARQUIVO_PREVISTO, Or_Codigo, Loj_Numero_Loja, TARQ_ID_TIPO_ARQUIVO,
                   ARQP_DATA_RECEBIMENTO, ARQP_DATA_MOVIMENTO) OVERRIDING SYSTEM VALUE
            SELECT g, 'TE', 101, 1, date '2024-06-01' + g % 30, date '2024-05-31' + g % 30 FROM generate_series(1, 30000) g;
            INSERT INTO cnc_arquivo_recebido (ARQR_ID_ARQUIVO_RECEBIDO, APROC_IDENTIDADE, Or_Codigo, Loj_Numero_Loja,
                   TARQ_ID_TIPO_ARQUIVO, ARQR_NOME_ARQUIVO, ARQR_STATUS_PROCESSAMENTO, ARQR_DATA_RECEBIMENTO,
                   ARQR_DATA_INCLUSAO, ARQR_DATA_MOVIMENTO, ARQR_DATA_CRIACAO, ARQP_ID_ARQUIVO_PREVISTO)
                   OVERRIDING SYSTEM VALUE
            SELECT g, g, 'TE', 101, 1, 'ARQ' || g || '.TXT', 1 + g % 6, date '2024-06-01' + g % 30,
                   date '2024-06-01' + g % 30 + interval '6 hours', date '2024-05-31' + g % 30, date '2024-05-31' + g % 30,
                   CASE WHEN g % 2 = 0 AND g / 2 <= 30000 THEN g / 2 END
              FROM generate_series(1, %1) g;
            INSERT INTO cnc_evento_diario (ARQR_ID_ARQUIVO_RECEBIDO, EVE_ID_EVENTO, EVD_DATA_EVENTO, TEV_DESCRICAO_EVENTO)
            SELECT 1 + (g * 7) % %1, 1 + g % 11, date '2024-06-01' + g % 30, 'Status' FROM generate_series(1, 20000) g;
            ANALYZE;)").arg(kRecebidos));
        return d;
    }();
    return *db;
}

// psql running the four calls of one search from one script over one connection.
bool psqlQuatro(const QString& script, QString* erro) {
    QProcess p;
    // -X ignores a personal psqlrc and -q drops the notices, so the run does not depend on the
    // user's settings. The rows are still fetched and formatted, then thrown away through -o.
    p.start("/usr/lib/postgresql/15/bin/psql",
            {"-X", "-q", "-h", qEnvironmentVariable("CONCIL_PG_HOST"), "-p", qEnvironmentVariable("CONCIL_PG_PORT"), "-U",
             "zel_dados", "-d", base().name(), "-o", "/dev/null", "-f", script});
    // No time limit: the default of 30 seconds could cut a slow run short.
    p.waitForFinished(-1);
    if (p.exitCode() == 0) return true;
    *erro = QString::fromUtf8(p.readAllStandardError());
    return false;
}

void BM_MonitorBusca50k(benchmark::State& state) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a QApplication");
        return;
    }
    SessaoBench sessao(base());
    // Answers Yes to a message, so that a question cannot hold up the run.
    ui::setMessageHandler([](const ui::Message&) { return int(ui::vbYes); });
    // The longer list goes to the two RECEBIDO calls and args7 to the two PREVISTO calls. Their
    // dates must stay equal to those set in the window below, or the two sides would search
    // different periods.
    const QString args = "NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,'01/06/2024','30/06/2024'";
    const QString args7 = "NULL,NULL,NULL,NULL,NULL,'01/06/2024','30/06/2024'";
    // The folder is deleted with this object, so it has to live until the last psql run has read
    // the script.
    QTemporaryDir pasta;
    const QString script = QDir(pasta.path()).filePath("monitor.sql");
    QFile f(script);
    f.open(QIODevice::WriteOnly);
    // The two-argument arg() replaces both markers in one pass, each in the two places where it
    // appears.
    f.write(QString("SELECT * FROM CNC_ARQUIVO_RECEBIDO(%1);\nSELECT * FROM CNC_ARQUIVO_PREVISTO(%2);\n"
                    "SELECT * FROM CNC_ARQUIVO_RECEBIDO_EVENTO(%1);\nSELECT * FROM CNC_ARQUIVO_PREVISTO_NAO_RECEBIDO(%2);\n")
                .arg(args, args7).toUtf8());
    // Closing flushes the text to disk before psql opens the file.
    f.close();
    frmMonitor w;
    w.show();
    // 1 to 30 June covers each receipt date made in base(), so the search must find the full
    // 50,000.
    w.findChild<QDateEdit*>("dtpDeDataEfetivaRecebimento")->setDate(QDate(2024, 6, 1));
    w.findChild<QDateEdit*>("dtpAteDataEfetivaRecebimento")->setDate(QDate(2024, 6, 30));
    auto* atualizar = w.findChild<QPushButton*>("cmdAtualizar");
    sideBySide(state,
               {{"busca", [&](QString* erro) {
                     atualizar->click();
                     QCoreApplication::processEvents();
                     // The result is judged by the text on the screen: the box must read exactly
                     // "50000", so a thousands separator added to it would make this side fail.
                     const QString n = w.findChild<QLineEdit*>("txtArquivosRecebidos")->text();
                     if (n == QString::number(kRecebidos)) return true;
                     *erro = n + " files";
                     return false;
                 }},
                {"psql", [&](QString* erro) { return psqlQuatro(script, erro); }}},
               5);
    // The handler is global, so it is taken away here rather than left for the next benchmark.
    ui::setMessageHandler(nullptr);
}
BENCHMARK(BM_MonitorBusca50k)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
