// Start-up: the one shared connection object, then the main window.
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QLocale>
#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The system reads and writes dates as DD/MM/YYYY: the workstation speaks Brazilian Portuguese.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication::setApplicationName("ZEL");
    try {
        globals::goConexaoSQL = new cConexaoSQL();
    } catch (const AppError& e) {
        ui::MsgBox("Erro (" + QString::number(e.number) + "): " + e.description, ui::vbCritical, "Erro");
        return 1;
    }
    QMainWindow main;
    main.setObjectName("MDIMain");
    main.setWindowTitle(ui::appTitle());
    main.setCentralWidget(new QMdiArea(&main));
    main.resize(1024, 768);
    main.show();
    int rc = app.exec();
    delete globals::goConexaoSQL;
    globals::goConexaoSQL = nullptr;
    return rc;
}
