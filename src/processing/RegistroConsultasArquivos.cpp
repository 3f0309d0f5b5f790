/*
 * Stores two window factories in the menu table by name, each building a new window under the
 * parent it is handed.
 */
#include "processing/RegistroConsultasArquivos.h"

#include "processing/frmArqExportados.h"
#include "processing/frmArqExportados_Det.h"
#include "shell/MenuTable.h"

void registrarJanelasConsultasArquivos() {
    MenuTable::registrar(QStringLiteral("frmArqExportados"), [](QWidget* pai) { return new frmArqExportados(pai); });
    MenuTable::registrar(QStringLiteral("frmArqExportados_Det"), [](QWidget* pai) { return new frmArqExportados_Det(pai); });
}
