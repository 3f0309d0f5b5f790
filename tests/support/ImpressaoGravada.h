#pragma once
// While a test lives, every print engine the program makes records its operations in 'ops'
// instead of printing; the real engine is back when the test ends. Mixed into a fixture:
// `class Lojas : public Registros, protected ImpressaoGravada`.
#include "platform/report/ReportEngine.h"
#include <QFile>
#include <memory>

struct ImpressaoGravada {
    std::shared_ptr<QList<report::Operation>> ops = std::make_shared<QList<report::Operation>>();
    ImpressaoGravada() {
        report::setEngineFactory([ops = ops] { return std::make_unique<report::RecordingEngine>(ops); });
    }
    ~ImpressaoGravada() { report::setEngineFactory(nullptr); }
    // The text the last operation of that name recorded (blank when none did).
    QString gravado(const QString& nome) const {
        QString t;
        for (const report::Operation& o : *ops)
            if (o.name == nome) t = o.text;
        return t;
    }
    ImpressaoGravada(const ImpressaoGravada&) = delete;
    ImpressaoGravada& operator=(const ImpressaoGravada&) = delete;
};

// The whole contents of a file written by the test ("<sem arquivo>" when there is none).
inline QByteArray bytes(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}
