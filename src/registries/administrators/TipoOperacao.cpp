// The operation types: the store-type registry with names, texts, calls and codes of its own.
#include "registries/Cadastros.h"

namespace registries {

// Built once from definicaoTipo, which returns a fresh copy, so nothing set here reaches the store
// types. A change to the shared shape, however, changes both registries.
const RegistryDefinition& defTipoOperacao() {
    static const RegistryDefinition d = [] {
        // The stem SP_CNC_TIPO_OPERACAO becomes the _INC, _ALT and _EXC calls, and CNC_CONS_TPOP
        // serves the search, the duplicate check and the list.
        RegistryDefinition d = definicaoTipo({
            .form1 = "frm_Cad_TO_1", .legenda1 = "Cadastro de Tipos de Operação",
            .form2 = "frm_Cad_TO_2", .legenda2 = "Localizar Cadastro de Tipos de Operação",
            .menu = "mnuCadTipoOp", .opcao = 2220,
            .chave = "txtTipoOp", .nomeRotulo = "lblIdentProd", .rotulo = "Tipo de Operação:",
            .colunaCodigo = "TpOp_Codigo_Interno_Tp_Oper", .colunaNome = "TpOp_Tipo_Operacao",
            .colunaDescricao = "TpOp_Descricao_Tipo_Operacao",
            .grade = "dgTO", .controleDados = "adoTO", .legendaColuna = "Tipo de Operação",
            .faltaNome = "É necessário digitar o Tipo de Operação.",
            .nomeRepetido = "Já existe um Tipo de Operação com esse Nome!",
            .leitura = "CNC_CONS_TPOP", .escrita = "SP_CNC_TIPO_OPERACAO",
            .modelo = "REL_CR_TIPO_OPERACAO", .tituloRelatorio = "Cadastro de Tipos de Operação (Visualização)",
            .codigoLog = 602013,
        });
        // Set after the shared shape is built, since definicaoTipo leaves the factory empty.
        d.lista.fabrica = fabricaLista<frm_Cad_TO_2>();
        return d;
    }();
    return d;
}

}  // namespace registries

frm_Cad_TO_1::frm_Cad_TO_1(QWidget* parent) : RegistryMaintenance(registries::defTipoOperacao(), parent) {}
