#pragma once
// What the shared export dialogs hand back to the window that showed them.
#include <QString>

namespace globals {
extern QString gsArquivoExportacao;   // the path given; blank when the dialog was cancelled
extern bool gbExpConcilManuais;       // "Detalhes de Conciliações Manuais" was ticked
extern bool gbExpArquivos;            // "Nomes de Arquivos/Extratos" was ticked
}  // namespace globals
