// The store types, and the shape they share with the operation types: found and included by
// the name, changed and deleted by the internal code the database gave the type.
#include "registries/Cadastros.h"

namespace registries {

// Returns a definition by value, so each registry owns its copy and may go on changing it. The
// list factory is left unset, because it needs the list window's class as a template argument and
// TipoCadastro carries only data; the caller must set it before the definition is used.
RegistryDefinition definicaoTipo(const TipoCadastro& t) {
    RegistryDefinition d;
    d.nome = t.form1;
    d.legenda = t.legenda1;
    d.menu = t.menu;
    d.opcao = t.opcao;
    // The box holds the name, while the key column set next is the internal code. What the user
    // types to find a type is thus not what the writes identify it by.
    d.chaves = {{.controle = t.chave, .coluna = t.colunaNome, .nomeRotulo = t.nomeRotulo, .rotulo = t.rotulo,
                 .tamanho = 20}};
    d.colunasChave = {t.colunaCodigo};
    // The key is passed as a number in the change and the delete, so its starting text is a
    // numeral as well.
    d.chaveInicial = "0";
    d.campos = {{.controle = "txtDesc", .coluna = t.colunaDescricao, .nomeRotulo = "lblDesc", .rotulo = "Descrição:",
                 .tamanho = 50}};
    // The name goes in the second position, here and in the duplicate check; the first stays null
    // in both.
    d.leitura = {t.leitura, {nulo(), busca()}};
    // The procedure names are made from one stem: SP_CNC_TIPO_LOJA gives SP_CNC_TIPO_LOJA_INC
    // here, then _ALT and _EXC below.
    d.inclusao = {t.escrita + "_INC", {campo(t.chave), campo("txtDesc"), usuario()}};
    // The name is an ordinary value here, since the internal code finds the row. A type can
    // therefore be renamed without losing its identity.
    d.alteracao = {t.escrita + "_ALT",
                   {chave(0, Aspas::Numero), campo(t.chave), campo("txtDesc"), usuario(), carimbo()}};
    d.exclusao = {t.escrita + "_EXC", {chave(0, Aspas::Numero), carimbo()}};
    d.obrigatorios = {{t.chave, false, {t.faltaNome}}};
    d.duplicidades = {{{t.leitura, {nulo(), campo(t.chave)}}, {t.nomeRepetido, 48, "Atenção!"}, t.chave}};
    d.incluido = {"O Registro foi adicionado com sucesso!", 64, "Aviso!"};
    d.alterado = {"O Registro foi alterado com sucesso!", 64, "Aviso!"};
    d.impressao = {t.modelo, t.tituloRelatorio, t.codigoLog};
    d.lista.nome = t.form2;
    d.lista.legenda = t.legenda2;
    d.lista.grade = t.grade;
    d.lista.controleDados = t.controleDados;
    d.lista.colunas = {{t.legendaColuna, t.colunaNome}, {"Descrição", t.colunaDescricao}};
    d.lista.consulta = {t.leitura, {nulo(), nulo()}};
    d.lista.vazio = Vazio::FechaLista;
    d.lista.mensagemVazia = {"Não foram encontrados registros!"};
    // The list hands back the name, not the internal code.
    d.lista.retorno = {t.colunaNome};
    d.posicionaNaCarga = false;
    d.reposicionaNaAtivacao = true;
    return d;
}

// Takes the shared shape, adds the list factory and keeps the result for all later calls.
const RegistryDefinition& defTipoLoja() {
    static const RegistryDefinition d = [] {
        // Designated initializers must follow the order in which TipoCadastro declares its
        // members, or the code does not compile.
        RegistryDefinition d = definicaoTipo({
            .form1 = "frm_Cad_TL_1", .legenda1 = "Cadastro de Tipos de Loja",
            .form2 = "frm_Cad_TL_2", .legenda2 = "Localizar Cadastro de Tipos de Loja",
            .menu = "mnuCadTipoLoja", .opcao = 2230,
            .chave = "txtTipoLoja", .nomeRotulo = "Label1", .rotulo = "Tipo de Loja:",
            .colunaCodigo = "TpLoj_Codigo_Interno_Tp_Loja", .colunaNome = "TpLoj_Tipo_Loja",
            .colunaDescricao = "TpLoj_Descricao_Tipo_Loja",
            .grade = "dgTL", .controleDados = "adoTL", .legendaColuna = "Tipo de Loja",
            .faltaNome = "É necessário digitar o Tipo da Loja.",
            .nomeRepetido = "Já existe um Tipo de Loja com esse Nome!",
            .leitura = "CNC_CONS_TPLOJ", .escrita = "SP_CNC_TIPO_LOJA",
            .modelo = "REL_CR_TIPO_LOJA", .tituloRelatorio = "Cadastro de Tipos de Loja (Visualização)",
            .codigoLog = 602012,
        });
        // Ties the shape to its own list window; the class must be the one that form2 names.
        d.lista.fabrica = fabricaLista<frm_Cad_TL_2>();
        return d;
    }();
    return d;
}

}  // namespace registries

frm_Cad_TL_1::frm_Cad_TL_1(QWidget* parent) : RegistryMaintenance(registries::defTipoLoja(), parent) {}
