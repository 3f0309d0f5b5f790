// The menu options: read and written through the business class, a code that must be a whole
// number before it reaches a call, a new option enabled and logged unless unticked, and no
// delete. The code of a loaded option cannot change (the key box is disabled while altering),
// so a change is written under the code it was read with. The name is the window the option
// stands for, whose logging the login's form check takes from it: one option per window, a
// user other than "Admin" names only a window he opens himself, and what decides a window's
// logging (a new option, a rename, "Gera Log") is itself logged.
#include "security_admin/Seguranca.h"
#include "security_admin/Direitos.h"
#include "data_access/LogAtividade.h"
#include "data_access/globals.h"
#include "platform/core/AppError.h"
#include "security/cneOpcaoMenu.h"
#include "shell/MenuTable.h"
#include <QCheckBox>
#include <QLineEdit>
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

// Two names stand for one window as the form check compares them (without regard to case), the
// blanks around them aside.
bool mesmaJanela(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

// The options that name the window 'nome': the read of its duplicate check.
odbc::Recordset opcoesDaJanela(const QString& nome) {
    const QString codigo = QStringLiteral("Cod_Opcao_Menu"), descricao = QStringLiteral("Descr_Acesso");
    odbc::Recordset achadas(QList<odbc::Field>{{codigo}, {descricao}});
    if (nome.trimmed().isEmpty()) return achadas;
    odbc::Recordset todas = consultar(QString());
    if (!todas.isOpen()) return achadas;
    for (todas.moveFirst(); !todas.isEOF(); todas.moveNext())
        if (mesmaJanela(todas.text(descricao), nome)) achadas.addRow({todas.value(codigo), todas.value(descricao)});
    return achadas;
}

QString nomeDigitado(const RegistryMaintenance& f) { return f.valorCampo(QStringLiteral("txtDescricao")).trimmed(); }
QString nomeLido(const RegistryMaintenance& f) {
    return semLinhas(f.lido()) ? QString() : f.lido().text(QStringLiteral("Descr_Acesso")).trimmed();
}
bool geraLogLido(const RegistryMaintenance& f) {
    return !semLinhas(f.lido()) && f.lido().text(QStringLiteral("Ind_Tipo_Cad")).trimmed() == QLatin1String("L");
}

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

// Whoever names the option decides the logging of the window it names: a user other than
// "Admin" gives a new option, or an option a new name, only the name of a window of the menu
// his own profile opens (its option held), read again at the save. A name that is no window
// of the menu is free; a name another option holds is the duplicate check's.
bool podeNomear(RegistryMaintenance& f) {
    const QString nome = nomeDigitado(f);
    if (f.iModo() == 2 && mesmaJanela(nome, nomeLido(f))) return true;
    const MenuTable::Item* janela = MenuTable::itemDoForm(nome);
    if (!janela || janela->codigo == 0) return true;
    const QString alvo = QStringLiteral("janela '") + janela->form + u'\'';
    switch (alcanceSobreOpcao(QString::number(janela->codigo))) {
    case Alcance::Dentro: return true;
    case Alcance::Ilegivel: recusarIlegivel(alvo, QStringLiteral(" à ")); return false;
    case Alcance::Alem: break;
    }
    recusar(QStringLiteral("O ") + entreAspas(QStringLiteral("Usuário"), globals::gsUsuario) +
            QStringLiteral(" não pode dar a uma Opção de Menu o nome da ") + alvo +
            QStringLiteral(", que o seu próprio Perfil não abre!"));
    f.controle<QLineEdit>("txtDescricao").setFocus();
    return false;
}

void registrarNoLog(const QString& texto) { sbGravaLogAtividade(globals::gsUsuario, defOpcaoMenu().opcao, texto); }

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
        // What decides a window's logging is itself logged, whether or not the option's
        // statements are: unticking "Gera Log" on the very window one is about to use, or a new
        // option for a window, would otherwise leave no trace.
        d.inclusao.rotina = [](RegistryMaintenance& f) {
            tRegistroOpcaoMenu r = registro(f);
            r.sNumero_Versao = QStringLiteral("0");
            cneOpcaoMenu().Incluir(r);
            registrarNoLog(QStringLiteral("Opção de Menu ") + r.sCodigo_Opcao_Menu.trimmed() + QStringLiteral(" incluída com o nome '") +
                           r.sDescricao_Acesso + (r.sInd_Tipo_Cadastro.trimmed() == QLatin1String("L")
                                                      ? QStringLiteral("' e Gera Log marcado")
                                                      : QStringLiteral("' e Gera Log desmarcado")));
        };
        // The stamp read by Localizar goes back with the change, which the base refuses when the
        // option changed since: what was read is what the change replaces.
        d.alteracao.rotina = [](RegistryMaintenance& f) {
            tRegistroOpcaoMenu r = registro(f);
            r.sDataHoraAltr = f.carimbo();
            const bool geravaLog = geraLogLido(f);
            const QString nomeAntes = nomeLido(f);
            cneOpcaoMenu().Alterar(r);
            const QString codigo = r.sCodigo_Opcao_Menu.trimmed();
            if (nomeAntes != r.sDescricao_Acesso)
                registrarNoLog(QStringLiteral("Nome da Opção de Menu ") + codigo + QStringLiteral(" alterado de '") + nomeAntes +
                               QStringLiteral("' para '") + r.sDescricao_Acesso + u'\'');
            if (geravaLog != (r.sInd_Tipo_Cadastro.trimmed() == QLatin1String("L")))
                registrarNoLog(QStringLiteral("Gera Log da Opção de Menu ") + codigo +
                               (geravaLog ? QStringLiteral(" desmarcado") : QStringLiteral(" marcado")));
        };
        d.obrigatorios = {{"txtCodInt", false, {"É necessário digitar o Código Interno.", 64, "Atenção!"}},
                          {"txtDescricao", true, {"É necessário o nome da Opção de Menu.", 64, "Atenção!"}}};
        // A code of blanks alone reads every option, so it is taken as existing.
        Chamada existe;
        existe.leitura = [](const Contexto& ctx) { return consultar(ctx.campo(QStringLiteral("txtCodInt")).trimmed()); };
        // One option per window, on a change as on a new option; the base refuses the same when
        // another session got there first.
        const Mensagem outraJanela{"Já existe uma Opção de Menu com esse Nome!", 48, "Atenção!"};
        Chamada janela;
        janela.leitura = [](const Contexto& ctx) { return opcoesDaJanela(ctx.campo(QStringLiteral("txtDescricao"))); };
        d.duplicidades = {{existe, {"Já existe um Registro com esse Código Interno!", 48, "Atenção!"}, "txtCodInt"},
                          {janela, outraJanela, "txtDescricao", "txtDescricao"}};
        d.recusas = {{Restricao::Unica, outraJanela}};
        d.antes[Passo::Salvar] = [](RegistryMaintenance& f) { return podeAlterar(f) && podeNomear(f); };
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
