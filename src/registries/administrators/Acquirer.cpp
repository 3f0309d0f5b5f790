// The acquirers: the registry pair in its plainest form, and the only one that keeps the
// logging option of its window around its list.
#include "registries/Cadastros.h"

namespace registries {

// The definition is built once, by the lambda on the first call; later calls return the same const
// object, so the reference stays valid for as long as the program runs.
const RegistryDefinition& defAcquirer() {
    static const RegistryDefinition d = [] {
        RegistryDefinition d;
        d.nome = "frm_Cad_Acquirer_1";
        d.legenda = "Cadastro de Acquirer";
        d.menu = "mnuCadAcquirer";
        d.opcao = 2120;
        d.chaves = {{.controle = "txtCodInt", .coluna = "Acq_Codigo_Acquirer", .nomeRotulo = "lblDesc",
                     .rotulo = "Código VAN:", .tamanho = 2}};
        d.colunasChave = {"Acq_Codigo_Acquirer"};
        d.chaveInicial = "0";
        d.campos = {{.controle = "txtVAN", .coluna = "Acq_Nome_VAN", .nomeRotulo = "lblIdentProd", .rotulo = "Nome VAN:",
                     .tamanho = 20}};
        // One procedure serves three queries by which argument is null: the read fills the first
        // with the code searched, the duplicate check fills the second with the name, and the list
        // leaves both null to restrict by neither.
        d.leitura = {"CNC_CONS_ACQ", {busca(), nulo()}};
        d.inclusao = {"SP_CNC_ACQUIRER_INC", {campo("txtCodInt"), campo("txtVAN"), usuario()}};
        // The code box is sent only by the inclusion; the change and the delete take chave() and
        // carimbo() instead.
        d.alteracao = {"SP_CNC_ACQUIRER_ALT", {chave(), campo("txtVAN"), usuario(), carimbo()}};
        d.exclusao = {"SP_CNC_ACQUIRER_EXC", {chave(), carimbo()}};
        d.obrigatorios = {{"txtCodInt", false, {"É necessário digitar o Código Interno.", 64, "Atenção!"}}};
        d.duplicidades = {{{"CNC_CONS_ACQ", {nulo(), campo("txtVAN")}},
                           {"Já existe um Registro com esse Nome VAN!", 48, "Atenção!"},
                           "txtVAN", "txtVAN"}};
        d.impressao = {"REL_CR_ACQUIRER", "Cadastro de Acquirers (Visualização)", 602002};
        d.lista.nome = "frm_Cad_Acquirer_2";
        d.lista.legenda = "Localizar Cadastro de Acquirer";
        d.lista.grade = "dgAcquirer";
        d.lista.controleDados = "adoAcquirer";
        d.lista.colunas = {{"Código VAN", "Acq_Codigo_Acquirer"}, {"Nome VAN", "Acq_Nome_Van"}};
        d.lista.consulta = {"CNC_CONS_ACQ", {nulo(), nulo()}};
        // The single column handed back must stay in step with the one entry of chaves and of
        // colunasChave, since the read takes a single busca().
        d.lista.retorno = {"Acq_Codigo_Acquirer"};
        d.lista.fabrica = fabricaLista<frm_Cad_Acquirer_2>();
        d.restauraOpcaoMenu = true;
        return d;
    }();
    return d;
}

}  // namespace registries

frm_Cad_Acquirer_1::frm_Cad_Acquirer_1(QWidget* parent) : RegistryMaintenance(registries::defAcquirer(), parent) {}
