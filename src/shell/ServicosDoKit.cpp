#include "shell/ServicosDoKit.h"
#include "session/mainmod.h"
#include "shell/frm_Exportacao.h"

forms::Ligacoes shell::servicosDoKit() {
    forms::Ligacoes s;
    s.verificarForm = [](const QString& nomeForm) { mainmod::sbVerificaForm(nomeForm); };
    s.arquivoExportacao = [](const QString& legenda, QWidget* pai) { return frm_Exportacao::mostrar(legenda, pai); };
    return s;
}
