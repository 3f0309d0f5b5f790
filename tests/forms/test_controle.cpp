// A control reached by its name through the kit: found when the layout has it under that name
// and type; a misnamed one (or one of another type) throws at once, naming the window and the
// control, so that a renamed control fails the window's first test instead of being skipped.
#include "forms/Controle.h"
#include "forms/Layout.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace forms::layout;

namespace {

struct Janela : QWidget {
    QWidget* painel = nullptr;
    Janela() {
        setObjectName(QStringLiteral("frmTeste"));
        painel = new QWidget;   // a panel of the window without a name of its own
        Column { Edit("txtNome") }.attachTo(painel);
        Column { Edit("txtDesc"), Combo("dcAdmin"), painel }.attachTo(this);
    }
};

TEST(Controle, AchaPeloNomeEPeloTipo) {
    Janela j;
    EXPECT_EQ(forms::controle<QLineEdit>(j, "txtDesc").objectName(), "txtDesc");
    EXPECT_EQ(forms::controle<QComboBox>(j, QStringLiteral("dcAdmin")).objectName(), "dcAdmin");
    // At any depth, as a window's panels hold their boxes.
    EXPECT_EQ(forms::controle<QLineEdit>(j, "txtNome").objectName(), "txtNome");
}

// Each way a lookup can miss names the window (a panel's window when the panel has no name)
// and the control as asked.
TEST(Controle, AusenteNomeiaAJanelaEOControle) {
    Janela j;
    struct Caso {
        const char* nome;
        std::function<void()> buscar;
        QString janela, controle;
    } casos[] = {
        {"nome errado", [&] { forms::controle<QLineEdit>(j, "txtDescr"); }, "frmTeste", "txtDescr"},
        {"outro tipo", [&] { forms::controle<QComboBox>(j, "txtDesc"); }, "frmTeste", "txtDesc"},
        {"fora do painel", [&] { forms::controle<QLineEdit>(*j.painel, "txtDesc"); }, "frmTeste", "txtDesc"},
    };
    for (const Caso& c : casos) {
        try {
            c.buscar();
            ADD_FAILURE() << c.nome << ": nothing thrown";
        } catch (const forms::ControleAusente& e) {
            EXPECT_EQ(e.janela(), c.janela) << c.nome;
            EXPECT_EQ(e.controle(), c.controle) << c.nome;
            const QString texto = QString::fromStdString(e.what());
            EXPECT_TRUE(texto.contains(c.janela) && texto.contains(c.controle)) << c.nome << ": " << e.what();
        }
    }
}

}  // namespace
