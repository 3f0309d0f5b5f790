// Every test program: a QApplication on the offscreen platform, the Brazilian locale the
// program sets at start-up, then GoogleTest.
#include <QApplication>
#include "platform/core/Startup.h"
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    startup::prepareProcess();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
