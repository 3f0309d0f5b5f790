// The holiday load of a file of 20,000 new dates through its window's load (per line the lookup
// and the include, one call each, through the data layer's default path), against psql running
// the same 40,000 calls one statement at a time on one session; each run on the same emptied
// range of dates.
#include "platform/ui/MsgBox.h"
#include "registries/reference/Feriados.h"
#include "registries/reference/frm_Cad_Feriado_Carga.h"
#include "support/TestDb.h"
#include "SessaoBench.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const int kLinhas = 20000;
const QDate kPrimeiro(2100, 1, 1);

TestDb::Fresh& base() {
    static TestDb::Fresh* db = new TestDb::Fresh;
    return *db;
}

void esvaziar() {
    base().exec(QString("DELETE FROM cnc_feriado_bancario WHERE Fer_Data_Feriado >= date '%1'; ANALYZE cnc_feriado_bancario;")
                    .arg(kPrimeiro.toString(Qt::ISODate)));
}

QString data(int i) { return kPrimeiro.addDays(i).toString(QStringLiteral("dd/MM/yyyy")); }

// The load itself, without the chooser's modal dialog.
class Carga : public frm_Cad_Feriado_Carga {
public:
    using frm_Cad_Feriado_Carga::carregarArquivo;
};

void BM_CargaFeriados20k(benchmark::State& state) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a QApplication");
        return;
    }
    SessaoBench sessao(base());
    QStringList mensagens;
    ui::setMessageHandler([&mensagens](const ui::Message& m) {
        mensagens << m.text;
        return int(ui::vbOK);
    });
    QTemporaryDir pasta;
    const QString caminho = QDir(pasta.path()).filePath("feriados.csv");
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    for (int i = 0; i < kLinhas; ++i) f.write(data(i).toLatin1() + ";Feriado " + QByteArray::number(i) + "\r\n");
    f.close();
    Carga w;
    w.show();
    for (auto _ : state) {
        state.PauseTiming();
        esvaziar();
        state.ResumeTiming();
        w.carregarArquivo(caminho);
    }
    ui::setMessageHandler(nullptr);
    if (mensagens != QStringList(int(state.iterations()), QStringLiteral("Carga realizada com sucesso.")))
        state.SkipWithError(("the load did not end in success: " + mensagens.join('|')).toStdString().c_str());
}
BENCHMARK(BM_CargaFeriados20k)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The same calls as the load sends them, each "SELECT * FROM name(arguments)" as the connection
// object writes a procedure call for the stand-in.
void BM_CargaFeriadosPsql20k(benchmark::State& state) {
    QTemporaryDir pasta;
    const QString script = QDir(pasta.path()).filePath("feriados.sql");
    QFile f(script);
    f.open(QIODevice::WriteOnly);
    const auto chamada = [](const QString& texto) {
        const int b = texto.indexOf(u' ');
        return ("SELECT * FROM " + texto.left(b) + "(" + texto.mid(b + 1) + ");\n").toUtf8();
    };
    for (int i = 0; i < kLinhas; ++i) {
        f.write(chamada(feriados::leitura(data(i))));
        f.write(chamada(feriados::inclusao(data(i), "Feriado " + QString::number(i), "Admin")));
    }
    f.close();
    for (auto _ : state) {
        state.PauseTiming();
        esvaziar();
        state.ResumeTiming();
        QProcess p;
        p.start("/usr/lib/postgresql/15/bin/psql",
                {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-o", "/dev/null", "-h", qEnvironmentVariable("CONCIL_PG_HOST"), "-p",
                 qEnvironmentVariable("CONCIL_PG_PORT"), "-U", "zel_dados", "-d", base().name(), "-f", script});
        p.waitForFinished(-1);
        if (p.exitCode() != 0) {
            state.SkipWithError(p.readAllStandardError().constData());
            break;
        }
    }
}
BENCHMARK(BM_CargaFeriadosPsql20k)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
