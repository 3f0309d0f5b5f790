// The adjustment reasons: a key of two parts (the administrator in a data combo and the code),
// reads and lists restricted to the user's administrators, a print whose query the window
// composes, an export and a list filtered by administrator.
#include "registries/Cadastros.h"
#include "data_access/FuncSQL.h"
#include "data_access/globals.h"
#include "platform/ui/MsgBox.h"
#include "session/funcs.h"
#include "session/Restricao.h"

namespace registries {

namespace {
// The save check, the duplicate query and the insert all reach the administrator through this
// control name, so it has to match the combo that comboAdministradora() puts in the key.
const QString kAdmin = QStringLiteral("dcAdmin");
// One gate for Localizar, Salvar, Excluir and Imprime: the answer of validaAdministradora() goes
// back unchanged.
bool valida(RegistryMaintenance& f) { return validaAdministradora(f); }
}  // namespace

// The printed list: every reason for "Admin", the reasons of the user's administrators for
// anyone else, as his rule restricts them (joined on one base, listed on two).
QString sqlImpressaoMotivos(const visibilidade::Regra& regra) {
    // The rule restricts by the administrator column alone; the second name, where the stores
    // registry gives its store column, stays empty. There is no early return for a rule that sees
    // everything, as the stores' print has, so this text is composed for "Admin" too.
    visibilidade::Selecao s(
        visibilidade::Restricao::da(regra, {QStringLiteral("VW_MOTIVOS_AJUSTE_GRID.ADM_CODIGO_ADMIN"), QString()}),
        {" SELECT VW_MOTIVOS_AJUSTE_GRID.Mot_Codigo, VW_MOTIVOS_AJUSTE_GRID.Mot_Descricao, "
         "VW_MOTIVOS_AJUSTE_GRID.TA_DESCRICAO,"
         " VW_MOTIVOS_AJUSTE_GRID.Adm_Nome_Administradora"
         " FROM VW_MOTIVOS_AJUSTE_GRID"});
    // The order is set on s itself and the returned value is dropped, so this has to run before
    // texto() reads the statement.
    s.ordenar({QStringLiteral("VW_MOTIVOS_AJUSTE_GRID.Adm_Nome_Administradora ASC"),
               QStringLiteral("VW_MOTIVOS_AJUSTE_GRID.Mot_Codigo ASC")});
    return s.texto();
}

const RegistryDefinition& defMotivosAjustes() {
    // Built once, on the first call, and shared by every window afterwards. The lambdas stored in
    // it therefore capture nothing and work only on the window they are handed.
    static const RegistryDefinition d = [] {
        RegistryDefinition d;
        d.nome = "frm_Cad_Motivos_Ajustes_1";
        d.legenda = "Cadastro de Motivos de Ajustes";
        d.menu = "mnuCadMotAjustes";
        d.opcao = 2160;
        // The order counts: busca(0) is the administrator and busca(1) the code in the reads
        // below, and the list's retorno gives its columns back in the same order.
        d.chaves = {comboAdministradora(),
                    {.controle = "txtCodigoAjuste", .coluna = "Mot_Codigo", .nomeRotulo = "lblCodigoAjuste",
                     .rotulo = "Códgo do Ajuste:", .tamanho = 20}};
        // The columns of the row read that chave(0) and chave(1) stand for when a change or a
        // delete names its record.
        d.colunasChave = {"Adm_Codigo_Admin", "Mot_Codigo"};
        d.campos = {
            {.controle = "txtDescricao", .coluna = "Mot_Descricao", .nomeRotulo = "lblDescricao",
             .rotulo = "Descrição:", .tamanho = 50},
            {.controle = "dcTipoAjuste", .tipo = Tipo::Combo, .coluna = "TA_Codigo", .nomeRotulo = "lblTipoAjuste",
             .rotulo = "Tipo do ajuste:", .origem = {"CNC_CONS_TAJUST", {nulo()}, Base::Acesso},
             .colunaLista = "TA_Descricao", .colunaVinculada = "TA_Codigo"},
        };
        d.leitura = {"CNC_CONS_MOTIVO", {busca(0), busca(1)}};
        // Same two key parts in the same places as leitura, with the user added last.
        d.leituraPorUsuario = {"CNC_CONS_MOTIVO_POR_USUARIO", {busca(0), busca(1), usuario()}, Base::Acesso};
        // A new reason has no row read yet, so its key comes from the boxes.
        d.inclusao = {"SP_CNC_MOTIVOS_AJUSTE_INC", {campo(kAdmin), campo("txtCodigoAjuste"), campo("txtDescricao"),
                                                    campo("dcTipoAjuste"), usuario()}};
        // The key is the one read, not the one in the boxes: with "A1" read and "A2" typed over
        // it, the change still goes to "A1". The stamp read goes along as the last argument.
        d.alteracao = {"SP_CNC_MOTIVOS_AJUSTE_ALT", {chave(0), chave(1), campo("txtDescricao"), campo("dcTipoAjuste"),
                                                     usuario(), carimbo()}};
        d.exclusao = {"SP_CNC_MOTIVOS_AJUSTE_EXC", {chave(0), chave(1)}};
        // Both key parts are required by one message, which leaves the focus where it was.
        d.duplicidades = {{{"CNC_CONS_MOTIVO", {campo(kAdmin), campo("txtCodigoAjuste")}},
                           {"Já existe um registro com essa administradora e código de ajuste cadastrado!", 48,
                            "Atenção!"},
                           {}}};
        d.antes[Passo::Localizar] = valida;
        // The empty test comes first, so a missing part gives a single message and
        // validaAdministradora() runs only when both parts are filled. With an administrator
        // chosen and no code, the save ends at the message.
        d.antes[Passo::Salvar] = [](RegistryMaintenance& f) {
            if (f.valorCampo(kAdmin).isEmpty() || f.valorCampo("txtCodigoAjuste").isEmpty()) {
                ui::MsgBox(QStringLiteral("Você deve informar uma Administradora e o código do ajuste!"),
                           ui::vbOKOnly | ui::vbInformation);
                return false;
            }
            return valida(f);
        };
        d.antes[Passo::Excluir] = valida;
        d.antes[Passo::Imprime] = valida;
        d.impressao = {"REL_CR_MOTIVOS_AJUSTES", "Cadastro de Motivos de Ajustes (Visualização)", 602010};
        d.impressao.montaSql = [](const visibilidade::Regra& r) { return sqlImpressaoMotivos(r); };
        // The same column that sqlImpressaoMotivos() restricts by; a change to one has to be made
        // to the other.
        d.impressao.colunas = {QStringLiteral("VW_MOTIVOS_AJUSTE_GRID.ADM_CODIGO_ADMIN"), QString()};
        // The routine of leitura with both key parts null, so that no single reason is named.
        d.exportacao.consulta = {"CNC_CONS_MOTIVO", {nulo(), nulo()}, Base::Acesso};
        d.exportacao.consultaPorUsuario = {"CNC_CONS_MOTIVO_POR_USUARIO", {nulo(), nulo(), usuario()}, Base::Acesso};
        d.exportacao.colunas = {{"ADMINISTRADORA", "Adm_Nome_Administradora"},
                                {"COD_AJUSTE", "Mot_Codigo"},
                                {"DESCRICAO", "Mot_Descricao"},
                                {"TIPO_AJUSTE", "TA_Descricao"}};
        d.exportacao.codigoLog = 601004;
        d.exportacao.texto = "Exportação de Cad. Mot. Ajustes";
        d.exportacao.legenda = "Exportação - Motivos de Ajustes";

        // A reference into d: what is set through l lands in the definition returned.
        Lista& l = d.lista;
        l.nome = "frm_Cad_Motivos_Ajustes_2";
        l.legenda = "Localizar Cadastros de Motivos de Ajustes";
        l.grade = "dgMotivosAjustes";
        l.controleDados = "adoMotivos_Ajustes";
        l.colunas = {{"Administradora", "Adm_Nome_Administradora"}, {"Cod. Ajuste", "Mot_Codigo"},
                     {"Descrição", "Mot_Descricao"}, {"Tipo do Ajuste", "TA_Descricao"}};
        // The list takes copies of the export's two queries, so the export has to be filled in
        // above; a later change to d.exportacao would not reach the list.
        l.consulta = d.exportacao.consulta;
        l.consultaPorUsuario = d.exportacao.consultaPorUsuario;
        l.filtros = {filtroAdministradora()};
        l.renovaAoFiltrar = true;
        l.vazio = Vazio::Verifica;
        l.retorno = {"Adm_Codigo_Admin", "Mot_Codigo"};
        l.partesObrigatorias = 2;
        l.largura = 760;
        l.fabrica = fabricaLista<frm_Cad_Motivos_Ajustes_2>();
        d.cancelaNaCarga = true;
        return d;
    }();
    return d;
}

}  // namespace registries

frm_Cad_Motivos_Ajustes_1::frm_Cad_Motivos_Ajustes_1(QWidget* parent)
    : RegistryMaintenance(registries::defMotivosAjustes(), parent) {}
