// The platform/ui seams under the test script: what a window shows is recorded and answered,
// and nothing blocks.
#include "support/UiScript.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeView>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QScrollArea>
#include <QDialogButtonBox>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

// A line break written as CR LF is one line on the box, as two CRs are a blank line between.
TEST(UiSeams, BoxTextLineBreaks) {
    EXPECT_EQ(ui::boxText("a\r\nb"), "a\nb");
    EXPECT_EQ(ui::boxText("a\r\rb"), "a\n\nb");
    EXPECT_EQ(ui::boxText("a\rb\nc"), "a\nb\nc");
}

// A test's own title is a stand-in like the other setters: an empty one gives the program's back,
// so that no later test of the program reads a title an earlier one left.
TEST(UiSeams, TitleStandInIsUndoneByAnEmptyOne) {
    const QString proprio = ui::appTitle();
    ui::setAppTitle("Zel Conciliação");
    EXPECT_EQ(ui::appTitle(), "Zel Conciliação");
    ui::setAppTitle({});
    EXPECT_EQ(ui::appTitle(), proprio);
    EXPECT_EQ(proprio, "ZEL - Conciliação Eletrônica");
}

// A box's style splits into buttons, icon and default button as the system combines them.
TEST(UiSeams, MessageStyleIsSplitAndAnswered) {
    UiScript s;
    s.answer(ui::vbNo);
    EXPECT_EQ(ui::MsgBox("Excluir?", ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, "Atenção"), ui::vbNo);
    // Without a queued answer the first button is pressed.
    EXPECT_EQ(ui::MsgBox("Pronto", ui::vbOKOnly + ui::vbInformation), ui::vbOK);
    ASSERT_EQ(s.messages().size(), 2);
    const ui::Message& m = s.messages()[0];
    EXPECT_EQ(m.text, "Excluir?");
    EXPECT_EQ(m.buttons, ui::vbYesNo);
    EXPECT_EQ(m.icon, ui::vbQuestion);
    EXPECT_EQ(m.defaultButton, ui::vbDefaultButton2);
    EXPECT_EQ(m.title, "Atenção");
    EXPECT_TRUE(s.last().title.isEmpty());
}

// A modal dialog returns the result the scripted action gave it; one left open is closed.
TEST(UiSeams, ModalDialogIsDrivenByTheScript) {
    UiScript s;
    QDialog d;
    d.setObjectName("dlgTeste");
    auto* ok = new QPushButton("OK", &d);
    ok->setObjectName("cmdOK");
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    s.onModal([](QWidget& w) { click(w, "cmdOK"); });
    EXPECT_EQ(ui::showModal(d), QDialog::Accepted);
    EXPECT_EQ(ui::showModal(d), QDialog::Rejected);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(s.modals(), QStringList({"dlgTeste", "dlgTeste"}));
}

// A plain window shown modally that deletes itself on close does not leave a dangling show.
TEST(UiSeams, ModalWindowClosingItselfReturns) {
    UiScript s;
    auto* w = new QWidget;
    w->setObjectName("frmTeste");
    w->setAttribute(Qt::WA_DeleteOnClose);
    bool viu = false;
    s.onModal([&](QWidget& f) { viu = f.isVisible() && f.windowModality() == Qt::ApplicationModal; f.close(); });
    QPointer<QWidget> p(w);
    ui::ShowModal(*w);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viu);
    EXPECT_TRUE(p.isNull());
}

// File dialogs answer in order; an unanswered one is a cancel.
TEST(UiSeams, FileDialogsAreQueued) {
    UiScript s;
    s.answerFile("/tmp/a.txt");
    EXPECT_EQ(ui::getSaveFileName(nullptr, "Exportar", "/tmp", "Texto (*.txt)"), "/tmp/a.txt");
    EXPECT_TRUE(ui::getExistingDirectory(nullptr, "Pasta").isEmpty());
    ASSERT_EQ(s.fileRequests().size(), 2);
    EXPECT_EQ(s.fileRequests()[0].kind, ui::FileDialogKind::Save);
    EXPECT_EQ(s.fileRequests()[0].filter, "Texto (*.txt)");
    EXPECT_EQ(s.fileRequests()[1].kind, ui::FileDialogKind::Directory);
}

// The program's own file dialog (no test queue): a folder's kind is told in Portuguese, and every
// column's header is shown whole ("Data de modificação" was cut).
TEST(UiSeams, RealFileDialogInPortugueseWithWholeHeaders) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    ASSERT_TRUE(QDir(pasta.path()).mkdir("Relatorios"));
    QFile arquivo(pasta.filePath("rel.pdf"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    // Qt's dialog keeps its state in the user's settings as it closes: here, in the test's folder.
    QTemporaryDir ajustes;
    ASSERT_TRUE(ajustes.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
    struct Devolver {
        ~Devolver() {
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                               QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        }
    } devolver;
    // Qt's own Portuguese texts, as the program loads them at start-up, where the machine has them.
    QTranslator qt;
    const bool traduzido = qt.load(QLocale(QLocale::Portuguese, QLocale::Brazil), "qtbase", "_",
                                   QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (traduzido) QApplication::installTranslator(&qt);
    QString tipo;
    QStringList cortados, titulos;
    QTimer::singleShot(0, [&] {
        QWidget* aberto = QApplication::activeModalWidget();
        auto* d = qobject_cast<QFileDialog*>(aberto);
        auto* modelo = d ? d->findChild<QFileSystemModel*>() : nullptr;
        auto* lista = d ? d->findChild<QTreeView*>() : nullptr;
        if (!modelo || !lista) {
            ADD_FAILURE() << "no file dialog of Qt's own";
            if (aberto) aberto->close();
            return;
        }
        const QModelIndex sub = modelo->index(pasta.filePath("Relatorios"));
        // The folder's details are read in the background: wait until they are there.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !modelo->data(sub.siblingAtColumn(2)).toString().isEmpty(); }));
        tipo = modelo->data(sub.siblingAtColumn(2)).toString();
        const QHeaderView* h = lista->header();
        for (int i = 0; i < h->count(); ++i) {
            if (h->isSectionHidden(i)) continue;
            const QString titulo = h->model()->headerData(i, Qt::Horizontal).toString();
            titulos << titulo;
            if (h->sectionSize(i) < h->fontMetrics().horizontalAdvance(titulo)) cortados << titulo;
        }
        d->reject();
    });
    EXPECT_EQ(ui::getSaveFileName(nullptr, "Exportar para PDF", pasta.filePath("rel.pdf"), "PDF (*.pdf)"), QString());
    EXPECT_EQ(tipo, "Pasta");
    if (traduzido) {
        EXPECT_TRUE(titulos.contains(QString::fromUtf8("Data de modificação"))) << titulos.join('|').toStdString();
    }
    EXPECT_EQ(cortados, QStringList());
    QApplication::removeTranslator(&qt);
}

// The pointer comes back when the scope ends, also after an early reset by an error box.
TEST(UiSeams, HourglassRestoresThePointer) {
    ui::Hourglass::resetCount();
    {
        ui::Hourglass h;
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            ui::Hourglass h2;
            EXPECT_EQ(ui::Hourglass::depth(), 2);
        }
        EXPECT_EQ(ui::Hourglass::depth(), 1);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    {
        ui::Hourglass h;
        ui::restorePointer();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        ui::Hourglass later;   // set after the reset: its own pointer is still its own
        EXPECT_EQ(ui::Hourglass::depth(), 1);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(ui::Hourglass::depth(), 0);
    EXPECT_EQ(ui::Hourglass::shown(), 4);
}

// The window a real box was shown over is active again when the box closes, even where nothing
// gives the activation back (a display without a window manager): otherwise its controls would
// hear no more focus leaving them, and their leave checks would let anything through.
TEST(UiSeams, RealBoxGivesTheActivationBack) {
    QWidget janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    ASSERT_EQ(QApplication::activeWindow(), &janela);
    QTimer::singleShot(0, [] {
        if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            caixa->button(QMessageBox::Ok)->click();
        QApplication::setActiveWindow(nullptr);
    });
    EXPECT_EQ(ui::MsgBox("Ano Inválido.", ui::vbInformation, "Atenção!"), ui::vbOK);
    EXPECT_EQ(QApplication::activeWindow(), &janela);
}

// A real box whose text would be taller than the workspace (an answer naming 51 rows, one long
// paragraph) stays whole inside 1024x768, its text scrolling from its first line and its OK on
// the box; a short text is shown as it stands.
TEST(UiSeams, RealBoxLongTextFitsTheWorkspace) {
    QString linhas;
    for (int i = 1; i <= 51; ++i)
        linhas += QString("O item %1 foi alterado por outro usuário depois de listado e não foi gravado.\r").arg(100 + i);
    struct Caso {
        const char* nome;
        QString texto;
        bool rola;
    };
    const Caso casos[] = {
        {"51 linhas", linhas, true},
        {"um parágrafo", QString("palavra ").repeated(3000), true},
        {"curto", "Atualização realizada.", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        bool visto = false;
        QTimer::singleShot(0, [&] {
            auto* caixa = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!caixa) return;
            visto = true;
            EXPECT_LE(caixa->frameGeometry().height(), 768);
            EXPECT_LE(caixa->frameGeometry().width(), 1024);
            // The standard box for a short text, a box of the program's own for a long one: either
            // way its OK on the box, the default button.
            QPushButton* ok = nullptr;
            if (auto* padrao = qobject_cast<QMessageBox*>(caixa)) ok = qobject_cast<QPushButton*>(padrao->button(QMessageBox::Ok));
            else if (auto* barra = caixa->findChild<QDialogButtonBox*>()) ok = barra->button(QDialogButtonBox::Ok);
            ASSERT_NE(ok, nullptr);
            EXPECT_EQ(ok->text(), "OK");
            EXPECT_TRUE(caixa->rect().contains(QRect(ok->mapTo(caixa, QPoint(0, 0)), ok->size())));
            auto* rolagem = caixa->findChild<QScrollArea*>("rolagem");
            EXPECT_EQ(rolagem != nullptr, c.rola);
            if (rolagem) {
                EXPECT_EQ(rolagem->verticalScrollBar()->value(), 0);
                EXPECT_GT(rolagem->verticalScrollBar()->maximum(), 0);
                auto* texto = rolagem->findChild<QLabel*>();
                ASSERT_NE(texto, nullptr);
                EXPECT_EQ(texto->text(), ui::boxText(c.texto));
                EXPECT_TRUE(texto->wordWrap());
            }
            // Enter answers OK, wherever the focus stands in the box.
            EXPECT_TRUE(ok->isDefault());
            QTest::keyClick(caixa, Qt::Key_Return);
        });
        EXPECT_EQ(ui::MsgBox(c.texto, ui::vbExclamation, "Carga"), ui::vbOK);
        EXPECT_TRUE(visto);
    }
}
