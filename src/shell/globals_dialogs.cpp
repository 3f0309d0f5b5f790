/*
 * Defines the export dialogs' shared results, starting as a blank path and no options.
 */
#include "shell/globals_dialogs.h"

namespace globals {
QString gsArquivoExportacao;
bool gbExpConcilManuais = false;
bool gbExpArquivos = false;
}  // namespace globals
