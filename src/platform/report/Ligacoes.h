#pragma once
// What the report engine asks of the program above it: the logon over the systems of
// dbconfig.cfg, which the data-access layer knows and this one cannot include. The program's
// root hands it over (app/Programa.cpp).
#include "platform/core/Ligacao.h"
#include <QString>
#include <QStringList>
#include <functional>

namespace report {

struct Ligacoes {
    // Turns a template's connect text into the connection string the engine opens. Empty: the
    // text goes to the ODBC driver manager as it is (the engine's own tests, which name their
    // driver).
    std::function<QString(const QString& connectText)> logon;

    QStringList faltando() const {
        QStringList f;
        if (!logon) f << QStringLiteral("report::logon");
        return f;
    }
};

inline const Ligacoes& ligacoes() { return Ligacao<Ligacoes>::atual(); }

}  // namespace report
