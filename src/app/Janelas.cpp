#include "app/Janelas.h"
#include "data_access/RelatorioLogon.h"
#include "processing/RegistroConsultasArquivos.h"
#include "receivables/RegistroConsultas.h"
#include "registries/Registro.h"
#include "reports/RegistroRelatorios.h"
#include "shell/MenuTable.h"
#include "shell/frmAbout.h"
#include "shell/frmAltSenha.h"

void registrarJanelas() {
    // The shell's own (the main window registers them as well, for tests that build it alone).
    MenuTable::registrar("frmAltSenha", [](QWidget* pai) { return new frmAltSenha(pai); });
    MenuTable::registrar("frmAbout", [](QWidget* pai) { return new frmAbout(pai); });
    registrarJanelasCadastros();
    registrarJanelasRelatorios();
    registrarJanelasConsultas();
    registrarJanelasConsultasArquivos();
    instalarLogonRelatorios();
}
