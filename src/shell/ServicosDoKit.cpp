/*
 * Fills the kit's export-dialog slot with a function that forwards to frm_Exportacao::mostrar.
 */
#include "shell/ServicosDoKit.h"
#include "shell/frm_Exportacao.h"

forms::Ligacoes shell::servicosDoKit() {
    forms::Ligacoes s;
    s.arquivoExportacao = [](const QString& legenda, QWidget* pai) { return frm_Exportacao::mostrar(legenda, pai); };
    return s;
}
