#pragma once
// Registers the exported-files windows in the menu table; the detail is registered too, so
// that windows of other libraries can open it by its name.
void registrarJanelasConsultasArquivos();
