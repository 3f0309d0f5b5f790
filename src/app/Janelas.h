#pragma once
// The windows of the menu, each registered by the subsystem that builds it. The program and
// the tests that open every window of the menu share this one list.
//   MenuTable::registrar("frmArqExportados", [](QWidget* pai) { return new frmArqExportados(pai); });
#include "processing/RegistroConsultasArquivos.h"
#include "receivables/RegistroConsultas.h"
#include "registries/Registro.h"
#include "reports/RegistroRelatorios.h"

inline void registrarJanelas() {
    registrarJanelasCadastros();
    registrarJanelasRelatorios();
    registrarJanelasConsultas();
    registrarJanelasConsultasArquivos();
}
