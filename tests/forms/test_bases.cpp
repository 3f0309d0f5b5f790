// The window bases that wire standard buttons by name: a layout that lacks a button its base
// needs fails at construction, naming the button; the list base answers its buttons, its
// double-click, its load and its requery; the filter base answers Localizar, Limpar, Sair,
// and its read of a result says when nothing was found.
#include "support/UiScript.h"
#include "forms/BotaoPadrao.h"
#include "forms/FilterForm.h"
#include "forms/InquiryForm.h"
#include "forms/Layout.h"
#include "forms/ListForm.h"
#include "forms/ResultGrid.h"
#include "forms/TickGrid.h"
#include "session/mainmod.h"

#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using odbc::Recordset;
using odbc::adNumeric;
using odbc::adVarChar;
using namespace forms::layout;

namespace {

// The union of the buttons the three bases ask for. A window may carry more than its base needs:
// the list base asks for neither cmdLocalizar nor cmdLimpar, yet builds with both.
const char* const kTodos[] = {"cmdLocalizar", "cmdLimpar", "cmdSelecionar", "cmdExportar", "cmdImprime", "cmdSair"};

// Every standard button but 'falta'.
Layout botoesMenos(const QString& falta) {
    Layout r = Row {};
    // An empty 'falta' equals no name, so all six buttons stay; the tests ask for a complete
    // window that way. Each name serves as the caption too.
    for (const char* n : kTodos)
        if (QString::fromLatin1(n) != falta) r.add(Button(n, n));
    return r;
}

// Used only for its construction: no test shows it or clicks in it, so its overrides do nothing.
class Consulta : public inquiry::InquiryForm {
public:
    explicit Consulta(const QString& falta) : InquiryForm(QStringLiteral("frmConsultaTeste"), QStringLiteral("Consulta"), nullptr) {
        auto* lista = new ResultGrid(QStringLiteral("dgCons"), QStringLiteral("stBar"));
        // The layout is attached before ligar runs, so the buttons already belong to the window
        // when the base looks them up by name.
        Column { lista, botoesMenos(falta) }.attachTo(this);
        ligar(*lista, {});
    }
    bool filtros(inquiry::InquiryStatement&, const QString&) override { return false; }
    void limparFiltros() override {}
};

// Logs each action in acoes, so a test can compare what ran and in which order.
class Lista : public inquiry::ListForm {
public:
    // 'reler' may be left out by a test that only builds the window and never requeries.
    Lista(const QString& falta, const Recordset& rs, std::function<Recordset()> reler = {})
        : ListForm(QStringLiteral("frmListaTeste"), QStringLiteral("Listagem"), rs, std::move(reler), nullptr) {
        grade = new ResultGrid(QStringLiteral("dgCons"), QStringLiteral("stBar"));
        // The single panel is addressed as 1, not 0, both in escreverPaineis and in the test.
        grade->setPanelCount(1);
        Column { Grow(grade), botoesMenos(falta) }.attachTo(this);
        ligar(*grade, {.imprimir = QStringLiteral("cmdImprime")});
    }
    void escreverPaineis() override { grade->setPanelText(1, QStringLiteral("Total: ") + QString::number(linhas())); }
    void selecionar() override { acoes << QStringLiteral("selecionar ") + rs().text(QStringLiteral("Loja")); }
    void exportar() override { acoes << QStringLiteral("exportar"); }
    void imprimir() override { acoes << QStringLiteral("imprimir"); }
    // The key is the first column, Loja. It identifies a shop even when a requery returns it at
    // another position.
    QVariantList chaveDaLinha(const Recordset& r, int linha) const override { return {r.valueAt(linha, 0)}; }
    using ListForm::reler;
    // Has no initializer: escreverPaineis dereferences it, so it may run only after the
    // constructor body has set it.
    ResultGrid* grade;
    QStringList acoes;
};

// A tick list: the rows in a TickGrid, selected by a double-click on a data cell.
class ListaDeMarcas : public inquiry::ListForm {
public:
    ListaDeMarcas(const Recordset& rs, std::function<Recordset()> reler)
        : ListForm(QStringLiteral("frmListaTeste"), QStringLiteral("Listagem"), rs, std::move(reler), nullptr) {
        TickGrid::Definition d;
        // The field names must match the columns that lojas() creates, Loja and Valor.
        d.columns = {{"Loja", 1280, Qt::AlignLeft, "Loja", TickGrid::Format::Text, "Loja"},
                     {"Valor (R$)", 1100, Qt::AlignRight, "Valor", TickGrid::Format::Value, "Valor"}};
        d.valueField = QStringLiteral("Valor");
        marcas = new TickGrid(d);
        Column { Grow(marcas), Row { Button("cmdSelecionar", "Se&lecionar"), Button("cmdSair", "Sai&r") } }.attachTo(this);
        // This layout has no export button, so its name is cleared here. Lista leaves the option
        // alone and is refused without cmdExportar.
        ligar(*marcas, {.exportar = {}});
    }
    void selecionar() override { acoes << rs().text(QStringLiteral("Loja")); }
    // Logged after a requery, so the test can tell that the hook ran by looking at the last entry.
    void depoisDeReler() override { acoes << QStringLiteral("relida"); }
    using ListForm::reler;
    TickGrid* marcas;
    QStringList acoes;
};

class Filtro : public inquiry::FilterForm {
public:
    explicit Filtro(const QString& falta) : FilterForm(QStringLiteral("frmFiltroTeste"), QStringLiteral("Consulta"), nullptr) {
        Column { botoesMenos(falta) }.attachTo(this);
        ligar({.imprimir = QStringLiteral("cmdImprime")});
    }
    void localizar() override { acoes << QStringLiteral("localizar"); }
    void limpar() override { acoes << QStringLiteral("limpar"); }
    void imprimir() override { acoes << QStringLiteral("imprimir"); }
    QStringList acoes;
};

// Valor is the position counted from 1: {"Beta", "Alfa"} gives Beta 1 and Alfa 2. The same shop
// can therefore carry another Valor in another set.
Recordset lojas(std::initializer_list<const char*> nomes) {
    Recordset rs({{"Loja", adVarChar}, {"Valor", adNumeric}});
    int v = 0;
    for (const char* n : nomes) rs.addRow({QString::fromLatin1(n), ++v});
    // Adding rows is followed by a move to the first one, so a reader starts there. An empty list
    // also passes through here and gives a recordset with columns but no rows.
    rs.moveFirst();
    return rs;
}

// 'base' is a tag that the test's if chain turns into a window class; it is not a class name.
struct Falta {
    const char* base;
    const char* botao;
};

}  // namespace

TEST(BasesDeJanela, UmBotaoPadraoQueFaltaNoLayoutFalhaNaConstrucaoComSeuNome) {
    // Six buttons for the inquiry, four for the list and four for the filter: fourteen cases, each
    // leaving out one button.
    const Falta casos[] = {
        {"consulta", "cmdLocalizar"}, {"consulta", "cmdLimpar"}, {"consulta", "cmdSelecionar"},
        {"consulta", "cmdExportar"},  {"consulta", "cmdImprime"}, {"consulta", "cmdSair"},
        {"lista", "cmdSelecionar"},   {"lista", "cmdExportar"},   {"lista", "cmdImprime"},
        {"lista", "cmdSair"},         {"filtro", "cmdLocalizar"}, {"filtro", "cmdLimpar"},
        {"filtro", "cmdImprime"},     {"filtro", "cmdSair"},
    };
    for (const Falta& c : casos) {
        SCOPED_TRACE(std::string(c.base) + " without " + c.botao);
        const QString botao = QString::fromLatin1(c.botao);
        try {
            // The tag is compared by content through QByteArray, not by pointer. Any tag other
            // than the first two builds a Filtro, so a misspelt one would test the filter base.
            if (QByteArray(c.base) == "consulta") Consulta j(botao);
            else if (QByteArray(c.base) == "lista") Lista j(botao, lojas({"Alfa"}));
            else Filtro j(botao);
            // Reached only when the constructor did not throw. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "the window was built";
        } catch (const forms::BotaoPadraoAusente& e) {
            EXPECT_EQ(e.botao(), botao);
            // The message must contain the button's name as well, so that a log showing only
            // what() still tells which button is absent.
            EXPECT_NE(std::string(e.what()).find(c.botao), std::string::npos) << e.what();
        }
    }
    // The whole set builds.
    EXPECT_NO_THROW(Consulta j(QString{}));
    EXPECT_NO_THROW(Lista j(QString{}, lojas({"Alfa"})));
    EXPECT_NO_THROW(Filtro j(QString{}));
}

TEST(BasesDeJanela, ListaCarregaAtendeSeusBotoesERelendoVoltaALinha) {
    // The test windows are in the menu table, as every window of the program is.
    mainmod::gtOpcoesMenu = {{QStringLiteral("frmListaTeste"), 0, false}, {QStringLiteral("frmFiltroTeste"), 0, false}};
    UiScript ui;
    Recordset lidas = lojas({"Beta", "Alfa", "Gama"});
    // The reader captures 'lidas' by reference, so assigning to it later changes what the next
    // requery returns. Its order differs from the opening rows: row 1 is Beta in the window and
    // Alfa in 'lidas'.
    Lista j(QString{}, lojas({"Alfa", "Beta", "Gama"}), [&lidas] { return lidas; });
    j.resize(500, 300);
    j.show();
    // The clicks below use cell positions, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j));
    // The load bound the rows and wrote the panels.
    EXPECT_EQ(j.grade->rowCount(), 3);
    EXPECT_EQ(j.grade->panelText(1), QStringLiteral("Total: 3"));

    QTableView& g = *j.grade->grid();
    const QPoint beta = g.visualRect(g.model()->index(1, 0)).center();
    // The single click adds nothing to the log. The double-click gives the first "selecionar Beta"
    // and cmdSelecionar the second, acting on the row still current.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, beta);
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, beta);
    click(j, QStringLiteral("cmdSelecionar"));
    click(j, QStringLiteral("cmdExportar"));
    click(j, QStringLiteral("cmdImprime"));
    EXPECT_EQ(j.acoes, (QStringList{QStringLiteral("selecionar Beta"), QStringLiteral("selecionar Beta"),
                                    QStringLiteral("exportar"), QStringLiteral("imprimir")}));

    // A requery keeps the row by its key and writes the panels again.
    lidas = lojas({"Beta", "Delta", "Alfa", "Gama"});
    j.reler(true);
    EXPECT_EQ(j.grade->rowCount(), 4);
    EXPECT_EQ(j.grade->panelText(1), QStringLiteral("Total: 4"));
    // Beta moved from row 1 to row 0 and Delta took row 1, so keeping the row number instead of
    // the key would read Delta here.
    EXPECT_EQ(j.resultado().text(QStringLiteral("Loja")), QStringLiteral("Beta"));

    click(j, QStringLiteral("cmdSair"));
    EXPECT_FALSE(j.isVisible());
    EXPECT_TRUE(ui.texts().isEmpty());
}

TEST(BasesDeJanela, FiltroAtendeSeusBotoesELerDizQuandoNadaFoiEncontrado) {
    // The test windows are in the menu table, as every window of the program is.
    mainmod::gtOpcoesMenu = {{QStringLiteral("frmListaTeste"), 0, false}, {QStringLiteral("frmFiltroTeste"), 0, false}};
    UiScript ui;
    Filtro j(QString{});
    j.show();
    for (const char* b : {"cmdLocalizar", "cmdLimpar", "cmdImprime"}) click(j, QString::fromLatin1(b));
    EXPECT_EQ(j.acoes, (QStringList{QStringLiteral("localizar"), QStringLiteral("limpar"), QStringLiteral("imprimir")}));
    click(j, QStringLiteral("cmdSair"));
    EXPECT_FALSE(j.isVisible());

    Recordset rs;
    int somas = 0;
    const auto somar = [&somas](const Recordset&) { ++somas; };
    // ler is called without a window. With no rows it answers false, shows the message and leaves
    // 'somar' uncalled.
    EXPECT_FALSE(inquiry::FilterForm::ler([] { return lojas({}); }, rs, somar));
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Não foram encontrados registros!")});
    EXPECT_EQ(somas, 0);

    Recordset achadas = lojas({"Alfa", "Beta"});
    // Leaves the cursor on Beta, so reading Alfa from 'rs' below proves that ler moved to the
    // first row.
    achadas.moveLast();
    EXPECT_TRUE(inquiry::FilterForm::ler([&achadas] { return achadas; }, rs, somar));
    EXPECT_EQ(somas, 1);
    EXPECT_EQ(rs.text(QStringLiteral("Loja")), QStringLiteral("Alfa"));
    // Still the one message from the empty read: a read that finds rows shows none.
    EXPECT_EQ(ui.texts().size(), 1);
}

TEST(BasesDeJanela, ListaDeMarcasEnchidaNaCargaSelecionaERelendoComecaDesmarcada) {
    mainmod::gtOpcoesMenu = {{QStringLiteral("frmListaTeste"), 0, false}};
    UiScript ui;
    Recordset lidas = lojas({"Alfa", "Beta"});
    ListaDeMarcas j(lojas({"Alfa", "Beta", "Gama"}), [&lidas] { return lidas; });
    j.resize(500, 300);
    j.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j));
    ASSERT_TRUE(j.marcas->isBuilt());
    EXPECT_EQ(j.lista()->rowCount(), 3);

    // Ticks Alfa, so that the requery has a tick to clear.
    j.marcas->toggle(0);
    EXPECT_EQ(j.marcas->count(), 1);
    QTableView& g = *j.marcas->view();
    // Column 1 of row 1, a data cell of Beta.
    const QPoint beta = g.visualRect(g.model()->index(1, 1)).center();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, beta);
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, beta);
    // One entry only: neither the tick nor the single click counts as a selection.
    EXPECT_EQ(j.acoes, QStringList{QStringLiteral("Beta")});

    // A requery fills the grid from the new rows, every row unticked.
    j.reler(true);
    EXPECT_EQ(j.lista()->rowCount(), 2);
    // Alfa is among the new rows too, so the count falls to 0 because ticks are dropped, not
    // because the ticked row went away.
    EXPECT_EQ(j.marcas->count(), 0);
    EXPECT_EQ(j.acoes.last(), QStringLiteral("relida"));
    click(j, QStringLiteral("cmdSair"));
    EXPECT_FALSE(j.isVisible());
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join('|').toStdString();
}
