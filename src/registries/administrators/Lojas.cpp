// The stores: found by the identification typed (or chosen in the list, which keeps to the
// user's hierarchy), changed and deleted by the number read; two tabs that follow the focus,
// four combos of which three are read again whenever the stores or types may have changed;
// a user other than "Admin" reads, writes, exports and prints only the stores of his hierarchy.
#include "registries/Cadastros.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "session/Restricao.h"
#include "data_access/FuncSQL.h"
#include "data_access/globals.h"
#include "forms/DataCombo.h"
#include "forms/FormHelper.h"
#include "platform/core/LeadingNumber.h"
#include "platform/ui/MsgBox.h"
#include "forms/FuncsControles.h"
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QSet>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>

namespace registries {

namespace {

const QString kIdent = QStringLiteral("txtIdentLoja");
const QString kNumero = QStringLiteral("txtNumero");

Campo texto(const QString& controle, const QString& coluna, const QString& rotulo, int tamanho, int pagina = 0) {
    return {.controle = controle, .coluna = coluna, .nomeRotulo = "lbl" + controle.mid(3), .rotulo = rotulo,
            .tamanho = tamanho, .pagina = pagina};
}

Campo combo(const QString& controle, const QString& coluna, const QString& rotulo, const Chamada& origem,
            const QString& mostra, const QString& codigo, int pagina = 0) {
    return {.controle = controle, .tipo = Tipo::Combo, .coluna = coluna, .nomeRotulo = "lbl" + controle.mid(2),
            .rotulo = rotulo, .pagina = pagina, .origem = origem, .colunaLista = mostra, .colunaVinculada = codigo};
}

const Chamada kLojas{"CNC_CONS_LOJA", {nulo(), nulo(), nulo(), nulo()}};
const Chamada kTipos{"CNC_CONS_TPLOJ", {nulo(), nulo()}};
const Chamada kOperacoes{"CNC_CONS_TPOP", {nulo(), nulo()}};

Campo comboTipo() {
    return combo("dcTipoLoja", "TpLoj_Codigo_Interno_Tp_Loja", "Tipo de Loja", kTipos, "TpLoj_Tipo_Loja",
                 "TpLoj_Codigo_Interno_Tp_Loja");
}
Campo comboOperacao() {
    return combo("dcTipoOp", "TpOp_Codigo_Interno_Tp_Oper", "Tipo de Operação", kOperacoes, "TpOp_Tipo_Operacao",
                 "TpOp_Codigo_Interno_Tp_Oper");
}
Campo comboSuperior() {
    return combo("dcNivelSup", "Loj_Numero_Loja_Sup", "Nível Superior", kLojas, "Loj_Nome_Loja", "Loj_Numero_Loja");
}

// A store number as the base or a box gave it, checked before it reaches a statement; -1: none.
qint32 numeroDeLoja(const QString& texto) {
    const QString t = texto.trimmed();
    return t.size() <= 9 && fmt::isDigits(t) ? t.toInt() : -1;
}

// The upper stores a user other than "Admin" may choose: the stores of his hierarchy, and the
// upper store the record read holds, which a change keeps without choosing it.
odbc::Recordset superioresDoUsuario(RegistryMaintenance& f) {
    QString lida;
    if (f.iModo() == 2 && !semLinhas(f.lido()))
        if (const qint32 n = numeroDeLoja(textoColuna(f.lido(), QStringLiteral("Loj_Numero_Loja_Sup"))); n >= 0)
            lida = QStringLiteral(" OR Loj_Numero_Loja = ") + QString::number(n);
    return database::onData(database::Envio::daRegra(visibilidade::Regra::atual(),
                                                     {{}, QStringLiteral("Loj_Numero_Loja")}, [&](const QString& onde) {
                                                         return QStringLiteral("CNC_CONS_LOJA_GRID WHERE (") + onde +
                                                                u')' + lida + QStringLiteral(" ORDER BY LOJ_NOME_LOJA");
                                                     }));
}

// AtualizaListas: the stores and the two type lists read again, so that what other windows
// wrote meanwhile is offered; the states are not read again. The choice stays.
void atualizaListas(RegistryMaintenance& f) {
    const bool todos = funcs::fnUsuarioAdmin(globals::gsUsuario);
    for (const Campo& c : {comboSuperior(), comboTipo(), comboOperacao()}) {
        const QString escolhido = f.valorCampo(c.controle);
        const bool superior = c.controle == QLatin1String("dcNivelSup");
        DataCombo::definirOrigem(f.controle<QComboBox>(c.controle),
                                 superior && !todos ? superioresDoUsuario(f) : f.executar(c.origem));
        f.definirCampo(c.controle, escolhido);
    }
}

// ---- a user other than "Admin": his hierarchy only ----------------------------------------

const Mensagem kSuperiorDeFora{QStringLiteral("Escolha como Nível Superior uma Loja da sua hierarquia!"), 48,
                               QStringLiteral("Atenção!")};

// Whether the store read is one of his top stores' hierarchies, as the base holds them now.
bool lojaDoUsuario(const odbc::Recordset& rs) {
    const qint32 loja = numeroDeLoja(textoColuna(rs, QStringLiteral("Loj_Numero_Loja")));
    return loja >= 0 && visibilidade::Regra::atual().lojas().contem(loja);
}

// A store's row read and held until the write's transaction ends; no row: none.
odbc::Recordset lojaTravada(alcance::Conferencia& c, qint32 loja) {
    return c.travarLinhas({QStringLiteral("Loj_Numero_Loja"), QStringLiteral("Loj_Numero_Loja_Sup")}, QStringLiteral("CNC_Loja"),
                          alcance::Onde::igual(QStringLiteral("Loj_Numero_Loja"), loja));
}

// Before a write of a user other than "Admin", in its transaction: the store changed or deleted
// and the upper store chosen are read locked first, and only then his stores, so that a store
// another session moves meanwhile is judged where that session left it. The store changed or
// deleted is his; a new store goes under one of his stores, and a changed one that takes another
// upper store goes under one of his (the one it holds may stay, his or not); otherwise nothing
// is written. The check of what the write left: his stores read again are those he held, and the
// new store besides, so that a write that gave him a store or took one from him (a store moved
// out of his hierarchy, or into it, meanwhile or by the write itself) is undone whole.
std::function<void()> confereLoja(RegistryMaintenance& f, alcance::Conferencia& c, bool exclusao) {
    qint32 loja = -1;
    QString superiorAtual;
    if (f.iModo() == 2 || exclusao) {
        loja = numeroDeLoja(f.chaveGuardada().value(0));
        const odbc::Recordset rs = loja < 0 ? odbc::Recordset() : lojaTravada(c, loja);
        if (semLinhas(rs)) throw Recusa{f.definicao().naoEncontrado};
        superiorAtual = textoColuna(rs, QStringLiteral("Loj_Numero_Loja_Sup")).trimmed();
    }
    const QString superior = exclusao ? QString() : f.valorCampo(QStringLiteral("dcNivelSup")).trimmed();
    const bool outroSuperior = !exclusao && !superior.isEmpty() && superior != superiorAtual;
    const qint32 numeroSuperior = outroSuperior ? numeroDeLoja(superior) : -1;
    if (outroSuperior && (numeroSuperior < 0 || semLinhas(lojaTravada(c, numeroSuperior)))) throw Recusa{kSuperiorDeFora};
    const QList<qint32> antes = visibilidade::Regra::atual().lojas().itens();
    if (loja >= 0 && !antes.contains(loja)) throw Recusa{f.definicao().naoEncontrado};
    // His, held: the key the change or the delete names.
    if (loja >= 0) c.loja(loja);
    if (exclusao) return {};
    if ((f.iModo() == 1 && superior.isEmpty()) || (outroSuperior && !antes.contains(numeroSuperior)))
        throw Recusa{kSuperiorDeFora};
    QSet<qint32> esperadas(antes.cbegin(), antes.cend());
    if (f.iModo() == 1) {
        esperadas.insert(numeroDeLoja(f.valorCampo(kNumero)));
        // The new store, by the number its call creates (it refuses one that exists).
        c.nova(QStringLiteral("cnc_loja"), QStringLiteral("loj_numero_loja"), f.valorCampo(kNumero));
    }
    return [esperadas] {
        const QList<qint32> depois = visibilidade::Regra::atual().lojas().itens();
        if (QSet<qint32>(depois.cbegin(), depois.cend()) != esperadas) throw Recusa{kSuperiorDeFora};
    };
}

void primeiraPagina(RegistryMaintenance& f) {
    if (f.SSTab1()) f.SSTab1()->setCurrentIndex(0);
}

// The upper store is what its box shows: a text typed that names a store of the list chooses
// it, an empty box chooses none, and any other text is refused as every store box refuses it
// ("Informe uma loja contida na lista!"), never saved as none nor left behind a choice the box
// no longer shows.
bool superiorDaLista(RegistryMaintenance& f) {
    auto& cb = f.controle<QComboBox>(QStringLiteral("dcNivelSup"));
    const QString texto = cb.currentText();
    if (cb.currentIndex() >= 0 && cb.itemText(cb.currentIndex()) == texto) return true;
    if (texto.isEmpty()) {
        DataCombo::limpar(cb);
        return true;
    }
    if (const int i = cb.findText(texto, Qt::MatchFixedString); i >= 0) {
        cb.setCurrentIndex(i);
        return true;
    }
    primeiraPagina(f);
    return funcs::FC_Valida_Loja(cb);
}

// The number goes bare into the include: only a plain whole number of up to four digits is
// taken; anything else is told and becomes "0".
bool numeroValido(RegistryMaintenance& f) {
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,4}$"));
    if (digitos.match(f.valorCampo(kNumero)).hasMatch()) return true;
    ui::MsgBox(QStringLiteral("Você deve digitar um valor numérico!"), ui::vbOKOnly | ui::vbInformation);
    f.definirCampo(kNumero, QStringLiteral("0"));
    return false;
}

// The rows of the list: every store for "Admin", the stores of the user's hierarchy for anyone
// else (none when he has no top store), by identification.
odbc::Recordset lojasDaLista(const Contexto&) {
    // None: a list without rows (the export writes its heading alone).
    return database::onData(database::Envio::daRegra(
        visibilidade::Regra::atual(), {{}, QStringLiteral("Loj_Numero_Loja")}, [](const QString& onde) {
            return QStringLiteral("CNC_CONS_LOJA_GRID") +
                   (onde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + onde) +
                   QStringLiteral(" ORDER BY LOJ_NOME_LOJA");
        }));
}

// The stores form a tree: the hierarchy walks and the copies to the stores below take it so. A
// changed store may not go under itself nor under a store below it; the chain above the chosen
// store is read as it stands now.
bool superiorValido(RegistryMaintenance& f) {
    const QString superior = f.valorCampo(QStringLiteral("dcNivelSup"));
    if (f.iModo() != 2 || superior.isEmpty()) return true;
    const QString propria = f.chaveGuardada().value(0).trimmed();
    odbc::Recordset rs = f.executar(kLojas);
    QHash<QString, QString> acima;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
        acima.insert(rs.text(QStringLiteral("Loj_Numero_Loja")).trimmed(), rs.text(QStringLiteral("Loj_Numero_Loja_Sup")).trimmed());
    QSet<QString> vistas;
    for (QString loja = superior.trimmed(); !loja.isEmpty() && !vistas.contains(loja); loja = acima.value(loja)) {
        if (loja == propria) {
            ui::MsgBox(QStringLiteral("Uma Loja não pode ficar abaixo de si mesma nem de uma Loja que está abaixo dela!"),
                       ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Atenção!"));
            if (f.SSTab1()) f.SSTab1()->setCurrentIndex(0);
            focar(f, QStringLiteral("dcNivelSup"), false);
            return false;
        }
        vistas.insert(loja);
    }
    return true;
}

Filtro filtroCombo(Campo c, const QString& coluna) {
    c.coluna.clear();
    return {c, u' ' + coluna + QStringLiteral(" = %1 ")};
}

}  // namespace

// The print query of a user other than "Admin": his stores, by type and identification; a user
// without stores gets a list that selects nothing.
QString sqlImpressaoLojas(const visibilidade::Regra& regra) {
    if (regra.todos()) return QString();
    visibilidade::Selecao s(
        visibilidade::Restricao::da(regra, {{}, QStringLiteral("CNC_Loja.Loj_Numero_Loja")}),
        {"SELECT CNC_Loja.Loj_Nome_Loja, CNC_Loja.Loj_Descricao_Loja, CNC_Loja.Loj_Rua, CNC_Loja.Loj_Complemento, "
         "CNC_Loja.Loj_Bairro, CNC_Loja.Loj_Cidade, CNC_Loja.EST_Sigla, CNC_Loja.Loj_Telefone, CNC_Loja.Loj_CGC, "
         "CNC_Loja.Loj_Centro_Custo, CNC_Loja.TpLoj_Codigo_Interno_Tp_Loja, CNC_Loja_Sup.Loj_Nome_Loja, "
         "CNC_Loja_Sup.Loj_Descricao_Loja FROM CNC_Loja CNC_Loja LEFT OUTER JOIN CNC_LOJA CNC_Loja_Sup "
         "ON CNC_Loja.Loj_Numero_Loja_Sup = CNC_Loja_Sup.Loj_Numero_Loja"});
    return s.ordenar({QStringLiteral("CNC_Loja.TpLoj_Codigo_Interno_Tp_Loja ASC"), QStringLiteral("CNC_Loja.Loj_Nome_Loja ASC")})
        .texto();
}

const RegistryDefinition& defLojas() {
    static const RegistryDefinition d = [] {
        RegistryDefinition d;
        d.nome = "frm_Cad_Lojas_1";
        d.legenda = "Cadastro de Lojas";
        d.menu = "mnuCadLojas";
        d.opcao = 2210;
        d.chaves = {texto(kIdent, "Loj_Nome_Loja", "Identificação da Loja:", 20)};
        d.colunasChave = {"Loj_Numero_Loja"};
        d.criaDono = true;
        d.chaveInicial = "0";
        d.paginas = {{"framCad1", "Informações Gerais"}, {"framCad2", "Endereço"}};
        Campo desc = texto("txtDesc", "Loj_Descricao_Loja", "Descricao da Loja", 30);
        desc.segueFoco = true;
        Campo numero = texto(kNumero, "Loj_Numero_Loja", "Número da Loja", 4);
        numero.aoSair = [](RegistryMaintenance& f) { numeroValido(f); };
        Campo rua = texto("txtRua", "Loj_Rua", "Rua", 40, 1);
        rua.segueFoco = true;
        d.campos = {
            desc, numero,
            texto("txtCentroC", "Loj_Centro_Custo", "Centro de Custo", 20),
            // As long as the column: a formatted CNPJ has 18 characters, and a box shorter than
            // what it reads would cut the stored number at the next change.
            {.controle = "mskCGC", .tipo = Tipo::Mascara, .coluna = "Loj_CGC", .nomeRotulo = "lblCGC",
             .rotulo = "C.G.C.", .tamanho = 20},
            {.controle = "chkLojaAtiva", .tipo = Tipo::Marca, .coluna = "Loj_Ind_Ativa", .marcado = "S",
             .desmarcado = "N", .legenda = "Loja Ativa"},
            comboTipo(),
            {.controle = "chkHorarioVerao", .tipo = Tipo::Marca, .coluna = "Loj_Horario_Verao", .marcado = "S",
             .desmarcado = "N", .legenda = "A Loja Entra em Horário de Verão"},
            comboOperacao(),
            comboSuperior(),
            rua,
            texto("txtComp", "Loj_Complemento", "Complemento", 15, 1),
            texto("txtBairro", "Loj_Bairro", "Bairro", 20, 1),
            texto("txtCidade", "Loj_Cidade", "Cidade", 30, 1),
            combo("dcEstados", "EST_Sigla", "Estado", {"CNC_CONS_ESTADO", {}}, "EST_ESTADO", "est_sigla", 1),
            {.controle = "mskTel", .tipo = Tipo::Mascara, .coluna = "Loj_Telefone", .nomeRotulo = "lblTel",
             .rotulo = "Telefone", .mascara = "(00) 0000-0000;_", .pagina = 1},
        };
        d.leitura = {"CNC_CONS_LOJA", {nulo(), busca(0), nulo(), nulo()}};
        // The arguments every write shares after the store's number.
        const QList<Arg> dados = {campo(kIdent), campo("txtDesc"), campo("txtRua"), campo("txtComp"),
                                  campo("txtBairro"), campo("txtCidade"),
                                  comNulo(campo("dcEstados", Aspas::TextoOuNulo), "Null"),
                                  // An empty masked box is no number: Null, not the mask's blanks.
                                  campo("mskTel", Aspas::TextoOuNulo), campo("mskCGC", Aspas::TextoOuNulo),
                                  campo("txtCentroC"), literal("0"), literal("0"),
                                  campo("dcTipoLoja", Aspas::Numero), campo("dcTipoOp", Aspas::Numero),
                                  campo("dcNivelSup", Aspas::Numero), usuario()};
        const Arg ativa = campo("chkLojaAtiva"), verao = campo("chkHorarioVerao");
        // A user other than "Admin" reads, changes and deletes only stores of his hierarchy, and
        // places a store only under one of them; the base is read again as each write runs.
        d.doUsuario = lojaDoUsuario;
        const auto confere = [](RegistryMaintenance& f, alcance::Conferencia& c) { return confereLoja(f, c, false); };
        d.inclusao = gravacaoDoUsuario({"SP_CNC_LOJA_INC", QList<Arg>{campo(kNumero, Aspas::Numero)} + dados + QList<Arg>{ativa, verao}},
                                       confere);
        d.alteracao = gravacaoDoUsuario({"SP_CNC_LOJA_ALT", QList<Arg>{chave(0, Aspas::Numero)} + dados + QList<Arg>{carimbo(), ativa, verao}},
                                        confere);
        d.exclusao = gravacaoDoUsuario({"SP_CNC_LOJA_EXC", {chave(0, Aspas::Numero), carimbo()}},
                                       [](RegistryMaintenance& f, alcance::Conferencia& c) { return confereLoja(f, c, true); });
        d.obrigatorios = {{kIdent, false, {"É necessário digitar a Identificação da loja!"}, {}, false},
                          {"txtDesc", false, {"É necessário digitar a descrição da loja!"}, {}, false}};
        // The identification is what a store is picked by: one that reads as another's is
        // refused as the same one is.
        const Mensagem identificacaoRepetida{"Já existe uma Loja com essa identificação!", 48, "Atenção!"};
        d.duplicidades = {
            {{"CNC_CONS_LOJA", {nulo(), campo(kIdent), nulo(), nulo()}}, identificacaoRepetida, kIdent, kIdent},
            {kLojas, identificacaoRepetida, kIdent, kIdent, "Loj_Nome_Loja"},
            {{"CNC_CONS_LOJA", {campo(kNumero), nulo(), nulo(), nulo()}},
             {"Já existe um registro com esse número de Loja!", 64, {}}, {}},
        };
        d.incluido = {"O Registro foi adicionado com sucesso!", 64, "Aviso!"};
        d.alterado = {"O Registro foi alterado com sucesso!", 64, "Aviso!"};

        d.antes[Passo::Salvar] = [](RegistryMaintenance& f) {
            return (f.iModo() != 1 || numeroValido(f)) && superiorDaLista(f) && superiorValido(f);
        };
        d.depois[Passo::Salvar] = atualizaListas;
        d.depois[Passo::Excluir] = atualizaListas;
        d.antes[Passo::Preenche] = [](RegistryMaintenance& f) {
            atualizaListas(f);
            return true;
        };
        d.depois[Passo::Localizar] = [](RegistryMaintenance& f) {
            primeiraPagina(f);
            funcs::FC_Seleciona_Texto(f.controle<QLineEdit>("txtDesc"));
        };
        d.depois[Passo::Adiciona] = [](RegistryMaintenance& f) {
            atualizaListas(f);
            primeiraPagina(f);
            f.controle<QCheckBox>("chkLojaAtiva").setChecked(true);
        };
        d.depois[Passo::Cancelar] = [](RegistryMaintenance& f) {
            primeiraPagina(f);
            f.definirCampo(kNumero, QStringLiteral("0"));
        };
        // The identification is typed in every state; the number is locked only while altering.
        d.depois[Passo::EnabCad] = [](RegistryMaintenance& f) {
            f.controle<QLineEdit>(kIdent).setEnabled(true);
            f.controle<QLineEdit>(kNumero).setEnabled(f.iModo() != 2);
        };
        d.cancelaNaCarga = true;
        d.montar = [](RegistryMaintenance& f) {
            if (f.SSTab1()) f.SSTab1()->setObjectName(QStringLiteral("tabCad"));
            // Each activation gives the identification the focus.
            f.base()->setAtivacao([&f] {
                f.controle<QLineEdit>(kIdent).setFocus();
            });
        };

        d.impressao = {"REL_CR_LOJA", "Cadastro de Lojas (Visualização)", 602009};
        d.impressao.montaSql = [](const visibilidade::Regra& r) { return sqlImpressaoLojas(r); };
        d.impressao.colunas = {QString(), QStringLiteral("CNC_Loja.Loj_Numero_Loja")};
        // "Admin" exports every store, anyone else the stores of his hierarchy (none: the heading).
        d.exportacao.consulta = {"CNC_CONS_LOJA_GRID", {}};
        d.exportacao.consultaPorUsuario.leitura = lojasDaLista;
        d.exportacao.colunas = {{"IDENT.LOJA", "Loj_Nome_Loja"},         {"NUM_LOJA", "Loj_Numero_Loja"},
                                {"TELEFONE", "Loj_Telefone"},            {"TIPO_LOJA", "TpLoj_Tipo_Loja"},
                                {"TIPO_OPERACAO", "TpOp_Tipo_Operacao"}, {"NIVEL_SUPERIOR", "Loj_Nome_Loja_Nivel_Sup"},
                                {"ATIVA", "Loj_Ind_Ativa"}};
        d.exportacao.codigoLog = 601003;
        d.exportacao.texto = "Exportação do Cad. de Lojas";
        d.exportacao.legenda = "Exportação - Lojas";

        Lista& l = d.lista;
        l.nome = "frm_Cad_Lojas_2";
        l.legenda = "Localizar Cadastro de Loja";
        l.grade = "dgLojas";
        l.controleDados = "adoLojas";
        l.colunas = {{"Ident. da Loja", "Loj_Nome_Loja"},        {"Nº da Loja", "Loj_Numero_Loja"},
                     {"Telefone", "Loj_Telefone"},               {"Tipo de Loja", "TpLoj_Tipo_Loja"},
                     {"Tipo de Operação", "TpOp_Tipo_Operacao"}, {"Nivel Superior", "Loj_Nome_Loja_Nivel_Sup"},
                     {"Ativa", "Loj_Ind_Ativa"}};
        l.consulta.leitura = lojasDaLista;
        Campo superior = comboSuperior();
        superior.origem = {};
        superior.preenche = [](QComboBox& cb) { return funcs::FC_Preenche_Lojas(cb); };
        l.filtros = {filtroCombo(comboTipo(), "TpLoj_Codigo_Interno_Tp_Loja"),
                     filtroCombo(comboOperacao(), "TpOp_Codigo_Interno_Tp_Oper"),
                     filtroCombo(superior, "Loj_Numero_Loja_Sup")};
        l.limparLeDeNovo = true;
        l.legendaSelecionar = "&Selecionar";
        l.quadroFiltros = "framCriterios";
        l.legendaFiltros = "Filtros";
        // Activation leaves the focus where the window puts it; Limpar hands it to the grid.
        l.foco = Foco::GradeAoLimpar;
        l.vazio = Vazio::Habilita;
        l.retorno = {"Loj_Nome_Loja"};
        l.largura = 800;
        l.fabrica = fabricaLista<frm_Cad_Lojas_2>();
        return d;
    }();
    return d;
}

}  // namespace registries

frm_Cad_Lojas_1::frm_Cad_Lojas_1(QWidget* parent) : RegistryMaintenance(registries::defLojas(), parent) {}
