// The benchmarks' entry: an application on the offscreen platform (reports paint pages) and the
// Brazilian locale and the program's wiring, as the program has.
#include <QApplication>
#include "app/Programa.h"
#include "platform/core/Startup.h"
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    startup::prepareProcess();
    QApplication app(argc, argv);
    programa::montar();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
