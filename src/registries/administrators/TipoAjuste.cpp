// The adjustment types: code and description, no user and no change stamp in the writes, no
// print; a code not found is answered by a message of the registry's own.
#include "registries/Cadastros.h"
#include "forms/ErrorBoxes.h"

namespace registries {

// Built once, on the first call, and shared by reference from then on. The definition starts from
// the defaults of RegistryDefinition, so a setting not named here keeps its default.
const RegistryDefinition& defTipoAjuste() {
    static const RegistryDefinition d = [] {
        RegistryDefinition d;
        d.nome = "frm_Cad_Tipo_Ajuste_1";
        d.legenda = "Cadastro de Tipos de Ajuste";
        d.menu = "mnuCadTipoAjuste";
        d.opcao = 2170;
        d.chaves = {{.controle = "txtCodInt", .coluna = "TA_Codigo", .nomeRotulo = "lblCodInt",
                     .rotulo = "Código Interno:", .tamanho = 2}};
        d.colunasChave = {"TA_Codigo"};
        // Cleared to agree with the writes below: neither the change nor the delete passes
        // carimbo(), so no stamp column is needed from the reading.
        d.colunaCarimbo.clear();
        d.paginas = {{"framDesc", "Informações Gerais"}};
        d.campos = {{.controle = "txtDescricao", .coluna = "TA_DESCRICAO", .nomeRotulo = "lblDescricao",
                     .rotulo = "descrição:", .tamanho = 50}};
        // The procedure takes the code alone. The duplicate check calls it too, with the typed
        // code, so a change to its parameter touches both.
        d.leitura = {"CNC_CONS_TIPO_AJUSTE", {busca()}};
        d.naoEncontrado = {"O Tipo de Ajuste informado não existe!", 48, "Atenção!"};
        d.selecionaChaveNaoEncontrada = true;
        d.inclusao = {"SP_CNC_TIPO_AJUSTE_INC", {campo("txtCodInt"), campo("txtDescricao")}};
        // The code comes from chave() here and from the box in the include: the change names an
        // existing row, the include a new one.
        d.alteracao = {"SP_CNC_TIPO_AJUSTE_ALT", {chave(), campo("txtDescricao")}};
        d.exclusao = {"SP_CNC_TIPO_AJUSTE_EXC", {chave()}};
        d.obrigatorios = {{"txtCodInt", false, {"É necessário digitar o Código Interno.", 64, "Atenção!"}},
                          {"txtDescricao", true, {"É necessário o nome do Tipo de Ajuste.", 64, "Atenção!"}}};
        // Only the code is checked. Two types with the same description and different codes pass
        // this check.
        d.duplicidades = {{{"CNC_CONS_TIPO_AJUSTE", {campo("txtCodInt")}},
                           {"Já existe um Tipo de Ajuste com esse Código!", 48, "Atenção!"},
                           "txtCodInt"}};
        d.incluido = {"O Registro foi adicionado com sucesso!", 64, "Aviso!"};
        // The sentence is a constant shared through ErrorBoxes, not a text of this registry;
        // editing it there changes it for its other users too.
        d.frases[Acao::Localizar] = ErrorBoxes::kConsulta;
        d.lista.nome = "frm_Cad_Tipo_ajuste_2";
        d.lista.legenda = "Localizar Cadastro de Tipos de Ajuste";
        d.lista.grade = "dgTA";
        d.lista.controleDados = "adoTA";
        d.lista.colunas = {{"Tipo de ajuste", "TA_Codigo"}, {"Descrição", "TA_Descricao"}};
        // The list reads through another procedure than the search does. Both must give TA_Codigo,
        // which the list hands back and the registry takes as its key.
        d.lista.consulta = {"CNC_CONS_TAJUST", {nulo()}};
        d.lista.vazio = Vazio::FechaLista;
        d.lista.mensagemVazia = {"Não foram encontrados registros!"};
        d.lista.retorno = {"TA_Codigo"};
        d.lista.aparaRetorno = true;
        d.lista.fabrica = fabricaLista<frm_Cad_Tipo_ajuste_2>();
        d.cancelaNaCarga = true;
        return d;
    }();
    return d;
}

}  // namespace registries

frm_Cad_Tipo_Ajuste_1::frm_Cad_Tipo_Ajuste_1(QWidget* parent)
    : RegistryMaintenance(registries::defTipoAjuste(), parent) {}
