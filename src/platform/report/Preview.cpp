#include "platform/report/Errors.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MsgBox.h"
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPrintPreviewDialog>
#include <QPaintEngine>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>

#include <stdexcept>

namespace report {
namespace {
PreviewHandler gPreview;

// The window of the default progress; it appears only when the layout lasts, and is not even
// made (its fonts and layout cost a short report more than its pages) until shortly before it may show.
std::unique_ptr<QProgressDialog> gProgressWindow;
QElapsedTimer gProgressClock;
constexpr int kProgressWindowAfterMs = 400, kProgressShownAfterMs = 500;
}  // namespace

QString askPdfPath(const QString& suggested) {
    return ui::getSaveFileName(nullptr, QStringLiteral("Exportar para PDF"), suggested, QStringLiteral("PDF (*.pdf)"));
}

void exportFromPreview(const Document& document) {
    const QString path = askPdfPath(document.title + QStringLiteral(".pdf"));
    if (path.isEmpty()) return;
    try {
        document.writePdf(path);
    } catch (const AppError& e) {
        ui::MsgBox(e.description, ui::vbCritical, QStringLiteral("Erro"));
    }
}

void reportProgress(const QString& stage, qint64 done, qint64 total) {
    if (total <= 0 || done >= total) {
        gProgressWindow.reset();
        gProgressClock.invalidate();
        return;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (!gProgressWindow) {
        if (!gProgressClock.isValid()) gProgressClock.start();
        if (gProgressClock.elapsed() < kProgressWindowAfterMs) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return;
        }
        gProgressWindow = std::make_unique<QProgressDialog>(stage, QString(), 0, 1000);
        gProgressWindow->setWindowTitle(ui::appTitle());
        gProgressWindow->setWindowModality(Qt::ApplicationModal);
        gProgressWindow->setMinimumDuration(kProgressShownAfterMs - kProgressWindowAfterMs);
    }
    gProgressWindow->setLabelText(stage);
    gProgressWindow->setValue(int(done * 1000 / total));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void setPreviewHandler(PreviewHandler handler) { gPreview = std::move(handler); }

void showPreview(std::shared_ptr<const Document> document, bool maximized) {
    if (gPreview) {
        gPreview(document, maximized);
        return;
    }
    // The window outlives the form's call: it owns its printer and keeps the document alive.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageLayout(document->pageLayout);
    printer->setDocName(document->title);
    auto* dialog = new QPrintPreviewDialog(printer.get());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::NonModal);
    dialog->setWindowTitle(document->title);
    QObject::connect(dialog, &QObject::destroyed, [printer]() mutable { printer.reset(); });
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, [document](QPrinter* p) {
        // Printed to a file, the file is written as every file is, never by the printer over the
        // old one: the printer's own PDF engine would open the target and write into it.
        if (!p->outputFileName().isEmpty() && p->paintEngine() && p->paintEngine()->type() == QPaintEngine::Pdf) {
            try {
                document->writePdf(p->outputFileName());
            } catch (const AppError& e) {
                ui::MsgBox(e.description, ui::vbCritical, QStringLiteral("Erro"));
            }
            return;
        }
        document->paint(*p);
    });
    // Qt's preview dialog makes one tool bar and names none of its parts: the export goes at its
    // end. A dialog without it is a Qt this program was not built for, said at once.
    const QList<QToolBar*> bars = dialog->findChildren<QToolBar*>();
    if (bars.isEmpty()) throw std::logic_error("the print preview dialog has no tool bar");
    QToolBar* bar = bars.first();
    bar->addSeparator();
    QAction* pdf = bar->addAction(QStringLiteral("Exportar para PDF"));
    QObject::connect(pdf, &QAction::triggered, dialog, [document]() { exportFromPreview(*document); });
    if (maximized) {
        // Without a window manager nothing maximises it: it takes the screen's free area itself.
        if (QScreen* tela = QGuiApplication::primaryScreen()) dialog->setGeometry(tela->availableGeometry());
        dialog->showMaximized();
    } else {
        dialog->show();
    }
    // The preview takes the keyboard: its Escape closes it, never the window behind it.
    dialog->raise();
    dialog->activateWindow();
}

}  // namespace report
