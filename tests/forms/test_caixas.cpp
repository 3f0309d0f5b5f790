// The money box and the date box of the kit, driven with real mouse and key events.
#include "platform/core/Format.h"
#include "forms/Layout.h"
#include "forms/Meses.h"
#include "support/UiScript.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace forms::layout;

namespace {

struct Janela : QWidget {
    MoneyBox* txtValor = nullptr;
    MoneyBox* txtPositivo = nullptr;
    RateBox* txtTaxa = nullptr;
    DateBox* dtpData = nullptr;
    DateBox* dtpMes = nullptr;
    QLineEdit* txtOutro = nullptr;
    QCheckBox* chkOutro = nullptr;
    int confirmados = 0;
    Janela() {
        Column {
            Money("txtValor").maxLength(12).bind(txtValor),
            Money("txtPositivo").negatives(false).bind(txtPositivo),
            Rate("txtTaxa").maxLength(7).bind(txtTaxa),
            DateEdit("dtpData").bind(dtpData),
            DateEdit("dtpMes").bind(dtpMes).with([](DateBox& d) {
                d.setDisplayFormat(QStringLiteral("MM/yyyy"));
                d.setRefusal(QStringLiteral("Mês Inválido."));
            }),
            Edit("txtOutro").bind(txtOutro),
            Check("chkOutro", "Outro").bind(chkOutro),
        }.attachTo(this);
        connect(txtValor, &MoneyBox::confirmed, this, [this] { ++confirmados; });
    }
};

// What a user does: click into the box, select all, type, leave it with Tab.
void digitar(QLineEdit* box, const QString& texto) {
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, texto);
    QTest::keyClick(box, Qt::Key_Tab);
}

}  // namespace

TEST(MoneyBox, ReadsTheRegionalFormAndAPointBeforeTwoDecimals) {
    struct Caso {
        const char* texto;
        const char* valor;   // nullptr: no amount
    } casos[] = {
        {"1.234,56", "1234.56"}, {"1234,56", "1234.56"}, {"1234.56", "1234.56"}, {"0,5", "0.5"},
        {"-10", "-10"},          {"1.234", "1234"},      {"1.5", "1.5"},         {",5", "0.5"},
        {"1.234.567,8", "1234567.8"}, {"  12  ", "12"},  {"1,234.56", nullptr},  {"1.23.4", nullptr},
        {"12.3456", nullptr},    {"0.125", nullptr},     {"abc", nullptr},       {"", nullptr},
        {"1 234", nullptr},      {"--1", nullptr},
    };
    for (const Caso& c : casos) {
        const auto a = MoneyBox::read(QString::fromUtf8(c.texto));
        if (!c.valor) EXPECT_FALSE(a.has_value()) << c.texto;
        else EXPECT_EQ(a.value_or(Amount::fromUnits(-1)).toDecimalText(), c.valor) << c.texto;
    }
    for (const char* meio : {"", "-", "1.", "1.234,", "1.2", "12,5"}) EXPECT_TRUE(MoneyBox::mayBecomeAmount(meio)) << meio;
    for (const char* nunca : {"a", "1a", "0-", "1,2,3", "1,2."}) EXPECT_FALSE(MoneyBox::mayBecomeAmount(nunca)) << nunca;
}

// Each form typed with real keys shows the same amount in the regional form once the box is left.
TEST(MoneyBox, ShowsWhatWasTypedInTheRegionalFormOnLeaving) {
    UiScript script;
    Janela j;
    j.show();
    QApplication::setActiveWindow(&j);
    struct Caso {
        const char* texto;
        const char* mostra;
    } casos[] = {{"1.234,56", "1.234,56"}, {"1234,56", "1.234,56"}, {"1234.56", "1.234,56"}, {"0,5", "0,50"},
                 {"-10", "-10,00"},       {"999999999,99", "999.999.999,99"}};
    for (const Caso& c : casos) {
        digitar(j.txtValor, c.texto);
        EXPECT_EQ(j.txtValor->text(), c.mostra) << c.texto;
        EXPECT_EQ(j.txtValor->value(), MoneyBox::read(c.mostra)) << c.texto;
    }
    EXPECT_TRUE(script.messages().isEmpty()) << script.texts().join(" | ").toStdString();
    EXPECT_EQ(j.confirmados, 6);
    // Nothing is rewritten while typing.
    QTest::mouseClick(j.txtValor, Qt::LeftButton);
    QTest::keyClick(j.txtValor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(j.txtValor, "1.2");
    EXPECT_EQ(j.txtValor->text(), "1.2");
}

// A text that is no amount, too many decimals and a negative where none is taken are refused
// with a message; the box gets back what it held, never another amount.
TEST(MoneyBox, RefusesWhatItCannotShowAsTheSameAmount) {
    UiScript script;
    Janela j;
    j.show();
    QApplication::setActiveWindow(&j);
    j.txtValor->setValue(Amount::fromUnits(50000));   // 5,00
    j.txtPositivo->setText("7,00");
    struct Caso {
        MoneyBox* box;
        const char* texto;
        const char* mensagem;
        const char* fica;
    } casos[] = {
        {j.txtValor, "1,234.56", "Você deve digitar um valor numérico!", "5,00"},
        {j.txtValor, "12abc", "Você deve digitar um valor numérico!", "5,00"},
        {j.txtValor, "1,234", "O valor deve ter no máximo 2 casas decimais.", "5,00"},
        {j.txtPositivo, "-10", "O valor não pode ser negativo.", "7,00"},
    };
    for (const Caso& c : casos) {
        script.clear();
        const int antes = j.confirmados;
        digitar(c.box, c.texto);
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.mensagem)}) << c.texto;
        EXPECT_EQ(c.box->text(), c.fica) << c.texto;
        EXPECT_EQ(j.confirmados, antes) << c.texto;
    }
    // An empty box stays empty and is no amount.
    script.clear();
    digitar(j.txtValor, "");
    EXPECT_EQ(j.txtValor->text(), "");
    EXPECT_FALSE(j.txtValor->value());
    EXPECT_TRUE(script.messages().isEmpty());
}

// The rate box: select all, type "1,5": 1,5 while typing, 1,50 once left; no thousands groups.
TEST(MoneyBox, RateBoxFormatsWhenLeftNeverWhileTyping) {
    UiScript script;
    Janela j;
    j.show();
    QApplication::setActiveWindow(&j);
    j.txtTaxa->setText("0,000");
    QTest::mouseClick(j.txtTaxa, Qt::LeftButton);
    QTest::keyClick(j.txtTaxa, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(j.txtTaxa, "1,5");
    EXPECT_EQ(j.txtTaxa->text(), "1,5");
    QTest::keyClick(j.txtTaxa, Qt::Key_Tab);
    EXPECT_EQ(j.txtTaxa->text(), "1,50");
    digitar(j.txtTaxa, "1234.5");
    EXPECT_EQ(j.txtTaxa->text(), "1234,50");
    digitar(j.txtTaxa, "-1");
    EXPECT_EQ(j.txtTaxa->text(), "1234,50");
    EXPECT_EQ(script.texts(), QStringList{"O valor não pode ser negativo."});
}

// The Digits mode takes what an amount is written with as it is typed: a letter or "-" never
// reaches the text, the keypad's "." becomes ","; on leaving it shows the amount without groups.
TEST(MoneyBox, DigitsModeDropsEveryOtherSignWhileTyping) {
    struct Caso { const char* teclas; const char* digitando; const char* saindo; };
    const Caso casos[] = {
        {"12a3.4-5", "123,45", "123,45"},
        {"-7", "7", "7,00"},
        {"1234.5", "1234,5", "1234,50"},
        {"x.y", ",", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.teclas);
        UiScript script;
        QWidget janela;
        MoneyBox* box = nullptr;
        Column { Money("txtValor").mode(MoneyBox::Mode::Digits).bind(box), Edit("txtOutro") }.attachTo(&janela);
        janela.show();
        QApplication::setActiveWindow(&janela);
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        QTest::keyClicks(box, QString::fromLatin1(c.teclas));
        EXPECT_EQ(box->text(), QString::fromUtf8(c.digitando));
        QTest::keyClick(box, Qt::Key_Tab);
        if (QString::fromLatin1(c.saindo).isEmpty()) {
            // "," alone is no amount: refused, the box gets back what it held.
            EXPECT_EQ(script.texts(), QStringList{"Você deve digitar um valor numérico!"});
            EXPECT_EQ(box->text(), QString());
        } else {
            EXPECT_TRUE(script.messages().isEmpty());
            EXPECT_EQ(box->text(), QString::fromLatin1(c.saindo));
        }
    }
}

// A click anywhere in a date box selects its day: the digits typed then fill day, month and year.
TEST(DateBox, TakesADateTypedAsDigitsFromWhereTheUserClicks) {
    UiScript script;
    Janela j;
    j.show();
    QApplication::setActiveWindow(&j);
    j.dtpData->setDate(QDate(2024, 6, 30));
    j.txtOutro->setFocus();
    auto* texto = j.dtpData->findChild<QLineEdit*>();
    ASSERT_NE(texto, nullptr);
    // On the year, far from the day.
    QTest::mouseClick(texto, Qt::LeftButton, {}, QPoint(texto->width() - 12, texto->height() / 2));
    QTest::keyClicks(QApplication::focusWidget(), "01062024");
    EXPECT_EQ(j.dtpData->text(), "01/06/2024");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(j.dtpData->date(), QDate(2024, 6, 1));
    EXPECT_TRUE(script.messages().isEmpty());
}

// A date that does not exist is refused and the box keeps its date, never another valid one.
TEST(DateBox, RefusesADateThatDoesNotExist) {
    UiScript script;
    Janela j;
    j.show();
    QApplication::setActiveWindow(&j);
    j.dtpData->setDate(QDate(2024, 6, 30));
    j.txtOutro->setFocus();
    auto* texto = j.dtpData->findChild<QLineEdit*>();
    // Each typed after a click into the box, then Tab; some after selecting all (and deleting,
    // as a user clearing the box does), which starts the date again from the day.
    enum Antes { Nada, TudoApagado, TudoSelecionado };
    const struct {
        const char* teclas;
        Antes limpar;
        QDate fica;   // the box's date after it; 30/06/2024 with the refusal
    } casos[] = {
        {"31022024", Nada, {}}, {"30022023", Nada, {}},
        {"31/04/2024", Nada, {}},   // the separators typed too
        {"3102", Nada, {}},         // left halfway: the picker's own 29/02 is no date typed
        {"31/02/2024", TudoApagado, {}},   {"29/02/2024", Nada, QDate(2024, 2, 29)},
        {"01/06/2024", TudoSelecionado, QDate(2024, 6, 1)}, {"15032024", TudoSelecionado, QDate(2024, 3, 15)},
        {"31/02/2024", TudoSelecionado, {}},
    };
    for (const auto& c : casos) {
        script.clear();
        QTest::mouseClick(texto, Qt::LeftButton, {}, texto->rect().center());
        if (c.limpar != Nada) QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        if (c.limpar == TudoApagado) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QTest::keyClicks(QApplication::focusWidget(), c.teclas);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(script.texts(), c.fica.isValid() ? QStringList{} : QStringList{"Data inválida."}) << c.teclas;
        EXPECT_EQ(j.dtpData->date(), c.fica.isValid() ? c.fica : QDate(2024, 6, 30)) << c.teclas;
        j.dtpData->setDate(QDate(2024, 6, 30));
    }
}

// A click into a box that already has the focus starts the typing again from the day: a refusal
// then gives back the date the box held at that click, never one of an earlier typing.
TEST(DateBox, AClickIntoTheFocusedBoxStartsTheTypingAgain) {
    UiScript script;
    Janela j;
    j.show();
    QApplication::setActiveWindow(&j);
    j.dtpData->setDate(QDate(2024, 6, 30));
    j.txtOutro->setFocus();
    auto* texto = j.dtpData->findChild<QLineEdit*>();
    QTest::mouseClick(texto, Qt::LeftButton, {}, texto->rect().center());
    QTest::keyClicks(QApplication::focusWidget(), "01062024");
    ASSERT_EQ(QApplication::focusWidget(), j.dtpData);
    // Still in the box: a click on its year, then a date that does not exist.
    QTest::mouseClick(texto, Qt::LeftButton, {}, QPoint(texto->width() - 12, texto->height() / 2));
    QTest::keyClicks(QApplication::focusWidget(), "31022024");
    EXPECT_EQ(script.texts(), QStringList{"Data inválida."});
    EXPECT_EQ(j.dtpData->date(), QDate(2024, 6, 1));
    // And a good one typed the same way is taken.
    script.clear();
    QTest::mouseClick(texto, Qt::LeftButton, {}, QPoint(6, texto->height() / 2));
    QTest::keyClicks(QApplication::focusWidget(), "15032024");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(script.messages().isEmpty());
    EXPECT_EQ(j.dtpData->date(), QDate(2024, 3, 15));
}

namespace {

// The ways a user starts typing into a date box.
enum class Entrada { Clique, CliqueCtrlA, CliqueHome, Tab, CliqueNaCaixaComFoco };

const char* nome(Entrada e) {
    switch (e) {
    case Entrada::Clique: return "click";
    case Entrada::CliqueCtrlA: return "click, Ctrl+A";
    case Entrada::CliqueHome: return "click, Home";
    case Entrada::Tab: return "Tab into it";
    default: return "click into the focused box";
    }
}

// Brings the focus into the box the way given; the keys go to the widget returned.
QWidget* entrar(Janela& j, DateBox* caixa, Entrada e) {
    auto* texto = caixa->findChild<QLineEdit*>();
    if (e == Entrada::Tab) {
        // From the box before it in the tab order.
        QWidget* antes = caixa->previousInFocusChain();
        while (antes && !(antes->focusPolicy() & Qt::TabFocus)) antes = antes->previousInFocusChain();
        antes->setFocus();
        QTest::keyClick(antes, Qt::Key_Tab);
        return QApplication::focusWidget();
    }
    if (e == Entrada::CliqueNaCaixaComFoco) {
        // Focused, with some digits typed already: the click starts the date again.
        QTest::mouseClick(texto, Qt::LeftButton, {}, texto->rect().center());
        QTest::keyClicks(QApplication::focusWidget(), "0");
    } else {
        j.txtOutro->setFocus();
    }
    // On the year, far from the day.
    QTest::mouseClick(texto, Qt::LeftButton, {}, QPoint(texto->width() - 12, texto->height() / 2));
    QWidget* teclas = QApplication::focusWidget();
    if (e == Entrada::CliqueCtrlA) QTest::keyClick(teclas, Qt::Key_A, Qt::ControlModifier);
    if (e == Entrada::CliqueHome) QTest::keyClick(teclas, Qt::Key_Home);
    return teclas;
}

}  // namespace

// A valid date is taken however the user starts typing it and whatever the box showed: never read
// part by part against the date shown (31 over a June date), never put in the wrong parts (after
// Home), never continuing an earlier typing. It is taken as soon as its year is complete.
TEST(DateBox, TakesAValidDateHoweverItIsTyped) {
    UiScript script;
    Janela j;
    j.show();
    QApplication::setActiveWindow(&j);
    const struct {
        QDate antes;
        const char* teclas;
        QDate fica;
    } casos[] = {
        {QDate(2024, 6, 30), "31/12/2024", QDate(2024, 12, 31)}, {QDate(2024, 6, 30), "31122024", QDate(2024, 12, 31)},
        {QDate(2024, 6, 30), "29/02/2024", QDate(2024, 2, 29)},  {QDate(2024, 2, 29), "31/01/2024", QDate(2024, 1, 31)},
        {QDate(2024, 2, 29), "31012024", QDate(2024, 1, 31)},    {QDate(2024, 6, 30), "20062024", QDate(2024, 6, 20)},
        {QDate(2024, 6, 30), "1/6/2024", QDate(2024, 6, 1)},     {QDate(2024, 6, 30), "05-11-2023", QDate(2023, 11, 5)},
    };
    for (Entrada e : {Entrada::Clique, Entrada::CliqueCtrlA, Entrada::CliqueHome, Entrada::Tab, Entrada::CliqueNaCaixaComFoco})
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(nome(e)) + ", " + c.teclas);
            script.clear();
            j.dtpData->setDate(c.antes);
            QWidget* teclas = entrar(j, j.dtpData, e);
            ASSERT_EQ(teclas, j.dtpData);
            QTest::keyClicks(teclas, c.teclas);
            EXPECT_EQ(j.dtpData->date(), c.fica);
            EXPECT_EQ(j.dtpData->text(), c.fica.toString("dd/MM/yyyy"));
            QTest::keyClick(teclas, Qt::Key_Tab);
            EXPECT_EQ(j.dtpData->date(), c.fica);
            EXPECT_TRUE(script.messages().isEmpty()) << script.texts().join("|").toStdString();
        }
}

// A date that does not exist is refused as soon as it is complete, with the old date back; left
// halfway by a click on a check box, it is refused once the click is over, and the click still
// ticks the box and takes the focus.
TEST(DateBox, RefusesAnImpossibleDateAndTheClickThatLeftItStillWorks) {
    UiScript script;
    Janela j;
    j.show();
    QApplication::setActiveWindow(&j);
    for (Entrada e : {Entrada::Clique, Entrada::CliqueCtrlA, Entrada::CliqueHome, Entrada::Tab}) {
        SCOPED_TRACE(nome(e));
        script.clear();
        j.dtpData->setDate(QDate(2024, 6, 30));
        QWidget* teclas = entrar(j, j.dtpData, e);
        QTest::keyClicks(teclas, "31/02/2024");
        EXPECT_EQ(script.texts(), QStringList{"Data inválida."});
        EXPECT_EQ(j.dtpData->date(), QDate(2024, 6, 30));
        EXPECT_EQ(j.dtpData->text(), "30/06/2024");
        // The next typing starts again from the day.
        script.clear();
        QTest::keyClicks(teclas, "01072024");
        EXPECT_EQ(j.dtpData->date(), QDate(2024, 7, 1));
        EXPECT_TRUE(script.messages().isEmpty());
    }
    for (const char* metade : {"3102", "31022024x", "31/04"}) {
        SCOPED_TRACE(metade);
        script.clear();
        j.dtpData->setDate(QDate(2024, 6, 30));
        const bool marcado = j.chkOutro->isChecked();
        QWidget* teclas = entrar(j, j.dtpData, Entrada::Clique);
        QTest::keyClicks(teclas, metade);
        if (QString(metade).size() < 8) { EXPECT_TRUE(script.messages().isEmpty()); }
        script.clear();
        QTest::mouseClick(j.chkOutro, Qt::LeftButton, {}, QPoint(6, j.chkOutro->height() / 2));
        EXPECT_EQ(j.chkOutro->isChecked(), !marcado);
        EXPECT_EQ(QApplication::focusWidget(), j.chkOutro);
        EXPECT_EQ(j.dtpData->date(), QDate(2024, 6, 30));
        if (QString(metade).size() < 8) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !script.messages().isEmpty(); }));
            EXPECT_EQ(script.texts(), QStringList{"Data inválida."});
        }
    }
}

// The month/year box reads its two parts the same way and refuses with its own sentence, every
// time, whatever it was refused for before; the arrows still step the date it holds.
TEST(DateBox, MonthBoxRefusesEveryTimeAndArrowsStillStep) {
    UiScript script;
    Janela j;
    j.show();
    QApplication::setActiveWindow(&j);
    j.dtpMes->setDate(QDate(2024, 6, 1));
    const struct {
        const char* teclas;
        QDate fica;   // invalid: refused
    } casos[] = {
        {"122024", QDate(2024, 12, 1)}, {"13/2024", {}}, {"00/2024", {}}, {"14/2024", {}},
        {"1/2025", QDate(2025, 1, 1)},  {"13/2024", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.teclas);
        script.clear();
        const QDate antes = j.dtpMes->date();
        QWidget* teclas = entrar(j, j.dtpMes, Entrada::Clique);
        QTest::keyClicks(teclas, c.teclas);
        QTest::keyClick(teclas, Qt::Key_Tab);
        EXPECT_EQ(j.dtpMes->date(), c.fica.isValid() ? c.fica : antes);
        EXPECT_EQ(script.texts(), c.fica.isValid() ? QStringList{} : QStringList{"Mês Inválido."});
    }
    // A typing dropped for the arrow: it steps the date the box holds.
    script.clear();
    j.dtpData->setDate(QDate(2024, 6, 15));
    QWidget* teclas = entrar(j, j.dtpData, Entrada::Clique);
    QTest::keyClicks(teclas, "12");
    QTest::keyClick(teclas, Qt::Key_Up);
    QTest::keyClick(teclas, Qt::Key_Tab);
    EXPECT_EQ(j.dtpData->date(), QDate(2024, 6, 16));
    EXPECT_TRUE(script.messages().isEmpty());
}

// What a typed text reads as, in each form of box.
TEST(DateBox, ReadsTheTypedText) {
    const QDate junho(2024, 6, 30);
    const struct {
        const char* texto;
        const char* forma;
        QDate le;
    } casos[] = {
        {"31122024", "dd/MM/yyyy", QDate(2024, 12, 31)}, {"31/12/24", "dd/MM/yyyy", QDate(2024, 12, 31)},
        {"1/2/99", "dd/MM/yyyy", QDate(1999, 2, 1)},    {"15", "dd/MM/yyyy", QDate(2024, 6, 15)},
        {"31", "dd/MM/yyyy", {}},                       {"31/02/2024", "dd/MM/yyyy", {}},
        {"01/13/2024", "dd/MM/yyyy", {}},               {"00/01/2024", "dd/MM/yyyy", {}},
        {"1/2/202", "dd/MM/yyyy", {}},                  {"//", "dd/MM/yyyy", {}},
        {"022024", "MM/yyyy", QDate(2024, 2, 29)},      {"2026", "yyyy", QDate(2026, 6, 30)},
        {"311220245", "dd/MM/yyyy", QDate(2024, 12, 31)},
    };
    for (const auto& c : casos) EXPECT_EQ(DateBox::read(c.texto, c.forma, junho), c.le) << c.texto << " " << c.forma;
}

// A two-digit year typed into a box is the year every other reader of a day reads it as.
TEST(DateBox, TwoDigitYearsAsEveryReader) {
    for (const char* t : {"01/01/45", "31/12/49", "01/01/50", "15/03/29", "15/03/30", "15/03/95"}) {
        const QString texto = QString::fromLatin1(t);
        EXPECT_EQ(DateBox::read(texto, QStringLiteral("dd/MM/yyyy"), QDate(2024, 6, 30)), fmt::readDateAnyForm(texto)) << t;
    }
    EXPECT_EQ(DateBox::read(QStringLiteral("01/01/45"), QStringLiteral("dd/MM/yyyy"), {}), QDate(2045, 1, 1));
}

// A month box held at an end of its month: typed, stepped by its arrow or set, it holds the
// first or the last day of the month it shows, never the day it had before (the 30th here).
TEST(Meses, MonthBoxHoldsAnEndOfItsMonth) {
    UiScript script;
    Janela j;
    j.show();
    QApplication::setActiveWindow(&j);
    using forms::PontaDoMes;
    const struct {
        PontaDoMes ponta;
        const char* teclas;   // typed; empty: the arrow up once
        QDate fica;
    } casos[] = {
        {PontaDoMes::Primeiro, "012024", QDate(2024, 1, 1)}, {PontaDoMes::Ultimo, "012024", QDate(2024, 1, 31)},
        {PontaDoMes::Ultimo, "022024", QDate(2024, 2, 29)},  {PontaDoMes::Ultimo, "", QDate(2024, 7, 31)},
        {PontaDoMes::Primeiro, "", QDate(2024, 7, 1)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.teclas) + (c.ponta == PontaDoMes::Primeiro ? " primeiro" : " último"));
        DateBox caixa(&j);
        caixa.setDisplayFormat(QStringLiteral("MM/yyyy"));
        caixa.setDate(QDate(2024, 6, 30));
        forms::manterNaPontaDoMes(caixa, c.ponta);
        caixa.show();
        EXPECT_EQ(caixa.date(), forms::pontaDoMes(QDate(2024, 6, 30), c.ponta));
        QWidget* teclas = entrar(j, &caixa, Entrada::Clique);
        if (*c.teclas) QTest::keyClicks(teclas, c.teclas);
        else QTest::keyClick(teclas, Qt::Key_Up);
        QTest::keyClick(teclas, Qt::Key_Tab);
        EXPECT_EQ(caixa.date(), c.fica);
    }
    EXPECT_TRUE(script.messages().isEmpty());
}
