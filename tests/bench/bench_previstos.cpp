// The expected-dates walk of the processed-files window: 31 days for an origin grouped by
// store with 100 active stores (3,100 checks, one file missing in ten), from Localizar to the
// list shown, against psql running the same 3,100 calls from one script over one connection,
// in the same run.
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "data_access/xdaSQL.h"
#include "platform/ui/MsgBox.h"
#include "processing/frmArqProc.h"
#include "session/funcs.h"
#include "session/mainmod.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Stores are numbered from 5001 to 5000 + kLojas, both in the table and in the psql script. kLojas
// has to stay a multiple of ten for the count of missing files to come out exact.
const int kLojas = 100;
const int kDias = 31;
const QDate kInicio(2024, 5, 1);

// A database of its own: the demo's stores inactive, 100 active ones and an origin grouped by
// store, scheduled every day, with a file for nine store-days in ten.
TestDb::Fresh& base() {
    static TestDb::Fresh* db = [] {
        auto* d = new TestDb::Fresh;
        // A store-day has no file when (g + d) % 10 is 0: store 5009 lacks 2 May, since 9 + 1 =
        // 10. A hundred consecutive stores hold each remainder ten times, so each day lacks
        // exactly 10 files. The existing stores are made inactive first so that just the 100 new
        // ones count as active. The chained arg() calls fill the store count, then the start date
        // in both places, then the days.
        d->exec(QString(R"(
            UPDATE cnc_loja SET Loj_Ind_Ativa = 'N';
            INSERT INTO cnc_loja (Loj_Numero_Loja, Loj_Nome_Loja, Loj_Ind_Ativa)
            SELECT 5000 + g, 'LOJA BENCH ' || g, 'S' FROM generate_series(1, %1) g;
            INSERT INTO cnc_origem_arquivo (Or_Codigo, Or_Nome, Or_Segunda, Or_Terca, Or_Quarta, Or_Quinta, Or_Sexta,
                   Or_Sabado, Or_Domingo, Or_Loja)
            VALUES ('BENCH', 'Origem por loja', 1, 1, 1, 1, 1, 1, 1, 0);
            INSERT INTO cnc_arquivos_processados (Or_Codigo, Loj_Numero_Loja, AProc_Data_Movimento, AProc_Num_Seq_Arquivo,
                   AProc_Num_Seq_Proc, AProc_Nome_Arquivo, AProc_Data_Entrada, Aproc_Ind_Status)
            SELECT 'BENCH', 5000 + g, date '%2' + d, d + 1, 1, 'BENCH.TXT', date '%2' + d + 1, 0
              FROM generate_series(1, %1) g, generate_series(0, %3 - 1) d WHERE (g + d) % 10 <> 0;
            ANALYZE;)").arg(kLojas).arg(kInicio.toString(Qt::ISODate)).arg(kDias));
        return d;
    }();
    return *db;
}

void BM_ArquivosPrevistos3100(benchmark::State& state) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a QApplication");
        return;
    }
    TestDb::Fresh& db = base();
    QTemporaryDir pasta;
    QFile cfg(QDir(pasta.path()).filePath("dbconfig.cfg"));
    cfg.open(QIODevice::WriteOnly);
    // The name before the # is the one given to gsSistema below; the two have to agree.
    cfg.write(("Zel#" + db.connectionString() + "\n").toUtf8());
    cfg.close();
    // The folder must be set and the old state cleared before the configuration is loaded, so that
    // the load starts afresh from the file just written.
    xdaSQL::setProgramFolder(pasta.path());
    xdaSQL::gbStartLog = false;
    modDralo::reiniciarEstado();
    modDralo::carregarConfiguracao();
    cConexaoSQL cn;
    // A plain pointer to a local object; it must be cleared before this function returns.
    globals::goConexaoSQL = &cn;
    globals::gsSistema = "Zel";
    globals::gsUsuario = "Admin";
    globals::gbLogAtivo = false;
    mainmod::sbCarregaOpcoesMenu();
    ui::setMessageHandler([](const ui::Message&) { return int(ui::vbOK); });
    {
        // The inner block destroys the window while the connection, the folder and the
        // configuration are still in place; the clean-up comes after it.
        frmArqProc w;
        w.show();
        QCoreApplication::processEvents();
        auto* origem = w.findChild<QComboBox*>("dcOrigem");
        // The text must equal the Or_Nome inserted in base(). If it is not found, the index is -1
        // and no origin is selected.
        origem->setCurrentIndex(origem->findText("Origem por loja"));
        w.findChild<QDateEdit*>("dtpInicial")->setDate(kInicio);
        // The last day is included: 1 May plus 30 days is 31 May, 31 days in all.
        w.findChild<QDateEdit*>("dtpFinal")->setDate(kInicio.addDays(kDias - 1));
        auto* localizar = w.findChild<QPushButton*>("cmdLocalizar");
        // 100 * 31 / 10 = 310 missing files, the number of rows the list must show after each
        // search.
        const int faltam = kLojas * kDias / 10;
        for (auto _ : state) {
            localizar->click();
            QCoreApplication::processEvents();
            if (w.findChild<QTableView*>("dgDatas")->model()->rowCount() != faltam) state.SkipWithError("wrong count");
        }
    }
    ui::setMessageHandler(nullptr);
    // Undone so that whatever runs next does not meet a pointer to the dead connection or a folder
    // that is deleted on return.
    globals::goConexaoSQL = nullptr;
    xdaSQL::setProgramFolder(QString());
    modDralo::reiniciarEstado();
}
BENCHMARK(BM_ArquivosPrevistos3100)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ArquivosPrevistosPsql3100(benchmark::State& state) {
    // The same database as the window's benchmark; whichever runs first creates it.
    TestDb::Fresh& db = base();
    QTemporaryDir pasta;
    const QString script = QDir(pasta.path()).filePath("previstos.sql");
    QFile f(script);
    f.open(QIODevice::WriteOnly);
    // One call for each day and store, from 01/05/2024 with store 5001 to 31/05/2024 with store
    // 5100, 3,100 in all. The script is written before the timed loop, so building it costs psql
    // nothing.
    for (int d = 0; d < kDias; ++d)
        for (int l = 1; l <= kLojas; ++l)
            f.write(QString("SELECT * FROM CNC_CONS_APROC_GRID_NPROC('BENCH', '%1', %2, NULL);\n")
                        .arg(kInicio.addDays(d).toString("dd/MM/yyyy")).arg(5000 + l).toUtf8());
    f.close();
    for (auto _ : state) {
        // A new process for each iteration, so psql's start and its connection are part of the
        // time.
        QProcess p;
        p.start("/usr/lib/postgresql/15/bin/psql",
                {"-X", "-q", "-h", qEnvironmentVariable("CONCIL_PG_HOST"), "-p", qEnvironmentVariable("CONCIL_PG_PORT"),
                 "-U", "zel_dados", "-d", db.name(), "-o", "/dev/null", "-f", script});
        // Waits without a limit, as the 3,100 calls may take longer than the default 30 seconds.
        p.waitForFinished(-1);
        if (p.exitCode() != 0) state.SkipWithError(p.readAllStandardError().constData());
    }
}
BENCHMARK(BM_ArquivosPrevistosPsql3100)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
