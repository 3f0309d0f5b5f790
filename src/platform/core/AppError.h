#pragma once
// The one error type of the client: a 32-bit number, a source and a description, as the
// windows show them in their error boxes ("Erro (<number>): <description>").
#include "platform/core/ErrorNumbers.h"
#include <QString>
#include <exception>
#include <string>

// The one sentence of a session that could not be opened (the server stopped, no network),
// whoever asked for it: a window's statement or a report's; the driver's words follow it in
// parentheses. Never the data source, the login or the connect text.
inline QString servidorInalcancavel() {
    return QStringLiteral("Não foi possível conectar ao servidor de banco de dados.");
}

class AppError : public std::exception {
public:
    AppError() = default;
    AppError(qint32 number, QString source, QString description)
        : number(number), source(std::move(source)), description(std::move(description)) {}

    qint32 number = 0;
    QString source;
    QString description;
    // The provider's SQLSTATE when the error came from the database ("08006", "57P01", "P0001"...).
    QString sqlState;

    // The session to the database was lost (ended by the server, the network or a restart).
    bool conexaoPerdida() const {
        return sqlState.startsWith(QLatin1String("08")) || sqlState.startsWith(QLatin1String("57P"));
    }

    const char* what() const noexcept override {
        whatText_ = QString("%1 - %2 - %3").arg(number).arg(source, description).toStdString();
        return whatText_.c_str();
    }

private:
    mutable std::string whatText_;
};
