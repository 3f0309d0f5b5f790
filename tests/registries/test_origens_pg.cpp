// The file origins on the stand-in, driven through their named controls: an origin added (the
// name and the code refused when taken), located by name and through the list, changed and
// deleted; the Salvar checks in their order; the last sequence's own check; the readings of a
// Null grouping, a Null active flag and an unknown priority; the Procurar buttons, a cancelled
// file dialog keeping the typed path.
#include "TextosSqlServer.h"
#include "Registros.h"
#include "support/Checkout.h"
#include "platform/ui/MsgBox.h"
#include "shell/frmDiretorio.h"
#include "support/RecordingDriver.h"
#include "data_access/modDralo.h"
#include "support/UsuariosRestritos.h"
#include <QTest>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

namespace {

class Origens : public Registros {
protected:
    static bool marcado(QWidget& w, const QString& nome) { return control<QAbstractButton>(w, nome)->isChecked(); }
    static void marcar(QWidget& w, const QString& nome, bool sim) { control<QAbstractButton>(w, nome)->setChecked(sim); }
    // Adicionar and the fields of a whole origin.
    static void preencher(QWidget& w, const QString& codigo, const QString& nome) {
        click(w, "cmdAdiciona");
        type(w, "txtNomeOrigem", nome);
        type(w, "txtCodigo", codigo);
        type(w, "txtPathEntrada", "C:\\Entrada");
        type(w, "txtSequencial", "15");
        type(w, "txtNomeExec", " KZ.EXE ");
        type(w, "txtPathExec", "C:\\Bin\\kz.exe");
    }
    QString linha(const QString& codigo) {
        return valor("SELECT coalesce((SELECT concat_ws('|', Or_Nome, Or_Path_Entrada, Or_Path_Saida, Or_Sequencial, "
                     "Or_Segunda, Or_Domingo, coalesce(Or_Loja::text, 'null'), Or_Nome_Executavel, Or_Path_Executavel, "
                     "Or_Prioridade, coalesce(Or_Arquivos_dia::text, 'null'), Or_Ind_Ativa) FROM cnc_origem_arquivo "
                     "WHERE Or_Codigo = '" + codigo + "'), '<nenhuma>')");
    }
};

}  // namespace

// The first origin added has no grouping chosen and is saved with a Null one; a name or a code
// another origin holds is refused before anything is written; the located code names the
// change and the delete.
TEST_F(Origens, IncluirLocalizarAlterarExcluir) {
    auto f = abrir<frm_Cad_OrigemArq_1>();
    QWidget& w = *f;
    EXPECT_EQ(globals::giFormsAbertos, 1);
    EXPECT_FALSE(marcado(w, "optRede"));
    EXPECT_FALSE(marcado(w, "optLoja"));
    EXPECT_TRUE(marcado(w, "chkAtiva"));

    preencher(w, "TF", "TEF das lojas");
    EXPECT_TRUE(marcado(w, "optPrioridade"));   // "Alta", chosen by EnabCad
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "Já existe um Registro com esse Nome de Origem!");
    EXPECT_EQ(s->last().icon, ui::vbExclamation);
    EXPECT_EQ(s->last().title, "Atenção!");
    EXPECT_EQ(w.focusWidget(), control<QWidget>(w, "txtNomeOrigem"));
    type(w, "txtNomeOrigem", "Origem Nova");
    type(w, "txtCodigo", "R1");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "Já existe um Registro com esse Código Interno!");
    EXPECT_EQ(s->last().title, "Atenção!");
    EXPECT_EQ(f->iModo(), 1);
    type(w, "txtCodigo", "ZN");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Registro foi adicionado com sucesso!");
    EXPECT_EQ(s->last().title, "Aviso!");
    EXPECT_EQ(linha("ZN"), "Origem Nova|C:\\Entrada||15|0|0|null|KZ.EXE|C:\\Bin\\kz.exe|A|null|S");
    EXPECT_EQ(f->iModo(), 0);
    EXPECT_EQ(texto(w, "txtNomeOrigem"), "");
    // After a Cancelar "Rede" is the grouping offered.
    EXPECT_TRUE(marcado(w, "optRede"));

    // Located by name: the fields, the code locked, the name open.
    s->clear();
    type(w, "txtNomeOrigem", "Conciliador Legado");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2) << s->last().text.toStdString();
    EXPECT_EQ(texto(w, "txtCodigo"), "R3");
    EXPECT_FALSE(habilitado(w, "txtCodigo"));
    EXPECT_TRUE(habilitado(w, "txtNomeOrigem"));
    EXPECT_FALSE(marcado(w, "optRede"));
    EXPECT_FALSE(marcado(w, "optLoja"));
    EXPECT_FALSE(marcado(w, "chkAtiva"));
    EXPECT_TRUE(marcado(w, "chkSegunda"));
    EXPECT_FALSE(marcado(w, "chkTerca"));
    EXPECT_EQ(texto(w, "mskArquivosDia"), "");
    // The change writes every field to the located code, the grouping still Null.
    type(w, "txtNomeOrigem", "Legado Novo");
    marcar(w, "chkAtiva", true);
    type(w, "mskArquivosDia", "4");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(linha("R3"), "Legado Novo|C:\\Concil\\Entrada\\R3||40|1|0|null|processador-demo|" + pastaDoCheckout() +
                               "/scripts/processador-demo|B|4|S");

    // Through the list; the delete asks first, and No keeps the origin.
    escolherNaLista("Or_Codigo", "ZN");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    s->answer(ui::vbNo);
    click(w, "cmdExcluir");
    EXPECT_EQ(s->last().text, "Deseja realmente excluir este registro?");
    EXPECT_EQ(s->last().icon, ui::vbQuestion);
    EXPECT_EQ(linha("ZN").left(11), "Origem Nova");
    s->answer(ui::vbYes);
    click(w, "cmdExcluir");
    EXPECT_EQ(linha("ZN"), "<nenhuma>");
    EXPECT_EQ(f->iModo(), 0);

    // An origin that processed files name is refused by the database, the form still altering.
    type(w, "txtNomeOrigem", "TEF das lojas");
    click(w, "cmdLocalizar");
    s->answer(ui::vbYes);
    click(w, "cmdExcluir");
    EXPECT_TRUE(s->last().text.contains("há arquivos processados dela")) << s->last().text.toStdString();
    EXPECT_EQ(f->iModo(), 2);

    // A name not found: the message of the registry, idle.
    click(w, "cmdCancelar");
    type(w, "txtNomeOrigem", "Nenhuma");
    click(w, "cmdLocalizar");
    EXPECT_EQ(s->last().text, "Nenhum registro encontrado!\r\nSe você selecionou o registro na janela de busca, o "
                              "registro pode ter sido excluido");
    EXPECT_EQ(f->iModo(), 0);
}

// The readings of an origin record: an unknown priority shows "Alta", a Null active flag
// shows the origin active; both are written so by the next change.
TEST_F(Origens, LeituraDePrioridadeDesconhecidaEAtivaNula) {
    db->exec("ALTER TABLE cnc_origem_arquivo DROP CONSTRAINT cnc_origem_arquivo_or_prioridade_check;"
             "ALTER TABLE cnc_origem_arquivo ALTER Or_Ind_Ativa DROP NOT NULL;"
             "UPDATE cnc_origem_arquivo SET Or_Prioridade = 'X', Or_Ind_Ativa = NULL, Or_Loja = 0 WHERE Or_Codigo = 'R2'");
    auto f = abrir<frm_Cad_OrigemArq_1>();
    QWidget& w = *f;
    type(w, "txtNomeOrigem", "Retorno Banco Beta");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    EXPECT_TRUE(marcado(w, "chkAtiva"));
    EXPECT_TRUE(marcado(w, "optLoja"));
    EXPECT_EQ(f->valorCampo("optPrioridade"), "A");
    click(w, "cmdSalvar");
    EXPECT_EQ(valor("SELECT Or_Prioridade || Or_Ind_Ativa || Or_Loja FROM cnc_origem_arquivo WHERE Or_Codigo = 'R2'"),
              "AS0");
}

// Salvar's checks in their order, each stopping the save with nothing written.
TEST_F(Origens, ChecagensDoSalvarEmOrdem) {
    struct Caso {
        const char* nome;
        QString nomeOrigem, codigo, executavel, path;
        QString mensagem;   // empty: saved
    } casos[] = {
        {"nome vazio", "", "", "", "", "É necessário digitar o Nome da Origem!"},
        {"nome de brancos passa, código vazio", "   ", "", "", "", "É necessário digitar o Código Interno!"},
        {"executável só de brancos", "A", "Q1", "   ", "C:\\x.exe", "É necessário digitar o Nome do Executável!"},
        {"path sem o executável", "A", "Q1", "x.exe", "C:\\y.exe", "O executável não foi devidamente informado no path!"},
        {"path mais curto que o nome", "A", "Q1", "longo.exe", "g.exe", "O executável não foi devidamente informado no path!"},
        {"outra caixa de letras", "A", "Q1", "KZ.EXE", "c:\\bin\\kz.exe", ""},
        {"só a cauda do nome", "B", "Q2", "z.exe", "C:\\bin\\kz.exe", ""},
    };
    auto f = abrir<frm_Cad_OrigemArq_1>();
    QWidget& w = *f;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        s->clear();
        click(w, "cmdAdiciona");
        type(w, "txtNomeOrigem", c.nomeOrigem);
        type(w, "txtCodigo", c.codigo);
        type(w, "txtNomeExec", c.executavel);
        type(w, "txtPathExec", c.path);
        click(w, "cmdSalvar");
        if (QString(c.mensagem).isEmpty()) {
            EXPECT_EQ(s->last().text, "O Registro foi adicionado com sucesso!");
            EXPECT_EQ(valor("SELECT count(*) FROM cnc_origem_arquivo WHERE Or_Codigo = '" + c.codigo + "'"), "1");
            continue;
        }
        EXPECT_EQ(s->texts(), QStringList{c.mensagem});
        EXPECT_EQ(s->last().icon, ui::vbInformation);
        EXPECT_EQ(s->last().title, "");   // the program's title
        EXPECT_EQ(f->iModo(), 1);
        if (c.mensagem.startsWith("O executável")) {
            EXPECT_EQ(w.focusWidget(), control<QWidget>(w, "txtNomeExec"));
            EXPECT_EQ(texto(w, "txtNomeExec"), c.executavel.trimmed());
        }
        click(w, "cmdCancelar");
    }
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_origem_arquivo WHERE Or_Codigo LIKE 'Q%'"), "2");
}

// The last sequence: an emptied or non-numeric box is answered, set to 0 and focused again.
TEST_F(Origens, SequencialNaoNumerico) {
    auto f = abrir<frm_Cad_OrigemArq_1>();
    QWidget& w = *f;
    QApplication::setActiveWindow(&w);
    click(w, "cmdAdiciona");
    auto* seq = control<QLineEdit>(w, "txtSequencial");
    for (const QString& digitado : {QString("12a"), QString()}) {
        s->clear();
        seq->setFocus();
        QTest::keyClicks(seq, "7");
        QTest::keyClick(seq, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(seq, Qt::Key_Backspace);
        QTest::keyClicks(seq, digitado);
        QTest::keyClick(seq, Qt::Key_Tab);
        EXPECT_EQ(s->texts(), QStringList{"Você deve digitar um valor númerico!"}) << digitado.toStdString();
        EXPECT_EQ(seq->text(), "0");
        EXPECT_EQ(w.focusWidget(), seq);
    }
    EXPECT_TRUE(registries::sequencialNumerico(" 42 "));
    EXPECT_FALSE(registries::sequencialNumerico("4,2"));
}

// The folder buttons go through the folder dialog, the executable's through the file dialog;
// a cancelled file dialog leaves the typed path as it was.
TEST_F(Origens, ProcurarPastasEExecutavel) {
    auto f = abrir<frm_Cad_OrigemArq_1>();
    QWidget& w = *f;
    click(w, "cmdAdiciona");
    type(w, "txtPathExec", "C:\\digitado\\kz.exe");
    s->answerFile("/opt/zel/bin/kz.exe");
    click(w, "cmdDigExec");
    EXPECT_EQ(texto(w, "txtPathExec"), "/opt/zel/bin/kz.exe");
    type(w, "txtPathExec", "C:\\digitado\\kz.exe");
    s->answerFile(QString());
    click(w, "cmdDigExec");
    EXPECT_EQ(texto(w, "txtPathExec"), "C:\\digitado\\kz.exe");
    ASSERT_EQ(s->fileRequests().size(), 2);
    EXPECT_EQ(s->fileRequests().first().filter, "");

    // The folder dialog: cancelled, the box keeps its folder; confirmed, it takes the dialog's.
    const QString dir = QDir(pasta.path()).absolutePath();
    type(w, "txtPathSaida", dir);
    s->onModal([](QWidget& d) { click(d, "cmdCancelar"); });
    click(w, "cmdDirSaida");
    EXPECT_EQ(texto(w, "txtPathSaida"), dir);
    s->onModal([](QWidget& d) { click(d, "cmdOK"); });
    click(w, "cmdDirEntrada");
    EXPECT_EQ(s->modals().last(), "frmDiretorio");
    EXPECT_EQ(texto(w, "txtPathEntrada"), frmDiretorio::sDir);
    EXPECT_FALSE(texto(w, "txtPathEntrada").isEmpty());
}

// The tab pages follow the focus: the code brings the configurations, Domingo the weekdays.
TEST_F(Origens, PaginasSeguemOFoco) {
    auto f = abrir<frm_Cad_OrigemArq_1>();
    QWidget& w = *f;
    QApplication::setActiveWindow(&w);
    click(w, "cmdAdiciona");
    auto* tab = f->SSTab1();
    control<QWidget>(w, "chkDomingo")->setFocus();
    EXPECT_EQ(tab->currentIndex(), 1);
    control<QWidget>(w, "txtCodigo")->setFocus();
    EXPECT_EQ(tab->currentIndex(), 0);
}

// The 18 arguments as SQL Server receives them: thirteen blanks before each comma, a Null
// grouping and an empty files-per-day count as the bare Null, a non-numeric sequence as 0.
class TextosOrigens : public TextosSqlServer {
protected:
    bool achar = false;   // the reads find the origin
    void SetUp() override {
        TextosSqlServer::SetUp();
        rec->answer = [this](const QString& t, const QList<QVariant>&) {
            odbc::ExecResult r;
            if (achar && t.startsWith("CNC_CONS_OR"))
                r.recordset = makeRecordset(
                    {"Or_Codigo", "OR_NOME", "Or_Path_Entrada", "Or_Path_Saida", "Or_Sequencial", "Or_Segunda", "Or_Terca",
                     "Or_Quarta", "Or_Quinta", "Or_Sexta", "Or_Sabado", "Or_Domingo", "Or_Loja", "Or_Nome_Executavel",
                     "Or_Path_Executavel", "Or_Prioridade", "Or_Arquivos_dia", "Or_Ind_Ativa", "Adm_Codigo_Admin"},
                    {{"R'", "Ab", QVariant(), "C:\\s", 7, 1, 0, 0, 0, 0, 0, 1, QVariant(), "kz.exe", "C:\\kz.exe", "M",
                      QVariant(), "N", QVariant()}});
            // The folders, the sequence and the program as the base holds them, read at a change by
            // anyone but Admin.
            if (t.startsWith("SELECT") && t.contains("Or_Path_Executavel"))
                r.recordset = makeRecordset(
                    {"Or_Path_Entrada", "Or_Path_Saida", "Or_Sequencial", "Or_Nome_Executavel", "Or_Path_Executavel", "or_codigo"},
                    {{"C:\\e", "C:\\s2", 5, "kz_base.exe", "C:\\kz_base.exe", "R'"}});
            // The row a change holds, found by its code.
            else if (achar && t.startsWith("SELECT adm_codigo_admin, or_codigo FROM cnc_origem_arquivo"))
                r.recordset = makeRecordset({"adm_codigo_admin", "or_codigo"}, {{QVariant(), "R'"}});
            return r;
        };
    }
};

TEST_F(TextosOrigens, InclusaoEAlteracaoComTrezeBrancos) {
    // Blanks outside quotes carry no meaning here.
    auto semBrancos = [](const QStringList& textos) {
        QStringList out;
        for (const QString& t : textos) {
            if (t.contains("CRM_TEMPLATES")) continue;
            QString r;
            bool aspas = false;
            for (QChar c : t) {
                if (c == u'\'') aspas = !aspas;
                if (c != u' ' || aspas) r += c;
            }
            out << r;
        }
        return out;
    };
    frm_Cad_OrigemArq_1 w;
    w.show();
    click(w, "cmdAdiciona");
    type(w, "txtNomeOrigem", "D'Ávila ");
    type(w, "txtCodigo", "Z1");
    type(w, "txtPathExec", "C:\\KZ.EXE");
    type(w, "txtNomeExec", "kz.exe");
    control<QAbstractButton>(w, "chkQuarta")->setChecked(true);
    click(w, "cmdSalvar");
    achar = true;
    type(w, "txtNomeOrigem", "Ab");
    click(w, "cmdLocalizar");
    type(w, "txtSequencial", "x");
    type(w, "mskArquivosDia", "3");
    registries::Contexto ctx;
    ctx.campo = [&w](const QString& c) { return w.valorCampo(c); };
    const QString composta = registries::textoChamada(registries::defOrigemArq().alteracao, ctx);
    click(w, "cmdSalvar");
    // The values, their quotes and order as the server receives them (the statement templates
    // rebuild the blanks between arguments)...
    EXPECT_EQ(semBrancos(rec->executed()),
              semBrancos({"CNC_CONS_OR NULL,'D''Ávila '", "CNC_CONS_OR 'Z1',NULL",
                           // Ana is not Admin: the new row's key held, so that the stamp goes by it...
                           "SELECT Or_Codigo FROM CNC_ORIGEM_ARQUIVO WITH (UPDLOCK, ROWLOCK) WHERE Or_Codigo = 'Z1'",
                           // ...a new origin's folders, sequence and program are left empty, and the
                           // row records who saved it...
                           "SP_CNC_ORIGEM_ARQUIVO_INC 'Z1','D''Ávila ','','',0,0,0,1,0,0,0,0,Null,'','','A',"
                           "Null,'S'",
                           "UPDATE CNC_ORIGEM_ARQUIVO SET Usuario_Altr = 'Ana' WHERE Or_Codigo = 'Z1'",
                           "CNC_CONS_OR NULL, 'Ab'",
                           // The origin's administrator, held as the change is written...
                           "SELECT adm_codigo_admin, or_codigo FROM cnc_origem_arquivo WITH (UPDLOCK, ROWLOCK) WHERE Or_Codigo = 'R'''",
                           // ...and its folders, sequence and program, written back as the base holds them.
                           "SELECT Or_Path_Entrada, Or_Path_Saida, Or_Sequencial, Or_Nome_Executavel, Or_Path_Executavel, or_codigo "
                           "FROM CNC_ORIGEM_ARQUIVO WITH (UPDLOCK, ROWLOCK) WHERE Or_Codigo = 'R'''",
                           "SP_CNC_ORIGEM_ARQUIVO_ALT 'R''','Ab','C:\\e','C:\\s2',5,1,0,0,0,0,0,1,Null,'kz_base.exe',"
                           "'C:\\kz_base.exe','M',3,'N'",
                           "UPDATE CNC_ORIGEM_ARQUIVO SET Usuario_Altr = 'Ana' WHERE Or_Codigo = 'R'''"}));
    EXPECT_EQ(s->texts().mid(1), QStringList({"O Registro foi adicionado com sucesso!", "O Registro foi alterado com sucesso!"}));
    // ...and the text composed, thirteen blanks before each comma.
    const QString b = "             , ";
    EXPECT_EQ(composta, "SP_CNC_ORIGEM_ARQUIVO_ALT 'R'''" + b + "'Ab'" + b + "''" + b + "'C:\\s'" + b + "0" + b + "1" + b +
                            "0" + b + "0" + b + "0" + b + "0" + b + "0" + b + "1" + b + "Null" + b + "'kz.exe'" + b +
                            "'C:\\kz.exe'" + b + "'M'" + b + "3" + b + "'N'");
}

// Two origins of the same name: the row chosen in the list is the origin read, whichever it is.
TEST_F(Origens, LinhaDaListaLeAOrigemDoSeuCodigo) {
    const QStringList codigos = valor("SELECT string_agg(Or_Codigo, ',' ORDER BY Or_Codigo) FROM "
                                      "(SELECT Or_Codigo FROM cnc_origem_arquivo ORDER BY Or_Codigo LIMIT 2) o")
                                    .split(',');
    ASSERT_EQ(codigos.size(), 2);
    db->exec("UPDATE cnc_origem_arquivo SET Or_Nome = 'Mesmo Nome' WHERE Or_Codigo IN ('" + codigos.join("','") + "')");
    auto f = abrir<frm_Cad_OrigemArq_1>();
    QWidget& w = *f;
    for (const QString& codigo : codigos) {
        SCOPED_TRACE(codigo.toStdString());
        if (habilitado(w, "cmdCancelar")) click(w, "cmdCancelar");
        escolherNaLista("Or_Codigo", codigo);
        click(w, "cmdLocalizar");
        ASSERT_EQ(f->iModo(), 2) << s->last().text.toStdString();
        EXPECT_EQ(texto(w, "txtCodigo"), codigo);
        EXPECT_EQ(texto(w, "txtNomeOrigem"), "Mesmo Nome");
    }
}

// As RESTRITO (administrator 02): another administrator's origin is not found by its name, and a
// change or a delete of his own origin that another user moved to administrator 01 after it was
// read is refused, nothing written.
TEST_F(Origens, RestritoSoAsOrigensDasSuasAdministradoras) {
    db->exec(usuarios_restritos::kSql);
    globals::gsUsuario = "RESTRITO";
    auto f = abrir<frm_Cad_OrigemArq_1>();
    QWidget& w = *f;
    const QString f1 = linha("F1");
    type(w, "txtNomeOrigem", "Financeiro ALFA CARD");
    click(w, "cmdLocalizar");
    EXPECT_EQ(f->iModo(), 0);
    // Told it is not among his, not that it may have been deleted.
    EXPECT_EQ(s->last().text, "Nenhum registro encontrado!\r\nVocê encontra somente as origens das administradoras "
                              "que a Administração de Segurança vinculou ao seu usuário e as que não são de nenhuma "
                              "administradora.");
    EXPECT_EQ(s->last().icon, ui::vbInformation);
    EXPECT_EQ(texto(w, "txtCodigo"), "");

    type(w, "txtNomeOrigem", "Vendas BETA CARD");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2) << s->last().text.toStdString();
    EXPECT_EQ(texto(w, "txtCodigo"), "V2");
    db->exec("UPDATE cnc_origem_arquivo SET Adm_Codigo_Admin = '01' WHERE Or_Codigo = 'V2'");
    const QString v2 = linha("V2");
    type(w, "txtSequencial", "999");
    type(w, "txtPathExec", "C:\\Concil\\Bin\\KZ_VEN02.EXE");
    s->clear();
    s->answerAlways([](const ui::Message&) { return int(ui::vbYes); });
    click(w, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1) << s->texts().join("|").toStdString();
    EXPECT_TRUE(s->last().text.endsWith("Nada foi gravado.")) << s->last().text.toStdString();
    EXPECT_EQ(f->iModo(), 2);
    s->clear();
    click(w, "cmdExcluir");
    EXPECT_TRUE(s->last().text.endsWith("Nada foi excluído.")) << s->texts().join("|").toStdString();
    EXPECT_EQ(linha("V2"), v2);
    EXPECT_EQ(linha("F1"), f1);
}

// What decides where an origin's files come from and go, and what the server runs for it, is
// Admin's: RESTRITO finds the folders, the sequence, the program and their Procurar closed, told
// which; his save keeps them as the base holds them at that moment, whatever the boxes hold, and
// stamps the row with his name (Interfaces › Entrada queues it again only after Admin's save);
// his inclusion leaves them empty. Admin finds them open, and his save stamps his name.
TEST_F(Origens, PastasEExecutavelDaOrigemSoDoAdmin) {
    db->exec(usuarios_restritos::kSql);
    globals::gsUsuario = "RESTRITO";
    auto f = abrir<frm_Cad_OrigemArq_1>();
    QWidget& w = *f;
    ASSERT_TRUE(control<QLabel>(w, "lblSoAdmin")->isVisibleTo(&w));
    EXPECT_EQ(control<QLabel>(w, "lblSoAdmin")->text(),
              "Path de Entrada, Path de Saida, Último Sequencial, Executável e Path do Executável são definidos só pelo "
              "Admin: o Salvar de outro usuário os mantém como estão gravados, e a inclusão os deixa em branco.");
    type(w, "txtNomeOrigem", "Vendas BETA CARD");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2) << s->last().text.toStdString();
    const char* const fechados[] = {"txtPathEntrada", "cmdDirEntrada", "txtPathSaida", "cmdDirSaida", "txtSequencial",
                                    "txtNomeExec", "txtPathExec", "cmdDigExec"};
    for (const char* fechado : fechados) EXPECT_FALSE(habilitado(w, fechado)) << fechado;
    EXPECT_TRUE(habilitado(w, "chkAtiva"));
    db->exec("UPDATE cnc_origem_arquivo SET Or_Nome_Executavel = 'KZ_NOVO.EXE', Or_Path_Executavel = '/opt/zel/KZ_NOVO.EXE', "
             "Or_Path_Entrada = '/dados/V2', Or_Sequencial = 12 WHERE Or_Codigo = 'V2'");
    type(w, "txtNomeExec", "meu.sh");
    type(w, "txtPathExec", "/home/restrito/meu.sh");
    type(w, "txtPathEntrada", "/home/restrito");
    type(w, "txtSequencial", "77");
    s->clear();
    click(w, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    const QString guardada = "SELECT concat_ws('|', Or_Path_Entrada, Or_Sequencial, Or_Nome_Executavel, Or_Path_Executavel, "
                             "Usuario_Altr) FROM cnc_origem_arquivo WHERE Or_Codigo = 'V2'";
    EXPECT_EQ(valor(guardada), "/dados/V2|12|KZ_NOVO.EXE|/opt/zel/KZ_NOVO.EXE|RESTRITO");

    click(w, "cmdAdiciona");
    type(w, "txtNomeOrigem", "Vendas BETA Norte");
    type(w, "txtCodigo", "VN");
    type(w, "txtPathSaida", "/home/restrito/saida");
    type(w, "txtNomeExec", "meu.sh");
    type(w, "txtPathExec", "/home/restrito/meu.sh");
    s->clear();
    click(w, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi adicionado com sucesso!"});
    EXPECT_EQ(valor("SELECT concat_ws('|', Or_Path_Entrada, Or_Path_Saida, Or_Sequencial, Or_Nome_Executavel, "
                    "Or_Path_Executavel, Usuario_Altr) FROM cnc_origem_arquivo WHERE Or_Codigo = 'VN'"),
              "||0|||RESTRITO");
    f.reset();

    globals::gsUsuario = "Admin";
    auto g = abrir<frm_Cad_OrigemArq_1>();
    EXPECT_FALSE(control<QLabel>(*g, "lblSoAdmin")->isVisibleTo(g.get()));
    type(*g, "txtNomeOrigem", "Vendas BETA CARD");
    click(*g, "cmdLocalizar");
    ASSERT_EQ(g->iModo(), 2);
    for (const char* aberto : fechados) EXPECT_TRUE(habilitado(*g, aberto)) << aberto;
    type(*g, "txtPathEntrada", "/dados/V2b");
    type(*g, "txtSequencial", "13");
    s->clear();
    click(*g, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    EXPECT_EQ(valor(guardada), "/dados/V2b|13|KZ_NOVO.EXE|/opt/zel/KZ_NOVO.EXE|Admin");
}
