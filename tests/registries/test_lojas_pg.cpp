// The stores on the stand-in: a store included, found, changed and deleted with its stamp; the
// duplicate checks; the number box; the search list's filters and the user's hierarchy; the
// export and the print of an ordinary user.
#include "support/ChaveDosTestes.h"
#include "ExportarCadastro.h"
#include "Registros.h"
#include "support/OutraSessao.h"
#include "support/UsuariosRestritos.h"
#include <QGroupBox>
#include <QPushButton>
#include <QCheckBox>
#include <QFile>
#include <QTabWidget>
#include <QTest>

using namespace registries;

namespace {

class Lojas : public RegistrosComRelatorio {
protected:
    // The upper store's box emptied and typed into with keys, as a user does; empty: only emptied.
    static void digitarSuperior(QWidget& f, const QString& texto) {
        auto* cb = control<QComboBox>(f, "dcNivelSup");
        ASSERT_TRUE(cb && cb->lineEdit());
        cb->setFocus();
        QTest::keyClick(cb->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(cb->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(cb->lineEdit(), texto);
        ASSERT_EQ(cb->currentText(), texto);
    }
    const QString kForaDaLista = "Informe uma loja contida na lista!";
    // The stores of the operator's hierarchy (his top store 100 and the stores below it).
    static constexpr const char* kDoOperador = "WHERE Loj_Numero_Loja = 100 OR Loj_Numero_Loja_Sup = 100";
    int contar(const QString& onde) { return valor(QString("SELECT count(*) FROM cnc_loja ") + onde).toInt(); }
};

}  // namespace

// Adiciona ticks "Loja Ativa"; the include writes what the boxes hold (the telephone as its mask
// shows it, no state: null); found by its identification; changed with the stamp (the
// identification too); a stale stamp refused; deleted with no message.
TEST_F(Lojas, IncluirLocalizarAlterarExcluir) {
    auto f = abrir<frm_Cad_Lojas_1>();
    ASSERT_TRUE(s->messages().isEmpty()) << s->last().text.toStdString();
    EXPECT_EQ(texto(*f, "txtNumero"), "0");
    EXPECT_TRUE(habilitado(*f, "txtIdentLoja"));
    click(*f, "cmdAdiciona");
    EXPECT_TRUE(control<QCheckBox>(*f, "chkLojaAtiva")->isChecked());
    type(*f, "txtIdentLoja", "LOJA D'OESTE");
    type(*f, "txtDesc", "Loja nova");
    type(*f, "txtNumero", "310");
    escolher(*f, "dcTipoLoja", "2");
    escolher(*f, "dcNivelSup", "200");
    type(*f, "mskTel", "1199998888");
    click(*f, "cmdSalvar");
    ASSERT_EQ(s->texts(), QStringList{"O Registro foi adicionado com sucesso!"});
    EXPECT_EQ(s->last().title, "Aviso!");
    EXPECT_EQ(f->iModo(), 0);
    EXPECT_EQ(valor("SELECT Loj_Nome_Loja || '|' || coalesce(EST_Sigla, '<nulo>') || '|' || Loj_Telefone || '|' || "
                    "coalesce(TpOp_Codigo_Interno_Tp_Oper::text, '<nulo>') || '|' || Loj_Numero_Loja_Sup || '|' || "
                    "Loj_Ind_Ativa || Loj_Horario_Verao FROM cnc_loja WHERE Loj_Numero_Loja = 310"),
              "LOJA D'OESTE|<nulo>|(11) 9999-8888|<nulo>|200|SN");

    // The new store is offered as an upper store at once.
    auto* superior = control<QComboBox>(*f, "dcNivelSup");
    EXPECT_GE(superior->findData("310", Qt::UserRole), 0);

    s->clear();
    type(*f, "txtIdentLoja", "loja d'oeste");
    click(*f, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2) << s->last().text.toStdString();
    EXPECT_EQ(texto(*f, "txtNumero"), "310");
    EXPECT_FALSE(habilitado(*f, "txtNumero"));
    EXPECT_TRUE(habilitado(*f, "txtIdentLoja"));
    EXPECT_EQ(texto(*f, "txtDesc"), "Loja nova");
    EXPECT_EQ(f->focusWidget() ? f->focusWidget()->objectName() : QString(), "txtDesc");
    type(*f, "txtIdentLoja", "LOJA OESTE");
    escolher(*f, "dcEstados", "RJ");
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    EXPECT_EQ(valor("SELECT Loj_Nome_Loja || EST_Sigla FROM cnc_loja WHERE Loj_Numero_Loja = 310"), "LOJA OESTERJ");

    // Someone else changed it after Localizar: the change is refused, the window stays altering.
    type(*f, "txtIdentLoja", "LOJA OESTE");
    click(*f, "cmdLocalizar");
    db->exec("UPDATE cnc_loja SET Data_Hora_Altr = Data_Hora_Altr + interval '1 minute' WHERE Loj_Numero_Loja = 310");
    s->clear();
    click(*f, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.contains("alterad")) << s->last().text.toStdString();
    EXPECT_EQ(f->iModo(), 2);
    click(*f, "cmdCancelar");

    type(*f, "txtIdentLoja", "LOJA OESTE");
    click(*f, "cmdLocalizar");
    s->clear();
    s->answer(ui::vbYes);
    click(*f, "cmdExcluir");
    EXPECT_EQ(s->texts(), QStringList{"Deseja realmente excluir este registro?"});
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_loja WHERE Loj_Numero_Loja = 310"), "0");
    EXPECT_EQ(f->iModo(), 0);
    EXPECT_EQ(texto(*f, "txtNumero"), "0");
    EXPECT_LT(superior->findData("310", Qt::UserRole), 0);
}

// Including an identification or a number a store has: the message, nothing written, still
// including; a number that is not a plain whole number of up to four digits is told and becomes 0.
TEST_F(Lojas, DuplicidadesENumero) {
    const int antes = contar("");
    auto f = abrir<frm_Cad_Lojas_1>();
    click(*f, "cmdAdiciona");
    type(*f, "txtIdentLoja", "loja centro ");
    type(*f, "txtDesc", "x");
    type(*f, "txtNumero", "311");
    click(*f, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Já existe uma Loja com essa identificação!");
    EXPECT_EQ(s->last().title, "Atenção!");
    EXPECT_EQ(s->last().icon, ui::vbExclamation);
    EXPECT_EQ(control<QLineEdit>(*f, "txtIdentLoja")->selectedText(), "loja centro ");
    EXPECT_EQ(f->iModo(), 1);

    s->clear();
    type(*f, "txtIdentLoja", "OUTRA");
    type(*f, "txtNumero", "101");
    click(*f, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Já existe um registro com esse número de Loja!");
    EXPECT_EQ(s->last().icon, ui::vbInformation);
    EXPECT_TRUE(s->last().title.isEmpty() || s->last().title != "Atenção!");
    EXPECT_EQ(f->iModo(), 1);

    // Typed and left with Tab, or sent straight to Salvar: refused either way.
    for (const QString& t : {QString("1,5"), QString("-3"), QString(""), QString("12a")}) {
        SCOPED_TRACE(t.toStdString());
        s->clear();
        auto* numero = control<QLineEdit>(*f, "txtNumero");
        type(*f, "txtNumero", t);
        click(*f, "cmdSalvar");
        EXPECT_EQ(s->texts(), QStringList{"Você deve digitar um valor numérico!"});
        EXPECT_EQ(numero->text(), "0");
    }
    QApplication::setActiveWindow(f.get());
    auto* numero = control<QLineEdit>(*f, "txtNumero");
    numero->setFocus();
    numero->clear();
    s->clear();
    QTest::keyClicks(numero, "1,5");
    QTest::keyClick(numero, Qt::Key_Tab);
    EXPECT_EQ(s->texts(), QStringList{"Você deve digitar um valor numérico!"});
    EXPECT_EQ(numero->text(), "0");
    EXPECT_EQ(contar(""), antes);
}

// The list: "Admin" sees every store and an ordinary user his hierarchy, by identification; the
// three filters combine on the rows held (the upper store's direct children only); a filter
// that leaves nothing disables Selecionar; Limpar reads again (a store added meanwhile shows).
TEST_F(Lojas, ListaFiltrosELimpar) {
    auto f = abrir<frm_Cad_Lojas_1>();
    int total = -1, filtrados = -1, nenhum = -1, depois = -1;
    bool selVazio = true, selDepois = false;
    QString primeira, filtro, legenda, focoAoAbrir, focoAoLimpar;
    bool quadro = false;
    s->onModal([&](QWidget& w) {
        auto& l = static_cast<RegistrySearch&>(w);
        // Activation leaves the focus off the grid; Limpar gives it to the grid.
        focoAoAbrir = w.focusWidget() ? w.focusWidget()->objectName() : QString();
        legenda = control<QPushButton>(w, "cmdSelecionar")->text();
        quadro = w.findChild<QGroupBox*>("framCriterios") && w.findChild<QGroupBox*>("framCriterios")->title() == "Filtros";
        odbc::Recordset rs = l.recordset();
        total = rs.recordCount();
        rs.moveFirst();
        primeira = rs.text("Loj_Nome_Loja");
        escolher(w, "dcTipoLoja", "2");
        escolher(w, "dcTipoOp", "1");
        escolher(w, "dcNivelSup", "100");
        click(w, "cmdLocalizar");
        filtrados = l.recordset().recordCount();
        filtro = l.recordset().filter();
        escolher(w, "dcNivelSup", "9999");
        click(w, "cmdLocalizar");
        nenhum = l.recordset().recordCount();
        selVazio = habilitado(w, "cmdSelecionar");
        db->exec("INSERT INTO cnc_loja (Loj_Numero_Loja, Loj_Nome_Loja) VALUES (320, 'AAA NOVA')");
        click(w, "cmdLimpar");
        depois = l.recordset().recordCount();
        selDepois = habilitado(w, "cmdSelecionar");
        focoAoLimpar = w.focusWidget() ? w.focusWidget()->objectName() : QString();
        click(w, "cmdSair");
    });
    click(*f, "cmdLocalizar");
    EXPECT_TRUE(s->messages().isEmpty()) << s->last().text.toStdString();
    EXPECT_EQ(total, contar("") - 1);
    EXPECT_EQ(primeira, valor("SELECT min(Loj_Nome_Loja) FROM cnc_loja WHERE Loj_Numero_Loja <> 320"));
    EXPECT_EQ(filtrados, contar("WHERE TpLoj_Codigo_Interno_Tp_Loja = 2 AND TpOp_Codigo_Interno_Tp_Oper = 1 "
                                "AND Loj_Numero_Loja_Sup = 100"));
    EXPECT_GT(filtrados, 0);
    // One blank on each side of AND, as the conditions bring their own.
    EXPECT_EQ(filtro, " TpLoj_Codigo_Interno_Tp_Loja = 2 AND TpOp_Codigo_Interno_Tp_Oper = 1 AND Loj_Numero_Loja_Sup = 100 ");
    EXPECT_EQ(legenda, "&Selecionar");
    EXPECT_TRUE(quadro);
    EXPECT_NE(focoAoAbrir, "dgLojas");
    EXPECT_EQ(focoAoLimpar, "dgLojas");
    EXPECT_EQ(nenhum, 0);
    EXPECT_FALSE(selVazio);
    EXPECT_EQ(depois, total + 1);   // the store added meanwhile
    EXPECT_TRUE(selDepois);
    EXPECT_EQ(f->iModo(), 0);

    // An ordinary user: his hierarchy only; the pick is read.
    globals::gsUsuario = "OPERADOR";
    int doOperador = -1;
    s->onModal([&](QWidget& w) {
        doOperador = static_cast<RegistrySearch&>(w).recordset().recordCount();
        odbc::Recordset rs = static_cast<RegistrySearch&>(w).recordset();
        rs.moveFirst();
        ASSERT_TRUE(rs.find("Loj_Nome_Loja = 'LOJA CURITIBA'"));
        click(w, "cmdSelecionar");
    });
    click(*f, "cmdLocalizar");
    EXPECT_EQ(doOperador, contar(kDoOperador));
    EXPECT_EQ(f->iModo(), 2);
    EXPECT_EQ(texto(*f, "txtNumero"), "103");
    EXPECT_TRUE(f->strKey.isEmpty());
}

// The export of an ordinary user writes his stores, after its log row; the print of an ordinary
// user keeps to his stores, of a user without stores to none, and "Admin" gets the template's.
TEST_F(Lojas, ExportacaoEImpressao) {
    globals::gsUsuario = "OPERADOR";
    globals::gbLogAtivo = true;
    const QString caminho = pasta.filePath("lojas.txt");
    auto f = abrir<frm_Cad_Lojas_1>();
    exportarCadastro(*s, *f, "Exportação - Lojas", caminho);
    EXPECT_EQ(s->last().text, "Exportação concluída!");
    EXPECT_EQ(logTextos(601003), QStringList{"Exportação do Cad. de Lojas p/ " + caminho});
    QByteArray esperado = "\"IDENT.LOJA\";\"NUM_LOJA\";\"TELEFONE\";\"TIPO_LOJA\";\"TIPO_OPERACAO\";\"NIVEL_SUPERIOR\";"
                          "\"ATIVA\"\r\n";
    // The rows of his hierarchy in the order his store list gives them.
    odbc::Recordset rs = consulta(valor("SELECT nome_fisico FROM crm_templates WHERE alias = 'CNC_CONS_LOJA_GRID'") +
                                  " WHERE Loj_Numero_Loja IN (SELECT Loj_Numero_Loja FROM cnc_loja " + kDoOperador +
                                  ") ORDER BY Loj_Nome_Loja");
    ASSERT_EQ(rs.recordCount(), contar(kDoOperador));
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        QStringList v;
        for (const char* c : {"Loj_Nome_Loja", "Loj_Numero_Loja", "Loj_Telefone", "TpLoj_Tipo_Loja", "TpOp_Tipo_Operacao",
                              "Loj_Nome_Loja_Nivel_Sup", "Loj_Ind_Ativa"})
            v << "\"" + rs.text(c).trimmed() + "\"";
        esperado += v.join(";").toUtf8() + "\r\n";
    }
    EXPECT_EQ(bytes(caminho), esperado);

    struct Caso { QString usuario; int linhas; bool temSql; };
    for (const Caso& c : {Caso{"Admin", 0, false}, Caso{"OPERADOR", contar(kDoOperador), true},
                          Caso{"SEMLOJA", 0, true}}) {
        SCOPED_TRACE(c.usuario.toStdString());
        globals::gsUsuario = c.usuario;
        ops->clear();
        auto g = abrir<frm_Cad_Lojas_1>();
        click(*g, "cmdImprime");
        const QString sql = gravado("sqlQuery"), modelo = gravado("reportFileName");
        EXPECT_TRUE(modelo.endsWith("REL_CR_LOJA_PG.rpt")) << modelo.toStdString();
        EXPECT_EQ(!sql.isEmpty(), c.temSql);
        if (c.temSql) {
            EXPECT_FALSE(sql.contains("IN ()"));
            EXPECT_EQ(consulta(sql).recordCount(), c.linhas);
        }
    }
    EXPECT_EQ(logTextos(602009).size(), 3);
}

// The tabs follow the focus with the keyboard: Tab from the upper-store combo (the last control
// of the first page) reaches the street on the second, Shift+Tab from the street comes back,
// and reaching the description shows the first page again.
TEST_F(Lojas, PaginasSeguemOFoco) {
    auto f = abrir<frm_Cad_Lojas_1>();
    QApplication::setActiveWindow(f.get());
    click(*f, "cmdAdiciona");
    auto* tab = control<QTabWidget>(*f, "tabCad");
    auto* superior = control<QComboBox>(*f, "dcNivelSup");
    superior->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), "txtRua");
    EXPECT_EQ(tab->currentIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(superior->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == superior);
    EXPECT_EQ(tab->currentIndex(), 0);
    control<QLineEdit>(*f, "txtRua")->setFocus();
    EXPECT_EQ(tab->currentIndex(), 1);
    control<QLineEdit>(*f, "txtDesc")->setFocus();
    EXPECT_EQ(tab->currentIndex(), 0);
}

// A change that touches nothing writes back what it read: the stored CNPJ (18 characters) is
// not cut by its box.
TEST_F(Lojas, AlteracaoNaoCortaOCnpj) {
    auto f = abrir<frm_Cad_Lojas_1>();
    const QString antes = valor("SELECT Loj_CGC FROM cnc_loja WHERE Loj_Numero_Loja = 101");
    ASSERT_EQ(antes.size(), 18);
    type(*f, "txtIdentLoja", "LOJA CENTRO");
    click(*f, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    click(*f, "cmdSalvar");
    EXPECT_EQ(valor("SELECT Loj_CGC FROM cnc_loja WHERE Loj_Numero_Loja = 101"), antes);
}

// The stores form a tree: a store placed under itself, under a store below it or two levels below
// it is refused with a message and nothing is saved; placed under a store of another branch it is
// saved. The change procedure refuses a loop of its own, for a save that did not go through the window.
TEST_F(Lojas, NivelSuperiorNaoFechaUmCiclo) {
    // LOJA SHOPPING goes under LOJA CENTRO, which is under MATRIZ SUL.
    db->exec("UPDATE cnc_loja SET Loj_Numero_Loja_Sup = 101 WHERE Loj_Numero_Loja = 102");
    const QString kRecusa = "Uma Loja não pode ficar abaixo de si mesma nem de uma Loja que está abaixo dela!";
    struct Caso {
        const char* why;
        const char* loja;
        const char* superior;
        bool recusada;
        const char* superiorGravado;
    } casos[] = {
        {"abaixo de si mesma", "MATRIZ SUL", "100", true, "<nenhuma>"},
        {"abaixo de uma loja logo abaixo dela", "MATRIZ SUL", "101", true, "<nenhuma>"},
        {"abaixo de uma loja dois níveis abaixo", "MATRIZ SUL", "102", true, "<nenhuma>"},
        {"abaixo de outra matriz", "LOJA CENTRO", "200", false, "200"},
    };
    auto f = abrir<frm_Cad_Lojas_1>();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.why);
        type(*f, "txtIdentLoja", c.loja);
        click(*f, "cmdLocalizar");
        ASSERT_EQ(f->iModo(), 2);
        const QString numero = texto(*f, "txtNumero");
        escolher(*f, "dcNivelSup", c.superior);
        s->clear();
        click(*f, "cmdSalvar");
        if (c.recusada) {
            EXPECT_EQ(s->texts(), QStringList{kRecusa});
            EXPECT_EQ(f->iModo(), 2);
            auto* combo = f->findChild<QComboBox*>("dcNivelSup");
            QWidget* foco = f->focusWidget();
            EXPECT_TRUE(foco && (foco == combo || combo->isAncestorOf(foco))) << (foco ? foco->objectName().toStdString() : "");
            click(*f, "cmdCancelar");
        } else {
            EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
        }
        EXPECT_EQ(valor("SELECT Loj_Numero_Loja_Sup FROM cnc_loja WHERE Loj_Numero_Loja = " + numero + " AND Loj_Numero_Loja_Sup IS NOT NULL"),
                  c.superiorGravado);
    }

    // Straight to the procedure: MATRIZ NORTE under LOJA CENTRO, now below it.
    const QString carimbo = valor("SELECT Data_Hora_Altr FROM cnc_loja WHERE Loj_Numero_Loja = 200");
    try {
        conexao->ExecutarSpSQL("SP_CNC_LOJA_ALT 200, 'MATRIZ NORTE', 'Matriz', '', '', '', '', Null, '', '', '', 0, 0, NULL, "
                               "NULL, 101, 'Admin', '" + carimbo + "', 'S', 'N'",
                               db->connectionString("zel_dados"), database::ChaveDosTestes::chave());
        ADD_FAILURE() << "a loop was saved";
    } catch (const AppError& e) {
        EXPECT_EQ(e.description, "Uma Loja não pode ficar abaixo de uma Loja que está abaixo dela.");
    }
    EXPECT_EQ(valor("SELECT coalesce(Loj_Numero_Loja_Sup::text, 'nenhuma') FROM cnc_loja WHERE Loj_Numero_Loja = 200"), "nenhuma");
}

// A stored telephone the mask cannot show ("0800-701-0101" in "(##) ####-####") is shown as stored
// and saved back unchanged when untouched; the empty box gets its mask back.
TEST_F(Lojas, TelefoneForaDaMascaraVoltaComoLido) {
    db->exec("UPDATE cnc_loja SET Loj_Telefone = '0800-701-0101' WHERE Loj_Numero_Loja = 101");
    auto f = abrir<frm_Cad_Lojas_1>();
    type(*f, "txtIdentLoja", "LOJA CENTRO");
    click(*f, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    EXPECT_EQ(control<QLineEdit>(*f, "mskTel")->displayText(), "0800-701-0101");
    s->clear();
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    EXPECT_EQ(valor("SELECT Loj_Telefone FROM cnc_loja WHERE Loj_Numero_Loja = 101"), "0800-701-0101");
    EXPECT_EQ(control<QLineEdit>(*f, "mskTel")->displayText(), "(__) ____-____");
}

namespace {

// RESTRITO with a second top store, MATRIZ NORTE (200, with 201 to 204 below it), beside 105
// (LOJA VIRTUAL, below MATRIZ SUL, which is not his); SEMLOJA without stores.
class LojasDoUsuario : public Lojas {
protected:
    void SetUp() override {
        Lojas::SetUp();
        db->exec(usuarios_restritos::kSql);
        db->exec("INSERT INTO cnc_usuario_loja (Usu_Nome_Usuario, Loj_Numero_Loja) VALUES ('RESTRITO', 200)");
        globals::gsUsuario = "RESTRITO";
    }
    QStringList codigos(QWidget& f, const QString& combo) {
        QStringList r;
        auto* cb = control<QComboBox>(f, combo);
        for (int i = 0; i < cb->count(); ++i) r << cb->itemData(i, Qt::UserRole).toString();
        r.sort();
        return r;
    }
    QString linha(int loja) {
        return valor("SELECT coalesce(Loj_Centro_Custo, '') || '|' || coalesce(Loj_Numero_Loja_Sup::text, '<nenhuma>') FROM cnc_loja "
                     "WHERE Loj_Numero_Loja = " + QString::number(loja));
    }
    const QString kNaoEncontrado = "Nenhum registro encontrado!";
    const QString kFora = "Escolha como Nível Superior uma Loja da sua hierarquia!";
};

}  // namespace

// A store typed that is not his answers as not found, with nothing to save or delete; one of his
// opens, and "Nível Superior" offers his stores alone, with the upper store his store holds
// (LOJA VIRTUAL's MATRIZ SUL), which a save keeps.
TEST_F(LojasDoUsuario, SoAsLojasDaSuaHierarquia) {
    auto f = abrir<frm_Cad_Lojas_1>();
    for (const char* alheia : {"LOJA CENTRO", "MATRIZ SUL", "CONSOLIDADO REDE"}) {
        SCOPED_TRACE(alheia);
        s->clear();
        type(*f, "txtIdentLoja", alheia);
        click(*f, "cmdLocalizar");
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_TRUE(s->last().text.startsWith(kNaoEncontrado)) << s->last().text.toStdString();
        EXPECT_EQ(f->iModo(), 0);
        EXPECT_FALSE(habilitado(*f, "cmdSalvar"));
        EXPECT_FALSE(habilitado(*f, "cmdExcluir"));
    }

    type(*f, "txtIdentLoja", "LOJA RECIFE");
    click(*f, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    EXPECT_EQ(codigos(*f, "dcNivelSup"), (QStringList{"105", "200", "201", "202", "203", "204"}));
    click(*f, "cmdCancelar");

    type(*f, "txtIdentLoja", "LOJA VIRTUAL");
    click(*f, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    EXPECT_EQ(codigos(*f, "dcNivelSup"), (QStringList{"100", "105", "200", "201", "202", "203", "204"}));
    type(*f, "txtCentroC", "CC-R");
    s->clear();
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    EXPECT_EQ(linha(105), "CC-R|100");

    // Including, the upper store is one of his.
    click(*f, "cmdAdiciona");
    EXPECT_EQ(codigos(*f, "dcNivelSup"), (QStringList{"105", "200", "201", "202", "203", "204"}));
}

// A save reads the base again at that moment: a store taken out of his hierarchy after Localizar
// is not changed nor deleted (told as not found), an upper store moved out of it meanwhile is
// refused, and a change that would bring a store of another hierarchy into his is undone whole.
TEST_F(LojasDoUsuario, GravacaoReleABase) {
    auto f = abrir<frm_Cad_Lojas_1>();

    // LOJA RECIFE under LOJA SALVADOR, but MATRIZ NORTE's link is taken from him meanwhile.
    type(*f, "txtIdentLoja", "LOJA RECIFE");
    click(*f, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    escolher(*f, "dcNivelSup", "202");
    type(*f, "txtCentroC", "CC-X");
    db->exec("DELETE FROM cnc_usuario_loja WHERE Usu_Nome_Usuario = 'RESTRITO' AND Loj_Numero_Loja = 200");
    s->clear();
    click(*f, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.startsWith(kNaoEncontrado)) << s->last().text.toStdString();
    EXPECT_EQ(f->iModo(), 2);
    EXPECT_EQ(linha(201), "CC201|200");
    s->clear();
    s->answer(ui::vbYes);
    click(*f, "cmdExcluir");
    EXPECT_TRUE(s->last().text.startsWith(kNaoEncontrado)) << s->last().text.toStdString();
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_loja WHERE Loj_Numero_Loja = 201"), "1");
    click(*f, "cmdCancelar");
    db->exec("INSERT INTO cnc_usuario_loja (Usu_Nome_Usuario, Loj_Numero_Loja) VALUES ('RESTRITO', 200)");

    // LOJA VIRTUAL under LOJA FORTALEZA, which goes under MATRIZ SUL meanwhile.
    type(*f, "txtIdentLoja", "LOJA VIRTUAL");
    click(*f, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    escolher(*f, "dcNivelSup", "203");
    db->exec("UPDATE cnc_loja SET Loj_Numero_Loja_Sup = 100 WHERE Loj_Numero_Loja = 203");
    s->clear();
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{kFora});
    EXPECT_EQ(linha(105), "CC105|100");
    click(*f, "cmdCancelar");
    db->exec("UPDATE cnc_loja SET Loj_Numero_Loja_Sup = 200 WHERE Loj_Numero_Loja = 203");

    // LOJA SALVADOR under LOJA BELEM: both his.
    type(*f, "txtIdentLoja", "LOJA SALVADOR");
    click(*f, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    escolher(*f, "dcNivelSup", "204");
    s->clear();
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    EXPECT_EQ(linha(202), "CC202|204");

    // A store of his may be included under one of his; it is then his.
    click(*f, "cmdAdiciona");
    type(*f, "txtIdentLoja", "LOJA NATAL");
    type(*f, "txtDesc", "Loja nova");
    type(*f, "txtNumero", "205");
    escolher(*f, "dcNivelSup", "200");
    s->clear();
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi adicionado com sucesso!"});
    EXPECT_EQ(linha(205), "|200");
}

// The export writes his stores alone, the rows his list shows; a user without stores gets the
// heading alone, and his list holds nothing.
TEST_F(LojasDoUsuario, ExportacaoSoDasSuas) {
    struct Caso {
        const char* usuario;
        QStringList lojas;
    } casos[] = {{"RESTRITO", {"105", "200", "201", "202", "203", "204"}}, {"SEMLOJA", {}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario);
        globals::gsUsuario = c.usuario;
        const QString caminho = pasta.filePath(QString(c.usuario) + ".txt");
        auto f = abrir<frm_Cad_Lojas_1>();
        exportarCadastro(*s, *f, "Exportação - Lojas", caminho);
        EXPECT_EQ(s->last().text, "Exportação concluída!");
        QStringList linhas = QString::fromUtf8(bytes(caminho)).split("\r\n", Qt::SkipEmptyParts);
        ASSERT_FALSE(linhas.isEmpty());
        linhas.removeFirst();
        QStringList numeros;
        for (const QString& l : linhas) numeros << l.section(';', 1, 1).remove('"');
        numeros.sort();
        EXPECT_EQ(numeros, c.lojas);

        int naLista = -1;
        s->onModal([&](QWidget& w) {
            naLista = static_cast<RegistrySearch&>(w).recordset().recordCount();
            click(w, "cmdSair");
        });
        click(*f, "cmdLocalizar");
        EXPECT_EQ(naLista, c.lojas.size());
    }
}

// The upper store is what its box shows, for "Admin" too: a name typed that is not in the list is
// refused as every store box refuses it (the box emptied), never saved as none nor left behind
// the store chosen before; a name of the list typed is the store saved.
TEST_F(Lojas, NivelSuperiorDigitado) {
    auto f = abrir<frm_Cad_Lojas_1>();
    type(*f, "txtIdentLoja", "LOJA CENTRO");
    click(*f, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    digitarSuperior(*f, "MATRIZ OESTE");
    s->clear();
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{kForaDaLista});
    EXPECT_EQ(s->last().title, "Atenção - Mensagem do ZEL");
    EXPECT_EQ(f->iModo(), 2);
    EXPECT_EQ(control<QComboBox>(*f, "dcNivelSup")->currentText(), "");
    EXPECT_EQ(valor("SELECT Loj_Numero_Loja_Sup FROM cnc_loja WHERE Loj_Numero_Loja = 101"), "100");
    digitarSuperior(*f, "MATRIZ NORTE");
    s->clear();
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    EXPECT_EQ(valor("SELECT Loj_Numero_Loja_Sup FROM cnc_loja WHERE Loj_Numero_Loja = 101"), "200");
}

// A user other than "Admin" places a store only in his hierarchy and keeps his stores as they
// are: a name typed that is not in his list is refused with the store box's sentence, on an
// include and on a change; a new store with no upper store, or a change that takes a store out of
// his hierarchy, is refused; a store of his list typed is the one saved. Nothing refused is written.
TEST_F(LojasDoUsuario, NivelSuperiorSoNaSuaHierarquia) {
    auto f = abrir<frm_Cad_Lojas_1>();
    click(*f, "cmdAdiciona");
    type(*f, "txtIdentLoja", "LOJA NATAL");
    type(*f, "txtDesc", "Loja nova");
    type(*f, "txtNumero", "7001");
    const struct {
        const char* superior;
        QString resposta;
    } inclusoes[] = {{"MATRIZ SUL", kForaDaLista}, {"", kFora}, {"LOJA RECIFE", "O Registro foi adicionado com sucesso!"}};
    for (const auto& c : inclusoes) {
        SCOPED_TRACE(c.superior);
        digitarSuperior(*f, c.superior);
        s->clear();
        click(*f, "cmdSalvar");
        EXPECT_EQ(s->texts(), QStringList{c.resposta});
    }
    EXPECT_EQ(linha(7001), "|201");

    const struct {
        const char* loja;
        const char* superior;
        QString resposta;
        QString depois;
    } alteracoes[] = {
        {"LOJA RECIFE", "MATRIZ SUL", kForaDaLista, "CC201|200"},
        // Out of his hierarchy, with the store below it.
        {"LOJA RECIFE", "", kFora, "CC201|200"},
        {"LOJA RECIFE", "LOJA SALVADOR", "O Registro foi alterado com sucesso!", "CC201|202"},
        // His own top store may stand alone.
        {"LOJA VIRTUAL", "", "O Registro foi alterado com sucesso!", "CC105|<nenhuma>"},
    };
    for (const auto& c : alteracoes) {
        SCOPED_TRACE(std::string(c.loja) + " / " + c.superior);
        if (f->iModo() != 0) click(*f, "cmdCancelar");
        type(*f, "txtIdentLoja", c.loja);
        click(*f, "cmdLocalizar");
        ASSERT_EQ(f->iModo(), 2);
        digitarSuperior(*f, c.superior);
        s->clear();
        click(*f, "cmdSalvar");
        EXPECT_EQ(s->texts(), QStringList{c.resposta});
        const int numero = QString(c.loja) == "LOJA RECIFE" ? 201 : 105;
        EXPECT_EQ(linha(numero), c.depois);
    }
}

// The upper store is judged where the base holds it once the save has it locked: LOJA SALVADOR,
// chosen for LOJA RECIFE, is moved under MATRIZ SUL by another session that holds it while the
// save runs; the save waits for it, reads his stores then, and refuses; nothing of it is written.
TEST_F(LojasDoUsuario, SuperiorMovidoDuranteAGravacao) {
    auto f = abrir<frm_Cad_Lojas_1>();
    type(*f, "txtIdentLoja", "LOJA RECIFE");
    click(*f, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    escolher(*f, "dcNivelSup", "202");
    OutraSessao outro(db->connectionString("zel_dados"));
    outro.execute("UPDATE cnc_loja SET Loj_Numero_Loja_Sup = 100 WHERE Loj_Numero_Loja = 202");
    outro.confirmarQuandoEsperarem();
    s->clear();
    click(*f, "cmdSalvar");
    outro.aguardar();
    EXPECT_EQ(s->texts(), QStringList{kFora});
    EXPECT_EQ(f->iModo(), 2);
    EXPECT_EQ(linha(201), "CC201|200");
    EXPECT_EQ(linha(202), "CC202|100");
}

// A store is picked by its identification: one typed that only reads as another store's (a
// Cyrillic letter, a zero for an O), his or not, is refused as a repeated one, and nothing is
// written.
TEST_F(LojasDoUsuario, IdentificacaoQueSeLeComoOutra) {
    auto f = abrir<frm_Cad_Lojas_1>();
    click(*f, "cmdAdiciona");
    type(*f, "txtDesc", "Loja nova");
    type(*f, "txtNumero", "7002");
    escolher(*f, "dcNivelSup", "200");
    for (const char* nome : {"LOJA \u0421ENTRO", "L0JA RECIFE"}) {
        SCOPED_TRACE(nome);
        type(*f, "txtIdentLoja", QString::fromUtf8(nome));
        s->clear();
        click(*f, "cmdSalvar");
        EXPECT_EQ(s->texts(), QStringList{"Já existe uma Loja com essa identificação!"});
        EXPECT_EQ(f->iModo(), 1);
    }
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_loja WHERE Loj_Numero_Loja = 7002"), "0");
}
