#pragma once
// The checkout's folder, for the files tests read from it (report templates, data checks). A
// compiler cache may hand the source name over relative to the build folder; then the folder
// is found from the test program's own place (build/bin).
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

inline QString pastaDoCheckout() {
    const QFileInfo fonte(QString::fromUtf8(__FILE__));
    if (fonte.isAbsolute() && fonte.exists()) return QDir(fonte.absolutePath() + QStringLiteral("/../..")).absolutePath();
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../..")).absolutePath();
}
