// Start-up: the one shared connection object, then the login; the program ends with its last
// window or when a routine ends it at once.
#include "data_access/cConexaoSQL.h"
#include "data_access/EsperaNaTela.h"
#include "data_access/globals.h"
#include "platform/core/Clock.h"
#include "platform/core/Startup.h"
#include "platform/ui/MsgBox.h"
#include "forms/ErrorBoxes.h"
#include "shell/MDIMain.h"
#include "shell/MenuTable.h"
#include "shell/frmLogin.h"
#include "app/Programa.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv) {
    // The system reads and writes dates as DD/MM/YYYY: the workstation speaks Brazilian Portuguese.
    startup::prepareProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZEL"));
    QApplication::setOrganizationName(QStringLiteral("VKT"));
    QApplication::setApplicationVersion(QStringLiteral("3.0.0"));
    QApplication::setWindowIcon(MDIMain::iconePrograma());
    // Qt's own texts (Yes/No, the file dialogs) in the workstation's language.
    QTranslator qt;
    if (qt.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qt);
    // A demo base that lives on a fixed day: ZEL_HOJE (YYYY-MM-DD) sets the client's today too,
    // in the builds made for the demo and the tests only.
    Clock::pinFromEnvironment();
    programa::montar();
    // A write that waits for rows another user holds says so, and may be given up.
    espera::NaTela esperaNaTela;
    try {
        globals::goConexaoSQL = new cConexaoSQL();
    } catch (const AppError& e) {
        ui::MsgBox(ErrorBoxes::textoErro(e), ui::vbCritical, QStringLiteral("Erro"));
        return 1;
    }
    (new frmLogin)->show();
    const int rc = app.exec();
    delete globals::goConexaoSQL;
    globals::goConexaoSQL = nullptr;
    return rc;
}
