#pragma once
// Every session the connection objects open, for as long as it lives, goes through the real
// driver of one path (libpq when 'caminho' is empty, else ODBC) and sees the server end every
// session of 'base' just before the statement 'cortar' picks goes out, inside that statement's
// own transaction: a lost session where the run is, not where the test is.
//
//     SessaoQueCai queda(GetParam(), db->name(), [&](const QString& t) { return t.contains("…") && ++n == 3; });
#include "support/ChaveDosTestes.h"
#include "support/DriverRepassador.h"
#include "support/TestDb.h"
#include "platform/odbc/OdbcDriver.h"
#include "platform/odbc/PqDriver.h"

#include <QByteArray>
#include <functional>
#include <memory>

class SessaoQueCai {
public:
    SessaoQueCai(const char* caminho, const QString& base, std::function<bool(const QString&)> cortar) {
        const bool odbcPath = !QByteArray(caminho).isEmpty();
        auto corte = std::make_shared<std::function<bool(const QString&)>>(std::move(cortar));
        odbc::setDriverFactory(
            [odbcPath, base, corte]() -> std::shared_ptr<odbc::Driver> {
                auto real = odbcPath ? odbc::createOdbcDriver(database::ChaveDosTestes::conexao())
                                     : odbc::createPqDriver(database::ChaveDosTestes::conexao());
                return std::make_shared<Driver>(std::move(real), [base, corte](const QString& texto) {
                    if ((*corte)(texto)) TestDb::endSessions(base);
                });
            },
            database::ChaveDosTestes::conexao());
    }
    ~SessaoQueCai() { odbc::setDriverFactory(nullptr, database::ChaveDosTestes::conexao()); }
    SessaoQueCai(const SessaoQueCai&) = delete;
    SessaoQueCai& operator=(const SessaoQueCai&) = delete;

private:
    class Driver : public DriverRepassador {
    public:
        Driver(std::shared_ptr<odbc::Driver> real, std::function<void(const QString&)> antes)
            : DriverRepassador(std::move(real)), antes_(std::move(antes)) {}

    protected:
        void antes(const QString& texto, const QList<QVariant>&) override { antes_(texto); }

    private:
        std::function<void(const QString&)> antes_;
    };
};
