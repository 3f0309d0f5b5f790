// The menu options: read and written through the business class, a code that must be a whole
// number before it reaches a call, a new option enabled and logged unless unticked, a change of
// its logging logged, and no delete. The code of a loaded option cannot change (the key box is disabled while altering),
// so a change is written under the code it was read with.
#include "security_admin/Seguranca.h"
#include "security_admin/Direitos.h"
#include "data_access/LogAtividade.h"
#include "data_access/globals.h"
#include "platform/core/AppError.h"
#include "security/cneOpcaoMenu.h"
#include <QCheckBox>
#include <QRegularExpression>

namespace registries {

namespace {

// The option code goes bare into the class's calls: only a whole number may reach them
// (blanks around it kept as typed); an empty code is the class's "every option".
QString codigoSeguro(const QString& codigo) {
    static const QRegularExpression inteiro(QStringLiteral("^\\s*-?\\d{1,9}\\s*$"));
    if (!codigo.trimmed().isEmpty() && !inteiro.match(codigo).hasMatch())
        throw AppError(errnum::kTypeMismatch, QStringLiteral("frm_Cad_Opcao_Menu_1"),
                       QStringLiteral("O Código Interno deve ser um número inteiro: ") + codigo);
    return codigo;
}

odbc::Recordset consultar(const QString& codigo) { return cneOpcaoMenu().Consultar(codigoSeguro(codigo)); }

// The values of the two writes: the form's four fields, everything else empty.
tRegistroOpcaoMenu registro(const RegistryMaintenance& f) {
    tRegistroOpcaoMenu r;
    r.sCodigo_Opcao_Menu = codigoSeguro(f.valorCampo(QStringLiteral("txtCodInt")).trimmed());
    r.sDescricao_Acesso = f.valorCampo(QStringLiteral("txtDescricao")).trimmed();
    r.sInd_Habilitado = f.valorCampo(QStringLiteral("chkIndhabilitado"));
    r.sInd_Tipo_Cadastro = f.valorCampo(QStringLiteral("chkGera_Log"));
    r.sUsuario = globals::gsUsuario;
    return r;
}

// An option is shared by every profile and system: a user other than "Admin" changes (renames,
// disables, stops logging) only an option his own profile holds, read again at the save.
bool podeAlterar(RegistryMaintenance& f) {
    if (f.iModo() != 2) return true;
    const QString codigo = f.chaveGuardada().value(0).trimmed();
    const QString alvo = entreAspas(QStringLiteral("Opção de Menu"), codigo);
    switch (alcanceSobreOpcao(codigo)) {
    case Alcance::Dentro: return true;
    case Alcance::Ilegivel: recusarIlegivel(alvo, QStringLiteral(" à ")); return false;
    case Alcance::Alem: break;
    }
    recusar(QStringLiteral("O ") + entreAspas(QStringLiteral("Usuário"), globals::gsUsuario) + QStringLiteral(" não pode alterar a ") +
            alvo + QStringLiteral(", que o seu próprio Perfil não possui!"));
    return false;
}

}  // namespace

const RegistryDefinition& defOpcaoMenu() {
    static const RegistryDefinition d = [] {
        RegistryDefinition d;
        d.nome = "frm_Cad_Opcao_Menu_1";
        d.legenda = "Cadastro de Opção de Menu";
        d.menu = "mnuOpcaoMenu";
        d.opcao = 2430;
        d.chaves = {{.controle = "txtCodInt", .coluna = "Cod_Opcao_Menu", .nomeRotulo = "lblCodInt",
                     .rotulo = "Código Interno:"}};
        d.colunasChave = {"Cod_Opcao_Menu"};
        d.paginas = {{"framDesc", "Informações Gerais"}};
        d.campos = {
            {.controle = "txtDescricao", .coluna = "Descr_Acesso", .nomeRotulo = "lblDescricao",
             .rotulo = "Nome Opção Menu:", .tamanho = 100},
            {.controle = "chkIndhabilitado", .tipo = Tipo::Marca, .coluna = "Ind_Habilitado", .marcado = "S",
             .desmarcado = "N", .legenda = "Habilitado"},
            {.controle = "chkGera_Log", .tipo = Tipo::Marca, .coluna = "Ind_Tipo_Cad", .marcado = "L",
             .desmarcado = " ", .legenda = "Gera Log"},
        };
        // The typed code as it stands; the one the list hands back trimmed.
        d.leitura.leitura = [](const Contexto& ctx) { return consultar(ctx.busca.value(0)); };
        d.inclusao.rotina = [](RegistryMaintenance& f) {
            tRegistroOpcaoMenu r = registro(f);
            r.sNumero_Versao = QStringLiteral("0");
            cneOpcaoMenu().Incluir(r);
        };
        // The stamp read by Localizar goes back with the change. A change of "Gera Log" is
        // itself logged, whether or not the option's statements are: unticking it on the very
        // window one is about to use would otherwise leave no trace.
        d.alteracao.rotina = [](RegistryMaintenance& f) {
            tRegistroOpcaoMenu r = registro(f);
            r.sDataHoraAltr = f.carimbo();
            const bool geravaLog = !semLinhas(f.lido()) && f.lido().text(QStringLiteral("Ind_Tipo_Cad")).trimmed() == QLatin1String("L");
            cneOpcaoMenu().Alterar(r);
            if (geravaLog != (r.sInd_Tipo_Cadastro.trimmed() == QLatin1String("L")))
                sbGravaLogAtividade(globals::gsUsuario, defOpcaoMenu().opcao,
                                    QStringLiteral("Gera Log da Opção de Menu ") + r.sCodigo_Opcao_Menu.trimmed() +
                                        (geravaLog ? QStringLiteral(" desmarcado") : QStringLiteral(" marcado")));
        };
        d.obrigatorios = {{"txtCodInt", false, {"É necessário digitar o Código Interno.", 64, "Atenção!"}},
                          {"txtDescricao", true, {"É necessário o nome da Opção de Menu.", 64, "Atenção!"}}};
        // A code of blanks alone reads every option, so it is taken as existing.
        Chamada existe;
        existe.leitura = [](const Contexto& ctx) { return consultar(ctx.campo(QStringLiteral("txtCodInt")).trimmed()); };
        d.duplicidades = {{existe, {"Já existe um Registro com esse Código Interno!", 48, "Atenção!"}, "txtCodInt"}};
        d.antes[Passo::Salvar] = podeAlterar;
        d.frases[Acao::Localizar] = "Ocorreu o seguinte erro ao realizar consulta. Consulta cancelada.";
        d.cancelaNaCarga = true;
        // A new option starts enabled and logged.
        d.depois[Passo::Adiciona] = [](RegistryMaintenance& f) {
            for (const char* nome : {"chkIndhabilitado", "chkGera_Log"})
                f.controle<QCheckBox>(nome).setChecked(true);
        };
        d.lista.nome = "frm_Cad_Opcao_Menu_2";
        d.lista.legenda = "Localizar em Cadastro de Opcões de Menu";
        d.lista.grade = "dgOpcaoMenu";
        d.lista.controleDados = "adoOpcaoMenu";
        d.lista.colunas = {{"Código", "Cod_Opcao_Menu"}, {"Descrição", "Descr_Acesso"}, {"Habilitado", "Ind_Habilitado"}};
        d.lista.consulta.leitura = [](const Contexto&) { return consultar(QString()); };
        d.lista.retorno = {"Cod_Opcao_Menu"};
        d.lista.aparaRetorno = true;
        d.lista.fabrica = fabricaLista<frm_Cad_Opcao_Menu_2>();
        return d;
    }();
    return d;
}

}  // namespace registries

frm_Cad_Opcao_Menu_1::frm_Cad_Opcao_Menu_1(QWidget* parent) : RegistryMaintenance(registries::defOpcaoMenu(), parent) {}
