// The grid typed into without a cell editor: its kinds of cells take keys as the amount box does.
#include "forms/KeyGrid.h"
#include "forms/MoneyBox.h"
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A grid with a header row and two data rows, the current cell (1, 1).
struct Grade {
    QWidget janela;
    KeyGrid* g = new KeyGrid(&janela);
    int alteracoes = 0;
    Grade(KeyGrid::Celulas tipo, int tamanho = 0) {
        g->setRowCount(3);
        g->setColumnCount(2);
        g->definirCelulas(tipo, tamanho);
        g->aoAlterar = [this](int, int) { ++alteracoes; };
        janela.show();
        g->setFocus();
        g->setCurrentCell(1, 1);
    }
    QString celula() const { return g->texto(1, 1); }
};

void teclar(QWidget* w, const QString& teclas) {
    for (QChar c : teclas) {
        if (c == u'\b') QTest::keyClick(w, Qt::Key_Backspace);
        // An accented letter as a keyboard that has it sends it.
        else if (c.unicode() > 127) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_Eacute, QString(c), Qt::NoModifier);
        else QTest::keyClicks(w, QString(c));
    }
}

}  // namespace

// An amount cell and a Cents box given the same keys show the same amount: the rule is one.
TEST(KeyGrid, CentsCellsTakeKeysAsTheCentsBox) {
    struct Caso { const char* teclas; const char* mostra; };
    const Caso casos[] = {
        {"573", "5,73"},
        {"573\b", "0,57"},
        {"1a2-3,4", "12,34"},
        {"123456", "1.234,56"},
        {"12345678901234", "12.345.678.901,23"},   // the digit past the largest amount is not taken
        {"\b\b", "0,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.teclas);
        Grade grade(KeyGrid::Celulas::Centavos);
        QWidget janela;
        auto* box = new MoneyBox(MoneyBox::Mode::Cents, &janela);
        janela.show();
        box->setFocus();
        const QString teclas = QString::fromLatin1(c.teclas);
        teclar(grade.g, teclas);
        teclar(box, teclas);
        EXPECT_EQ(grade.celula(), QString::fromUtf8(c.mostra));
        EXPECT_EQ(box->text(), QString::fromUtf8(c.mostra));
    }
}

// The grid's own keys: "." empties a cell, Enter moves down and shows the cell reached in its
// form; only a key that changed the text counts as a change.
TEST(KeyGrid, DotEmptiesAndEnterShowsTheReachedCellInForm) {
    Grade grade(KeyGrid::Celulas::Centavos);
    teclar(grade.g, QStringLiteral("12"));
    EXPECT_EQ(grade.alteracoes, 2);
    QTest::keyClick(grade.g, Qt::Key_A);
    EXPECT_EQ(grade.alteracoes, 2);
    QTest::keyClick(grade.g, Qt::Key_Period);
    EXPECT_EQ(grade.celula(), "0,00");
    EXPECT_EQ(grade.alteracoes, 3);
    grade.g->definirTexto(2, 1, QStringLiteral("1.234,5"));
    QTest::keyClick(grade.g, Qt::Key_Return);
    EXPECT_EQ(grade.g->currentRow(), 2);
    EXPECT_EQ(grade.g->texto(2, 1), "123,45");
}

// Code cells take unaccented letters and digits up to their length; "." empties the cell and
// Backspace takes the last sign off one that is not blank.
TEST(KeyGrid, CodeCellsTakeLettersAndDigitsUpToTheirLength) {
    struct Caso { int tamanho; const char* antes; const char* teclas; const char* mostra; };
    const Caso casos[] = {
        {0, "", "Ab-1 é9", "Ab19"},
        {3, "", "ABCDE", "ABC"},
        {0, "XYZ", "\b", "XY"},
        {0, "  ", "\b", "  "},
        {0, "XYZ", ".", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.teclas);
        Grade grade(KeyGrid::Celulas::Codigos, c.tamanho);
        grade.g->definirTexto(1, 1, QString::fromLatin1(c.antes));
        teclar(grade.g, QString::fromUtf8(c.teclas));
        EXPECT_EQ(grade.celula(), QString::fromUtf8(c.mostra));
    }
}
