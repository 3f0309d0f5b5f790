// The trial's program: run by CTest it is the run (GoogleTest); started with --trial-... it is
// the trial of one window. Its application reports exceptions that escape an event handler
// instead of letting them through Qt.
#include "robot/Robot.h"
#include "support/TextosEnviados.h"
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QLocale>
#include <gtest/gtest.h>
#include <cstdio>
#include <typeinfo>

namespace {
class Aplicacao : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* e) override {
        try {
            return QApplication::notify(receiver, e);
        } catch (const std::exception& x) {
            robot::exceptionEscaped(QStringLiteral("%1 (%2, event %3 to %4)")
                                        .arg(QString::fromLocal8Bit(x.what()), QLatin1String(typeid(x).name()))
                                        .arg(int(e->type())).arg(receiver->objectName()));
        } catch (...) {
            robot::exceptionEscaped(QStringLiteral("an exception of unknown type (event %1 to %2)")
                                        .arg(int(e->type())).arg(receiver->objectName()));
        }
        return true;
    }
};

QString argument(int argc, char** argv, const char* name) {
    const QString prefix = QStringLiteral("--%1=").arg(QLatin1String(name));
    for (int i = 1; i < argc; ++i)
        if (QString a = QString::fromLocal8Bit(argv[i]); a.startsWith(prefix)) return a.mid(prefix.size());
    return {};
}
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    gravarTextosEnviados();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    Aplicacao app(argc, argv);
    const QString database = argument(argc, argv, "trial-database");
    if (!database.isEmpty()) {
        robot::Options o;
        o.database = database;
        o.menuItem = argument(argc, argv, "trial-menu");
        o.form = argument(argc, argv, "trial-form");
        o.budgetSeconds = argument(argc, argv, "trial-budget").toDouble();
        o.inputs = argument(argc, argv, "trial-inputs");
        o.kind = argument(argc, argv, "trial-kind");
        if (const QString u = argument(argc, argv, "trial-user"); !u.isEmpty()) o.user = u;
        if (const QString s = argument(argc, argv, "trial-password"); !s.isEmpty()) o.password = s;
        if (const QString s = argument(argc, argv, "trial-system"); !s.isEmpty()) o.system = s;
        o.marks = argument(argc, argv, "trial-marks") == QLatin1String("1");
        o.keys = argument(argc, argv, "trial-keys");
        o.writes = argument(argc, argv, "trial-writes") == QLatin1String("1");
        o.writingOnly = argument(argc, argv, "trial-writing-only") == QLatin1String("1");
        return robot::runTrial(o);
    }
    // The trials type hostile texts into every box, file names included, and what a window writes
    // beside it lands in the working folder: the run and the trials it starts (they inherit it)
    // work in a folder of their own, gone when the run ends, whatever folder it was started from.
    QTemporaryDir pasta(QDir::temp().filePath(QStringLiteral("zel-robot-XXXXXX")));
    if (!pasta.isValid() || !QDir::setCurrent(pasta.path())) {
        std::fprintf(stderr, "robot: no working folder of its own (%s)\n", qPrintable(pasta.errorString()));
        return 2;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
