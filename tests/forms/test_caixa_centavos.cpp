// The amount box in its Cents mode: digits fill the amount from the right, driven with real keys.
#include "forms/MoneyBox.h"
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Caixa {
    QWidget janela;
    MoneyBox* box = new MoneyBox(MoneyBox::Mode::Cents, &janela);
    Caixa() {
        janela.show();
        box->setFocus();
    }
};

}  // namespace

// Digits fill from the right and Backspace takes the last one off; letters, a comma, a dot and
// a minus change nothing; the value goes to a statement with "." as its decimal point.
TEST(MoneyBoxCents, DigitosEnchemPelaDireita) {
    struct Caso {
        const char* why;
        QString teclas;
        int backspaces;
        QString mostrado;
        QString enviado;
    } casos[] = {
        {"cinco dígitos", "12345", 0, "123,45", "123.45"},
        {"letras e vírgula no meio", "1a2,3b.4-5", 0, "123,45", "123.45"},
        {"um dígito", "5", 0, "0,05", "0.05"},
        {"5, 7, 3 e Backspace", "573", 1, "0,57", "0.57"},
        {"milhares", "123456", 0, "1.234,56", "1234.56"},
        {"só letras", "abc,", 0, "0,00", "0.00"},
        {"Backspace até o fim", "12", 3, "0,00", "0.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.why);
        Caixa t;
        QTest::keyClicks(t.box, c.teclas);
        for (int i = 0; i < c.backspaces; ++i) QTest::keyClick(t.box, Qt::Key_Backspace);
        EXPECT_EQ(t.box->text(), c.mostrado);
        EXPECT_EQ(t.box->value()->format(AmountStyle::Invariant, 2), c.enviado);
        EXPECT_EQ(t.box->cursorPosition(), t.box->text().size());
    }
}

// A text the box receives otherwise (pasted, or set by the window) reads as a regional number
// whose digits are the cents: a formatted amount stays, letters give "0,00".
TEST(MoneyBoxCents, TextoRecebido) {
    struct Caso {
        const char* why;
        QString texto;
        QString mostrado;
    } casos[] = {
        {"já formatado", "1.234,56", "1.234,56"},
        {"letras", "abc", "0,00"},
        {"vazio", "", "0,00"},
        {"número sem vírgula", "57", "0,57"},
        {"grupos errados", "1.23,4", "0,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.why);
        Caixa t;
        t.box->setText(c.texto);
        EXPECT_EQ(t.box->text(), c.mostrado);
    }
    // Pasted over the whole text, as Ctrl+V does it.
    Caixa t;
    QTest::keyClicks(t.box, "99");
    QApplication::clipboard()->setText(QStringLiteral("letras"));
    QTest::keyClick(t.box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(t.box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(t.box->text(), "0,00");
    // A digit typed over the whole text selected starts a new value.
    QTest::keyClicks(t.box, "12");
    QTest::keyClick(t.box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(t.box, "7");
    EXPECT_EQ(t.box->text(), "0,07");
}

// A click into the box selects its whole text, so the digits typed next make a new value.
TEST(MoneyBoxCents, CliqueSelecionaTudo) {
    QWidget janela;
    auto* outro = new QLineEdit(&janela);
    auto* box = new MoneyBox(MoneyBox::Mode::Cents, &janela);
    box->move(0, 40);
    janela.show();
    QApplication::setActiveWindow(&janela);
    outro->setFocus();
    box->setText("89,90");
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QApplication::processEvents();
    QTest::keyClicks(box, "12345");
    EXPECT_EQ(box->text(), "123,45");
}
