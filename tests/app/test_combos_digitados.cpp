// A name typed with the keys into an administrator or store combo where nothing was chosen,
// matching no item of its list: the search of an inquiry and the report of another refuse it
// (message, icon, title, the combo emptied and focused) and run nothing; an empty combo and a
// multiple choice still pass.
#include "receivables/frmRecebimentos.h"
#include "reconciliation/frmConcilCons.h"
#include "shell/SessaoShell.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

class CombosDigitados : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
    }
    static QComboBox* digitar(QWidget& w, const char* combo, const QString& texto) {
        auto* c = control<QComboBox>(w, combo);
        EXPECT_EQ(c->currentIndex(), -1);
        c->setFocus();
        QTest::keyClicks(c->lineEdit(), texto);
        EXPECT_EQ(c->currentText(), texto);
        return c;
    }
    void recusado(QWidget& w, QComboBox& c, const char* texto) {
        ASSERT_EQ(s->texts(), QStringList{QString::fromUtf8(texto)});
        EXPECT_EQ(s->last().icon, ui::vbInformation);
        EXPECT_EQ(s->last().title, "Atenção - Mensagem do ZEL");
        EXPECT_EQ(c.currentText(), "");
        QWidget* f = w.focusWidget();
        EXPECT_TRUE(f == &c || c.isAncestorOf(f));
    }
};

}  // namespace

TEST_F(CombosDigitados, BuscaRecusaONomeForaDaLista) {
    frmRecebimentos w;
    w.show();
    control<QDateEdit>(w, "dtpInicial")->setDate(QDate(2024, 6, 27));
    control<QDateEdit>(w, "dtpFinal")->setDate(QDate(2024, 6, 27));
    const struct {
        const char* combo;
        const char* mensagem;
    } casos[] = {{"dcAdmin", "Informe uma administradora contida na lista!"},
                 {"dcLoja", "Informe uma loja contida na lista!"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.combo);
        QComboBox* combo = digitar(w, c.combo, "XYZ");
        s->clear();
        click(w, "cmdLocalizar");
        recusado(w, *combo, c.mensagem);
        EXPECT_FALSE(w.resultado().isOpen());
    }
    // Empty, the combos filter nothing and the search runs.
    s->clear();
    click(w, "cmdLocalizar");
    EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join("|").toStdString();
    ASSERT_TRUE(w.resultado().isOpen());
    const int todos = w.resultado().recordCount();
    // A store chosen, then erased with the keys: the combo shows nothing and filters nothing.
    auto* loja = control<QComboBox>(w, "dcLoja");
    loja->setCurrentIndex(loja->findData("100"));
    click(w, "cmdLocalizar");
    ASSERT_LT(w.resultado().recordCount(), todos);
    loja->setFocus();
    QTest::keyClick(loja->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(loja->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(loja->currentText(), "");
    s->clear();
    click(w, "cmdLocalizar");
    EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join("|").toStdString();
    EXPECT_EQ(w.resultado().recordCount(), todos);
}

TEST_F(CombosDigitados, RelatorioRecusaONomeForaDaLista) {
    frmConcilCons w;
    w.show();
    QComboBox* loja = digitar(w, "dcLoja", "LOJA XYZ");
    s->clear();
    click(w, "cmdImprime");
    recusado(w, *loja, "Informe uma loja contida na lista!");
    EXPECT_TRUE(s->modals().isEmpty());
    // Several stores chosen in this window: the combo shows their count, no item of its list,
    // and is accepted.
    s->onModal([](QWidget& d) {
        auto* lista = control<QTreeWidget>(d, "lstLoja");
        for (int i = 0; i < 2; ++i) lista->topLevelItem(i)->setCheckState(0, Qt::Checked);
        click(d, "cmdSalvar");
    });
    click(w, "cmdLojas");
    EXPECT_EQ(loja->currentText(), "2 Lojas Selecionadas");
    s->clear();
    s->onModal([](QWidget&) {});
    click(w, "cmdImprime");
    EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join("|").toStdString();
    EXPECT_EQ(s->modals(), QStringList{"frmRelatOpts"});
}
