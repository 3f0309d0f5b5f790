#pragma once
// File and folder choices go through here: Qt's own dialogs in the program, queued answers
// in tests. An empty answer means the user cancelled.
#include <QString>
#include <functional>

class QWidget;

namespace ui {

enum class FileDialogKind { Open, Save, Directory };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    QString caption;
    QString dir;      // the folder or file proposed
    QString filter;   // "Texto (*.txt);;Todos (*.*)"; empty for folders
};

QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir = QString(),
                        const QString& filter = QString());
QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir = QString(),
                        const QString& filter = QString());
QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir = QString());

using FileDialogHandler = std::function<QString(const FileDialogRequest&)>;
void setFileDialogHandler(FileDialogHandler handler);   // nullptr restores Qt's dialogs

}  // namespace ui
