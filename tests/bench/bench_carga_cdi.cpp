// The CDI load of a file of 3,650 terms into a table that already holds them: per line the row
// lookup, the delete and the insert through the data layer's default path, in one unit of work.
#include "platform/ui/MsgBox.h"
#include "registries/reference/frm_Cad_CDI_Carga.h"
#include "support/TestDb.h"
#include "SessaoBench.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const int kPrazos = 3650;

TestDb::Fresh& base() {
    static TestDb::Fresh* db = [] {
        auto* d = new TestDb::Fresh;
        d->exec(QString("INSERT INTO cnc_recebiveis_cdi (Data_Referencia, Prazo_Dias, Taxa_DI_Dias_Corridos, "
                        "Taxa_DI_Dias_Uteis, Usuario_Altr) SELECT date '2024-09-02', p, 10.5, 10.75, 'ADMIN' "
                        "FROM generate_series(1, %1) p; ANALYZE;").arg(kPrazos));
        return d;
    }();
    return *db;
}

// The load itself, without the chooser's modal dialog.
class Carga : public frm_Cad_CDI_Carga {
public:
    using frm_Cad_CDI_Carga::carregarArquivo;
};

void BM_CargaCdi3650Prazos(benchmark::State& state) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a QApplication");
        return;
    }
    SessaoBench sessao(base());
    int mensagens = 0;
    ui::setMessageHandler([&mensagens](const ui::Message&) {
        ++mensagens;
        return int(ui::vbYes);
    });
    QTemporaryDir pasta;
    const QString caminho = QDir(pasta.path()).filePath("cdi.csv");
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    for (int p = 1; p <= kPrazos; ++p) f.write(QByteArray::number(p) + ";11,25%;11,5%\r\n");
    f.close();
    Carga w;
    w.show();
    w.dtpRefCDI->setDate(QDate(2024, 9, 2));
    for (auto _ : state) w.carregarArquivo(caminho);
    ui::setMessageHandler(nullptr);
    if (mensagens != 2 * int(state.iterations())) state.SkipWithError("the load did not end with its question and success");
}
BENCHMARK(BM_CargaCdi3650Prazos)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
