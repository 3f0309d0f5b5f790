// Configuration entries, financial institutions, justifications and daylight-saving periods.
// The identifications of entries and institutions go bare into the call texts: their boxes take
// digits only, and the text, trimmed, is checked as a whole number before any statement.
#include "registries/reference/CadastrosReferencia.h"
#include "platform/core/Format.h"
#include "data_access/Database.h"
#include "data_access/LogMascara.h"
#include "session/Envio.h"
#include "data_access/modDralo.h"
#include "data_access/globals.h"
#include "forms/BotaoPadrao.h"
#include "forms/DateBox.h"
#include "forms/FormHelper.h"
#include "platform/core/Clock.h"
#include "platform/ui/MsgBox.h"
#include "registries/files/ExportacaoConfig.h"
#include "session/Alcance.h"
#include "session/Donos.h"
#include "session/DonosColunas.h"
#include "session/Visibilidade.h"
#include "session/funcs.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace registries {

namespace {

// Shared by the configuration entries and the daylight-saving periods for a failed delete, so a
// change of wording here shows in both windows.
const QString kExclusaoProduto = QStringLiteral("Ocorreu o seguinte erro ao realizar exclusão do produto. Exclusão cancelada.");

// An identification that goes bare into the call texts: sent trimmed; its box takes digits
// only (soDigitos, at the window's making).
Campo identificacao(const QString& controle, const QString& coluna, const QString& rotulo, int tamanho) {
    Campo c = campoTexto(controle, coluna, rotulo, tamanho);
    c.converte = [](const QString& v) { return v.trimmed(); };
    return c;
}

// A box of digits: typed or pasted, nothing else gets in.
void soDigitos(RegistryMaintenance& f, const QString& controle) {
    auto& t = f.controle<QLineEdit>(controle);
    // The validator is a child of the box and dies with it. The star in the pattern lets the box
    // be emptied again. Text set by code does not pass through a validator, which is one reason
    // the handlers still test the content with numeroInteiro.
    t.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), &t));
}

void informa(const QString& texto, const QString& titulo = QString()) {
    ui::MsgBox(texto, ui::vbOKOnly | ui::vbInformation, titulo);
}

// Gives the text as it stands in the box, blanks included; a caller that needs a number or a
// non-blank text trims it itself.
QString caixa(const RegistryMaintenance& f, const QString& nome) { return f.controle<QLineEdit>(nome).text(); }

QDate data(const RegistryMaintenance& f, const QString& nome) { return f.controle<QDateEdit>(nome).date(); }
void datar(RegistryMaintenance& f, const QString& nome, const QDate& d) {
    f.controle<QDateEdit>(nome).setDate(d);
}

}  // namespace

// Accepts " 0123 " and "7"; refuses "", "-5", "1.5" and "12 3", since a sign, a point or an inner
// blank is not a digit.
bool numeroInteiro(const QString& texto) {
    const QString t = texto.trimmed();
    // Nine digits is the longest text whose every value fits a 32-bit int: 999999999 is below
    // 2147483647, while ten digits could overflow. The toInt and toLongLong conversions made after
    // this test rely on it.
    if (t.isEmpty() || t.size() > 9) return false;
    // The range is compared by hand because QChar's isDigit also accepts the decimal digits of
    // other scripts, which would then go bare into a statement.
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// The identification is joined with no quoting at all, so the caller must have passed it through
// numeroInteiro first; the other three values go through fnAspas. The order of the arguments is
// identification, name, value, user.
QString textoInclusaoConfig(const QString& id, const QString& nome, const QString& valor, const QString& usuario) {
    const QString seis = QStringLiteral("      , ");
    return QStringLiteral("SP_CNC_CONFIG_INC ") + id + seis + modDralo::fnAspas(nome) + seis + modDralo::fnAspas(valor) + seis + modDralo::fnAspas(usuario);
}

// Both dates arrive already formatted as text, the start first, and go through fnAspas like the
// user. Nothing is checked here: the order of the two dates is settled by the Salvar handler.
QString textoInclusaoHorVerao(const QString& inicio, const QString& fim, const QString& usuario) {
    const QString doze = QStringLiteral("            , ");
    return QStringLiteral("SP_CNC_HORARIO_VERAO_INC ") + modDralo::fnAspas(inicio) + doze + modDralo::fnAspas(fim) + doze + modDralo::fnAspas(usuario);
}

// ---- configuration entries ----------------------------------------------------------------

namespace {
// An entry's row as a write of a user other than "Admin" holds it.
struct EntradaLida {
    bool achada = false;
    QString nome, valor;
};
// Reads the entry through the check's travarLinhas, so the name and value it returns are the
// stored ones, not those on screen. Columns are taken by position, 0 the name and 1 the value, and
// must follow the order of the list given below. A closed recordset or no row leaves achada false,
// which callers must test before using the texts.
EntradaLida travarConfig(alcance::Conferencia& c, qint64 tipo) {
    const odbc::Recordset rs =
        c.travarLinhas({QStringLiteral("Configuracao"), QStringLiteral("Valor_Config")}, QStringLiteral("CNC_Configuracao"),
                       alcance::Onde::igual(QStringLiteral("Tipo_Config"), tipo));
    if (!rs.isOpen() || rs.recordCount() == 0) return {};
    return {true, rs.valueAt(0, 0).toString(), rs.valueAt(0, 1).toString()};
}
// A list's or a policy's entry: made and removed by "Admin" alone.
Recusa soDoAdmin(const QString& fim) {
    // Builds the refusal for the callers to throw; fim is the closing sentence that says what was
    // not done, so it differs between a write and a delete.
    return {{QStringLiteral("Esta Configuração é definida só pelo Admin: somente ele a inclui ou a exclui. ") + fim, 48,
             QStringLiteral("Atenção!")}};
}
const QString kPoliticaDoAdmin = QStringLiteral(
    "Esta Configuração é definida só pelo Admin: o Salvar de outro usuário a mantém como está gravada.");
// Asked again at each use. The definitions are built once and kept, so an answer stored in one of
// them would outlast a change of user.
bool doAdmin() { return funcs::fnUsuarioAdmin(globals::gsUsuario); }
// A policy's entry read by anyone else: its boxes closed, and why.
void aplicarPolitica(RegistryMaintenance& f) {
    // Four conditions must hold together: the user is not the Admin, a record is being altered
    // (mode 2), the read brought a row, and that row is a policy by its identification and name.
    // The name comes from the row read and not from the box, so typing another name does not open
    // the entry.
    const bool fechada = !doAdmin() && f.iModo() == 2 && !semLinhas(f.lido()) &&
                         donos::entradaDePolitica(f.chaveGuardada().value(0).trimmed().toLongLong(),
                                                  textoColuna(f.lido(), QStringLiteral("Configuracao")));
    // Both directions are set on each call: leaving a policy's entry opens the boxes and hides the
    // sentence again. A box flagged as enabled here still stays off while the frame around it is
    // disabled.
    for (const char* nome : {"txtNome", "txtValor"}) f.controle<QLineEdit>(nome).setEnabled(!fechada);
    f.controle<QLabel>("lblSoAdmin").setVisible(fechada);
}
}  // namespace

// The definition is built on the first call and then shared by all windows that ask for it. The
// handlers therefore keep no state of their own and work on the window they receive as f.
const RegistryDefinition& defConfig() {
    static const RegistryDefinition d = [] {
        RegistryDefinition d;
        d.nome = "frm_Cad_Config_1";
        d.legenda = "Cadastro de Configurações";
        d.menu = "MnuCadConfiguracoes";
        d.opcao = 2900;
        d.chaves = {identificacao("txtIdent", "Tipo_Config", "Identificação da Configuração:", 5)};
        d.colunasChave = {"Tipo_Config"};
        d.campos = {campoTexto("txtNome", "Configuracao", "Nome da Configuração:", 25),
                    campoTexto("txtValor", "Valor_Config", "Valor/Conteúdo:", 1000)};
        // The procedure takes the identification first and the name second, with NULL for the one
        // not used. Here the identification is given; the duplicate search by name below turns the
        // pair round.
        d.leitura = {"CNC_CONS_CONFIG_SEM_VERSAO", {busca(0, Aspas::Numero), nulo()}};
        // The export types' lists of administrators (601 to 615) are kept as the export
        // configurations keep them: a user other than "Admin" names only his own codes, the others'
        // are written back as the base holds them, and he deletes only an entry of his codes alone.
        d.inclusao.rotina = [](RegistryMaintenance& f) {
            const QString id = f.valorCampo("txtIdent");
            const QString valor = caixa(f, "txtValor");
            // There is no stored row to judge yet, so the identification and name typed decide.
            // The refusal is thrown before gravarNoAlcance is entered, and so before any row is
            // held.
            if (!doAdmin() && donos::entradaDoAdmin(id.toLongLong(), caixa(f, "txtNome")))
                throw soDoAdmin(QStringLiteral("Nada foi gravado."));
            // The work is split in two: the first function checks and may throw a refusal, the
            // second sends. The send needs the prova handed to it, so keep the statement in the
            // second function and the tests in the first.
            gravarNoAlcance(
                database::Base::Dados, QStringLiteral("Nada foi gravado."),
                [&](alcance::Conferencia& c) -> alcance::Depois {
                    exportacao::conferirInclusao(c, id.toLongLong(), valor);
                    return alcance::Depois::soOQueSegurou();
                },
                [&](const alcance::Prova& prova) {
                    database::onData(database::Envio::noAlcance(prova, 
                        textoInclusaoConfig(id, caixa(f, "txtNome"), valor, globals::gsUsuario)));
                    return true;
                });
        };
        d.alteracao.rotina = [](RegistryMaintenance& f) {
            // The key comes from the record that was read and not from its box, so whatever the
            // box shows now cannot turn the change towards another entry.
            const QString id = f.chaveGuardada().value(0).trimmed();
            // Value and name are left changeable and captured by reference on purpose: the check
            // may replace them with what the base holds, and the send afterwards writes whatever
            // they contain by then. A copy made before the check would bring the typed text back.
            QString valor = caixa(f, "txtValor");
            QString nome = caixa(f, "txtNome");
            gravarNoAlcance(
                database::Base::Dados, QStringLiteral("Nada foi gravado."),
                [&](alcance::Conferencia& c) -> alcance::Depois {
                    // Three cases, tried in this order. A list type has its value rebuilt from the
                    // codes typed, and its name is not examined. An entry stored as a policy gets
                    // its stored name and value. Otherwise the typed name is judged, and one that
                    // would turn the entry into a policy is refused.
                    if (exportacao::listaDeAdministradoras(id.toLongLong())) {
                        valor = exportacao::valorDaLista(
                            exportacao::listaNoAlcance(c, id.toLongLong(), exportacao::codigosDaLista(valor)));
                    } else if (const EntradaLida e = travarConfig(c, id.toLongLong());
                               e.achada && donos::entradaDePolitica(id.toLongLong(), e.nome)) {
                        // A policy every login obeys: written back as the base holds it.
                        nome = e.nome;
                        // No refusal is thrown in this case: the save goes on with the stored
                        // texts, and what the user typed is dropped. The sentence under the boxes
                        // is what tells him so.
                        valor = e.valor;
                    } else if (donos::entradaDePolitica(id.toLongLong(), nome)) {
                        // Renamed into one: a policy he would make.
                        throw soDoAdmin(QStringLiteral("Nada foi gravado."));
                    }
                    return alcance::Depois::soOQueSegurou();
                },
                [&](const alcance::Prova& prova) {
                    // A list's others' codes go back as the base holds them: the log keeps his alone.
                    const OcultaNoLog oculta(
                        {{valor, exportacao::listaDeAdministradoras(id.toLongLong())
                                     ? exportacao::valorNoLog(valor, visibilidade::Regra::atual().administradoras())
                                     : valor}});
                    // The mask named oculta has to be alive while this statement runs; it ends
                    // with this function, so the send must stay in the same scope, after it. For
                    // an entry that is not a list the mask replaces the value with itself, which
                    // changes nothing.
                    database::onData(database::Envio::noAlcance(prova, exportacao::textoAlteracao(
                        f.chaveGuardada().value(0), nome, valor, globals::gsUsuario, f.carimbo())));
                    return true;
                });
        };
        // The call is described first and its routine added on the next line. In the reverse order
        // this assignment would replace the whole member and the routine would be lost. The
        // routine still needs the description, since it composes its text from it.
        d.exclusao = {"SP_CNC_CONFIG_EXC", {chave(0, Aspas::Numero)}};
        d.exclusao.rotina = [](RegistryMaintenance& f) {
            const QString id = f.chaveGuardada().value(0).trimmed();
            gravarNoAlcance(
                database::Base::Dados, QStringLiteral("Nada foi excluído."),
                [&](alcance::Conferencia& c) -> alcance::Depois {
                    // Judged by the stored name, because the name box may have been edited since
                    // the read. When the row is already gone nothing is refused here, and the
                    // delete is sent as it is.
                    const EntradaLida e = travarConfig(c, id.toLongLong());
                    if (e.achada && donos::entradaDoAdmin(id.toLongLong(), e.nome))
                        throw soDoAdmin(QStringLiteral("Nada foi excluído."));
                    return alcance::Depois::soOQueSegurou();
                },
                [&](const alcance::Prova& prova) {
                    database::onData(database::Envio::noAlcance(prova, textoChamada(f.definicao().exclusao, f.contexto())));
                    return true;
                });
        };
        // He reads only his codes of a list: in the record and in the search list.
        d.depois[Passo::Preenche] = [](RegistryMaintenance& f) {
            // From here on the box holds a shortened list. That is why the change routine rebuilds
            // the value of a list type: writing the box's text as it stands would drop the codes
            // that were hidden from this user.
            if (exportacao::listaDeAdministradoras(f.chaveGuardada().value(0).trimmed().toLongLong()))
                f.definirCampo("txtValor", exportacao::valorDoUsuario(caixa(f, "txtValor"),
                                                                      visibilidade::Regra::atual().administradoras()));
            aplicarPolitica(f);
        };
        // The same rule as after the filling, applied again when the state is switched, because
        // the answer depends on the mode and the switch acts on the boxes too.
        d.depois[Passo::EnabCad] = aplicarPolitica;
        // The name is looked for before the identification; two blanks after the name.
        d.duplicidades = {{{"CNC_CONS_CONFIG_SEM_VERSAO ", {nulo(), campo("txtNome")}},
                           {"Já existe uma Configuração com esse Nome!", 48, "Atenção!"},
                           "txtIdent", "txtNome"},
                          {{"CNC_CONS_CONFIG_SEM_VERSAO ", {campo("txtIdent", Aspas::Numero), nulo()}},
                           {"Já existe uma Configuração com essa Identificação!", 48, "Atenção!"},
                           "txtIdent"}};
        d.frases[Acao::Excluir] = kExclusaoProduto;
        // Returning false stops the save. The tests go from the cheapest to the one that may need
        // a read: identification empty, identification not usable, name empty, then the value.
        d.antes[Passo::Salvar] = [](RegistryMaintenance& f) {
            const QString ident = caixa(f, "txtIdent");
            auto* box = &f.controle<QLineEdit>("txtIdent");
            if (ident.isEmpty()) {
                informa(QStringLiteral("É necessário digitar a identificação da Configuração."));
                box->setFocus();
                return false;
            }
            // The digits are tested before the conversion, so toLongLong meets only a text of one
            // to nine digits. The trim makes " 99999" count as 99999, which is refused although it
            // is a whole number.
            if (!numeroInteiro(ident) || ident.trimmed().toLongLong() == 99999) {
                informa(QStringLiteral("Identificação Inválida."));
                // While a record is being altered its key box may be closed, and a disabled box
                // does not take the focus.
                if (box->isEnabled()) box->setFocus();
                return false;
            }
            if (caixa(f, "txtNome").isEmpty()) {
                informa(QStringLiteral("É necessário digitar o Nome da Configuração."));
                f.controle<QLineEdit>("txtNome").setFocus();
                return false;
            }
            // An entry the program reads as days or attempts takes only a number it can use: a
            // negative count of days without access would disable every user at his next login.
            // A new entry under an identification taken is left to the duplicate's sentence.
            const QString id = (f.iModo() == 2 ? f.chaveGuardada().value(0) : ident).trimmed();
            const bool nova = f.iModo() == 1;
            // The parts are ordered so that the base is asked last. With "-1" in a numeric entry,
            // an alteration is refused without any read. For a new entry the read decides: no row
            // means the value is refused here, and a row found lets the save go on to the
            // duplicate test.
            if (funcs::FC_Config_Numerica(id.toInt()) && !funcs::FC_Valor_Config_Usavel(caixa(f, "txtValor")) &&
                (!nova || semLinhas(database::onData(database::Envio::semLoja(
                              QStringLiteral("CNC_CONS_CONFIG_SEM_VERSAO ") + id + QStringLiteral(", NULL")))))) {
                informa(QStringLiteral("Valor Inválido.\rO valor desta Configuração deve ser um número inteiro de 0 a 32767."));
                auto& valor = f.controle<QLineEdit>("txtValor");
                valor.setFocus();
                valor.selectAll();
                return false;
            }
            return true;
        };
        // A typed identification goes bare into the read: it must be a whole number.
        d.antes[Passo::Localizar] = [](RegistryMaintenance& f) {
            // An empty box passes, since a search without a key is allowed. Text that is not a
            // whole number stops the search before the read is composed. The value 99999, refused
            // by Salvar, is not refused here.
            const QString ident = caixa(f, "txtIdent");
            if (ident.isEmpty() || numeroInteiro(ident)) return true;
            informa(QStringLiteral("Identificação Inválida."));
            return false;
        };
        // Runs at the making of the window and adds what the field list cannot describe: the
        // digits-only rule and the sentence for policies.
        d.montar = [](RegistryMaintenance& f) {
            soDigitos(f, "txtIdent");
            // The page is the label's parent and owns it, so nothing has to delete it.
            auto* frase = new QLabel(kPoliticaDoAdmin, f.pagina(0));
            // aplicarPolitica finds the label by this name; the two must stay alike.
            frase->setObjectName(QStringLiteral("lblSoAdmin"));
            frase->setWordWrap(true);
            frase->hide();
            f.fraseDoAdminEm(*frase);
            if (auto* form = qobject_cast<QFormLayout*>(f.pagina(0)->layout())) form->addRow(frase);
        };
        Lista& l = d.lista;
        l.nome = "frm_Cad_Config_2";
        l.legenda = "Localizar Cadastros de Configurações";
        l.grade = "dgConfig";
        l.controleDados = "adoConfig";
        l.colunas = {{"Identificação", "Tipo_Config"}, {"Nome", "Configuracao"}, {"Valor/Conteúdo", "Valor_Config"}};
        // With neither an identification nor a name the same procedure serves as the source of the
        // whole list.
        l.consulta = {"CNC_CONS_CONFIG_SEM_VERSAO", {nulo(), nulo()}};
        l.vazio = Vazio::FechaLista;
        l.mensagemVazia = {"Não foram encontrados registros!"};
        l.retorno = {"Tipo_Config"};
        // Shortens the values before they are shown, by the same rule the record follows. The
        // change is made to the recordset in memory, and nothing is sent to the base.
        l.mostrar = [](odbc::Recordset& rs) {
            const visibilidade::Administradoras dele = visibilidade::Regra::atual().administradoras();
            const int tipo = rs.indexOf(QStringLiteral("Tipo_Config")), valor = rs.indexOf(QStringLiteral("Valor_Config"));
            // Nothing to hide from a user who sees all the administrators. The two index tests
            // cover a result that lacks one of the columns, where a negative index would otherwise
            // be used to read the rows.
            if (dele.todos() || tipo < 0 || valor < 0) return;
            for (int i = 0; i < rs.recordCount(); ++i)
                if (exportacao::listaDeAdministradoras(rs.valueAt(i, tipo).toLongLong()))
                    rs.setValueAt(i, valor, exportacao::valorDoUsuario(rs.valueAt(i, valor).toString(), dele));
        };
        l.largura = 600;
        l.fabrica = fabricaLista<frm_Cad_Config_2>();
        d.posicionaNaCarga = false;
        d.reposicionaNaAtivacao = true;
        return d;
    }();
    return d;
}

// ---- financial institutions ---------------------------------------------------------------

const RegistryDefinition& defInstFinanceira() {
    static const RegistryDefinition d = [] {
        RegistryDefinition d;
        d.nome = "frm_Cad_IF_1";
        d.legenda = "Cadastro de Instituições Financeiras";
        d.menu = "MnuInstituicaoFinanceira";
        d.opcao = 2920;
        d.chaves = {identificacao("txtIdentIF", "IF_Codigo", "Identificação da I.F.:", 4)};
        d.colunasChave = {"IF_Codigo"};
        // The debit box stands above the credit box; the calls send the credit first.
        d.campos = {campoTexto("txtDesc", "IF_Nome", "Nome da I.F.:", 30), campoTexto("txtAgencia", "Agencia", "Agência:", 30),
                    campoTexto("txtContaCorrente", "conta_corrente", "Conta Corrente:", 30),
                    campoTexto("txtContaContabilDebito", "Conta_Contabil_Recebiveis_D", "Conta Contábil Débito:", 300),
                    campoTexto("txtContaContabilCredito", "Conta_Contabil_Recebiveis_C", "Conta Contábil Crédito:", 300)};
        d.leitura = {"SP_CNC_AUX_INST_FINANCEIRA_CON", {busca(0, Aspas::Numero)}};
        // One list serves both the include and the change, so the order of these six arguments is
        // kept in a single place. The include puts the identification before them, seven in all;
        // the change adds the key before and the stamp after, eight in all.
        const QList<Arg> dados = {campo("txtDesc"), campo("txtAgencia"), campo("txtContaCorrente"),
                                  campo("txtContaContabilCredito"), campo("txtContaContabilDebito"), usuario()};
        // Here and in the change the identification goes without the Numero mark, while the read,
        // the delete and the duplicate search carry it.
        d.inclusao = {"SP_CNC_AUX_INST_FINANCEIRA_INC", QList<Arg>{campo("txtIdentIF")} + dados};
        // The key is the one of the record read, not the text now in the box, and the stamp closes
        // the call.
        d.alteracao = {"SP_CNC_AUX_INST_FINANCEIRA_ALT", QList<Arg>{chave()} + dados + QList<Arg>{carimbo()}};
        d.exclusao = {"SP_CNC_AUX_INST_FINANCEIRA_EXC", {chave(0, Aspas::Numero), carimbo()}};
        d.duplicidades = {{{"SP_CNC_AUX_INST_FINANCEIRA_CON", {campo("txtIdentIF", Aspas::Numero)}},
                           {"Já existe um Registro com essa Identificação!", 48, "Atenção!"},
                           "txtIdentIF"}};
        // Shows the sentence and returns false, so a handler can return its result directly to
        // stop the action. The handlers below take it by copy because they are kept in the
        // definition after this local is gone.
        const auto semIdentificacao = [] {
            informa(QStringLiteral("Entre com a Identificação da I.F. e a Administradora."), QStringLiteral("Atenção!"));
            return false;
        };
        d.antes[Passo::Salvar] = [semIdentificacao](RegistryMaintenance& f) {
            // An empty identification ends here too, since numeroInteiro refuses an empty text.
            // Localizar differs: there the empty box is let through.
            if (!numeroInteiro(caixa(f, "txtIdentIF"))) return semIdentificacao();
            // A description made of blanks alone counts as missing; the trim is for this test and
            // does not change the box.
            if (caixa(f, "txtDesc").trimmed().isEmpty()) {
                informa(QStringLiteral("Entre com a Descrição."), QStringLiteral("Atenção!"));
                f.controle<QLineEdit>("txtDesc").setFocus();
                return false;
            }
            return true;
        };
        d.antes[Passo::Localizar] = [semIdentificacao](RegistryMaintenance& f) {
            const QString ident = caixa(f, "txtIdentIF");
            return ident.isEmpty() || numeroInteiro(ident) ? true : semIdentificacao();
        };
        d.montar = [](RegistryMaintenance& f) { soDigitos(f, "txtIdentIF"); };
        Lista& l = d.lista;
        l.nome = "frm_Cad_IF_2";
        l.legenda = "Localizar Cadastro de Instituições Financeiras";
        l.grade = "dgIF";
        l.controleDados = "adoIF";
        l.colunas = {{"Código I.F.", "IF_Codigo"}, {"Nome I.F.", "IF_Nome"}, {"Agência", "Agencia"},
                     {"Conta Corrente", "conta_corrente"}, {"Conta Contab. Cred.", "Conta_Contabil_Recebiveis_C"},
                     {"Conta Contab. Deb.", "Conta_Contabil_Recebiveis_D"}};
        l.consulta = {"SP_CNC_AUX_INST_FINANCEIRA_CON", {nulo()}};
        l.retorno = {"IF_Codigo"};
        l.largura = 720;
        l.fabrica = fabricaLista<frm_Cad_IF_2>();
        return d;
    }();
    return d;
}

// ---- justifications -----------------------------------------------------------------------

namespace {
const QString kHabilitada = QStringLiteral("chkJust_Habilitada");
QCheckBox* marca(RegistryMaintenance& f) { return &f.controle<QCheckBox>(kHabilitada); }
}  // namespace

const RegistryDefinition& defJustificativa() {
    static const RegistryDefinition d = [] {
        RegistryDefinition d;
        d.nome = "frm_Cad_Just_1";
        d.legenda = "Cadastro de Justificativas";
        d.menu = "mnuJust";
        d.opcao = 2700;
        // The key has no box in this window. The list hands just_codigo back, the read uses it,
        // and the change and the delete take it from the record that was read.
        d.colunasChave = {"just_codigo"};
        // With no stamp column the change and the delete carry no stamp: they address the row by
        // its code alone.
        d.colunaCarimbo.clear();
        d.pesquisaParcial = true;   // no key box: Localizar always opens the list
        d.ordemDosBotoes = {"cmdSalvar", "cmdExcluir", "cmdCancelar", "cmdAjuda", "cmdSair"};
        d.campos = {campoTexto("txtJust", "just_desc", "Descrição da Justificativa:", 50),
                    {.controle = kHabilitada, .tipo = Tipo::Marca, .marcado = "S", .desmarcado = "N",
                     .legenda = "Justificativa Habilitada"}};
        d.leitura = {"CNC_CONS_CAD_JUST", {busca(0, Aspas::Numero)}};
        d.inclusao = {"SP_CNC_JUSTIFICATIVAS_INC", {campo("txtJust"), campo(kHabilitada)}};
        d.alteracao = {"SP_CNC_JUSTIFICATIVAS_ALT", {chave(0, Aspas::Numero), campo("txtJust"), campo(kHabilitada)}};
        // The delete asks its own question (no title) and names the procedure in its own cases.
        d.exclusao = {"sp_CNC_Justificativas_exc", {chave(0, Aspas::Numero)}};
        d.antes[Passo::Excluir] = [](RegistryMaintenance& f) {
            // Both answers end in false. On yes this handler has already run the delete and gone
            // through Cancelar, and on no there is nothing to do; returning true would let the
            // ordinary delete follow with its own question.
            if (ui::MsgBox(QStringLiteral("Deseja realmente excluir esse registro?"), ui::vbYesNo | ui::vbQuestion) ==
                ui::vbYes) {
                f.executar(f.definicao().exclusao);
                f.Cancelar();
            }
            return false;
        };
        d.obrigatorios = {{"txtJust", false, {"Você deve preencher a descrição!"}, {}, false}};
        d.incluido = {"O registro foi incluído com sucesso!", 64, {}};
        d.naoEncontrado = {"Não foi possível localizar o regisro!\r\nEle pode ter sido excluído por outro usuário.", 64, {}};
        // "S", an empty value and Null tick the box.
        d.depois[Passo::Preenche] = [](RegistryMaintenance& f) {
            // The check box is described without a column, so its state is set by hand from the
            // row read. After the trim "S" ticks it and "N" clears it, as does any other text that
            // is not empty.
            const QString v = textoColuna(f.lido(), "just_habilitada").trimmed();
            marca(f)->setChecked(v.isEmpty() || v == QLatin1String("S"));
            f.controle<QLineEdit>("txtJust").setFocus();
        };
        d.depois[Passo::Adiciona] = [](RegistryMaintenance& f) {
            f.definirCampo("txtJust", QString());
            f.controle<QLineEdit>("txtJust").setFocus();
        };
        // The check box is never reset nor switched off.
        d.antes[Passo::Cancelar] = [](RegistryMaintenance& f) {
            // The state is noted before Cancelar runs and put back by the handler that follows it;
            // the two belong together. The cast holds because this definition is given to
            // frm_Cad_Just_1 and to no other window here.
            static_cast<frm_Cad_Just_1&>(f).habilitadaGuardada = marca(f)->isChecked();
            return true;
        };
        d.depois[Passo::Cancelar] = [](RegistryMaintenance& f) {
            marca(f)->setChecked(static_cast<frm_Cad_Just_1&>(f).habilitadaGuardada);
        };
        Lista& l = d.lista;
        l.nome = "frm_Cad_Just_2";
        l.legenda = "Listagem - Justificativas";
        l.grade = "dgListagem";
        l.controleDados = "adoListagem";
        l.colunas = {{"Descrição", "just_desc"}};
        l.consulta = {"CNC_CONS_CAD_JUST", {nulo()}};
        l.vazio = Vazio::FechaLista;
        l.mensagemVazia = {"Nenhum registro cadastrado!"};
        // The list shows the description alone, but what it returns is the code, which becomes the
        // key of the read.
        l.retorno = {"just_codigo"};
        l.fabrica = fabricaLista<frm_Cad_Just_2>();
        return d;
    }();
    return d;
}

// ---- daylight-saving periods ----------------------------------------------------------------

namespace {
const QString kInicio = QStringLiteral("dtpInicial");
const QString kFim = QStringLiteral("dtpFinal");
// A date as the read gave it, in any form.
QDate diaLido(const QString& t) { return fmt::readDateAnyForm(t); }
// Equal dates have a second meaning in this window: Localizar takes them as no period given and
// opens the list, and Salvar refuses them. After this reset the user must therefore move a picker
// before a period can be saved.
void hoje(RegistryMaintenance& f) {
    datar(f, kInicio, Clock::today());
    datar(f, kFim, Clock::today());
}
}  // namespace

const RegistryDefinition& defHorarioVerao() {
    static const RegistryDefinition d = [] {
        RegistryDefinition d;
        d.nome = "frm_Cad_HorVerao_1";
        d.legenda = "Cadastro de Horário de Verão";
        d.menu = "MnuCadHorarioVerao";
        d.opcao = 2951;
        // The key the read takes: the start date when the pickers differ, none (the list) when
        // they hold the same date. Kept in a hidden box (no caption) that Localizar fills.
        d.chaves = {{.controle = "txtChave"}};
        // One key box but two key columns: the record read leaves the start date at position 0 and
        // the end date at position 1, the order the delete relies on.
        d.colunasChave = {"HorV_Data_Inicial", "HorV_Data_Final"};
        d.colunaCarimbo.clear();
        d.paginas = {{"framCad", "Horário de Verão"}};
        d.ordemDosBotoes = {"cmdCancelar", "cmdAjuda", "cmdSalvar", "cmdSair", "cmdExcluir"};
        d.campos = {{.controle = kInicio, .tipo = Tipo::Data, .coluna = "HorV_Data_Inicial", .nomeRotulo = "lblInicio",
                     .rotulo = "Início da Vigência:"},
                    {.controle = kFim, .tipo = Tipo::Data, .coluna = "HorV_Data_Final", .nomeRotulo = "lblFim",
                     .rotulo = "Final da Vigência:"}};
        // The start date alone finds a period; the second argument stays NULL.
        d.leitura = {"CNC_CONS_HORVERAO", {busca(), nulo()}};
        d.inclusao.rotina = [](RegistryMaintenance& f) {
            database::onData(database::Envio::semLoja(
                textoInclusaoHorVerao(fmt::date(data(f, kInicio)), fmt::date(data(f, kFim)), globals::gsUsuario)));
        };
        // The located period, whatever the pickers show now.
        d.exclusao = {"SP_CNC_HORARIO_VERAO_EXC", {chave(0), chave(1)}};
        // The text is composed here in full, so the procedure's name stands both in this routine
        // and in the description above; change them together.
        d.exclusao.rotina = [](RegistryMaintenance& f) {
            // The dates are kept as the read delivered them. Each is turned into a date and
            // written again with fmt::date, the form the include uses as well.
            const QStringList lida = f.chaveGuardada();
            database::onData(database::Envio::semLoja(
                QStringLiteral("SP_CNC_HORARIO_VERAO_EXC ") + modDralo::fnAspas(fmt::date(diaLido(lida.value(0)))) +
                QStringLiteral(", ") + modDralo::fnAspas(fmt::date(diaLido(lida.value(1))))));
        };
        // Any row the interval query returns for the two dates counts as a conflict, so a new
        // period is refused for touching another one and not just for repeating it.
        d.duplicidades = {{{"CNC_CONS_HORV_INTERVALO ", {campo(kInicio), campo(kFim)}},
                           {"Período Inválido. Pode estar havendo sobreposição de datas!", 48, "Atenção!"},
                           {}}};
        d.incluido = {"O Registro foi incluído com sucesso!", 64, {}};
        d.naoEncontrado = {"Nenhum registro encontrado!\r\nSe você selecionou o registro na janela de busca, o registro "
                           "pode ter sido excluído",
                           64, "Conciliação"};
        d.frases[Acao::Excluir] = kExclusaoProduto;
        d.antes[Passo::Localizar] = [](RegistryMaintenance& f) {
            const QDate ini = data(f, kInicio);
            // The end picker only tells whether a period was given. With 01/11 and 15/02 the key
            // is the text of 01/11; with 01/11 in both it is empty. The box must be filled before
            // the read takes its key from it, hence this step.
            f.definirCampo("txtChave", ini == data(f, kFim) ? QString() : fmt::date(ini));
            return true;
        };
        d.antes[Passo::Salvar] = [](RegistryMaintenance& f) {
            // A stored period is not altered, and this definition describes no change call:
            // outside an inclusion the save ends here without a message.
            if (f.iModo() != 1) return false;
            // The end must come strictly after the start: 01/11 to 01/11 is refused, 01/11 to
            // 02/11 passes. This comes before the overlap query, which can then count on dates in
            // order.
            if (data(f, kInicio) >= data(f, kFim)) {
                informa(QStringLiteral("Data inválida."));
                f.controle<QDateEdit>(kInicio).setFocus();
                return false;
            }
            return true;
        };
        // The pickers stay open in every state; Salvar only while including.
        d.depois[Passo::EnabCad] = [](RegistryMaintenance& f) {
            // Reopening the whole page has to follow the state switch, which would otherwise leave
            // the pickers closed, and Localizar needs them to be told a period. The button is then
            // set apart, by the mode.
            if (QWidget* p = f.pagina(0)) p->setEnabled(true);
            forms::botaoPadrao(f, QStringLiteral("cmdSalvar")).setEnabled(f.iModo() == 1);
        };
        d.depois[Passo::Carga] = hoje;
        d.depois[Passo::Adiciona] = [](RegistryMaintenance& f) {
            hoje(f);
            f.controle<QDateEdit>(kInicio).setFocus();
        };
        d.depois[Passo::Cancelar] = [](RegistryMaintenance& f) {
            hoje(f);
            // The focus is moved only when the picker is on screen; Cancelar itself does not
            // depend on it.
            if (auto& p = f.controle<QDateEdit>(kInicio); p.isVisible()) p.setFocus();
        };
        // Coming back to the window keeps the dates it shows.
        d.depois[Passo::Ativacao] = [](RegistryMaintenance& f) {
            f.controle<QDateEdit>(kInicio).setFocus();
        };
        Lista& l = d.lista;
        l.nome = "frm_Cad_HorVerao_2";
        l.legenda = "Localizar Cadastros de Vigência de Horário de Verão";
        l.grade = "dgConfig";
        l.controleDados = "adoConfig";
        l.colunas = {{"Data Inicial", "HorV_Data_Inicial", odbc::ColumnFormat::Date},
                     {"Data Final", "HorV_Data_Final", odbc::ColumnFormat::Date}};
        l.consulta = {"CNC_CONS_HORVERAO", {nulo(), nulo()}};
        l.vazio = Vazio::FechaLista;
        l.mensagemVazia = {"Não foram encontrados registros!"};
        // The start date is enough to find the record again; the end date, the second part of the
        // key, comes with the row that is read.
        l.retorno = {"HorV_Data_Inicial"};
        l.fabrica = fabricaLista<frm_Cad_HorVerao_2>();
        d.posicionaNaCarga = false;
        d.reposicionaNaAtivacao = true;
        return d;
    }();
    return d;
}

}  // namespace registries

using namespace registries;

frm_Cad_Config_1::frm_Cad_Config_1(QWidget* parent) : RegistryMaintenance(defConfig(), parent) {}
// Not counted among the open windows: the change of system stays allowed while it is open.
frm_Cad_IF_1::frm_Cad_IF_1(QWidget* parent) : RegistryMaintenance(defInstFinanceira(), parent) {
    base()->setContagem(FormHelper::NaoConta);
}

frm_Cad_Just_1::frm_Cad_Just_1(QWidget* parent) : RegistryMaintenance(defJustificativa(), parent) {
    // The check box stands below the description, outside the frame the states switch.
    QCheckBox* c = &controle<QCheckBox>(kHabilitada);
    // In Qt a widget is disabled together with its parent. Moved into the layout of the frame's
    // parent, the box is no longer a child of the frame, so closing the frame leaves it usable.
    // Position 1 places it after the first item of that column.
    QWidget* frame = pagina(0);
    if (auto* col = qobject_cast<QBoxLayout*>(frame->parentWidget()->layout())) col->insertWidget(1, c);
    // Ticked at the start, in step with the initial value of habilitadaGuardada; a new
    // justification is thus enabled unless the user clears the box.
    c->setChecked(true);
    c->setEnabled(true);
}

frm_Cad_HorVerao_1::frm_Cad_HorVerao_1(QWidget* parent) : RegistryMaintenance(defHorarioVerao(), parent) {
    controle<QWidget>("txtChave").hide();
    // Gives the page by hand, at the making of the window, the open state that the EnabCad handler
    // restores after later switches.
    if (QWidget* p = pagina(0)) p->setEnabled(true);
}
