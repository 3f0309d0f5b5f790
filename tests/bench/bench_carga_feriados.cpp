// The holiday load of a file of 20,000 new dates through its window's load (per line the lookup
// and the include, one call each, through the data layer's default path), against psql running
// the same 40,000 calls one statement at a time on one session; each run on the same emptied
// range of dates.
#include "forms_registry/ArquivoCarga.h"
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
#include <malloc.h>
#include <unistd.h>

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

// The resident memory of the process now, as the system sees it (nothing trimmed by hand).
qint64 residente() {
    QFile f("/proc/self/statm");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> partes = f.readAll().split(' ');
    return partes.size() > 1 ? partes[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// The highest resident memory since the last reset of the mark.
qint64 pico() {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith("VmHWM:")) return linha.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// A holiday file of 2,000,000 lines (about 60 MB) checked through and read again line by line,
// as the load does before and while it writes: the peak resident memory the two passes add and
// the memory once they end, against the file's size and where the process was before. The
// writes themselves (one call per line, whatever the file's size) are the 20k benchmark's.
void BM_CargaFeriadosMemoria2M(benchmark::State& state) {
    QTemporaryDir pasta;
    const QString caminho = QDir(pasta.path()).filePath("feriados.csv");
    {
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        QByteArray bloco;
        for (int i = 0; i < 2000000; ++i) {
            bloco += data(i).toLatin1() + ";Feriado " + QByteArray::number(i) + "\r\n";
            if (bloco.size() > (1 << 20)) {
                f.write(bloco);
                bloco.clear();
            }
        }
        f.write(bloco);
    }
    qint64 antes = 0, alto = 0, depois = 0, entradas = 0, lidas = 0;
    for (auto _ : state) {
        malloc_trim(0);
        antes = residente();
        QFile marca("/proc/self/clear_refs");
        if (marca.open(QIODevice::WriteOnly)) marca.write("5");
        marca.close();
        {
            const std::unique_ptr<QFile> arquivo = carga::abrir(caminho);
            const carga::Verificacao v = carga::verificarFeriados(*arquivo);
            entradas = v.entradas;
            carga::percorrerFeriados(*arquivo, v, [&](const carga::Feriado& f) {
                lidas += f.data.isValid() ? 1 : 0;
                return true;
            });
            alto = pico();
        }
        depois = residente();
    }
    if (entradas != 2000000 || lidas != 2000000) state.SkipWithError("the file was not read whole");
    state.counters["file_bytes"] = double(QFile(caminho).size());
    state.counters["before_bytes"] = double(antes);
    state.counters["peak_bytes"] = double(alto - antes);
    state.counters["after_bytes"] = double(depois);
}
BENCHMARK(BM_CargaFeriadosMemoria2M)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
