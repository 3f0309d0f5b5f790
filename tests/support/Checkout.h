#pragma once
// The checkout's folder, for the files tests read from it (report templates, data checks). The
// build names it (ZEL_SOURCE_DIR); without that, it is found from this header's own name, which a
// compiler cache may hand over relative to the build folder, and last from the test program's
// place (build/bin).
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

inline QString pastaDoCheckout() {
#ifdef ZEL_SOURCE_DIR
    return QDir(QStringLiteral(ZEL_SOURCE_DIR)).absolutePath();
#endif
    const QFileInfo fonte(QString::fromUtf8(__FILE__));
    if (fonte.isAbsolute() && fonte.exists()) return QDir(fonte.absolutePath() + QStringLiteral("/../..")).absolutePath();
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../..")).absolutePath();
}
