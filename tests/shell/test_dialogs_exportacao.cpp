// The export dialogs and the folder dialog, driven through their named controls.
#include "support/UiScript.h"
#include "data_access/xdaSQL.h"
#include "shell/frmDiretorio.h"
#include "shell/frm_Exportacao.h"
#include "shell/frm_ExportacaoConciliacao.h"
#include "session/mainmod.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A real double-click on a row of the list, as the mouse gives it (the press, the double
// click and the activation that follows).
void duploClique(DirListBox& l, int row) {
    // A fatal assertion leaves only this helper, not the lambda that called it, so a missing row
    // is recorded as a failure and the dialog script still goes on to its closing click. It also
    // keeps a null item from reaching visualItemRect.
    ASSERT_NE(l.item(row), nullptr);
    // visualItemRect answers in viewport coordinates, which is why the events below go to
    // l.viewport() and not to the list itself.
    const QPoint p = l.visualItemRect(l.item(row)).center();
    QTest::mousePress(l.viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(l.viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(l.viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(l.viewport(), Qt::LeftButton, {}, p);
}

// Gives each test its own program folder on disk and resets the static state the dialogs read, so
// no test depends on what another one chose.
class DialogosExportacao : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so nothing runs against a folder
        // that could not be created.
        ASSERT_TRUE(programa.isValid());
        xdaSQL::setProgramFolder(programa.path());
        // Creates both levels at once. The folder tests count on sub being the only child of
        // saida, so another folder added there would shift the rows they click.
        QDir(programa.path()).mkpath(QStringLiteral("saida/sub"));
        // Known to the menu-option table: no form-check message in the way.
        mainmod::gtOpcoesMenu = {{"frm_Exportacao", 0, false}, {"frm_ExportacaoConciliacao", 0, false},
                                 {"frmDiretorio", 0, false}};
        // These statics outlive a test, and some tests set sDir to "/antiga"; without the reset
        // that value would carry over into the next one.
        frmDiretorio::sDir.clear();
        frmDiretorio::sDirPadrao.clear();
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the program folder setting is
        // dropped before the directory it names is deleted.
        xdaSQL::setProgramFolder(QString());
        mainmod::gtOpcoesMenu.clear();
    }
    // Builds the expected path of a folder below the program folder. cleanPath drops the trailing
    // slash that an empty rel leaves, so pasta() is the bare program folder. The folder need not
    // exist, as with "nao/existe".
    QString pasta(const QString& rel = {}) const {
        return QDir::toNativeSeparators(QDir::cleanPath(programa.path() + u'/' + rel));
    }
    // gtest builds a new fixture object for each test, so the directory exists before SetUp and is
    // removed with its contents after TearDown.
    QTemporaryDir programa;
};

// One way of answering a dialog. acao must end by dismissing it, because mostrar gives its answer
// only after the dialog has gone; why labels the failure trace.
struct Resposta {
    const char* why;
    std::function<void(QWidget&)> acao;
    QString esperado;
};

}  // namespace

// Each way out of the dialog gives its path, or blank for every kind of cancel.
TEST_F(DialogosExportacao, ReturnsThePathAsTypedOrBlank) {
    const Resposta casos[] = {
        {"a path is returned as typed, not trimmed",
         [](QWidget& w) { type(w, "txtPathSaida", " /tmp/a b.txt "); click(w, "cmdExecutar"); },
         QStringLiteral(" /tmp/a b.txt ")},
        {"a file name without folder comes back unchanged",
         [](QWidget& w) { type(w, "txtPathSaida", "lista.txt"); click(w, "cmdExecutar"); },
         QStringLiteral("lista.txt")},
        {"an empty box gives a blank path", [](QWidget& w) { click(w, "cmdExecutar"); }, QString()},
        {"Cancelar gives a blank path whatever was typed",
         [](QWidget& w) { type(w, "txtPathSaida", "x.txt"); click(w, "cmdCancelar"); }, QString()},
        {"closing by the title bar counts as Cancelar",
         [](QWidget& w) { type(w, "txtPathSaida", "x.txt"); w.close(); }, QString()},
    };
    for (const Resposta& c : casos) {
        SCOPED_TRACE(c.why);
        // Both dialogs must meet the same contract, so the five cases give ten runs. The script is
        // created inside the loop, which keeps the messages of one run out of the next.
        for (bool conciliacao : {false, true}) {
            UiScript script;
            QString titulo, caminhoInicial;
            // Registered before mostrar, which does not return until the dialog is dismissed.
            // Title and initial text are read before acao, since acao changes the box and closes
            // the window.
            script.onModal([&](QWidget& w) {
                titulo = w.windowTitle();
                caminhoInicial = control<QLineEdit>(w, "txtPathSaida")->text();
                c.acao(w);
            });
            const QString caminho = conciliacao ? frm_ExportacaoConciliacao::mostrar(QStringLiteral("Exportação - Teste")).caminho
                                                : frm_Exportacao::mostrar(QStringLiteral("Exportação - Teste"));
            EXPECT_EQ(caminho, c.esperado);
            EXPECT_EQ(titulo, QStringLiteral("Exportação - Teste"));
            // The box must open empty on every run, so text typed in an earlier case is not
            // carried over. QString equality treats null and empty alike.
            EXPECT_EQ(caminhoInicial, QString());
            EXPECT_TRUE(script.messages().isEmpty()) << script.texts().join('|').toStdString();
        }
    }
}

// The two column groups come back as ticked; Cancelar answers no path.
TEST_F(DialogosExportacao, ReconciliationExportReturnsItsTwoOptions) {
    UiScript script;
    script.onModal([](QWidget& w) {
        auto* dados = control<QCheckBox>(w, "chkDadosTransacao");
        EXPECT_TRUE(dados->isChecked());
        EXPECT_FALSE(dados->isEnabled());
        EXPECT_EQ(dados->text(), QStringLiteral("Dados das Transações"));
        EXPECT_FALSE(control<QCheckBox>(w, "chkNomesArquivos")->isChecked());
        // Only one of the two free options is ticked, so flags returned in each other's place
        // would fail: concilManuais must be true and arquivos false.
        control<QCheckBox>(w, "chkDetalhesConciliacoes")->setChecked(true);
        type(w, "txtPathSaida", "c.txt");
        click(w, "cmdExecutar");
    });
    EscolhaExportacao e = frm_ExportacaoConciliacao::mostrar(QStringLiteral("Exportação - Conciliação/Movimento de Vendas"));
    EXPECT_EQ(e.caminho, QStringLiteral("c.txt"));
    EXPECT_TRUE(e.concilManuais);
    EXPECT_FALSE(e.arquivos);

    script.onModal([](QWidget& w) {
        control<QCheckBox>(w, "chkNomesArquivos")->setChecked(true);
        control<QCheckBox>(w, "chkDetalhesConciliacoes")->setChecked(false);
        click(w, "cmdCancelar");
    });
    e = frm_ExportacaoConciliacao::mostrar(QStringLiteral("Exportação"));
    EXPECT_EQ(e.caminho, QString());
}

// "Procurar" puts the confirmed folder and a separator in the box; a cancelled choice keeps
// what the user had typed (the folder dialog used to put a stale folder there).
TEST_F(DialogosExportacao, ProcurarFillsTheFolderOrKeepsTheTypedPath) {
    // The member pasta is the action on the folder dialog; the pasta() calls in the initialisers
    // below are still the fixture's path helper.
    struct Caso {
        const char* why;
        std::function<void(QWidget&)> pasta;
        QString esperado;
    } casos[] = {
        {"the program folder confirmed", [](QWidget& w) { click(w, "cmdOK"); },
         pasta() + QDir::separator()},
        {"a cancelled choice", [](QWidget& w) { click(w, "cmdCancelar"); }, QStringLiteral("digitado.txt")},
        {"the folder dialog closed by its title bar", [](QWidget& w) { w.close(); },
         QStringLiteral("digitado.txt")},
    };
    // A leftover choice that must not become the starting folder: inicial is still expected to be
    // the program folder.
    frmDiretorio::sDir = QStringLiteral("/antiga");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.why);
        UiScript script;
        QString caixa, inicial;
        // The two handlers nest. The click on cmdDirEntrada opens the folder dialog, which the
        // second handler answers, and returns only when that dialog has closed; caixa therefore
        // holds the text after the choice.
        script.onModal([&](QWidget& w) {
            type(w, "txtPathSaida", "digitado.txt");
            click(w, "cmdDirEntrada");
            caixa = control<QLineEdit>(w, "txtPathSaida")->text();
            click(w, "cmdCancelar");
        });
        script.onModal([&](QWidget& w) {
            inicial = control<DirListBox>(w, "diretorio")->path();
            c.pasta(w);
        });
        frm_Exportacao::mostrar(QStringLiteral("Exportação"));
        EXPECT_EQ(caixa, c.esperado);
        EXPECT_EQ(QDir::toNativeSeparators(inicial), pasta());
        // An unchanged box is also what a button that opened nothing would give, so the count
        // confirms that both dialogs appeared.
        EXPECT_EQ(script.modals().size(), 2);
    }
}

// The folder dialog opens on the folder given, or on the program folder when that is blank
// or missing; "OK" returns the folder opened, not one merely highlighted.
TEST_F(DialogosExportacao, FolderDialogReturnsTheOpenedFolder) {
    // The row arithmetic follows the list's layout, the chain of open folders and then the
    // sub-folders. With saida open, row count() - 1 is sub; with saida/sub open, the current row
    // is sub and the one above it is saida.
    struct Caso {
        const char* why;
        QString padrao;
        std::function<void(DirListBox&)> acao;
        QString esperado;
    } casos[] = {
        {"a folder that exists", pasta("saida"), [](DirListBox&) {}, pasta("saida")},
        {"a blank default", QString(), [](DirListBox&) {}, pasta()},
        {"a folder that does not exist", pasta("nao/existe"), [](DirListBox&) {}, pasta()},
        {"a sub-folder opened by a double-click", pasta("saida"),
         [](DirListBox& l) { duploClique(l, l.count() - 1); }, pasta("saida/sub")},
        {"a sub-folder opened by Enter, the dialog still open", pasta("saida"),
         [](DirListBox& l) {
             l.setCurrentRow(l.count() - 1);
             QTest::keyClick(&l, Qt::Key_Return);
         },
         pasta("saida/sub")},
        {"a sub-folder only highlighted", pasta("saida"),
         [](DirListBox& l) { l.setCurrentRow(l.count() - 1); }, pasta("saida")},
        {"the parent opened from the chain", pasta("saida/sub"),
         [](DirListBox& l) { duploClique(l, l.currentRow() - 1); }, pasta("saida")},
        {"a drive's root keeps its separator", QStringLiteral("/"), [](DirListBox&) {},
         QDir::toNativeSeparators(QDir::rootPath())},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.why);
        UiScript script;
        script.onModal([&](QWidget& w) {
            c.acao(*control<DirListBox>(w, "diretorio"));
            // Return could also have set off a default button and closed the dialog; opening a
            // folder must leave it up for the OK click.
            EXPECT_TRUE(w.isVisible());
            click(w, "cmdOK");
        });
        EXPECT_TRUE(frmDiretorio::escolher(c.padrao));
        EXPECT_EQ(frmDiretorio::sDir, c.esperado);
        // sDirPadrao keeps the argument as given, even when it is blank or missing and the dialog
        // fell back to the program folder.
        EXPECT_EQ(frmDiretorio::sDirPadrao, c.padrao);
        EXPECT_TRUE(script.messages().isEmpty()) << script.texts().join('|').toStdString();
    }
}

// A folder that vanished before it was opened: the general error box, the list stays.
TEST_F(DialogosExportacao, FolderDialogErrorKeepsTheList) {
    UiScript script;
    frmDiretorio::sDir = QStringLiteral("/antiga");
    script.onModal([&](QWidget& w) {
        auto* lista = control<DirListBox>(w, "diretorio");
        // The removal has to wait until the dialog is open: the list already shows sub by then, so
        // the double-click lands on a row whose folder is gone.
        QDir(pasta("saida/sub")).removeRecursively();
        duploClique(*lista, lista->count() - 1);
        EXPECT_EQ(QDir::toNativeSeparators(lista->path()), pasta("saida"));
        click(w, "cmdCancelar");
    });
    EXPECT_FALSE(frmDiretorio::escolher(pasta("saida")));
    // Cancelling must leave the previous choice in place, neither blanked nor replaced by the
    // folder that was on show.
    EXPECT_EQ(frmDiretorio::sDir, QStringLiteral("/antiga"));
    // Fatal, because the checks below read the last message and need one to exist.
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.last().text.startsWith(
        QStringLiteral("Ocorreu o seguinte erro ao realizar operação. Operação cancelada.\r\rErro (76): ")));
    EXPECT_EQ(script.last().icon, ui::vbCritical);
    EXPECT_EQ(script.last().title, QStringLiteral("Erro"));
}

// Each dialog checks itself against the menu-option table under its own name.
TEST_F(DialogosExportacao, EachDialogRunsTheFormCheck) {
    // Undoes the table filled in SetUp, so that each form check finds no entry and reports its own
    // form name.
    mainmod::gtOpcoesMenu.clear();
    UiScript script;
    script.onModal([](QWidget& w) { click(w, "cmdDirEntrada"); });
    frm_ExportacaoConciliacao::mostrar(QStringLiteral("Exportação"));
    // The order matters: the export dialog checks itself first, and the folder dialog only after
    // the click that opens it.
    EXPECT_EQ(script.texts(), (QStringList{QStringLiteral("Favor Incluir na tabela OPCAO_MENU o Form: frm_ExportacaoConciliacao"),
                                           QStringLiteral("Favor Incluir na tabela OPCAO_MENU o Form: frmDiretorio")}));
}
