#include "platform/ui/FileDialogs.h"
#include <QFileDialog>
#include <QCoreApplication>
#include <QHeaderView>
#include <QScreen>
#include <QShowEvent>
#include <QTranslator>
#include <QTreeView>
#include <algorithm>

namespace ui {
namespace {
FileDialogHandler gHandler;

// Qt's Portuguese texts leave the kind of a folder in English ("Folder"): the file dialogs and
// every list of files name it in Portuguese.
class TiposEmPortugues : public QTranslator {
public:
    QString translate(const char* contexto, const char* texto, const char* = nullptr, int = -1) const override {
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0) return QString();
        if (qstrcmp(texto, "Folder") == 0 || qstrcmp(texto, "File Folder") == 0) return QStringLiteral("Pasta");
        if (qstrcmp(texto, "Drive") == 0) return QStringLiteral("Unidade");
        return QString();
    }
    bool isEmpty() const override { return false; }
};

void traduzirTipos() {
    static TiposEmPortugues* tipos = [] {
        auto* t = new TiposEmPortugues;
        QCoreApplication::installTranslator(t);
        return t;
    }();
    Q_UNUSED(tipos);
}

// Qt's own dialog where the platform has none, its columns wide enough for their headers
// ("Data de modificação" was cut).
class Dialogo : public QFileDialog {
public:
    Dialogo(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
        : QFileDialog(parent, caption, dir, filter) {}

protected:
    void showEvent(QShowEvent* e) override {
        QFileDialog::showEvent(e);
        // Its one tree: the detail view (the sidebar and the list view are lists).
        auto* lista = findChild<QTreeView*>();
        if (!lista) return;
        QHeaderView* h = lista->header();
        int total = 0;
        for (int i = 0; i < h->count(); ++i) {
            if (h->isSectionHidden(i)) continue;
            // The title's width plus the sort arrow's room.
            const int largura =
                h->fontMetrics().horizontalAdvance(h->model()->headerData(i, Qt::Horizontal).toString()) +
                h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) * 4 + 16;
            if (h->sectionSize(i) < largura) h->resizeSection(i, largura);
            total += h->sectionSize(i);
        }
        // The dialog as wide as its columns, where the screen allows.
        const int falta = total + lista->frameWidth() * 2 + 24 - lista->viewport()->width();
        if (falta <= 0) return;
        int largura = width() + falta;
        if (const QScreen* tela = screen()) largura = std::min(largura, tela->availableGeometry().width());
        resize(std::max(largura, width()), height());
    }
};

QString pedir(FileDialogKind kind, QWidget* parent, const QString& caption, const QString& dir,
              const QString& filter) {
    if (gHandler) return gHandler(FileDialogRequest{kind, caption, dir, filter});
    traduzirTipos();
    Dialogo d(parent, caption, dir, filter);
    switch (kind) {
        case FileDialogKind::Open:
            d.setFileMode(QFileDialog::ExistingFile);
            break;
        case FileDialogKind::Save:
            d.setFileMode(QFileDialog::AnyFile);
            d.setAcceptMode(QFileDialog::AcceptSave);
            break;
        case FileDialogKind::Directory:
            d.setFileMode(QFileDialog::Directory);
            d.setOption(QFileDialog::ShowDirsOnly);
            break;
    }
    if (d.exec() != QDialog::Accepted) return QString();
    const QStringList escolhidos = d.selectedFiles();
    return escolhidos.isEmpty() ? QString() : escolhidos.first();
}
}  // namespace

QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) {
    return pedir(FileDialogKind::Open, parent, caption, dir, filter);
}
QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) {
    return pedir(FileDialogKind::Save, parent, caption, dir, filter);
}
QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir) {
    return pedir(FileDialogKind::Directory, parent, caption, dir, QString());
}

void setFileDialogHandler(FileDialogHandler handler) { gHandler = std::move(handler); }

}  // namespace ui
