// The choice dialogs, driven through their named controls: the store, product and
// administrator choice on the stand-in base, the option choice and the report choice.
#include "support/TestDb.h"
#include "support/UiScript.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/ui/Modal.h"
#include "shell/frmOpcoes.h"
#include "shell/frmRelatOpts.h"
#include "shell/FormulasRelatorio.h"
#include "shell/frmSelLojas.h"
#include "session/mainmod.h"

#include <QDialog>
#include <QHeaderView>
#include <QListWidget>
#include <QMouseEvent>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>
#include <QCoreApplication>

namespace {

// Sends a left press and then a release straight to the label, at a point just inside its corner.
// sendEvent delivers synchronously, so the label's new text and the list's new ticks can be read
// as soon as this returns. The release carries NoButton as its held buttons, because Qt reports
// the state after the event there.
void clicarRotulo(QWidget& w, const char* nome) {
    QLabel* l = control<QLabel>(w, nome);
    if (!l) return;
    const QPointF p(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, p, l->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, p, l->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(l, &press);
    QCoreApplication::sendEvent(l, &release);
}

// Collects the text of the given column for the ticked rows, in list order. The tick always sits
// in column 0, whichever column is asked for; column 1 gives the codes.
QStringList marcados(QTreeWidget& lista, int coluna) {
    QStringList r;
    for (int i = 0; i < lista.topLevelItemCount(); ++i)
        if (lista.topLevelItem(i)->checkState(0) == Qt::Checked) r << lista.topLevelItem(i)->text(coluna);
    return r;
}

// Position i of the result is row i of the tree, so an index found here can be passed back to
// topLevelItem.
QStringList coluna(QTreeWidget& lista, int c) {
    QStringList r;
    for (int i = 0; i < lista.topLevelItemCount(); ++i) r << lista.topLevelItem(i)->text(c);
    return r;
}

// The demo base under the two connection strings, in a database of its own.
class SelLojas : public ::testing::Test {
protected:
    // One database serves the whole suite, since creating it per test would repeat the setup. A
    // test that alters the schema must therefore put it back before it ends.
    static void SetUpTestSuite() {
        db = std::make_unique<TestDb::Fresh>();
        // The product list's procedure, where the base does not have it yet.
        db->exec(QStringLiteral(
            "DO $$ BEGIN IF to_regproc('cnc_cons_prod') IS NULL THEN EXECUTE "
            "'CREATE FUNCTION CNC_CONS_PROD(p_codigo text, p_nome text) "
            "RETURNS TABLE (prod_codigo varchar, prod_nome_produto varchar) LANGUAGE sql STABLE AS "
            "$f$ SELECT p.Prod_Codigo, p.Prod_Nome_Produto FROM cnc_produto p ORDER BY p.Prod_Nome_Produto $f$'; "
            "END IF; END $$"));
    }
    static void TearDownTestSuite() { db.reset(); }
    // Also called by hand inside the table loops below, so it must work on top of an earlier run.
    // Assigning the new connection destroys the previous one, and the global pointer has to be set
    // again right after that.
    void SetUp() override {
        modDralo::reiniciarEstado();
        // The configuration is placed in memory as name and connection string in turn, each
        // followed by "#". The first name has to equal gsSistema, set below.
        modDralo::gsBufferConfig = QStringLiteral("Zel#") + db->connectionString() + QStringLiteral("#VOZAZIVAV#") +
                                   db->connectionString(QStringLiteral("zel_acesso")) + u'#';
        globals::gsSistema = QStringLiteral("Zel");
        globals::gsUsuario = QStringLiteral("Admin");
        conexao = std::make_unique<cConexaoSQL>();
        globals::goConexaoSQL = conexao.get();
    }
    // The global pointer is cleared before the connection it refers to is destroyed, so it never
    // dangles between tests.
    void TearDown() override {
        globals::goConexaoSQL = nullptr;
        conexao.reset();
        modDralo::reiniciarEstado();
    }
    static inline std::unique_ptr<TestDb::Fresh> db;
    // Owns the connection for one test; globals::goConexaoSQL only borrows it.
    std::unique_ptr<cConexaoSQL> conexao;
};

}  // namespace

// Each mode lists its rows, and only what the user may see; "Marcar Todos" then "&Selecionar"
// returns every listed code in list order, the count and the last item's text.
TEST_F(SelLojas, EachModeListsWhatTheUserMaySee) {
    // One row per mode and user. The codes are the exact answer text, so their order matters and
    // the administrators' codes include their quotes; ultimo is the name shown on the last listed
    // row. The user names vary in case from row to row.
    struct Caso {
        const char* why;
        const char* usuario;
        frmSelLojas::Tipo modo;
        QString codigos;
        const char* ultimo;
        const char* titulo;
        const char* rotulo;
        const char* cabecalho;
    } casos[] = {
        {"every store but the consolidated ones for Admin", "admin", frmSelLojas::Tipo::Lojas,
         "204,101,103,203,104,201,202,102,105,200,100", "MATRIZ SUL", "Selecionar Lojas",
         "Relação de Lojas:", "Nome da Loja"},
        {"a user's own hierarchy only", "operador", frmSelLojas::Tipo::Lojas, "101,103,104,102,105,100",
         "MATRIZ SUL", "Selecionar Lojas", "Relação de Lojas:", "Nome da Loja"},
        {"every administrator, quoted, for Admin", "Admin", frmSelLojas::Tipo::Administradoras,
         "'01','02','04','03','07','06','05'", "SIGMA VOUCHER", "Selecionar Administradoras",
         "Relação das Administradoras", "Nome da Administradora"},
        {"a user's own administrators only", "OPERADOR", frmSelLojas::Tipo::Administradoras, "'01','02'", "BETA CARD",
         "Selecionar Administradoras", "Relação das Administradoras", "Nome da Administradora"},
        {"every product, in the order the products query gives, for any user", "CONSULTA", frmSelLojas::Tipo::Produtos, "CC,CE,PB,TF,VO", "VOUCHER",
         "Selecionar Produtos", "Relação de Produtos", "Nome do Produto"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.why);
        // Gives each row a new connection and reset state. It also sets the user back to "Admin",
        // so the row's own user must be assigned after it.
        SetUp();
        globals::gsUsuario = QString::fromLatin1(c.usuario);
        UiScript script;
        QString titulo, rotulo, cabecalho;
        // The handler acts while escolher is still waiting on the dialog, so it has to be
        // registered first. Texts are copied out here because the widgets belong to the open
        // dialog.
        script.onModal([&](QWidget& w) {
            titulo = w.windowTitle();
            rotulo = control<QLabel>(w, "lblGeral_2")->text();
            auto* lista = control<QTreeWidget>(w, "lstLoja");
            cabecalho = lista->headerItem()->text(0);
            // Column 1 carries the codes and stays hidden; the user sees just the names in column
            // 0.
            EXPECT_TRUE(lista->isColumnHidden(1));
            EXPECT_EQ(control<QLabel>(w, "lblMarcarTodos")->text(), QStringLiteral("Marcar Todos"));
            clicarRotulo(w, "lblMarcarTodos");
            click(w, "cmdSalvar");
        });
        const auto escolha = frmSelLojas::escolher(c.modo, {});
        // Fatal on purpose: the lines below dereference the optional.
        ASSERT_TRUE(escolha);
        EXPECT_EQ(escolha->lista, c.codigos);
        // The codes contain no commas, so the count is the commas plus one: the first row has 10
        // commas and expects 11 stores.
        EXPECT_EQ(escolha->quantos, c.codigos.count(u',') + 1);
        EXPECT_EQ(escolha->nome, QString::fromUtf8(c.ultimo));
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(rotulo, QString::fromUtf8(c.rotulo));
        EXPECT_EQ(cabecalho, QString::fromUtf8(c.cabecalho));
        EXPECT_TRUE(script.messages().isEmpty());
    }
}

// A pre-selection ticks exactly the codes that match as written; a caller count above 0 opens
// with "Desmarcar Todos", and one click unticks everything.
TEST_F(SelLojas, PreselectionTicksExactCodes) {
    UiScript script;
    QStringList inicio;
    QString rotuloInicial, rotuloDepois;
    // Starts at -1 so that a handler that never ran cannot pass for the expected 0.
    int depois = -1;
    script.onModal([&](QWidget& w) {
        auto* lista = control<QTreeWidget>(w, "lstLoja");
        inicio = marcados(*lista, 1);
        rotuloInicial = control<QLabel>(w, "lblMarcarTodos")->text();
        clicarRotulo(w, "lblMarcarTodos");
        rotuloDepois = control<QLabel>(w, "lblMarcarTodos")->text();
        depois = int(marcados(*lista, 1).size());
    });
    // The text splits at its commas into four pieces. '03' and '02' match, '99' is not in the
    // list, and the piece with the leading blank fails. The ticks are read back in list order, so
    // '02' comes before '03' although it was passed last.
    const auto escolha =
        frmSelLojas::escolher(frmSelLojas::Tipo::Administradoras, {QStringLiteral("'03', '01','99','02'"), 4, {}});
    EXPECT_EQ(inicio, (QStringList{"'02'", "'03'"}));   // " '01'" has a blank: no match
    EXPECT_EQ(rotuloInicial, QStringLiteral("Desmarcar Todos"));
    EXPECT_EQ(rotuloDepois, QStringLiteral("Marcar Todos"));
    EXPECT_EQ(depois, 0);
    // Closed without "&Selecionar": no answer, the caller keeps its own.
    EXPECT_FALSE(escolha);
}

// Nothing ticked: the message in every mode, the dialog stays, and leaving gives no answer.
TEST_F(SelLojas, NothingTickedKeepsTheCallersValues) {
    for (frmSelLojas::Tipo modo : {frmSelLojas::Tipo::Lojas, frmSelLojas::Tipo::Produtos, frmSelLojas::Tipo::Administradoras}) {
        SetUp();
        UiScript script;
        bool aberta = false;
        script.onModal([&](QWidget& w) {
            clicarRotulo(w, "lblMarcarTodos");   // "Desmarcar Todos": clears
            click(w, "cmdSalvar");
            // Read between the two clicks, so it tells whether the dialog survived the refused
            // "&Selecionar" and not whether "cmdSair" closed it.
            aberta = w.isVisible();
            click(w, "cmdSair");
        });
        const auto escolha = frmSelLojas::escolher(modo, {QStringLiteral("naolistado"), 1, {}});
        EXPECT_TRUE(aberta);
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_EQ(script.last().text, QStringLiteral("Nenhuma Loja Foi Selecionada!"));
        EXPECT_EQ(script.last().icon, ui::vbInformation);
        EXPECT_EQ(script.last().title, QStringLiteral("Atenção!"));
        EXPECT_FALSE(escolha);
    }
}

// One ticked store comes back bare, without a trailing ",", with its name.
TEST_F(SelLojas, OneTickedStore) {
    UiScript script;
    script.onModal([&](QWidget& w) {
        auto* lista = control<QTreeWidget>(w, "lstLoja");
        // Finds the row by its code instead of a fixed position. indexOf gives -1 when the code is
        // absent, and the assertion then leaves the handler before topLevelItem is called with it.
        const int i = int(coluna(*lista, 1).indexOf(QStringLiteral("203")));
        ASSERT_GE(i, 0);
        lista->topLevelItem(i)->setCheckState(0, Qt::Checked);
        click(w, "cmdSalvar");
    });
    const auto escolha = frmSelLojas::escolher(frmSelLojas::Tipo::Lojas, {});
    ASSERT_TRUE(escolha);
    EXPECT_EQ(escolha->lista, QStringLiteral("203"));
    EXPECT_EQ(escolha->quantos, 1);
    EXPECT_EQ(escolha->nome, QStringLiteral("LOJA FORTALEZA"));
}

// A failing list statement is the caller's to report; the dialog never shows.
TEST_F(SelLojas, AFailingLoadReachesTheCaller) {
    // Renaming the function makes the store list's statement fail inside PostgreSQL while the
    // connection itself stays good.
    TestDb::superExec(QStringLiteral("ALTER FUNCTION CNC_CONS_LOJA(integer, text, integer, text) RENAME TO cnc_cons_loja_x"),
                      db->name());
    UiScript script;
    EXPECT_THROW(frmSelLojas::escolher(frmSelLojas::Tipo::Lojas, {}), AppError);
    EXPECT_TRUE(script.modals().isEmpty());
    // The database is shared by the suite, so the name must be restored for the other store tests.
    // The checks above are non-fatal, which lets this run even when one of them fails. PostgreSQL
    // folds unquoted names to lower case, so the spelling here makes no difference.
    TestDb::superExec(QStringLiteral("ALTER FUNCTION cnc_cons_loja_x(integer, text, integer, text) RENAME TO CNC_CONS_LOJA"),
                      db->name());
}

namespace {

// Needs no database: a single hand-made menu entry bearing the window's name replaces the loaded
// table. It is cleared afterwards so that later tests do not inherit it.
class Opcoes : public ::testing::Test {
protected:
    void SetUp() override { mainmod::gtOpcoesMenu = {{"frmOpcoes", 0, false}}; }
    void TearDown() override { mainmod::gtOpcoesMenu.clear(); }
};

}  // namespace

// The ticked codes quoted and joined, the texts joined by ", "; any cancel gives "-1".
TEST_F(Opcoes, ReturnsTickedOptionsOrMinusOne) {
    struct Caso {
        const char* why;
        std::function<void(QWidget&)> acao;
        const char* opcoes;
        const char* relacao;
    } casos[] = {
        {"two ticked", [](QWidget& w) {
             // Rows 0 and 2 are ticked and row 1 is skipped, so the answer must join codes that
             // are not adjacent. The options are added with bare codes such as 01; the quotes in
             // '01','03' come from the dialog.
             auto* l = control<QTreeWidget>(w, "lstOpcoes");
             l->topLevelItem(0)->setCheckState(0, Qt::Checked);
             l->topLevelItem(2)->setCheckState(0, Qt::Checked);
             click(w, "cmdOK");
         }, "'01','03'", "ALFA CARD, GAMA DEBITO"},
        {"nothing ticked keeps the earlier texts", [](QWidget& w) { click(w, "cmdOK"); }, "-1", "anterior"},
        {"&Cancela", [](QWidget& w) {
             // An option is ticked first, so the "-1" shows that cancelling discards a real choice
             // and is not merely the result of an empty one.
             control<QTreeWidget>(w, "lstOpcoes")->topLevelItem(0)->setCheckState(0, Qt::Checked);
             click(w, "cmdCancelar");
         }, "-1", "anterior"},
        {"closed by the title bar", [](QWidget& w) {
             control<QTreeWidget>(w, "lstOpcoes")->topLevelItem(0)->setCheckState(0, Qt::Checked);
             w.close();
         }, "-1", "anterior"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.why);
        // The results are static and outlive each dialog, so both are seeded per row. '99' is no
        // row's expected answer and must be overwritten, while "anterior" must survive wherever
        // nothing is confirmed.
        frmOpcoes::Opcoes = QStringLiteral("'99'");
        frmOpcoes::Relacao_Sel = QStringLiteral("anterior");
        UiScript script;
        QString titulo;
        script.onModal([&](QWidget& w) {
            titulo = w.windowTitle();
            c.acao(w);
        });
        {
            // The inner block destroys the dialog before the checks, which then read the static
            // results alone.
            frmOpcoes dlg;
            dlg.setWindowTitle(QStringLiteral("Seleçao de Administradoras"));
            dlg.adicionarOpcao(QStringLiteral("ALFA CARD"), QStringLiteral("01"));
            dlg.adicionarOpcao(QStringLiteral("BETA CARD"), QStringLiteral("02"));
            dlg.adicionarOpcao(QStringLiteral("GAMA DEBITO"), QStringLiteral("03"));
            ui::showModal(dlg);
        }
        EXPECT_EQ(frmOpcoes::Opcoes, QString::fromUtf8(c.opcoes));
        EXPECT_EQ(frmOpcoes::Relacao_Sel, QString::fromUtf8(c.relacao));
        EXPECT_EQ(titulo, QStringLiteral("Seleçao de Administradoras"));
        EXPECT_TRUE(script.messages().isEmpty()) << script.texts().join('|').toStdString();
    }
}

// The selected line's index; no selection, "&Cancela" and the title bar give -1.
TEST(RelatOpts, ReturnsTheChosenLineOrMinusOne) {
    // esperado is the zero-based row in the list, or -1 for no choice.
    struct Caso {
        const char* why;
        std::function<void(QListWidget&, QWidget&)> acao;
        int esperado;
    } casos[] = {
        {"a line selected and OK", [](QListWidget& l, QWidget& w) { l.setCurrentRow(1); click(w, "cmdOK"); }, 1},
        {"a double-click", [](QListWidget& l, QWidget&) { l.setCurrentRow(2); emit l.itemDoubleClicked(l.item(2)); }, 2},
        {"OK without a selection", [](QListWidget& l, QWidget& w) {
             l.setFocus();
             // clearSelection does not reset the current row, so the list may still have one with
             // nothing selected. The answer has to follow the selection to give -1.
             l.clearSelection();
             click(w, "cmdOK");
         }, -1},
        {"&Cancela after a selection", [](QListWidget& l, QWidget& w) { l.setCurrentRow(1); click(w, "cmdCancelar"); }, -1},
        {"closed by the title bar", [](QListWidget& l, QWidget& w) { l.setCurrentRow(1); w.close(); }, -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.why);
        // With three lines the valid answers are 0 to 2, or -1. Starting from 7 exposes a dialog
        // that leaves the static untouched.
        frmRelatOpts::Relat = 7;
        UiScript script;
        script.onModal([&](QWidget& w) { c.acao(*control<QListWidget>(w, "lstRelat"), w); });
        {
            frmRelatOpts dlg;
            dlg.lstRelat()->addItems({QStringLiteral("Analítico"), QStringLiteral("Sintético"), QStringLiteral("Resumo")});
            ui::showModal(dlg);
        }
        EXPECT_EQ(frmRelatOpts::Relat, c.esperado);
        EXPECT_TRUE(script.messages().isEmpty());
    }
}

// The inquiries' choice opens with its first line marked and chosen: OK right away takes it, a
// click on another line takes that one.
TEST(RelatOpts, TheInquiriesChoiceTakesTheLineShownMarked) {
    const struct {
        int clicada;   // -1: none
        int esperado;
    } casos[] = {{-1, 0}, {1, 1}};
    for (const auto& c : casos) {
        UiScript script;
        script.onModal([&](QWidget& w) {
            auto* l = control<QListWidget>(w, "lstRelat");
            // Checked before the handler touches the list, so the one selected line is the
            // dialog's own doing. Without it, the first case's plain OK could not give 0.
            EXPECT_EQ(l->selectedItems().size(), 1);
            if (c.clicada >= 0) l->setCurrentRow(c.clicada);
            click(w, "cmdOK");
        });
        // Here the answer is the return value, unlike the test above, which reads the static Relat
        // after showing the dialog itself.
        EXPECT_EQ(relatorio::escolher(relatorio::analiticoSintetico(), nullptr), c.esperado) << c.clicada;
    }
}
