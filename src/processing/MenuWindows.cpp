#include "processing/MenuWindows.h"

#include "processing/frmArqExportados.h"
#include "processing/frmArqProc.h"
#include "processing/frmConsProc.h"
#include "processing/frmFilaProcessamento.h"
#include "processing/frmFiltroLog.h"
#include "processing/frmIndicadores.h"
#include "processing/frmIntEntrada.h"
#include "processing/frmIntSaida.h"
#include "processing/frmLimpeza.h"
#include "processing/frmLogDescartes.h"
#include "processing/frmMonitor.h"
#include "processing/frmMonitorExp.h"
#include "shell/MenuTable.h"

void processing::addMenuWindows() {
    MenuTable::definirJanela<frmArqExportados>(QStringLiteral("frmArqExportados"));
    MenuTable::definirJanela<frmArqProc>(QStringLiteral("frmArqProc"));
    MenuTable::definirJanela<frmMonitor>(QStringLiteral("frmMonitor"));

    MenuTable::definirJanela<frmMonitorExp>(QStringLiteral("frmMonitorExp"));
    MenuTable::definirJanela<frmLimpeza>(QStringLiteral("frmLimpeza"));
    MenuTable::definirJanela<frmIndicadores>(QStringLiteral("frmIndicadores"));

    // The discard log: its filter, which the processed files open, and the list the
    // processed-file detail hands a file's log to.
    processing::definirFiltroLogDescartes([](QWidget* pai) { frmFiltroLog::mostrar(pai); });
    processing::definirListaLogDescartes(
        [](const processing::LogDescartes& log, QWidget* pai) { frmLogDescartes::mostrar(log, pai); });

    // Processing operations: scheduled runs, interfaces, queue.
    MenuTable::definirJanela<frmConsProc>(QStringLiteral("frmConsProc"));
    MenuTable::definirJanela<frmIntEntrada>(QStringLiteral("frmIntEntrada"));
    MenuTable::definirJanela<frmIntSaida>(QStringLiteral("frmIntSaida"));
    MenuTable::definirJanela<frmFilaProcessamento>(QStringLiteral("frmFilaProcessamento"));
}
