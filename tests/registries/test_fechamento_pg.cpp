// The accounting closing on the stand-in, driven through its named controls: every save writes
// the month's next version (including a month that has one too), the next Localizar shows the
// newest; the list filtered by year hands back the month and the statuses of the row chosen;
// the month field's own checks; a second save of one version refused by the database; the
// activation while altering; the save's text with no processing status chosen.
#include "TextosSqlServer.h"
#include "Registros.h"
#include "data_access/modDralo.h"
#include "platform/ui/MsgBox.h"
#include "support/RecordingDriver.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

class Fechamento : public Registros {
protected:
    static QComboBox* combo(QWidget& w, const QString& nome) { return control<QComboBox>(w, nome); }
    static QString mes(QWidget& w) { return control<QLineEdit>(w, "txtMesAno")->displayText(); }
    QString versoes(const QString& data) {
        return valor("SELECT string_agg(FCont_Sequencial || ':' || FCont_Status || ':' || coalesce(FCont_Status_Proc::text, "
                     "'null') || ':' || Usuario_Altr, ' ' ORDER BY FCont_Sequencial) FROM cnc_fechamento_contabil "
                     "WHERE FCont_Data = '" + data + "'");
    }
};

}  // namespace

TEST_F(Fechamento, CadaGravacaoEAProximaVersao) {
    auto f = abrir<frm_Cad_FechamentoCont_1>();
    QWidget& w = *f;
    EXPECT_EQ(mes(w), "  /    ");
    EXPECT_EQ(combo(w, "cboStatus")->currentIndex(), -1);
    EXPECT_EQ(combo(w, "cboStatus")->count(), 2);

    // A month without a closing gets version 1; no processing status is kept as none.
    click(w, "cmdAdiciona");
    type(w, "txtMesAno", "072024");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "É necessário informar o Status.");
    EXPECT_EQ(s->last().title, "");
    EXPECT_EQ(w.focusWidget(), combo(w, "cboStatus"));
    combo(w, "cboStatus")->setCurrentIndex(1);
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Registro foi incluído com sucesso!");
    EXPECT_EQ(s->last().title, "");
    EXPECT_EQ(versoes("2024-07-01"), "1:1:null:Admin");
    EXPECT_EQ(f->iModo(), 0);
    EXPECT_EQ(mes(w), "  /    ");

    // Typed: the month's newest version (3, closed and disabled); the month field locked.
    type(w, "txtMesAno", "032024");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2) << s->last().text.toStdString();
    EXPECT_EQ(mes(w), "03/2024");
    EXPECT_EQ(combo(w, "cboStatus")->currentText(), "Fechado");
    EXPECT_EQ(combo(w, "cboStatusProc")->currentText(), "Desabilitado");
    EXPECT_FALSE(habilitado(w, "txtMesAno"));
    EXPECT_EQ(w.focusWidget(), combo(w, "cboStatus"));
    combo(w, "cboStatus")->setCurrentIndex(0);
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(s->last().title, "Aviso!");
    // Located and saved again: n+2; the next Localizar shows the newest.
    type(w, "txtMesAno", "032024");
    click(w, "cmdLocalizar");
    EXPECT_EQ(combo(w, "cboStatus")->currentText(), "Aberto");
    combo(w, "cboStatusProc")->setCurrentIndex(0);
    click(w, "cmdSalvar");
    type(w, "txtMesAno", "032024");
    click(w, "cmdLocalizar");
    EXPECT_EQ(combo(w, "cboStatusProc")->currentText(), "Habilitado");
    click(w, "cmdCancelar");
    // Including a month that has a closing writes its next version.
    click(w, "cmdAdiciona");
    type(w, "txtMesAno", "032024");
    combo(w, "cboStatus")->setCurrentIndex(1);
    click(w, "cmdSalvar");
    EXPECT_EQ(versoes("2024-03-01"), "1:1:1:ADMIN 2:0:0:ADMIN 3:1:1:ADMIN 4:0:1:Admin 5:0:0:Admin 6:1:null:Admin");

    // A month with no closing: the registry's message, idle.
    type(w, "txtMesAno", "012020");
    click(w, "cmdLocalizar");
    EXPECT_EQ(s->last().text, "Nenhum registro encontrado!\r\nSe você selecionou o registro na janela de busca, o "
                              "registro pode ter sido excluído");
    EXPECT_EQ(f->iModo(), 0);

    // An empty month field while including fails on the month and writes nothing.
    s->clear();
    click(w, "cmdAdiciona");
    combo(w, "cboStatus")->setCurrentIndex(0);
    click(w, "cmdSalvar");
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada."));
    EXPECT_EQ(f->iModo(), 1);
}

// The list starts on the stand-in's year, lists another year or every closing, and hands back
// the month and the statuses of the version chosen.
TEST_F(Fechamento, ListaPorAno) {
    auto f = abrir<frm_Cad_FechamentoCont_1>();
    QWidget& w = *f;
    int linhas2024 = 0, linhas2023 = 0, todas = 0;
    s->onModal([&](QWidget& l) {
        auto& lista = static_cast<RegistrySearch&>(l);
        EXPECT_EQ(control<QLineEdit>(l, "txtAno")->text(), "2024");
        linhas2024 = lista.recordset().recordCount();
        type(l, "txtAno", "");
        click(l, "cmdLocalizar");
        todas = lista.recordset().recordCount();
        type(l, "txtAno", "2023");
        click(l, "cmdLocalizar");
        linhas2023 = lista.recordset().recordCount();
        odbc::Recordset rs = lista.recordset();
        rs.moveFirst();
        ASSERT_TRUE(rs.find("MES_ANO = '12/2023'"));
        // The newest version of the month comes first: its older version is chosen.
        rs.moveNext();
        EXPECT_EQ(rs.text("FCont_Sequencial"), "1");
        click(l, "cmdSelecionar");
    });
    click(w, "cmdLocalizar");
    EXPECT_EQ(linhas2024, 10);   // January to June, March and June with two more versions each
    EXPECT_EQ(linhas2023, 9);   // May to December, December twice
    EXPECT_EQ(todas, 19);
    ASSERT_EQ(f->iModo(), 2) << s->last().text.toStdString();
    EXPECT_EQ(mes(w), "12/2023");
    EXPECT_EQ(combo(w, "cboStatus")->currentText(), "Fechado");
    EXPECT_EQ(combo(w, "cboStatusProc")->currentText(), "Desabilitado");
    EXPECT_TRUE(f->strKeys.join("").isEmpty());

    // A year without closings disables Selecionar, without a message.
    click(w, "cmdCancelar");
    s->clear();
    s->onModal([&](QWidget& l) {
        type(l, "txtAno", "1996");
        click(l, "cmdLocalizar");
        EXPECT_FALSE(control<QPushButton>(l, "cmdSelecionar")->isEnabled());
        click(l, "cmdSair");
    });
    click(w, "cmdLocalizar");
    EXPECT_TRUE(s->messages().isEmpty()) << s->last().text.toStdString();
    EXPECT_EQ(f->iModo(), 0);
}

// March 2024 has three versions (closed, open, closed). A double-click on the open one opens
// that version, and the save writes the version after the newest with what was shown; a version
// gone while the list was open is not found, and no other version of its month opens instead.
TEST_F(Fechamento, LinhaDaListaAbreASuaVersao) {
    auto f = abrir<frm_Cad_FechamentoCont_1>();
    QWidget& w = *f;
    const auto escolher = [&](const QString& sequencia, const std::function<void()>& antesDoClique) {
        s->onModal([&, sequencia](QWidget& lista) {
            auto* g = control<QTableView>(lista, "dgFCont");
            const odbc::Recordset rs = static_cast<RegistrySearch&>(lista).recordset();
            int linha = -1;
            for (int r = 0; r < rs.recordCount(); ++r)
                if (rs.valueAt(r, rs.indexOf("MES_ANO")).toString() == "03/2024" &&
                    rs.valueAt(r, rs.indexOf("FCont_Sequencial")).toString() == sequencia)
                    linha = r;
            ASSERT_GE(linha, 0);
            antesDoClique();
            const QPoint ponto = g->visualRect(g->model()->index(linha, 0)).center();
            QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, ponto);
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, ponto);
        });
        click(w, "cmdLocalizar");
    };

    escolher("2", [] {});
    ASSERT_EQ(f->iModo(), 2) << s->last().text.toStdString();
    EXPECT_EQ(mes(w), "03/2024");
    EXPECT_EQ(combo(w, "cboStatus")->currentText(), "Aberto");
    EXPECT_EQ(combo(w, "cboStatusProc")->currentText(), "Habilitado");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(versoes("2024-03-01"), "1:1:1:ADMIN 2:0:0:ADMIN 3:1:1:ADMIN 4:0:0:Admin");

    s->clear();
    escolher("1", [&] { db->exec("DELETE FROM cnc_fechamento_contabil WHERE FCont_Data = '2024-03-01' AND FCont_Sequencial = 1"); });
    EXPECT_EQ(s->last().text, "Nenhum registro encontrado!\r\nSe você selecionou o registro na janela de busca, o "
                              "registro pode ter sido excluído");
    EXPECT_EQ(f->iModo(), 0);
}

// The month field's own check, and the list's year check, when the box is left.
TEST_F(Fechamento, ChecagensDoMesEDoAno) {
    struct Caso {
        QString digitado, mostrado, mensagem;
    } casos[] = {
        {"122050", "12/2050", ""},           {"012051", "01/2051", "Ano Inválido."},
        {"051999", "05/1999", "Ano Inválido."}, {"132005", "13/2005", "Mês Inválido."},
        {"002005", "00/2005", ""},           {"", "  /    ", ""},
    };
    for (const Caso& c : casos) {
        QString t = c.mostrado;
        EXPECT_EQ(registries::checaMesAno(t), c.mensagem) << c.mostrado.toStdString();
    }
    // Typed with keys and left with Tab: the refusal keeps the focus in the field.
    auto f = abrir<frm_Cad_FechamentoCont_1>();
    QWidget& w = *f;
    QApplication::setActiveWindow(&w);
    auto* t = control<QLineEdit>(w, "txtMesAno");
    t->setFocus();
    QTest::keyClicks(t, "132005");
    QTest::keyClick(t, Qt::Key_Tab);
    EXPECT_EQ(s->texts(), QStringList{"Mês Inválido."});
    EXPECT_EQ(s->last().title, "Atenção!");
    EXPECT_EQ(w.focusWidget(), t);
    // Every invalid text that follows is refused in turn, whatever was refused before it, and
    // the same text typed again too.
    for (const auto& [digitado, mensagem] : {std::pair{"012051", "Ano Inválido."}, std::pair{"011999", "Ano Inválido."},
                                             std::pair{"132005", "Mês Inválido."}, std::pair{"132005", "Mês Inválido."}}) {
        s->clear();
        QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(t, digitado);
        QTest::keyClick(t, Qt::Key_Tab);
        EXPECT_EQ(s->texts(), QStringList{QString::fromUtf8(mensagem)}) << digitado;
        EXPECT_EQ(w.focusWidget(), t) << digitado;
    }

    // The list's year: 1995 to 2050 or empty.
    s->clear();
    s->onModal([&](QWidget& l) {
        QApplication::setActiveWindow(&l);
        auto* ano = control<QLineEdit>(l, "txtAno");
        ano->setFocus();
        ano->selectAll();
        QTest::keyClicks(ano, "1994");
        QTest::keyClick(ano, Qt::Key_Tab);
        EXPECT_EQ(l.focusWidget(), ano);
        click(l, "cmdSair");
    });
    type(w, "txtMesAno", "");
    click(w, "cmdLocalizar");
    EXPECT_EQ(s->texts().value(0), "Ano inválido.");
}

// The month's check holds at every leaving, as a user meets it on a display: the message's
// window takes the activation and nothing gives it back; the same refused text left again is
// refused again; a click on "&Salvar" that leaves a refused month neither presses the button nor
// saves; once the month is right, the next click saves.
TEST_F(Fechamento, ARecusaDoMesValeACadaSaida) {
    auto f = abrir<frm_Cad_FechamentoCont_1>();
    QWidget& w = *f;
    QApplication::setActiveWindow(&w);
    s->answerAlways([](const ui::Message&) {
        QApplication::setActiveWindow(nullptr);
        return int(ui::vbOK);
    });
    click(w, "cmdAdiciona");
    combo(w, "cboStatus")->setCurrentIndex(1);
    auto* t = control<QLineEdit>(w, "txtMesAno");
    auto* salvar = control<QPushButton>(w, "cmdSalvar");
    t->setFocus();
    const char* const digitados[] = {"132024", "012051", "", "011999", ""};   // "": left again as it is
    QString esperada;
    for (const char* digitado : digitados) {
        s->clear();
        if (*digitado) {
            QTest::keyClick(t, Qt::Key_Home);
            QTest::keyClicks(t, digitado);
            esperada = QString(digitado).startsWith("13") ? "Mês Inválido." : "Ano Inválido.";
        }
        QTest::keyClick(t, Qt::Key_Tab);
        EXPECT_EQ(s->texts(), QStringList{esperada}) << digitado;
        EXPECT_EQ(QApplication::focusWidget(), t) << digitado;
    }
    s->clear();
    QTest::mouseClick(salvar, Qt::LeftButton);
    EXPECT_EQ(s->texts(), QStringList{"Ano Inválido."});
    EXPECT_EQ(QApplication::focusWidget(), t);
    EXPECT_FALSE(salvar->isDown());
    EXPECT_EQ(versoes("1999-01-01"), "");
    EXPECT_EQ(f->iModo(), 1);
    // Right at last: the next click on the button saves.
    s->answerAlways(nullptr);
    s->clear();
    QTest::keyClick(t, Qt::Key_Home);
    QTest::keyClicks(t, "082024");
    QTest::mouseClick(salvar, Qt::LeftButton);
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi incluído com sucesso!"});
    EXPECT_EQ(versoes("2024-08-01"), "1:1:null:Admin");
    // Escape presses "Sai&r" over a month not yet left: the window closes without a check.
    s->clear();
    t->setFocus();
    QTest::keyClick(t, Qt::Key_Home);
    QTest::keyClicks(t, "012051");
    QTest::keyClick(t, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }));
    EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join("|").toStdString();
}

// Two users saving one month's version at once: the second is refused by the database, nothing
// duplicated. Going to another window and back while altering shows no error box.
TEST_F(Fechamento, VersaoJaGravadaEReativacao) {
    auto um = abrir<frm_Cad_FechamentoCont_1>();
    auto outro = std::make_unique<frm_Cad_FechamentoCont_1>();
    outro->show();
    for (QWidget* w : {static_cast<QWidget*>(um.get()), static_cast<QWidget*>(outro.get())}) {
        type(*w, "txtMesAno", "052024");
        click(*w, "cmdLocalizar");
    }
    QApplication::setActiveWindow(outro.get());
    QApplication::setActiveWindow(um.get());
    s->clear();
    click(*um, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    click(*outro, "cmdSalvar");
    EXPECT_TRUE(s->last().text.contains("já tem a versão 2")) << s->last().text.toStdString();
    EXPECT_EQ(versoes("2024-05-01"), "1:1:1:ADMIN 2:1:1:Admin");
}

// The save as SQL Server receives it: no processing status chosen is sent as -1.
class TextosFechamento : public TextosSqlServer {
protected:
    void SetUp() override {
        TextosSqlServer::SetUp();
        rec->answer = [](const QString& t, const QList<QVariant>&) {
            odbc::ExecResult r;
            if (t.startsWith("CNC_CONS_FCONT"))
                r.recordset = makeRecordset({"FCont_Data", "FCont_Sequencial", "FCont_Status", "FCont_Status_Proc"},
                                            {{QDate(2024, 3, 1), 4, 1, 1}});
            return r;
        };
    }
};

TEST_F(TextosFechamento, SemStatusDeProcessamentoVaiMenosUm) {
    frm_Cad_FechamentoCont_1 w;
    w.show();
    click(w, "cmdAdiciona");
    type(w, "txtMesAno", "032024");
    control<QComboBox>(w, "cboStatus")->setCurrentIndex(1);
    click(w, "cmdSalvar");
    // The values as the server receives them (the statement templates rebuild the blanks)...
    QStringList sent;
    for (const QString& t : rec->executed())
        if (!t.contains("CRM_TEMPLATES")) sent << QString(t).remove(u' ');
    EXPECT_EQ(sent, QStringList({"CNC_CONS_FCONT3,2024", "SP_CNC_FCONT_INC'01/03/2024',5,1,-1,'Ana'"}));
    // ...and the text composed, six blanks before each comma.
    EXPECT_EQ(registries::gravacaoFechamento("03/2024", 5, "1", "-1", "Ana"),
              "SP_CNC_FCONT_INC '01/03/2024'      , 5      , 1      , -1      , 'Ana'");
}
