// The card products: two required fields, two duplicate checks, the revenue type as option
// buttons and the accounts-payable flag; the delete has an error sentence of its own.
#include "registries/Cadastros.h"

namespace registries {

// The lambda runs once, on the first call, and fills the static object; each later call returns a
// reference to that same object, so a change made through it would reach every window built on it.
// The inner d hides the outer one while the lambda runs.
const RegistryDefinition& defProduto() {
    static const RegistryDefinition d = [] {
        RegistryDefinition d;
        d.nome = "frm_Cad_Prod_1";
        d.legenda = "Cadastro de Produtos";
        d.menu = "mnuCadProd";
        d.opcao = 2130;
        // The key is the code the user types and also the column that identifies the row. The
        // control name txtIdent is repeated below in the include, the required fields and the
        // duplicate checks, so a rename must be made in all of them.
        d.chaves = {{.controle = "txtIdent", .coluna = "Prod_Codigo", .nomeRotulo = "lblIdent",
                     .rotulo = "Identificação do Produto:", .tamanho = 2}};
        d.colunasChave = {"Prod_Codigo"};
        // The campo() calls below refer to these entries by control name, as plain text that the
        // compiler cannot check against this list.
        d.campos = {
            {.controle = "txtNome", .coluna = "Prod_Nome_Produto", .nomeRotulo = "lblNome", .rotulo = "Nome do Produto:",
             .tamanho = 10},
            {.controle = "txtDesc", .coluna = "Prod_Descricao_Produto", .nomeRotulo = "lblDesc", .rotulo = "Descrição:",
             .tamanho = 50},
            // Read: "T" trimmed is Tarifa, anything else Valor Líquido.
            {.controle = "optTipoReceita", .tipo = Tipo::Opcao, .coluna = "Prod_Tipo_Receita",
             .nomeRotulo = "lblReceita", .rotulo = "Receita:", .opcoes = {{"Tarifa", "T"}, {"Valor Líquido", ""}},
             .padrao = 1},
            {.controle = "chkIntegracaoCPag", .tipo = Tipo::Marca, .coluna = "Prod_Int_CPag",
             .legenda = "Integração com o Contas a Pagar"},
        };
        // CNC_CONS_PROD takes the code first and the name second. The search fills the first
        // position and leaves the second null; the name's duplicate check does the reverse.
        d.leitura = {"CNC_CONS_PROD", {busca(), nulo()}};
        // The arguments go by position, so their order is part of the call. The accounts-payable
        // flag comes last, after the user.
        d.inclusao = {"SP_CNC_PRODUTO_INC", {campo("txtIdent"), campo("txtNome"), campo("txtDesc"),
                                             campo("optTipoReceita"), usuario(), campo("chkIntegracaoCPag")}};
        // The row is found by chave() and not by the box txtIdent, and the change stamp stands
        // between the user and the flag. The order of the include therefore cannot be copied here.
        d.alteracao = {"SP_CNC_PRODUTO_ALT", {chave(), campo("txtNome"), campo("txtDesc"), campo("optTipoReceita"),
                                              usuario(), carimbo(), campo("chkIntegracaoCPag")}};
        d.exclusao = {"SP_CNC_PRODUTO_EXC", {chave()}};
        d.obrigatorios = {{"txtIdent", false, {"É necessário digitar a identificação do Produto."}},
                          {"txtNome", false, {"É necessário digitar o nome do Produto."}}};
        // The name is checked first; either refusal selects the identification.
        d.duplicidades = {{{"CNC_CONS_PROD", {nulo(), campo("txtNome")}},
                           {"Já existe um produto com esse Nome!", 48, "Atenção!"},
                           "txtIdent", "txtNome"},
                          {{"CNC_CONS_PROD", {campo("txtIdent"), nulo()}},
                           {"Já existe um produto com essa Identificação!", 48, "Atenção!"},
                           "txtIdent"}};
        // Only the delete gets a sentence here; the other actions keep what RegistryDefinition
        // gives them.
        d.frases[Acao::Excluir] = "Ocorreu o seguinte erro ao realizar exclusão do produto. Exclusão cancelada.";
        d.impressao = {"REL_CR_PRODUTO", "Cadastro de Produtos (Visualização)", 602011};
        d.lista.nome = "frm_Cad_Prod_2";
        d.lista.legenda = "Localizar Cadastros de Produtos";
        d.lista.grade = "dgProdutos";
        d.lista.controleDados = "adoProdutos";
        d.lista.colunas = {{"Identificação", "Prod_Codigo"}, {"Nome", "Prod_Nome_Produto"},
                           {"Descrição", "Prod_Descricao_Produto"}};
        // Both positions are null, so the list asks for no particular code or name.
        d.lista.consulta = {"CNC_CONS_PROD", {nulo(), nulo()}};
        d.lista.vazio = Vazio::FechaLista;
        d.lista.mensagemVazia = {"Não foram encontrados registros!"};
        // The list hands back the column the registry is searched by, so the chosen row's value
        // fits the first position of the reading call.
        d.lista.retorno = {"Prod_Codigo"};
        d.lista.fabrica = fabricaLista<frm_Cad_Prod_2>();
        d.posicionaNaCarga = false;
        d.reposicionaNaAtivacao = true;
        return d;
    }();
    return d;
}

}  // namespace registries

// The definition is static and so outlives the window that is built on it.
frm_Cad_Prod_1::frm_Cad_Prod_1(QWidget* parent) : RegistryMaintenance(registries::defProduto(), parent) {}
