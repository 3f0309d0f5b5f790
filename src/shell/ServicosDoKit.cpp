#include "shell/ServicosDoKit.h"
#include "data_access/globals.h"
#include "shell/frm_Exportacao.h"
#include "shell/funcs.h"
#include "shell/mainmod.h"

forms::Ligacoes shell::servicosDoKit() {
    forms::Ligacoes s;
    s.verificarForm = [](const QString& nomeForm) { mainmod::sbVerificaForm(nomeForm); };
    s.arquivoExportacao = [](const QString& legenda, QWidget* pai) { return frm_Exportacao::mostrar(legenda, pai); };
    s.filtroVisibilidade = [](bool loja, const QComboBox& combo, QString& filtro, const QString& coluna) {
        return loja ? funcs::FC_Filtro_Loja(combo, filtro, coluna) : funcs::FC_Filtro_Administradora(combo, filtro, coluna);
    };
    s.restringeAoUsuario = [] { return !funcs::fnUsuarioAdmin(globals::gsUsuario) && funcs::FC_Base_Unica(); };
    s.mascaraCartao = [](const QString& cartao) { return funcs::FC_Mascara_Cartao(cartao, 6, 4); };
    return s;
}
