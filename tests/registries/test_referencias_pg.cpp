// Configuration entries, financial institutions, justifications and daylight-saving periods:
// the call texts of each definition as a table, then one scenario per registry on the stand-in
// with its messages, icons and titles.
#include "Registros.h"
#include "registries/reference/CadastrosReferencia.h"
#include "registries/files/ExportacaoConfig.h"
#include "platform/core/Clock.h"
#include <QCheckBox>
#include <QPushButton>
#include <algorithm>
#include <QDateEdit>
#include <QTest>

namespace {

using namespace registries;

// The text a definition's call composes from the given box values, key and stamp.
QString texto(const Chamada& c, const QMap<QString, QString>& campos, const QStringList& chave = {},
              const QString& carimbo = {}) {
    // The context is built by hand, with no window behind it. A box name missing from 'campos'
    // reads as an empty string, so a row of the table below gives just the boxes its call uses.
    // The same key goes into both 'chave' and 'busca', so a definition gets it whichever of the
    // two it reads.
    Contexto ctx;
    ctx.campo = [campos](const QString& n) { return campos.value(n); };
    ctx.chave = chave;
    ctx.busca = chave;
    ctx.carimbo = carimbo;
    return textoChamada(c, ctx);
}

// A plain TEST, with no fixture: the texts are composed and compared without opening a window. The
// comparison is exact, down to the runs of blanks before the commas, so a change in spacing alone
// fails here. An apostrophe inside a value must come out doubled: TOL'X becomes 'TOL''X'.
TEST(TextosReferencias, ChamadasDeCadaCadastro) {
    // Set before any text is composed: the institution calls end in 'Ana' although the context
    // built by texto() carries no user.
    globals::gsUsuario = "Ana";
    const RegistryDefinition& cfg = defConfig();
    const RegistryDefinition& inst = defInstFinanceira();
    const RegistryDefinition& just = defJustificativa();
    const RegistryDefinition& hv = defHorarioVerao();
    // The apostrophe in the name is there on purpose: the calls must carry it as 'BANCO D''OURO'.
    const QMap<QString, QString> ifCampos = {{"txtIdentIF", "33"}, {"txtDesc", "BANCO D'OURO"}, {"txtAgencia", "0033"},
                                             {"txtContaCorrente", "1-1"}, {"txtContaContabilCredito", "CRED"},
                                             {"txtContaContabilDebito", "DEB"}};
    // 'obtido' is filled while the array is built, so the calls are all composed before the first
    // comparison; 'nome' just labels a failure.
    struct Caso { const char* nome; QString obtido, esperado; };
    const Caso casos[] = {
        {"config inclusão", textoInclusaoConfig("12", "TOL'X", "", "Ana"),
         "SP_CNC_CONFIG_INC 12      , 'TOL''X'      , ''      , 'Ana'"},
        {"config alteração", exportacao::textoAlteracao("12", "TOL", "1", "Ana", "st"),
         "SP_CNC_CONFIG_ALT '12'      ,'TOL'      , '1'      , 'Ana'      , 'st'"},
        {"config exclusão", texto(cfg.exclusao, {}, {"12"}), "SP_CNC_CONFIG_EXC 12"},
        {"config nome repetido", texto(cfg.duplicidades[0].leitura, {{"txtNome", "TOL"}}),
         "CNC_CONS_CONFIG_SEM_VERSAO  NULL, 'TOL'"},
        {"config identificação repetida", texto(cfg.duplicidades[1].leitura, {{"txtIdent", "12"}}),
         "CNC_CONS_CONFIG_SEM_VERSAO  12, NULL"},
        {"config leitura", texto(cfg.leitura, {}, {"12"}), "CNC_CONS_CONFIG_SEM_VERSAO 12, NULL"},
        {"if inclusão", texto(inst.inclusao, ifCampos),
         "SP_CNC_AUX_INST_FINANCEIRA_INC '33', 'BANCO D''OURO', '0033', '1-1', 'CRED', 'DEB', 'Ana'"},
        {"if alteração com carimbo nulo", texto(inst.alteracao, ifCampos, {"33"}, ""),
         "SP_CNC_AUX_INST_FINANCEIRA_ALT '33', 'BANCO D''OURO', '0033', '1-1', 'CRED', 'DEB', 'Ana', ''"},
        {"if exclusão", texto(inst.exclusao, {}, {"33"}, "st"), "SP_CNC_AUX_INST_FINANCEIRA_EXC 33, 'st'"},
        {"if leitura", texto(inst.leitura, {}, {"33"}), "SP_CNC_AUX_INST_FINANCEIRA_CON 33"},
        {"justificativa inclusão", texto(just.inclusao, {{"txtJust", " a'b "}, {"chkJust_Habilitada", "N"}}),
         "SP_CNC_JUSTIFICATIVAS_INC ' a''b ', 'N'"},
        {"justificativa alteração", texto(just.alteracao, {{"txtJust", "x"}, {"chkJust_Habilitada", "S"}}, {"7"}),
         "SP_CNC_JUSTIFICATIVAS_ALT 7, 'x', 'S'"},
        {"justificativa exclusão", texto(just.exclusao, {}, {"7"}), "sp_CNC_Justificativas_exc 7"},
        {"horário de verão sobreposição",
         texto(hv.duplicidades[0].leitura, {{"dtpInicial", "15/10/2023"}, {"dtpFinal", "17/02/2024"}}),
         "CNC_CONS_HORV_INTERVALO  '15/10/2023', '17/02/2024'"},
        {"horário de verão inclusão", textoInclusaoHorVerao("15/10/2023", "17/02/2024", "Ana"),
         "SP_CNC_HORARIO_VERAO_INC '15/10/2023'            , '17/02/2024'            , 'Ana'"},
    };
    for (const Caso& c : casos) EXPECT_EQ(c.obtido, c.esperado) << c.nome;
    // Blanks around the number are accepted (" 33 "), but a blank inside it, a sign, a decimal
    // point, a letter or an empty text is refused. Some calls above carry the identification
    // without quotes, as in SP_CNC_CONFIG_EXC 12, so what passes here has to be digits alone.
    for (const char* bom : {"12", " 33 ", "0"}) EXPECT_TRUE(numeroInteiro(bom)) << bom;
    for (const char* mau : {"", "12; x", "3a", "1 2", "-1", "1.5"}) EXPECT_FALSE(numeroInteiro(mau)) << mau;
}

// Adds two database reads to the registry fixture, so that the scenarios check what was stored or
// sent and not just what the window shows.
class Referencias : public Registros {
protected:
    // Gives "name=value", or "<nenhuma>" when the entry does not exist. The inner coalesce is
    // needed because joining a NULL value would make the whole text NULL, and the outer one would
    // then report an existing entry as missing. Entry 700 saved without a value gives "NOVA
    // ENTRADA=", and after its deletion "<nenhuma>".
    QString config(int id) {
        return valor(QString("SELECT coalesce((SELECT Configuracao || '=' || coalesce(Valor_Config, '') FROM cnc_configuracao "
                             "WHERE Tipo_Config = %1), '<nenhuma>')").arg(id));
    }
    // Counts the statements the shared connection logs from now on.
    int comandos() { return valor("SELECT count(*) FROM CNC_LOG_ATIVIDADE").toInt(); }
};

// One window goes through search, change, refused change, inclusion and deletion. The steps build
// on each other: entry 46 stays at 7 for the stale-stamp check, and entry 700 is created here
// before it is deleted.
TEST_F(Referencias, Configuracoes) {
    auto f = abrir<frm_Cad_Config_1>();
    QWidget& w = *f;
    EXPECT_EQ(globals::giFormsAbertos, 1);
    // Typed digits only; a sixth cannot go in.
    auto* ident = control<QLineEdit>(w, "txtIdent");
    // The text goes in as key presses, so the box judges each character by itself: a and b are
    // dropped, 1 to 5 fill the box, and 6 and 7 find it full.
    ident->setFocus();
    QTest::keyClicks(ident, "1a2b34567");
    EXPECT_EQ(ident->text(), "12345");

    // The list leaves 99999 out and hands the identification back.
    s->onModal([](QWidget& l) {
        // The cast is unchecked, so the handler is right just for a click that opens the search
        // list. It has to be registered before that click, because the list runs inside it.
        auto& lista = static_cast<RegistrySearch&>(l);
        // 'rs' works on the list's own cursor: the row that find() stops on is the one
        // cmdSelecionar hands back to the window.
        odbc::Recordset rs = lista.recordset();
        rs.moveFirst();
        EXPECT_FALSE(rs.find("Tipo_Config = 99999"));
        // Back to the first row, so that the second search does not depend on where the failed
        // find left the cursor.
        rs.moveFirst();
        // A failed ASSERT leaves this handler alone and not the whole test; cmdSelecionar is then
        // not clicked.
        ASSERT_TRUE(rs.find("Tipo_Config = 46"));
        click(l, "cmdSelecionar");
    });
    // With the identification empty, cmdLocalizar opens the list; with a number in it, as further
    // down, the entry is read directly.
    type(w, "txtIdent", "");
    click(w, "cmdLocalizar");
    // iModo() is 0 with nothing loaded, 1 during an inclusion and 2 with a record read. Most later
    // steps make sense in mode 2 alone, hence the ASSERT.
    ASSERT_EQ(f->iModo(), 2);
    EXPECT_EQ(texto(w, "txtNome"), "DIAS CESSAO");
    // The key is locked while its record is loaded, so a change cannot be saved under another
    // identification.
    EXPECT_FALSE(habilitado(w, "txtIdent"));
    type(w, "txtValor", "7");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(config(46), "DIAS CESSAO=7");

    // Directly; a stale stamp is refused and nothing changes.
    type(w, "txtIdent", "46");
    click(w, "cmdLocalizar");
    // The stamp is moved after the window has read the entry, so the stamp it holds no longer
    // matches the row. Run before cmdLocalizar, this update would be read along with the entry and
    // the save would go through.
    db->exec("UPDATE cnc_configuracao SET Data_Hora_Altr = Data_Hora_Altr - interval '1 minute' WHERE Tipo_Config = 46");
    type(w, "txtValor", "8");
    s->clear();
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().title, "Erro");
    // A refused save keeps the record loaded, so Cancelar is needed before the next inclusion.
    EXPECT_EQ(f->iModo(), 2);
    EXPECT_EQ(config(46), "DIAS CESSAO=7");
    click(w, "cmdCancelar");

    // Include: the checks in their order; 99999 before the name; a pasted text sends nothing.
    click(w, "cmdAdiciona");
    struct Caso { QString ident, nome, msg; int icone; QString titulo; };
    // The rows share one inclusion, because a refusal leaves the window in mode 1. The last two
    // fail on stored data: "DIAS CESSAO" is the name of entry 46, and 46 is taken even with a new
    // name. These come with vbExclamation, the checks made before any statement with
    // vbInformation.
    const Caso casos[] = {
        {"", "", "É necessário digitar a identificação da Configuração.", ui::vbInformation, ""},
        {"99999", "", "Identificação Inválida.", ui::vbInformation, ""},
        {"12; x", "X", "Identificação Inválida.", ui::vbInformation, ""},
        {"700", "", "É necessário digitar o Nome da Configuração.", ui::vbInformation, ""},
        {"700", "DIAS CESSAO", "Já existe uma Configuração com esse Nome!", ui::vbExclamation, "Atenção!"},
        {"46", "NOVA", "Já existe uma Configuração com essa Identificação!", ui::vbExclamation, "Atenção!"},
    };
    // The activity log is switched on so that statements sent leave rows for comandos() to count.
    // With it off, an unchanged count would prove nothing.
    globals::gbLogAtivo = true;
    globals::glOpcaoMenuAtual = 2900;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.msg.toStdString() + " " + c.ident.toStdString());
        type(w, "txtIdent", c.ident);
        type(w, "txtNome", c.nome);
        // Counted after the boxes are filled and just before the click, so that a difference can
        // come from the save alone.
        const int antes = comandos();
        s->clear();
        click(w, "cmdSalvar");
        // Exactly one message: the first check that fails ends the save, even when the name is
        // missing too, as in the first two rows.
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_EQ(s->last().text, c.msg);
        EXPECT_EQ(s->last().icon, c.icone);
        EXPECT_EQ(s->last().title, c.titulo);
        EXPECT_EQ(f->iModo(), 1);
        if (c.icone == ui::vbInformation) { EXPECT_EQ(comandos(), antes) << "a refused check sends nothing"; }
    }
    // The inclusion left open by the loop is reused, so there is no new cmdAdiciona.
    type(w, "txtIdent", "700");
    type(w, "txtNome", "NOVA ENTRADA");
    type(w, "txtValor", "");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Registro foi incluido com sucesso!");
    EXPECT_EQ(config(700), "NOVA ENTRADA=");

    // Delete: the identification read; none asked of 99999 here.
    type(w, "txtIdent", "700");
    click(w, "cmdLocalizar");
    // The answer is queued before the click, because cmdExcluir asks its question while the click
    // is still running.
    s->answer(ui::vbYes);
    click(w, "cmdExcluir");
    EXPECT_EQ(config(700), "<nenhuma>");
    EXPECT_EQ(f->iModo(), 0);
    EXPECT_EQ(texto(w, "txtIdent"), "");
}

// An entry the program reads as days or attempts takes only a whole number from 0 to 32767,
// typed into the value box; refused with the window's sentence, the entry stays as it was. An
// entry of text takes any value, and a new numeric entry is checked as a changed one.
TEST_F(Referencias, PortasConfigNumericaSoInteiro) {
    auto f = abrir<frm_Cad_Config_1>();
    QWidget& w = *f;
    const QString recusa = "Valor Inválido.\rO valor desta Configuração deve ser um número inteiro de 0 a 32767.";
    // This local hides the fixture's valor() for the rest of the test, so stored entries are read
    // through config().
    auto* valor = control<QLineEdit>(w, "txtValor");
    // Empties the box with Ctrl+A and Delete and then types key by key, so the text passes through
    // whatever the box itself does with typed input. An empty text just leaves the box empty,
    // which is the case {"18", ""}.
    const auto digitar = [&](const QString& texto) {
        valor->setFocus();
        QTest::keyClick(valor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(valor, Qt::Key_Delete);
        QTest::keyClicks(valor, texto);
    };
    // 'depois' is the stored entry after the save. The refusals come before the accepted values of
    // the same entry because they expect the starting ones: 18 stays at 360 until the row that
    // stores 400, and 16 stays at 5 until the row that stores 0. 40000 is just a value above
    // 32767, while 99999999999 does not even fit a 32-bit integer. Entry 101 holds text, so it
    // takes the same -1 that 18 refuses.
    const struct {
        const char* ident;
        const char* valor;
        QString resposta;
        const char* depois;
    } casos[] = {
        {"18", "-1", recusa, "DIAS SEM ACESSO=360"},
        {"18", "1.5", recusa, "DIAS SEM ACESSO=360"},
        {"18", "dez", recusa, "DIAS SEM ACESSO=360"},
        {"18", "", recusa, "DIAS SEM ACESSO=360"},
        {"16", "40000", recusa, "TENTATIVAS SENHA=5"},
        {"16", "99999999999", recusa, "TENTATIVAS SENHA=5"},
        {"18", "400", "O Registro foi alterado com sucesso!", "DIAS SEM ACESSO=400"},
        {"16", "0", "O Registro foi alterado com sucesso!", "TENTATIVAS SENHA=0"},
        {"101", "-1", "O Registro foi alterado com sucesso!", "CIDADE=-1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.ident) + " [" + c.valor + "]");
        type(w, "txtIdent", c.ident);
        click(w, "cmdLocalizar");
        ASSERT_EQ(f->iModo(), 2);
        digitar(c.valor);
        s->clear();
        click(w, "cmdSalvar");
        // The whole list of messages is compared, so a second message after the expected one fails
        // as well.
        EXPECT_EQ(s->texts(), QStringList{c.resposta});
        EXPECT_EQ(config(QString(c.ident).toInt()), c.depois);
        // A refused save stays in mode 2, where the identification cannot be typed; cancelling
        // frees it for the next row. An accepted save is already back in mode 0.
        if (f->iModo() != 0) click(w, "cmdCancelar");
    }
    // Entry 19 is removed first, so that the inclusion cannot be refused as a duplicate and the
    // value -5 is left as the reason.
    db->exec("DELETE FROM cnc_configuracao WHERE Tipo_Config = 19");
    click(w, "cmdAdiciona");
    type(w, "txtIdent", "19");
    type(w, "txtNome", "AVISO");
    digitar("-5");
    s->clear();
    click(w, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{recusa});
    EXPECT_EQ(config(19), "<nenhuma>");
}

TEST_F(Referencias, InstituicoesFinanceiras) {
    auto f = abrir<frm_Cad_IF_1>();
    QWidget& w = *f;
    // This window does not add to the count of open forms, whereas the configuration window brings
    // it to 1.
    EXPECT_EQ(globals::giFormsAbertos, 0);
    // The blanks around 33 are deliberate: the institution must still be found.
    type(w, "txtIdentIF", " 33 ");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    EXPECT_EQ(texto(w, "txtDesc"), "BANCO INTERNACIONAL");
    EXPECT_EQ(texto(w, "txtContaContabilCredito"), "1.1.2.01.033");
    type(w, "txtContaContabilDebito", "2.9");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Registro foi alterado com sucesso!");
    // Both accounts are read back: the debit one takes the new 2.9, and the credit one, which was
    // not touched, must survive the save.
    EXPECT_EQ(valor("SELECT Conta_Contabil_Recebiveis_C || '|' || Conta_Contabil_Recebiveis_D FROM cnc_aux_inst_financeira "
                    "WHERE IF_Codigo = 33"),
              "1.1.2.01.033|2.9");

    // Stale stamp.
    escolherNaLista("IF_Codigo", "33");
    // The empty identification sends cmdLocalizar to the list, where the choice of 33 prepared
    // just above is made.
    type(w, "txtIdentIF", "");
    click(w, "cmdLocalizar");
    // No box is changed after this, so the stale stamp alone is what refuses the save.
    db->exec("UPDATE cnc_aux_inst_financeira SET Data_Hora_Altr = Data_Hora_Altr - interval '1 minute' WHERE IF_Codigo = 33");
    s->clear();
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().title, "Erro");
    EXPECT_EQ(f->iModo(), 2);
    click(w, "cmdCancelar");

    // "3a" sends nothing; a duplicate; an include.
    click(w, "cmdAdiciona");
    type(w, "txtIdentIF", "3a");
    type(w, "txtDesc", "X");
    // Logging goes on before the count is taken; otherwise the equal counts after the refused "3a"
    // would say nothing.
    globals::gbLogAtivo = true;
    globals::glOpcaoMenuAtual = 2920;
    const QString antes = valor("SELECT count(*) FROM CNC_LOG_ATIVIDADE");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "Entre com a Identificação da I.F. e a Administradora.");
    EXPECT_EQ(s->last().title, "Atenção!");
    EXPECT_EQ(valor("SELECT count(*) FROM CNC_LOG_ATIVIDADE"), antes);
    // The same inclusion goes on through the three refusals: 33 is a valid number but already
    // taken, and 77 is free but meets a blank description.
    type(w, "txtIdentIF", "33");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "Já existe um Registro com essa Identificação!");
    EXPECT_EQ(s->last().icon, ui::vbExclamation);
    type(w, "txtIdentIF", "77");
    // A description made of blanks counts as missing.
    type(w, "txtDesc", " ");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "Entre com a Descrição.");
    type(w, "txtDesc", "BANCO NOVO");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Registro foi incluido com sucesso!");
    // The branch box was left empty, and the text after the bar shows it stored as an empty
    // string: a NULL would have made the whole joined value NULL.
    EXPECT_EQ(valor("SELECT IF_Nome || '|' || Agencia FROM cnc_aux_inst_financeira WHERE IF_Codigo = 77"), "BANCO NOVO|");

    // Delete.
    type(w, "txtIdentIF", "77");
    click(w, "cmdLocalizar");
    s->answer(ui::vbYes);
    click(w, "cmdExcluir");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_aux_inst_financeira WHERE IF_Codigo = 77"), "0");
}

TEST_F(Referencias, Justificativas) {
    // The column's two constraints are lifted so that the updates below can store NULL in code 2
    // and a blank in code 3, values the window must still know how to read.
    db->exec("ALTER TABLE cnc_justificativa ALTER COLUMN just_habilitada DROP NOT NULL");
    db->exec("ALTER TABLE cnc_justificativa DROP CONSTRAINT IF EXISTS cnc_justificativa_just_habilitada_check");
    db->exec("UPDATE cnc_justificativa SET just_habilitada = NULL WHERE just_codigo = 2");
    db->exec("UPDATE cnc_justificativa SET just_habilitada = ' ' WHERE just_codigo = 3");
    auto f = abrir<frm_Cad_Just_1>();
    QWidget& w = *f;
    auto* chk = control<QCheckBox>(w, "chkJust_Habilitada");
    EXPECT_TRUE(chk->isChecked());
    EXPECT_FALSE(habilitado(w, "txtJust"));

    // The flag read from each stored value.
    struct Caso { const char* codigo; bool marcada; };
    // Codes 2 and 3 hold the NULL and the blank stored above, and both read as checked; of these
    // four, just code 6 shows the box unchecked.
    for (const Caso& c : {Caso{"1", true}, Caso{"2", true}, Caso{"3", true}, Caso{"6", false}}) {
        SCOPED_TRACE(c.codigo);
        // Prepares the choice for the list that the next click opens, so it has to come first.
        escolherNaLista("just_codigo", c.codigo);
        click(w, "cmdLocalizar");
        ASSERT_EQ(f->iModo(), 2);
        EXPECT_EQ(chk->isChecked(), c.marcada);
        EXPECT_TRUE(chk->isEnabled());
        click(w, "cmdCancelar");
        // Cancelar leaves the box as it was.
        EXPECT_EQ(chk->isChecked(), c.marcada);
    }

    // Include: an empty description refused; blanks accepted.
    click(w, "cmdAdiciona");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "Você deve preencher a descrição!");
    // Set explicitly, because the last case of the loop, code 6, left the box unchecked.
    chk->setChecked(true);
    type(w, "txtJust", "Nova justificativa");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O registro foi incluído com sucesso!");
    // The window does not show the new code, so it is read back by the description; the checks
    // further down use the 7 directly.
    const QString codigo = valor("SELECT just_codigo FROM cnc_justificativa WHERE just_desc = 'Nova justificativa'");
    EXPECT_EQ(codigo, "7");

    // Change and delete through the list.
    escolherNaLista("just_codigo", codigo);
    click(w, "cmdLocalizar");
    type(w, "txtJust", "Mudada");
    // The unchecked box is stored as 'N', which gives "Mudada|N" below.
    chk->setChecked(false);
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(valor("SELECT just_desc || '|' || just_habilitada FROM cnc_justificativa WHERE just_codigo = 7"), "Mudada|N");
    escolherNaLista("just_codigo", codigo);
    click(w, "cmdLocalizar");
    s->answer(ui::vbYes);
    click(w, "cmdExcluir");
    // The last message is still the question itself: a deletion that succeeds says nothing more
    // here.
    EXPECT_EQ(s->last().text, "Deseja realmente excluir esse registro?");
    EXPECT_EQ(s->last().title, "");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_justificativa WHERE just_codigo = 7"), "0");
    EXPECT_EQ(f->iModo(), 0);

    // The empty list says so and closes.
    db->exec("UPDATE cnc_concil_manual SET just_codigo = NULL");
    // The update just above clears the references first, so that no manual reconciliation still
    // names a justification when they are all deleted.
    db->exec("DELETE FROM cnc_justificativa");
    s->clear();
    // The handler lets a modal open and does nothing to it, so the closing has to come from the
    // list itself.
    s->onEveryModal([](QWidget&) {});
    click(w, "cmdLocalizar");
    EXPECT_EQ(s->last().text, "Nenhum registro cadastrado!");
    EXPECT_EQ(f->iModo(), 0);
}

TEST_F(Referencias, HorarioDeVerao) {
    auto f = abrir<frm_Cad_HorVerao_1>();
    QWidget& w = *f;
    auto* ini = control<QDateEdit>(w, "dtpInicial");
    auto* fim = control<QDateEdit>(w, "dtpFinal");
    // Compared with the program's own clock and not with the system date, so the test follows
    // whatever day Clock gives.
    EXPECT_EQ(ini->date(), Clock::today());
    EXPECT_TRUE(ini->isEnabled());

    click(w, "cmdAdiciona");
    ini->setDate(QDate(2023, 10, 15));
    // A period of a single day is refused: the end has to come after the start.
    fim->setDate(QDate(2023, 10, 15));
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "Data inválida.");
    // 10/01/2018 to 01/03/2018 runs into the stored period from 15/10/2017 to 17/02/2018, which is
    // read further down; the days from 10 January to 17 February would belong to both.
    ini->setDate(QDate(2018, 1, 10));
    fim->setDate(QDate(2018, 3, 1));
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "Período Inválido. Pode estar havendo sobreposição de datas!");
    EXPECT_EQ(s->last().title, "Atenção!");
    // The refusal leaves the dates as chosen, so the user can correct them.
    EXPECT_EQ(ini->date(), QDate(2018, 1, 10));
    ini->setDate(QDate(2023, 10, 15));
    fim->setDate(QDate(2024, 2, 17));
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Registro foi incluído com sucesso!");
    EXPECT_EQ(f->iModo(), 0);
    EXPECT_EQ(ini->date(), Clock::today());

    // Directly by the start date; Salvar closed, the pickers open; a moved picker does not
    // change what Excluir deletes.
    ini->setDate(QDate(2017, 10, 15));
    // The start is now 15/10/2017 while the end is still today's date. Because the two differ, the
    // period is looked up by its start and no list opens.
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    EXPECT_EQ(fim->date(), QDate(2018, 2, 17));
    // A stored period can be deleted but not changed, so Salvar stays closed in mode 2.
    EXPECT_FALSE(habilitado(w, "cmdSalvar"));
    EXPECT_TRUE(ini->isEnabled());
    // The pickers are moved onto the other stored period, the one included above. If Excluir went
    // by the pickers, 2023-10-15 would disappear; it must remove the period that was read,
    // 2017-10-15.
    ini->setDate(QDate(2023, 10, 15));
    fim->setDate(QDate(2024, 2, 17));
    s->answer(ui::vbYes);
    // Clears the messages but not the queued vbYes, which the deletion below still needs. The one
    // message counted afterwards is the confirmation question.
    s->clear();
    click(w, "cmdExcluir");
    EXPECT_EQ(s->messages().size(), 1) << s->last().text.toStdString();
    EXPECT_EQ(valor("SELECT string_agg(HorV_Data_Inicial::text, ',' ORDER BY 1) FROM cnc_horario_verao"),
              "2016-10-16,2018-11-04,2023-10-15");

    // Equal pickers open the list; a start without a period is not found.
    escolherNaLista("HorV_Data_Inicial", "2016-10-16");
    // The deletion left both pickers on the same date, which is what makes this click open the
    // list.
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    EXPECT_EQ(fim->date(), QDate(2017, 2, 18));
    click(w, "cmdCancelar");
    // After Cancelar the end differs from this start, so the search goes straight to the database,
    // where no period begins on 01/01/2020.
    ini->setDate(QDate(2020, 1, 1));
    s->clear();
    click(w, "cmdLocalizar");
    EXPECT_EQ(s->last().title, "Conciliação");
    EXPECT_TRUE(s->last().text.endsWith("pode ter sido excluído"));
    EXPECT_EQ(f->iModo(), 0);
}

}  // namespace

// The action buttons stand in each registry's own order, left to right on the screen.
TEST_F(Referencias, BotoesNaOrdemDeCadaCadastro) {
    const auto ordem = [](QWidget& w) {
        // The window is shown first because the layout gives the buttons their final positions at
        // that point; before it, the x values compared below would mean nothing.
        w.show();
        QList<QPushButton*> botoes;
        for (const char* n : {"cmdSalvar", "cmdExcluir", "cmdCancelar", "cmdAjuda", "cmdSair"})
            botoes << control<QPushButton>(w, n);
        // Sorted by global x, which stays comparable even if the buttons sit in different
        // containers. The list starts in one fixed order for both windows, so a different result
        // comes from the screen positions alone.
        std::sort(botoes.begin(), botoes.end(), [](QPushButton* a, QPushButton* b) {
            return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
        });
        QStringList nomes;
        for (QPushButton* b : botoes) nomes << b->objectName();
        return nomes;
    };
    auto just = abrir<frm_Cad_Just_1>();
    EXPECT_EQ(ordem(*just), QStringList({"cmdSalvar", "cmdExcluir", "cmdCancelar", "cmdAjuda", "cmdSair"}));
    auto hv = abrir<frm_Cad_HorVerao_1>();
    // Same five buttons, another order: here Cancelar and Ajuda come before Salvar, and Excluir
    // stands last, after Sair.
    EXPECT_EQ(ordem(*hv), QStringList({"cmdCancelar", "cmdAjuda", "cmdSalvar", "cmdSair", "cmdExcluir"}));
}
