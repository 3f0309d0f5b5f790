// The external administrator codes: a code that names one administrator. The code box and the
// administrator combo are the whole record; a search by either finds the code at once when it
// is the only one, otherwise the list shows; reads and lists keep to the user's administrators.
#include "registries/Cadastros.h"
#include "data_access/globals.h"
#include "platform/ui/MsgBox.h"
#include "session/funcs.h"
#include <QComboBox>

namespace registries {

const RegistryDefinition& defAdminExterna() {
    static const RegistryDefinition d = [] {
        RegistryDefinition d;
        d.nome = "frm_Cad_Admin_Externa_1";
        d.legenda = "Cadastro de Códigos Externos de Administradoras";
        d.menu = "mnuCadAdminExterna";
        d.opcao = 2952;
        Campo admin = comboAdministradora();
        admin.nomeRotulo = "LGeral";
        d.chaves = {{.controle = "txtCodigoExterno", .coluna = "AExt_Adm_Codigo_Externo", .nomeRotulo = "LGeral",
                     .rotulo = "Código Externo:", .tamanho = 50},
                    admin};
        d.colunasChave = {"AExt_Adm_Codigo_Externo", "Adm_Codigo_Admin"};
        d.colunaCarimbo.clear();
        d.paginas.clear();
        d.naoEncontrado.texto = "Nenhum registro encontrado!\r\nSe você selecionou o registro na janela de busca, o "
                                "registro pode ter sido excluído";
        // The search runs for every user with his name, "Admin" too; the read by key restricts
        // only the others.
        d.pesquisa = {"CNC_CONS_CAD_ADMIN_EXTERNA_POR_USUARIO",
                      {busca(0, Aspas::TextoOuNulo), busca(1, Aspas::TextoOuNulo), usuario()}};
        d.pesquisaParcial = true;
        d.leitura = {"CNC_CONS_CAD_ADMIN_EXTERNA", {busca(0), busca(1)}};
        d.leituraPorUsuario = {"CNC_CONS_CAD_ADMIN_EXTERNA_POR_USUARIO", {busca(0), busca(1), usuario()}};
        const QList<Arg> controles = {campo("txtCodigoExterno"), campo("dcAdmin")};
        d.inclusao = {"SP_CNC_ADMIN_EXTERNA_INC", controles};
        d.alteracao = {"SP_CNC_ADMIN_EXTERNA_ALT", controles};
        d.exclusao = {"SP_CNC_ADMIN_EXTERNA_EXC", {chave(0)}};
        const Mensagem jaCadastrado{"Código Externo já cadastrado na base de dados!", 48, "Atenção!"};
        d.duplicidades = {{{"CNC_CONS_CAD_ADMIN_EXTERNA", {campo("txtCodigoExterno"), nulo()}}, jaCadastrado, {}}};
        d.incluido = {"O Registro foi incluído com sucesso!", 64, {}};
        d.antes[Passo::Localizar] = [](RegistryMaintenance& f) { return validaAdministradora(f); };
        d.antes[Passo::Salvar] = [jaCadastrado](RegistryMaintenance& f) {
            if (f.valorCampo("dcAdmin").isEmpty() || f.valorCampo("txtCodigoExterno").isEmpty()) {
                ui::MsgBox(QStringLiteral("Você deve escolher uma Administradora!"), ui::vbOKOnly | ui::vbInformation);
                return false;
            }
            if (!validaAdministradora(f)) return false;
            // A change to the administrator the code already names is refused too.
            if (f.iModo() == 2 &&
                !semLinhas(f.executar({"CNC_CONS_CAD_ADMIN_EXTERNA", {campo("txtCodigoExterno"), campo("dcAdmin")}}))) {
                ui::MsgBox(jaCadastrado.texto, ui::vbOKOnly | jaCadastrado.icone, jaCadastrado.titulo);
                return false;
            }
            return true;
        };
        d.antes[Passo::Excluir] = [](RegistryMaintenance& f) { return validaAdministradora(f); };
        // The combo is the record's data: open while editing, closed while idle (but at the first
        // opening, when no EnabCad has run yet).
        d.depois[Passo::EnabCad] = [](RegistryMaintenance& f) {
            f.controle<QComboBox>("dcAdmin").setEnabled(f.iModo() != 0);
        };

        Lista& l = d.lista;
        l.nome = "frm_Cad_Admin_Externa_2";
        l.legenda = "Localizar Cadastro de Códigos Externos de Admin.";
        l.grade = "dgCodExterno";
        l.controleDados = "adoCodExterno";
        l.colunas = {{"Cód.Externo Admin.", "AExt_Adm_Codigo_Externo"}, {"Administradora", "Adm_Nome_Administradora"}};
        l.filtros = {{{.controle = "txtCodigoExterno", .nomeRotulo = "lblCodigoExterno", .rotulo = "Código Externo:",
                       .tamanho = 10},
                      {}}};
        l.consultaDeNovo = true;
        l.limparRenova = false;
        l.consulta = {"CNC_CONS_CAD_ADMIN_EXTERNA", {campo("txtCodigoExterno", Aspas::TextoOuNulo), nulo()},
                      Base::Acesso};
        l.consultaPorUsuario = {"CNC_CONS_CAD_ADMIN_EXTERNA_POR_USUARIO",
                                {campo("txtCodigoExterno", Aspas::TextoOuNulo), nulo(), usuario()}, Base::Acesso};
        l.vazio = Vazio::Verifica;
        // The focus stays in the filter box, found or not; a header click does not sort.
        l.foco = Foco::Filtro;
        l.ordena = false;
        l.retorno = {"AExt_Adm_Codigo_Externo", "Adm_Codigo_Admin"};
        l.partesObrigatorias = 2;
        l.fabrica = fabricaLista<frm_Cad_Admin_Externa_2>();
        return d;
    }();
    return d;
}

}  // namespace registries

frm_Cad_Admin_Externa_1::frm_Cad_Admin_Externa_1(QWidget* parent)
    : RegistryMaintenance(registries::defAdminExterna(), parent) {}
