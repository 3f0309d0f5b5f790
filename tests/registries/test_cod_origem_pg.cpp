// The origin codes on the stand-in: the grid's keys, a pair included, changed and deleted in one
// transaction each, the exact write texts, the list and inquiry with their filters per user,
// the replication and the print.
#include "Registros.h"
#include "support/RegraDeTeste.h"
#include "forms/DataCombo.h"
#include "forms/KeyGrid.h"
#include "registries/administrators/CodOrigem.h"
#include "data_access/EsperaNaTela.h"
#include "support/CaixaDeEspera.h"
#include "support/OutraSessao.h"
#include "support/UsuariosRestritos.h"
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace registries;

namespace {

class CodOrigem : public RegistrosComRelatorio {
protected:
    QString lista(const QString& admin, int loja) {
        return valor(QString("SELECT coalesce(string_agg(AdmLj_Sequencial || ':' || AdmLj_Codigo_Origem, ',' ORDER BY "
                             "AdmLj_Sequencial), '') FROM cnc_codigo_origem WHERE Adm_Codigo_Admin = '%1' AND "
                             "Loj_Numero_Loja = %2").arg(admin).arg(loja));
    }
    static void digitarNaGrade(KeyGrid& g, int linha, const QString& teclas) {
        g.setCurrentCell(linha, 1);
        QTest::keyClicks(&g, teclas);
    }
    static void novaLinha(KeyGrid& g) { QTest::keyClick(&g, Qt::Key_Insert, Qt::ShiftModifier); }
    // The replication window: the administrators given chosen, then Executar; whether it stays open.
    bool replicar(const QString& origem, const QString& destino) {
        frm_Cad_CodOrigem_Adm_1 w;
        w.show();
        s->clear();
        if (!origem.isEmpty()) escolher(w, "dcAdmin", origem);
        if (!destino.isEmpty()) escolher(w, "dcAdminDest", destino);
        click(w, "cmdExecutar");
        return w.isVisible();
    }
};

struct Grade {
    QWidget janela;
    KeyGrid* g = new KeyGrid(&janela);
    Grade() {
        codorigem::montar(*g);
        g->aoDigitar = [this](int r, int c, QChar t) { codorigem::digitar(*g, r, c, t); };
        g->aoSoltar = [this](int r, int c, int k, Qt::KeyboardModifiers m) { codorigem::soltar(*g, r, c, k, m); };
        janela.show();
        g->setFocus();
    }
    void linhas(const QStringList& codigos) {
        for (int i = 0; i < codigos.size(); ++i) {
            if (i > 0) codorigem::adicionaLinha(*g);
            g->definirTexto(i + 1, 1, codigos[i]);
        }
    }
};

}  // namespace

// The grid's keys, as typed: letters and digits up to 15, "." and Delete empty the cell and
// close the rows up, Backspace on an empty or blank cell does the same, Shift+Delete removes the
// last row but never the only one, Shift+Insert adds one, Enter on the last row stays.
TEST(CodOrigemGrade, Teclas) {
    struct Caso {
        const char* why;
        QStringList antes;
        int linha;
        std::function<void(KeyGrid&)> teclas;
        QStringList depois;
    } casos[] = {
        {"15 caracteres no máximo, só letras e dígitos", {""}, 1,
         [](KeyGrid& g) { QTest::keyClicks(&g, "ab-C1 %23456789012345"); }, {"abC123456789012"}},
        {"ponto esvazia e fecha", {"A1", "B2", "C3"}, 2, [](KeyGrid& g) { QTest::keyClicks(&g, "."); }, {"A1", "C3"}},
        {"Delete esvazia e fecha", {"A1", "B2", "C3"}, 1, [](KeyGrid& g) { QTest::keyClick(&g, Qt::Key_Delete); },
         {"B2", "C3"}},
        {"Backspace apaga um caractere", {"A1", "B2"}, 1, [](KeyGrid& g) { QTest::keyClick(&g, Qt::Key_Backspace); },
         {"A", "B2"}},
        {"Backspace numa célula de brancos fecha sem perder a última", {"A1", "  ", "C3"}, 2,
         [](KeyGrid& g) { QTest::keyClick(&g, Qt::Key_Backspace); }, {"A1", "C3"}},
        {"Shift+Delete tira a última", {"A1", "B2"}, 1,
         [](KeyGrid& g) { QTest::keyClick(&g, Qt::Key_Delete, Qt::ShiftModifier); }, {"A1"}},
        {"Shift+Delete nunca a única", {"A1"}, 1,
         [](KeyGrid& g) { QTest::keyClick(&g, Qt::Key_Delete, Qt::ShiftModifier); }, {"A1"}},
        {"Shift+Insert acrescenta", {"A1"}, 1,
         [](KeyGrid& g) { QTest::keyClick(&g, Qt::Key_Insert, Qt::ShiftModifier); }, {"A1", ""}},
        {"ponto na única linha a deixa vazia", {"A1"}, 1, [](KeyGrid& g) { QTest::keyClicks(&g, "."); }, {""}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.why);
        Grade t;
        t.linhas(c.antes);
        t.g->setCurrentCell(c.linha, 1);
        c.teclas(*t.g);
        EXPECT_EQ(codorigem::celulas(*t.g), c.depois);
        for (int r = 1; r < t.g->rowCount(); ++r) EXPECT_EQ(t.g->texto(r, 0), QString::number(r));
    }
    Grade t;
    t.linhas({"A1", "B2"});
    t.g->setCurrentCell(2, 1);
    QTest::keyClick(t.g, Qt::Key_Return);
    EXPECT_EQ(t.g->currentRow(), 2);
    EXPECT_EQ(t.g->currentColumn(), 1);
}

// The header row is fixed: Up or PageUp on the first row, or a click on a caption leave the
// current cell on a data row, and the next keys still reach the code.
TEST(CodOrigemGrade, CabecalhoNuncaEhACelulaCorrente) {
    struct Caso {
        const char* why;
        std::function<void(KeyGrid&)> mover;
    } casos[] = {
        {"Up", [](KeyGrid& g) { QTest::keyClick(&g, Qt::Key_Up); }},
        {"PageUp", [](KeyGrid& g) { QTest::keyClick(&g, Qt::Key_PageUp); }},
        {"clique no título",
         [](KeyGrid& g) {
             const QRect r = g.visualRect(g.model()->index(0, 1));
             QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, r.center());
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.why);
        Grade t;
        t.linhas({"A1", "B2"});
        t.g->setCurrentCell(1, 1);
        c.mover(*t.g);
        EXPECT_EQ(t.g->currentRow(), 1);
        QTest::keyClicks(t.g, "X");
        QTest::keyClick(t.g, Qt::Key_Backspace);
        QTest::keyClick(t.g, Qt::Key_Backspace);
        EXPECT_EQ(codorigem::celulas(*t.g), (QStringList{"A", "B2"}));
        EXPECT_EQ(t.g->texto(0, 1), "Código de Origem");
    }
}

// A new pair with A1, a blank row and B2: sequences 0 and 1, no empty code, in one transaction
// with the texts' blank runs; a refusal midway leaves nothing and the next Salvar works; the
// duplicate pair is refused; a change rewrites the list; Excluir deletes it.
TEST_F(CodOrigem, IncluirAlterarExcluir) {
    globals::gbLogAtivo = true;
    db->exec("DELETE FROM cnc_codigo_origem WHERE Adm_Codigo_Admin = '04' AND Loj_Numero_Loja = 102");
    db->exec("CREATE FUNCTION zz_recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
             "IF NEW.AdmLj_Codigo_Origem = 'B2' THEN RAISE EXCEPTION 'recusado'; END IF; RETURN NEW; END $$");
    db->exec("CREATE TRIGGER zz_recusa BEFORE INSERT ON cnc_codigo_origem FOR EACH ROW EXECUTE FUNCTION zz_recusa()");
    auto f = abrir<frm_Cad_CodOrigem_1>();
    ASSERT_TRUE(s->messages().isEmpty()) << s->last().text.toStdString();
    click(*f, "cmdAdiciona");
    escolher(*f, "dcAdmin", "04");
    escolher(*f, "dcLoja", "102");
    KeyGrid& g = *f->flgOrigem;
    digitarNaGrade(g, 1, "A1");
    novaLinha(g);
    novaLinha(g);
    digitarNaGrade(g, 3, "B2");
    click(*f, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.contains("recusado")) << s->last().text.toStdString();
    EXPECT_EQ(lista("04", 102), "");
    EXPECT_EQ(f->iModo(), 1);

    db->exec("DROP TRIGGER zz_recusa ON cnc_codigo_origem");
    s->clear();
    const int antes = logTextos(2500).size();
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi incluido com sucesso!"});
    EXPECT_EQ(lista("04", 102), "0:A1,1:B2");
    EXPECT_EQ(f->iModo(), 0);
    EXPECT_EQ(codorigem::celulas(g), QStringList{""});
    const QStringList escritos = logTextos(2500).mid(antes);
    EXPECT_TRUE(escritos.contains("SP_CNC_CODIGO_ORIGEM_INC '04'          , 102          , 0          , 'A1'          , "
                                  "'Admin'"))
        << escritos.join("\n").toStdString();

    // The same pair again: refused, still including.
    s->clear();
    click(*f, "cmdAdiciona");
    escolher(*f, "dcAdmin", "04");
    escolher(*f, "dcLoja", "102");
    click(*f, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Já existe um registro com essa Loja e Administradora Cadastradas!");
    EXPECT_EQ(s->last().title, "Atenção!");
    EXPECT_EQ(f->iModo(), 1);
    click(*f, "cmdCancelar");

    // Found with both combos; the change writes the grid's codes again from 1.
    escolher(*f, "dcAdmin", "04");
    escolher(*f, "dcLoja", "102");
    click(*f, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    EXPECT_EQ(codorigem::celulas(g), (QStringList{"A1", "B2"}));
    digitarNaGrade(g, 1, ".");
    novaLinha(g);
    digitarNaGrade(g, 2, "C3");
    s->clear();
    const int antesDaTroca = logTextos(2500).size();
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    EXPECT_EQ(lista("04", 102), "1:B2,2:C3");
    EXPECT_TRUE(logTextos(2500).mid(antesDaTroca).contains("SP_CNC_CODIGO_ORIGEM_EXC '04'          , 102"));

    escolher(*f, "dcAdmin", "04");
    escolher(*f, "dcLoja", "102");
    click(*f, "cmdLocalizar");
    s->answer(ui::vbYes);
    const int antesDaExclusao = logTextos(2500).size();
    click(*f, "cmdExcluir");
    EXPECT_EQ(lista("04", 102), "");
    EXPECT_EQ(logTextos(2500).mid(antesDaExclusao), QStringList{"SP_CNC_CODIGO_ORIGEM_EXC '04'           , 102"});
    EXPECT_EQ(f->iModo(), 0);
}

// The arrow that adds a row, clicked with the mouse, leaves the focus in the grid on the new row:
// the characters typed next go into it.
TEST_F(CodOrigem, TheArrowLeavesTheFocusOnTheNewRow) {
    auto f = abrir<frm_Cad_CodOrigem_1>();
    QApplication::setActiveWindow(f.get());
    click(*f, "cmdAdiciona");
    escolher(*f, "dcAdmin", "04");
    escolher(*f, "dcLoja", "102");
    KeyGrid& g = *f->flgOrigem;
    digitarNaGrade(g, 1, "A1");
    for (const char* seta : {"updOrigemAbaixo", "updOrigemAcima", "updOrigemAbaixo"}) {
        auto* b = control<QToolButton>(*f, seta);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        EXPECT_EQ(QApplication::focusWidget(), &g) << seta;
    }
    QTest::keyClicks(QApplication::focusWidget(), "Z9");
    EXPECT_EQ(codorigem::celulas(g), (QStringList{"A1", "Z9"}));
}

// Localizar through the list: the pair chosen is read, for "Admin" and for an ordinary user
// (through the template on the access-control base); Sair reads nothing.
TEST_F(CodOrigem, LocalizarPelaLista) {
    for (const QString usuario : {"Admin", "OPERADOR"}) {
        SCOPED_TRACE(usuario.toStdString());
        globals::gsUsuario = usuario;
        auto f = abrir<frm_Cad_CodOrigem_1>();
        int linhas = -1;
        s->onModal([&](QWidget& w) {
            auto& l = static_cast<frm_Cad_CodOrigem_2&>(w);
            odbc::Recordset rs = l.dgCodigoOrigem->recordset();
            linhas = rs.recordCount();
            rs.moveFirst();
            ASSERT_TRUE(rs.find("AdmLj_Codigo_Origem = 'ALFA101C'"));
            click(w, "cmdSelecionar");
        });
        click(*f, "cmdLocalizar");
        EXPECT_EQ(linhas, usuario == "Admin" ? valor("SELECT count(*) FROM cnc_codigo_origem").toInt()
                                             : valor("SELECT count(*) FROM cnc_codigo_origem WHERE Adm_Codigo_Admin IN "
                                                     "('01', '02') AND Loj_Numero_Loja IN (100,101,102,103,104,105)")
                                                   .toInt());
        ASSERT_EQ(f->iModo(), 2) << s->last().text.toStdString();
        EXPECT_EQ(codorigem::celulas(*f->flgOrigem), (QStringList{"0010000101", "ALFA101B", "ALFA101C"}));
        // The combos show the pair read.
        EXPECT_EQ(control<QComboBox>(*f, "dcLoja")->currentText(), "LOJA CENTRO");
        EXPECT_EQ(control<QComboBox>(*f, "dcAdmin")->currentText(), "ALFA CARD");
        click(*f, "cmdCancelar");
        s->onModal([](QWidget& w) { click(w, "cmdSair"); });
        click(*f, "cmdLocalizar");
        EXPECT_EQ(f->iModo(), 0);
    }
}

// The inquiry's filters on the rows read: administrator, store and code (a code with an
// apostrophe is a text of the filter, not an error); nothing matching disables Selecionar; in
// the inquiry nothing can be chosen; a user without stores gets an empty list.
TEST_F(CodOrigem, ConsultaEFiltros) {
    frm_Cad_CodOrigem_2 l;
    l.setProperty("bConsultaExternaCodOrigem", true);
    l.show();
    EXPECT_EQ(l.windowTitle(), "Consulta Códigos de Origem");
    EXPECT_FALSE(habilitado(l, "cmdSelecionar"));
    struct Caso { QString admin, loja, codigo; int linhas; };
    const Caso casos[] = {{"01", "", "", valor("SELECT count(*) FROM cnc_codigo_origem WHERE Adm_Codigo_Admin = '01'").toInt()},
                          {"01", "101", "", 3},
                          {"01", "101", "ALFA101B", 1},
                          {"", "", "D'X", 0},
                          {"", "202", "SIGMA202", 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.admin + "/" + c.loja + "/" + c.codigo).toStdString());
        s->clear();
        DataCombo::limpar(*l.dcAdmin);
        DataCombo::limpar(*l.dcLojID);
        if (!c.admin.isEmpty()) escolher(l, "dcAdmin", c.admin);
        if (!c.loja.isEmpty()) escolher(l, "dcLojID", c.loja);
        type(l, "txtCodOrigem", c.codigo);
        click(l, "cmdLocalizar");
        EXPECT_EQ(l.dgCodigoOrigem->recordset().recordCount(), c.linhas);
        EXPECT_EQ(s->texts(), c.linhas ? QStringList() : QStringList{"Nenhum registro foi encontrado!"});
        EXPECT_FALSE(habilitado(l, "cmdSelecionar"));
    }

    globals::gsUsuario = "SEMLOJA";
    s->clear();
    frm_Cad_CodOrigem_2 vazia;
    vazia.show();
    EXPECT_EQ(s->texts(), QStringList{"Nenhum registro foi encontrado!"});
    EXPECT_FALSE(habilitado(vazia, "cmdSelecionar"));
    vazia.Selecionar();
    EXPECT_TRUE(vazia.escolhido.isEmpty());
}

// The replication's refusals in their order, then a copy: the destination keeps its own codes,
// gets the origin's codes it lacks after its last sequence, and the window closes.
TEST_F(CodOrigem, Replicacao) {
    db->exec("DELETE FROM cnc_codigo_origem WHERE Adm_Codigo_Admin = '07'");
    db->exec("INSERT INTO cnc_administradora (Adm_Codigo_Admin, Adm_Nome_Administradora) VALUES ('ZZ', 'SEM CODIGOS')");
    struct Caso { QString origem, destino, mensagem; };
    const Caso recusas[] = {
        {"", "02", "A Administradora Origem não foi informada."},
        {"01", "", "A Administradora Destino não foi informada."},
        {"01", "01", "A Administradora Destino não pode ser igual a Administradora Origem."},
        {"ZZ", "02", "Não existem Códigos de Origem para a Administradora de Origem selecionada."},
    };
    for (const Caso& c : recusas) {
        SCOPED_TRACE(c.mensagem.toStdString());
        EXPECT_TRUE(replicar(c.origem, c.destino));
        ASSERT_FALSE(s->messages().isEmpty());
        EXPECT_EQ(s->last().text, c.mensagem);
        EXPECT_EQ(s->last().title, "Atenção!");
    }
    EXPECT_EQ(lista("07", 101), "");

    db->exec("INSERT INTO cnc_codigo_origem (Adm_Codigo_Admin, Loj_Numero_Loja, AdmLj_Sequencial, AdmLj_Codigo_Origem) "
             "VALUES ('07', 101, 5, 'ALFA101B'), ('07', 101, 6, 'PROPRIO')");
    EXPECT_FALSE(replicar("01", "07"));
    EXPECT_EQ(s->last().text, "O Processo de Replicação foi realizado com sucesso!");
    EXPECT_EQ(s->last().title, "Aviso!");
    EXPECT_EQ(lista("07", 101), "5:ALFA101B,6:PROPRIO,7:0010000101,8:ALFA101C");
    EXPECT_EQ(lista("07", 102), "1:0010000102");
}

// A user other than "Admin" copies only within his stores and administrators, as the base holds
// them when he copies: an origin with codes of a store he does not hold copies nothing at all
// (the copy is the whole administrator's), one with codes of his stores alone copies them.
TEST_F(CodOrigem, ReplicacaoDeUsuarioRestrito) {
    db->exec(usuarios_restritos::kSql);
    db->exec("INSERT INTO cnc_usuario_admin (Usu_Nome_Usuario, Adm_Codigo_Admin) VALUES ('RESTRITO', '07')");
    db->exec("DELETE FROM cnc_codigo_origem WHERE Adm_Codigo_Admin = '07'");
    db->exec("INSERT INTO cnc_codigo_origem (Adm_Codigo_Admin, Loj_Numero_Loja, AdmLj_Sequencial, AdmLj_Codigo_Origem) "
             "VALUES ('02', 105, 7, 'DELE105')");
    const QString foraDele = "SELECT count(*) FROM cnc_codigo_origem WHERE Adm_Codigo_Admin = '07' AND Loj_Numero_Loja <> 105";
    ASSERT_GT(valor("SELECT count(*) FROM cnc_codigo_origem WHERE Adm_Codigo_Admin = '02' AND Loj_Numero_Loja <> 105").toInt(), 0);
    globals::gsUsuario = "RESTRITO";

    EXPECT_TRUE(replicar("02", "07"));
    ASSERT_FALSE(s->messages().isEmpty());
    EXPECT_EQ(s->last().text, "A Administradora Origem tem Códigos de Origem de Lojas que você não pode ver. "
                              "Nada foi replicado.");
    EXPECT_EQ(s->last().title, "Atenção!");
    EXPECT_EQ(valor(foraDele).toInt(), 0);
    EXPECT_EQ(lista("07", 105), "");

    // His store's codes alone: copied.
    db->exec("DELETE FROM cnc_codigo_origem WHERE Adm_Codigo_Admin = '02' AND Loj_Numero_Loja <> 105");
    EXPECT_FALSE(replicar("02", "07"));
    EXPECT_EQ(s->last().text, "O Processo de Replicação foi realizado com sucesso!");
    EXPECT_EQ(lista("07", 105), "1:0020000105,2:DELE105");
    EXPECT_EQ(valor(foraDele).toInt(), 0);

    // A copy that reaches another store all the same (here a trigger stands for a code of
    // another store that came to the origin meanwhile) is undone whole.
    db->exec("DELETE FROM cnc_codigo_origem WHERE Adm_Codigo_Admin = '07'");
    db->exec("CREATE FUNCTION zel_teste_fora() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
             "IF NEW.Loj_Numero_Loja = 105 THEN INSERT INTO cnc_codigo_origem (Adm_Codigo_Admin, Loj_Numero_Loja, "
             "AdmLj_Sequencial, AdmLj_Codigo_Origem) VALUES (NEW.Adm_Codigo_Admin, 102, NEW.AdmLj_Sequencial, 'FORA') "
             "ON CONFLICT DO NOTHING; END IF; RETURN NULL; END $$");
    db->exec("CREATE TRIGGER zel_teste_fora AFTER INSERT ON cnc_codigo_origem FOR EACH ROW "
             "WHEN (NEW.Adm_Codigo_Admin = '07') EXECUTE FUNCTION zel_teste_fora()");
    EXPECT_TRUE(replicar("02", "07"));
    EXPECT_EQ(s->last().text, "A Administradora Origem tem Códigos de Origem de Lojas que você não pode ver. "
                              "Nada foi replicado.");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_codigo_origem WHERE Adm_Codigo_Admin = '07'").toInt(), 0);
    db->exec("DROP TRIGGER zel_teste_fora ON cnc_codigo_origem; DROP FUNCTION zel_teste_fora()");
}

// A delete reaches a pair only while it is his, as the base holds it in the delete's
// transaction: one whose administrator was taken from him since Localizar is refused and stays.
TEST_F(CodOrigem, ExclusaoDeParQueDeixouDeSerDele) {
    db->exec(usuarios_restritos::kSql);
    db->exec("DELETE FROM cnc_codigo_origem WHERE Adm_Codigo_Admin = '02' AND Loj_Numero_Loja = 105");
    db->exec("INSERT INTO cnc_codigo_origem (Adm_Codigo_Admin, Loj_Numero_Loja, AdmLj_Sequencial, AdmLj_Codigo_Origem) "
             "VALUES ('02', 105, 0, 'DELE105')");
    globals::gsUsuario = "RESTRITO";
    auto f = abrir<frm_Cad_CodOrigem_1>();
    escolher(*f, "dcAdmin", "02");
    escolher(*f, "dcLoja", "105");
    click(*f, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    db->exec("DELETE FROM cnc_usuario_admin WHERE Usu_Nome_Usuario = 'RESTRITO' AND Adm_Codigo_Admin = '02'");
    s->clear();
    s->answer(ui::vbYes);
    click(*f, "cmdExcluir");
    ASSERT_FALSE(s->messages().isEmpty());
    EXPECT_EQ(s->last().text, "Esta operação alcança dados de uma Administradora que não é sua. Nada foi excluído.");
    EXPECT_EQ(lista("02", 105), "0:DELE105");
}

// A save, new pair or change, reaches the pair only while it is his as the base holds it in the
// save's transaction: one whose administrator was taken from him since he chose it is refused
// and stays as it was.
TEST_F(CodOrigem, GravacaoDeParQueDeixouDeSerDele) {
    db->exec(usuarios_restritos::kSql);
    globals::gsUsuario = "RESTRITO";
    for (const bool troca : {false, true}) {
        SCOPED_TRACE(troca ? "alteração" : "inclusão");
        db->exec("DELETE FROM cnc_codigo_origem WHERE Adm_Codigo_Admin = '02' AND Loj_Numero_Loja = 105");
        db->exec("INSERT INTO cnc_usuario_admin (Usu_Nome_Usuario, Adm_Codigo_Admin) VALUES ('RESTRITO', '02') "
                 "ON CONFLICT DO NOTHING");
        if (troca)
            db->exec("INSERT INTO cnc_codigo_origem (Adm_Codigo_Admin, Loj_Numero_Loja, AdmLj_Sequencial, AdmLj_Codigo_Origem) "
                     "VALUES ('02', 105, 0, 'DELE105')");
        auto f = abrir<frm_Cad_CodOrigem_1>();
        if (!troca) click(*f, "cmdAdiciona");
        escolher(*f, "dcAdmin", "02");
        escolher(*f, "dcLoja", "105");
        if (troca) {
            click(*f, "cmdLocalizar");
            ASSERT_EQ(f->iModo(), 2);
        }
        digitarNaGrade(*f->flgOrigem, 1, "X9");
        db->exec("DELETE FROM cnc_usuario_admin WHERE Usu_Nome_Usuario = 'RESTRITO' AND Adm_Codigo_Admin = '02'");
        s->clear();
        click(*f, "cmdSalvar");
        ASSERT_FALSE(s->messages().isEmpty());
        EXPECT_EQ(s->last().text, "Esta operação alcança dados de uma Administradora que não é sua. Nada foi gravado.");
        EXPECT_EQ(lista("02", 105), troca ? "0:DELE105" : "");
    }
}

// The mirror of the refusals above: a user other than "Admin" includes, changes and deletes the
// codes of a pair of his own, and nothing of any other pair changes.
TEST_F(CodOrigem, ParDoUsuarioRestrito) {
    db->exec(usuarios_restritos::kSql);
    db->exec("DELETE FROM cnc_codigo_origem WHERE Adm_Codigo_Admin = '02' AND Loj_Numero_Loja = 105");
    const auto outros = [this] {
        return valor("SELECT count(*) || ':' || coalesce(sum(hashtext(Adm_Codigo_Admin || Loj_Numero_Loja || AdmLj_Sequencial "
                     "|| AdmLj_Codigo_Origem)), 0) FROM cnc_codigo_origem WHERE NOT (Adm_Codigo_Admin = '02' AND "
                     "Loj_Numero_Loja = 105)");
    };
    const QString antes = outros();
    globals::gsUsuario = "RESTRITO";
    auto f = abrir<frm_Cad_CodOrigem_1>();
    click(*f, "cmdAdiciona");
    escolher(*f, "dcAdmin", "02");
    escolher(*f, "dcLoja", "105");
    digitarNaGrade(*f->flgOrigem, 1, "R1");
    s->clear();
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi incluido com sucesso!"});
    EXPECT_EQ(lista("02", 105), "0:R1");

    escolher(*f, "dcAdmin", "02");
    escolher(*f, "dcLoja", "105");
    click(*f, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    novaLinha(*f->flgOrigem);
    digitarNaGrade(*f->flgOrigem, 2, "R2");
    s->clear();
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    EXPECT_EQ(lista("02", 105), "1:R1,2:R2");

    escolher(*f, "dcAdmin", "02");
    escolher(*f, "dcLoja", "105");
    click(*f, "cmdLocalizar");
    s->clear();
    s->answer(ui::vbYes);
    click(*f, "cmdExcluir");
    EXPECT_EQ(lista("02", 105), "");
    EXPECT_EQ(f->iModo(), 0);
    EXPECT_EQ(outros(), antes);
}

// The print: its preview title and query per user (run on the stand-in), and its log row.
TEST_F(CodOrigem, Impressao) {
    globals::gbLogAtivo = true;
    struct Caso { QString usuario; int linhas; };
    const Caso casos[] = {
        {"Admin", valor("SELECT count(*) FROM cnc_codigo_origem").toInt()},
        {"OPERADOR", valor("SELECT count(*) FROM cnc_codigo_origem WHERE Adm_Codigo_Admin IN ('01', '02') AND "
                           "Loj_Numero_Loja IN (100,101,102,103,104,105)").toInt()},
        {"SEMLOJA", 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario.toStdString());
        globals::gsUsuario = c.usuario;
        ops->clear();
        auto f = abrir<frm_Cad_CodOrigem_1>();
        click(*f, "cmdImprime");
        QString sql, titulo;
        for (const report::Operation& o : *ops) {
            if (o.name == "sqlQuery") sql = o.text;
            if (o.name == "windowTitle") titulo = o.text;
        }
        EXPECT_EQ(titulo, "Cadastro de Códigos de Origem (Visualização)");
        EXPECT_EQ(consulta(sql).recordCount(), c.linhas);
    }
    EXPECT_EQ(logTextos(602006).size(), 3);
    EXPECT_TRUE(codorigem::sqlImpressao(regra_de_teste::restrita("'01'", "1", "D'X"))
                    .contains(" WHERE EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = "
                              "CNC_ADMINISTRADORA.ADM_CODIGO_ADMIN AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('D''X')) AND "
                              "CNC_LOJA.LOJ_NUMERO_LOJA IN (1)"));
}

// A change of a pair's codes sends several statements (the old list removed, then each code
// written): when a later one meets a code another user is still writing, the program's box says
// so, and Cancelar leaves the pair as it was, the answer saying nothing was written; as "Admin",
// who writes without the reach's check, as well as a user other than "Admin".
TEST_F(CodOrigem, AlteracaoCanceladaNaEsperaNaoDeixaNada) {
    db->exec(usuarios_restritos::kSql);
    espera::NaTela naTela;
    for (const char* usuario : {"Admin", "RESTRITO"}) {
        SCOPED_TRACE(usuario);
        globals::gsUsuario = usuario;
        db->exec("DELETE FROM cnc_codigo_origem WHERE Adm_Codigo_Admin = '02' AND Loj_Numero_Loja = 105");
        db->exec("INSERT INTO cnc_codigo_origem (Adm_Codigo_Admin, Loj_Numero_Loja, AdmLj_Sequencial, AdmLj_Codigo_Origem) "
                 "VALUES ('02', 105, 0, 'DELE105'), ('02', 105, 1, 'SEG105')");
        auto f = abrir<frm_Cad_CodOrigem_1>();
        escolher(*f, "dcAdmin", "02");
        escolher(*f, "dcLoja", "105");
        click(*f, "cmdLocalizar");
        ASSERT_EQ(f->iModo(), 2);
        novaLinha(*f->flgOrigem);
        digitarNaGrade(*f->flgOrigem, 3, "R3");
        // The other user's third code of the pair, not yet committed: the save's third code waits for it.
        auto outro = std::make_unique<OutraSessao>(db->connectionString("zel_dados"));
        outro->execute("INSERT INTO cnc_codigo_origem (Adm_Codigo_Admin, Loj_Numero_Loja, AdmLj_Sequencial, "
                       "AdmLj_Codigo_Origem) VALUES ('02', 105, 3, 'OUTRO')");
        CaixaDeEspera caixa;
        s->clear();
        click(*f, "cmdSalvar");
        EXPECT_EQ(caixa.dito, "Outro usuário está gravando os dados desta operação; aguardando que termine. Cancelar desiste "
                              "sem gravar nada.");
        ASSERT_EQ(s->messages().size(), 1) << s->texts().join(" | ").toStdString();
        EXPECT_TRUE(s->last().text.contains("Cancelado enquanto outro usuário gravava: nada foi gravado.")) << s->last().text.toStdString();
        outro.reset();   // the other user's code never committed
        EXPECT_EQ(lista("02", 105), "0:DELE105,1:SEG105");
    }
}
