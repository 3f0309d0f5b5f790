// The card administrators: found by the name typed above the tabs (the list hands back the
// code), two tabs of fields with masked boxes, the acquirer, product and state combos, the
// cut-off time typed as hh:mm and sent as its digits; a user other than "Admin" reads, changes,
// deletes and prints only his administrators.
#include "registries/Cadastros.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "session/Restricao.h"
#include "data_access/FuncSQL.h"
#include "data_access/globals.h"
#include "forms/DataCombo.h"
#include "platform/ui/MsgBox.h"
#include "session/funcs.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace registries {

namespace {

const QString kTelefone = QStringLiteral("(00) 0000-0000;_");

Campo mascara(const QString& controle, const QString& coluna, const QString& rotulo, const QString& m,
              int pagina = 0) {
    return {.controle = controle, .tipo = Tipo::Mascara, .coluna = coluna, .nomeRotulo = "lbl" + controle.mid(3),
            .rotulo = rotulo, .mascara = m, .pagina = pagina};
}

// The acquirer and product lists are read again (the states are not); the choice stays.
void atualizaListas(RegistryMaintenance& f) {
    for (const QString& nome : {QStringLiteral("dcAcquirer"), QStringLiteral("dcProduto")}) {
        for (const Campo& c : f.definicao().campos) {
            if (c.controle != nome) continue;
            const QString escolhido = f.valorCampo(nome);
            DataCombo::definirOrigem(f.controle<QComboBox>(nome), f.executar(c.origem));
            f.definirCampo(nome, escolhido);
        }
    }
}

void primeiraPagina(RegistryMaintenance& f) {
    if (f.SSTab1()) f.SSTab1()->setCurrentIndex(0);
}

// The box's own values in the idle state: "0" days and the cut-off at midnight.
void valoresIniciais(RegistryMaintenance& f) {
    f.definirCampo("txtElapTime", "0");
    f.definirCampo("mskHoraCorte", "00:00");
}

// Whether the administrator read is one of the user's, as his links stand now.
bool administradoraDoUsuario(const odbc::Recordset& rs) {
    return visibilidade::Regra::atual().administradoras().contem(textoColuna(rs, QStringLiteral("Adm_Codigo_Admin")).trimmed());
}

// Before a change or a delete: the administrator read is still his and still there, read locked;
// otherwise nothing is written and he is told as of a record not found.
std::function<void()> confereAdministradora(RegistryMaintenance& f, alcance::Conferencia& c) {
    const QString codigo = f.chaveGuardada().value(0);
    const odbc::Recordset rs = c.travarLinhas({QStringLiteral("Adm_Codigo_Admin")}, QStringLiteral("CNC_Administradora"),
                                              alcance::Onde::igual(QStringLiteral("Adm_Codigo_Admin"), codigo));
    if (semLinhas(rs) || !visibilidade::Regra::atual().administradoras().contem(codigo.trimmed()))
        throw Recusa{paraOUsuario(f.definicao().naoEncontrado, f.definicao().naoEncontradoDoUsuario)};
    // His, held: the key the change or the delete names.
    c.administradora(codigo);
    return {};
}

}  // namespace

// The print query of a user other than "Admin": his administrators, those without an acquirer
// too; a user without administrators gets a condition that selects nothing.
QString sqlImpressaoAdministradoras(const visibilidade::Regra& regra) {
    if (regra.todos()) return QString();
    visibilidade::Selecao s(visibilidade::Restricao::da(regra, {QStringLiteral("CNC_Administradora.Adm_Codigo_Admin"), {}}),
                            {"SELECT CNC_Acquirer.Acq_Nome_Van, CNC_Administradora.Adm_Codigo_Admin, "
                             "CNC_Administradora.Adm_Nome_Administradora, CNC_Administradora.Adm_Contato, "
                             "CNC_Administradora.Adm_Telefone_Call_Center, CNC_Administradora.Adm_Elapsed_Time, "
                             "CNC_Administradora.Acq_Codigo_Acquirer "
                             "FROM CNC_Administradora CNC_Administradora "
                             "LEFT OUTER JOIN CNC_Acquirer CNC_Acquirer "
                             "ON CNC_Acquirer.Acq_Codigo_Acquirer = CNC_Administradora.Acq_Codigo_Acquirer"});
    return s.ordenar({QStringLiteral("CNC_Acquirer.Acq_Nome_Van ASC")}).texto();
}

const RegistryDefinition& defAdministradora() {
    static const RegistryDefinition d = [] {
        RegistryDefinition d;
        d.nome = "frm_Cad_Adm_1";
        d.legenda = "Cadastro de Administradoras";
        d.menu = "mnuCadAdmin";
        d.opcao = 2110;
        d.chaves = {campoTexto("txtNomeAdm", "Adm_Nome_Administradora", "Nome da Administradora:", 20)};
        d.colunasChave = {"Adm_Codigo_Admin"};
        d.criaDono = true;
        d.paginas = {{"framCad1", "Informações Gerais"}, {"framCad2", "Endereço"}};

        Campo codigo = campoTexto("txtCodInt", "Adm_Codigo_Admin", "Código Interno:", 2);
        Campo contato = campoTexto("txtContato", "adm_Contato", "Contato:", 15);
        codigo.segueFoco = contato.segueFoco = true;
        Campo elapsed = campoTexto("txtElapTime", {}, "Elapsed Time:", 2);
        elapsed.nomeUnidade = "lblDias";
        elapsed.unidade = "dias";
        elapsed.converte = [](const QString& v) { return QString::number(qint16(qRound(v.trimmed().toDouble()))); };
        elapsed.aoSair = [](RegistryMaintenance& f) {
            bool numero = false;
            f.controle<QLineEdit>("txtElapTime").text().trimmed().toDouble(&numero);
            if (numero) return;
            ui::MsgBox(QStringLiteral("É necessário digitar um valor numérico!"), ui::vbOKOnly | ui::vbInformation);
            f.definirCampo("txtElapTime", "0");
        };
        Campo hora = mascara("mskHoraCorte", {}, "Hora de Corte:", "00:00;_");
        // The digits as typed, without the colon; none: 0.
        hora.converte = [](const QString& v) {
            QString digitos;
            for (QChar c : v)
                if (c.isDigit()) digitos += c;
            return digitos.isEmpty() ? QStringLiteral("0") : digitos;
        };
        Campo resto{.controle = "dcRestoParcela", .tipo = Tipo::Combo, .nomeRotulo = "lblRestoParcela",
                    .rotulo = "Resto da Parcela inserir:"};
        Campo rua = campoTexto("txtRua", "Adm_Rua", "Rua", 40, 1);
        rua.segueFoco = true;
        d.campos = {
            codigo,
            contato,
            mascara("mskTel", "Adm_Telefone_Call_Center", "Telefone do Call Center:", kTelefone),
            elapsed,
            {.controle = "dcAcquirer", .tipo = Tipo::Combo, .coluna = "Acq_Codigo_Acquirer", .nomeRotulo = "lblAcquirer",
             .rotulo = "Acquirer:", .origem = {"CNC_CONS_ACQ", {nulo(), nulo()}}, .colunaLista = "Acq_Nome_Van",
             .colunaVinculada = "Acq_Codigo_Acquirer"},
            hora,
            {.controle = "dcProduto", .tipo = Tipo::Combo, .coluna = "prod_codigo", .nomeRotulo = "lblProduto",
             .rotulo = "Produto Padrão:", .origem = {"CNC_CONS_PROD", {nulo(), nulo()}},
             .colunaLista = "Prod_Nome_Produto", .colunaVinculada = "Prod_Codigo"},
            resto,
            {.controle = "chkHorarioVerao", .tipo = Tipo::Marca, .coluna = "Adm_Horario_Verao", .marcado = "S",
             .desmarcado = "N", .legenda = "A Administradora Entra em Horário de Verão"},
            {.controle = "chkUsaNsuTef", .tipo = Tipo::Marca, .coluna = "Adm_Nsu_Tef", .marcado = "S",
             .desmarcado = "N", .legenda = "Usa Nsu Tef"},
            mascara("mskCnpj", "Adm_Cnpj", "CNPJ:", "00.000.000/0000-00;_"),
            rua,
            campoTexto("txtComp", "Adm_Complemento", "Complemento", 15, 1),
            campoTexto("txtBairro", "Adm_Bairro", "Bairro", 20, 1),
            campoTexto("txtCidade", "Adm_Cidade", "Cidade", 30, 1),
            {.controle = "dcEstados", .tipo = Tipo::Combo, .coluna = "EST_Sigla", .nomeRotulo = "lblEstados",
             .rotulo = "Estado", .pagina = 1, .origem = {"CNC_CONS_ESTADO", {}}, .colunaLista = "EST_ESTADO",
             .colunaVinculada = "est_sigla"},
            mascara("mskTelAdm", "adm_Telefone", "Telefone", kTelefone, 1),
            mascara("mskFax", "adm_Fax", "Fax", kTelefone, 1),
            mascara("mskCep", "Adm_Cep", "Cep", "00.000-000;_", 1),
        };

        d.leitura = {"CNC_CONS_ADMIN", {nulo(), busca()}};
        d.leituraDaLista = {"CNC_CONS_ADMIN", {busca(), nulo()}};
        // An empty masked box is no number: Null, not the mask's blanks.
        const QList<Arg> inicio = {campo("txtNomeAdm"), campo("txtContato"), campo("mskTel", Aspas::TextoOuNulo),
                                   campo("txtElapTime", Aspas::Numero), literal("Null"),
                                   campo("dcAcquirer", Aspas::TextoOuNulo), campo("mskHoraCorte", Aspas::Numero),
                                   usuario()};
        const QList<Arg> fim = {campo("dcProduto", Aspas::TextoOuNulo), campo("dcRestoParcela"),
                                campo("chkHorarioVerao"), campo("txtRua"), campo("txtComp"), campo("txtBairro"),
                                campo("txtCidade"), campo("dcEstados"), campo("mskTelAdm", Aspas::TextoOuNulo),
                                campo("mskFax", Aspas::TextoOuNulo), campo("mskCep", Aspas::TextoOuNulo),
                                campo("mskCnpj", Aspas::TextoOuNulo)};
        d.inclusao = {"SP_CNC_ADMINISTRADORA_INC", QList<Arg>{campo("txtCodInt")} + inicio + fim};
        // A user other than "Admin" reads, changes and deletes only his administrators; one he
        // adds is linked to no one, and out of his reach as any other.
        d.doUsuario = administradoraDoUsuario;
        d.alteracao = gravacaoDoUsuario({"SP_CNC_ADMINISTRADORA_ALT",
                                         QList<Arg>{chave()} + inicio + QList<Arg>{carimbo()} + fim + QList<Arg>{campo("chkUsaNsuTef")}},
                                        confereAdministradora);
        d.exclusao = gravacaoDoUsuario({"SP_CNC_ADMINISTRADORA_EXC", {chave()}}, confereAdministradora);
        d.obrigatorios = {
            {"txtNomeAdm", false, {"É necessário digitar o Nome da Administradora!"}, {}, false},
            {"txtCodInt", false, {"É necessário digitar o Código Interno!"}, {}, false},
            {"dcRestoParcela", false, {"É necessário informar em que parcela o resto será acrescido!"}, {}, false},
            {"dcEstados", false, {"É necessário informar o Estado!"}, {}, false}};
        // The name is what an administrator is picked by: one that reads as another's is
        // refused as the same one is.
        const Mensagem nomeRepetido{"Já existe um Registro com esse Nome de Administradora!", 48, "Atenção!"};
        d.duplicidades = {{{"CNC_CONS_ADMIN", {nulo(), campo("txtNomeAdm")}}, nomeRepetido, "txtNomeAdm", "txtNomeAdm"},
                          {{"CNC_CONS_ADMIN", {nulo(), nulo()}}, nomeRepetido, "txtNomeAdm", "txtNomeAdm",
                           "Adm_Nome_Administradora"},
                          {{"CNC_CONS_ADMIN", {campo("txtCodInt"), nulo()}},
                           {"Já existe um Registro com esse Código Interno!", 48, "Atenção!"},
                           "txtCodInt"}};
        d.incluido = {"O Registro foi adicionado com sucesso!", 64, "Aviso!"};
        // No link is his to write: what he adds reaches him once the security administration
        // links it, and until then he is not told it is gone.
        d.incluidoDoUsuario = {"O Registro foi adicionado com sucesso!\r\nA administradora ficará visível para você "
                               "quando a Administração de Segurança vinculá-la ao seu usuário.",
                               64, "Aviso!"};
        d.naoEncontradoDoUsuario = {"Nenhum registro encontrado!\r\nVocê encontra somente as administradoras que a "
                                    "Administração de Segurança vinculou ao seu usuário.",
                                    64, "Conciliação"};
        d.alterado = {"O Registro foi alterado com sucesso!", 64, "Aviso!"};

        d.montar = [](RegistryMaintenance& f) {
            auto& cb = f.controle<QComboBox>("dcRestoParcela");
            cb.setEditable(false);
            cb.addItem(QStringLiteral("Primeira Parcela"), QStringLiteral("P"));
            cb.addItem(QStringLiteral("Última Parcela"), QStringLiteral("U"));
            cb.setCurrentIndex(-1);
            f.definirCampo("txtElapTime", "0");
        };
        // The name stays open in every state; the code is typed only while including. The TEF
        // NSU flag is set by a change: the include takes no value for it, so it stays unticked.
        d.depois[Passo::EnabCad] = [](RegistryMaintenance& f) {
            f.controle<QWidget>("txtNomeAdm").setEnabled(true);
            f.controle<QWidget>("txtCodInt").setEnabled(f.iModo() != 2);
            auto& c = f.controle<QCheckBox>("chkUsaNsuTef");
            c.setEnabled(f.iModo() != 1);
            if (f.iModo() == 1) c.setChecked(false);
        };
        d.antes[Passo::Preenche] = [](RegistryMaintenance& f) {
            atualizaListas(f);
            return true;
        };
        d.depois[Passo::Preenche] = [](RegistryMaintenance& f) {
            const odbc::Recordset& rs = f.lido();
            if (!rs.isNull("Adm_Elapsed_Time")) f.definirCampo("txtElapTime", textoColuna(rs, "Adm_Elapsed_Time"));
            const QString hora = rs.isNull("Adm_Hora_Corte")
                                     ? QStringLiteral("0000")
                                     : QStringLiteral("%1").arg(textoColuna(rs, "Adm_Hora_Corte").trimmed().toInt(), 4, 10,
                                                                QLatin1Char('0'));
            f.definirCampo("mskHoraCorte", hora.left(2) + u':' + hora.mid(2, 2));
            if (!rs.isNull("Adm_Resto_Parcelamento"))
                f.definirCampo("dcRestoParcela",
                               textoColuna(rs, "Adm_Resto_Parcelamento").trimmed() == "P" ? QStringLiteral("P")
                                                                                          : QStringLiteral("U"));
            primeiraPagina(f);
        };
        d.depois[Passo::Adiciona] = [](RegistryMaintenance& f) {
            atualizaListas(f);
            primeiraPagina(f);
        };
        d.depois[Passo::Cancelar] = [](RegistryMaintenance& f) {
            primeiraPagina(f);
            valoresIniciais(f);
        };
        d.depois[Passo::Salvar] = atualizaListas;
        // The lists are read again whatever the answer to the question.
        d.antes[Passo::Excluir] = [](RegistryMaintenance& f) {
            atualizaListas(f);
            return true;
        };
        d.impressao = {"REL_CR_ADMINISTRADORA", "Cadastro de Administradoras (Visualização)", 602003};
        d.impressao.montaSql = [](const visibilidade::Regra& r) { return sqlImpressaoAdministradoras(r); };
        d.impressao.colunas = {QStringLiteral("CNC_Administradora.Adm_Codigo_Admin"), QString()};

        Lista& l = d.lista;
        l.nome = "frm_Cad_Adm_2";
        l.legenda = "Localizar Cadastros de Administradoras";
        l.grade = "dgAdm";
        l.controleDados = "adoAdm";
        l.colunas = {{"Codigo Interno", "Adm_Codigo_Admin"}, {"Nome da Administradora", "Adm_Nome_Administradora"},
                     {"Acquirer", "Acq_Nome_Van"}, {"Elapsed Time", "Adm_Elapsed_Time"}};
        // The list joins the user's links on the data base, as the registry's reads do.
        l.consulta = {"CNC_CONS_ADMIN", {nulo(), nulo()}};
        l.consultaPorUsuario = {"CNC_CONS_ADMIN_POR_USUARIO", {nulo(), nulo(), usuario()}};
        l.filtros = {{{.controle = "dcAcquirer", .tipo = Tipo::Combo, .nomeRotulo = "lblAcquirer", .rotulo = "Acquirer:",
                       .origem = {"CNC_CONS_ACQ", {nulo(), nulo()}}, .colunaLista = "Acq_Nome_Van",
                       .colunaVinculada = "Acq_Codigo_Acquirer"},
                      "Acq_Codigo_Acquirer = '%1'"}};
        l.renovaAoFiltrar = true;
        l.vazio = Vazio::Verifica;
        l.retorno = {"Adm_Codigo_Admin"};
        l.fabrica = fabricaLista<frm_Cad_Adm_2>();
        return d;
    }();
    return d;
}

}  // namespace registries

frm_Cad_Adm_1::frm_Cad_Adm_1(QWidget* parent) : RegistryMaintenance(registries::defAdministradora(), parent) {}
