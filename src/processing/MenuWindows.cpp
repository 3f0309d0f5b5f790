/*
 * Enters the windows of this subsystem in the shell's menu table. Each entry pairs a window class,
 * given as the template argument, with a text key that repeats the class name, so a menu item can
 * reach the window by name. Nothing is built here, and addMenuWindows keeps no state of its own.
 */
#include "processing/MenuWindows.h"

#include "processing/frmArqExportados.h"
#include "processing/frmArqProc.h"
#include "processing/frmConsProc.h"
#include "processing/frmFilaProcessamento.h"
#include "processing/frmIndicadores.h"
#include "processing/frmIntEntrada.h"
#include "processing/frmIntSaida.h"
#include "processing/frmLimpeza.h"
#include "processing/frmMonitor.h"
#include "processing/frmMonitorExp.h"
#include "shell/MenuTable.h"

// A renamed class needs its key changed by hand, since the compiler doesn't compare the two.
void processing::addMenuWindows() {
    MenuTable::definirJanela<frmArqExportados>(QStringLiteral("frmArqExportados"));
    MenuTable::definirJanela<frmArqProc>(QStringLiteral("frmArqProc"));
    MenuTable::definirJanela<frmMonitor>(QStringLiteral("frmMonitor"));

    MenuTable::definirJanela<frmMonitorExp>(QStringLiteral("frmMonitorExp"));
    MenuTable::definirJanela<frmLimpeza>(QStringLiteral("frmLimpeza"));
    MenuTable::definirJanela<frmIndicadores>(QStringLiteral("frmIndicadores"));

    // Processing operations: scheduled runs, interfaces, queue.
    MenuTable::definirJanela<frmConsProc>(QStringLiteral("frmConsProc"));
    MenuTable::definirJanela<frmIntEntrada>(QStringLiteral("frmIntEntrada"));
    MenuTable::definirJanela<frmIntSaida>(QStringLiteral("frmIntSaida"));
    MenuTable::definirJanela<frmFilaProcessamento>(QStringLiteral("frmFilaProcessamento"));
}
