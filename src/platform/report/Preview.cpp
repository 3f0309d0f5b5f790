#include "platform/report/Errors.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/MsgBox.h"
#include <QAction>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

namespace report {
namespace {
PreviewHandler gPreview;
PdfPathAsker gAsker;

QString askPdfPath(const QString& suggested) {
    if (gAsker) return gAsker(suggested);
    return QFileDialog::getSaveFileName(nullptr, QStringLiteral("Exportar para PDF"), suggested,
                                        QStringLiteral("PDF (*.pdf)"));
}
}  // namespace

void setPreviewHandler(PreviewHandler handler) { gPreview = std::move(handler); }
void setPdfPathAsker(PdfPathAsker asker) { gAsker = std::move(asker); }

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
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested,
                     [document](QPrinter* p) { document->paint(*p); });
    if (auto* bar = dialog->findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* pdf = bar->addAction(QStringLiteral("Exportar para PDF"));
        QObject::connect(pdf, &QAction::triggered, dialog, [document]() {
            const QString path = askPdfPath(document->title + QStringLiteral(".pdf"));
            if (path.isEmpty()) return;
            try {
                document->writePdf(path);
            } catch (const AppError& e) {
                ui::MsgBox(e.description, ui::vbCritical, QStringLiteral("Erro"));
            }
        });
    }
    if (maximized) dialog->showMaximized();
    else dialog->show();
}

}  // namespace report
