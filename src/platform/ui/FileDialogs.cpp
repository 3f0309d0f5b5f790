#include "platform/ui/FileDialogs.h"
#include <QFileDialog>

namespace ui {
namespace {
FileDialogHandler gHandler;

QString pedir(FileDialogKind kind, QWidget* parent, const QString& caption, const QString& dir,
              const QString& filter) {
    if (gHandler) return gHandler(FileDialogRequest{kind, caption, dir, filter});
    switch (kind) {
        case FileDialogKind::Open: return QFileDialog::getOpenFileName(parent, caption, dir, filter);
        case FileDialogKind::Save: return QFileDialog::getSaveFileName(parent, caption, dir, filter);
        case FileDialogKind::Directory: return QFileDialog::getExistingDirectory(parent, caption, dir);
    }
    return QString();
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
