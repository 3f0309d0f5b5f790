// The products per administrator: a link named by its three parts (administrator, product,
// information), the first two chosen in data combos; no user, stamp, print or export. A pair
// with one link is read at once, otherwise the list shows.
#include "registries/Cadastros.h"
#include "platform/ui/MsgBox.h"

namespace registries {

const RegistryDefinition& defProdAdmin() {
    // Built on the first call and kept for the whole run, so the reference each window receives
    // stays valid.
    static const RegistryDefinition d = [] {
        RegistryDefinition d;
        d.nome = "frm_Cad_Prod_Admin_1";
        d.legenda = "Cadastro de Produto X Administradora";
        d.menu = "mnuCadProdAdmin";
        d.opcao = 2140;
        // Only two parts have a key box; the third, the information, is an ordinary field below,
        // though it is part of the key columns.
        d.chaves = {comboAdministradora(),
                    {.controle = "dcProduto", .tipo = Tipo::Combo, .coluna = "prod_codigo", .nomeRotulo = "lblProduto",
                     .rotulo = "Produto:", .origem = {"CNC_CONS_PROD", {nulo(), nulo()}},
                     .colunaLista = "Prod_Nome_Produto", .colunaVinculada = "Prod_Codigo"}};
        d.colunasChave = {"Adm_Codigo_Admin", "prod_codigo", "Prod_Admin_Inf"};
        // The routines here take no stamp, so the column name a new definition starts with is
        // emptied.
        d.colunaCarimbo.clear();
        d.campos = {{.controle = "txtInfProduto", .coluna = "Prod_Admin_Inf", .nomeRotulo = "lblInfProduto",
                     .rotulo = "Informação do Produto:", .tamanho = 50}};
        // The third part is null so that every link of the pair is found: a pair stored with "X"
        // and "Y" gives two rows. The read below then names one of them by all three parts.
        d.pesquisa = {"CNC_CONS_PROD_ADMIN", {busca(0), busca(1), nulo()}};
        d.leitura = {"CNC_CONS_PROD_ADMIN", {busca(0), busca(1), busca(2)}};
        // Insert, change and duplicate query share this list, so a new or moved argument reaches
        // all three calls at once.
        const QList<Arg> controles = {campo("dcAdmin"), campo("dcProduto"), campo("txtInfProduto")};
        d.inclusao = {"SP_CNC_PROD_ADMIN_INC", controles};
        d.alteracao = {"SP_CNC_PROD_ADMIN_ALT", controles};
        // The delete names the link as Localizar read it, whatever a refused change typed since.
        d.exclusao = {"SP_CNC_PROD_ADMIN_EXC", {chave(0), chave(1), chave(2)}};
        // The information counts in the comparison: with "X" stored for a pair, "Y" for the same
        // pair passes and a second "X" is refused.
        d.duplicidades = {{{"CNC_CONS_PROD_ADMIN", controles},
                           {"Relacionamento já cadastrado na base de dados!", 48, "Atenção!"},
                           {}}};
        d.antes[Passo::Localizar] = [](RegistryMaintenance& f) { return validaAdministradora(f); };
        // Only the administrator and the product are demanded; an empty information passes this
        // check. The administrator is validated once both are chosen.
        d.antes[Passo::Salvar] = [](RegistryMaintenance& f) {
            if (f.valorCampo("dcAdmin").isEmpty() || f.valorCampo("dcProduto").isEmpty()) {
                ui::MsgBox(QStringLiteral("Você deve escolher uma Administradora e um Produto!"),
                           ui::vbOKOnly | ui::vbInformation);
                return false;
            }
            return validaAdministradora(f);
        };
        d.antes[Passo::Excluir] = [](RegistryMaintenance& f) { return validaAdministradora(f); };

        Lista& l = d.lista;
        l.nome = "frm_Cad_Prod_Admin_2";
        l.legenda = "Localizar Cadastro de Produto X Administradora";
        l.grade = "dgProdAdmin";
        l.controleDados = "adoProdAdmin";
        l.colunas = {{"Administradora", "Adm_Nome_Administradora"}, {"Produto", "Prod_Nome_Produto"},
                     {"Inf. do Produto", "Prod_Admin_Inf"}};
        // No part is named, so the list starts from all links; the query per user below differs by
        // its routine and the user added last.
        l.consulta = {"CNC_CONS_PROD_ADMIN", {nulo(), nulo(), nulo()}, Base::Acesso};
        l.consultaPorUsuario = {"CNC_CONS_PROD_ADMIN_POR_USUARIO", {nulo(), nulo(), nulo(), usuario()}, Base::Acesso};
        l.filtros = {filtroAdministradora()};
        l.renovaAoFiltrar = true;
        l.vazio = Vazio::Verifica;
        // All three parts go back in key order, so the link picked can be read exactly, not just
        // its pair.
        l.retorno = {"Adm_Codigo_Admin", "prod_codigo", "Prod_Admin_Inf"};
        // Two of the three, in step with the save check, which lets the information be empty.
        l.partesObrigatorias = 2;
        l.fabrica = fabricaLista<frm_Cad_Prod_Admin_2>();
        return d;
    }();
    return d;
}

}  // namespace registries

frm_Cad_Prod_Admin_1::frm_Cad_Prod_Admin_1(QWidget* parent) : RegistryMaintenance(registries::defProdAdmin(), parent) {}
