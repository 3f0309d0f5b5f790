// Every test program: a QApplication on the offscreen platform, the Brazilian locale the
// program sets at start-up, the program's wiring as far as the program links it (its folder's
// RaizDeTeste.cpp), then GoogleTest. What its sessions send to the stand-in is recorded for the
// check of the name reader (support/TextosEnviados.h).
#include <QApplication>
#include "platform/core/Startup.h"
#include "support/main/RaizDeTeste.h"
#include "support/TextosEnviados.h"
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    gravarTextosEnviados();
    startup::prepareProcess();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    raizDeTeste();
    return RUN_ALL_TESTS();
}
