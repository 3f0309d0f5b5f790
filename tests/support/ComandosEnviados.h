#pragma once
// The real driver of the path under test (libpq or psqlODBC, as the connection string asks),
// noting every statement it runs, a prepared one's values after its text, so that a test reads
// what reached the server. Every connection opened while the object lives goes through it (its
// sessions, as a test's driver's, are lent to no other connection object); a connection object
// made before keeps the sessions it holds.
#include "support/DriverRepassador.h"
#include "support/ChaveDosTestes.h"
#include "platform/odbc/OdbcDriver.h"
#include "platform/odbc/PqDriver.h"

#include <QStringList>
#include <memory>

class ComandosEnviados {
public:
    explicit ComandosEnviados(const QString& connectionString) {
        const QString tipo = odbc::driverKind(connectionString);
        odbc::setDriverFactory(
            [tipo, textos = textos_]() -> std::shared_ptr<odbc::Driver> {
                return std::make_shared<Anotador>(tipo == QLatin1String("libpq") ? odbc::createPqDriver(database::ChaveDosTestes::conexao())
                                                                                 : odbc::createOdbcDriver(database::ChaveDosTestes::conexao()),
                                                  textos);
            },
            database::ChaveDosTestes::conexao());
    }
    ~ComandosEnviados() { odbc::setDriverFactory(nullptr, database::ChaveDosTestes::conexao()); }
    ComandosEnviados(const ComandosEnviados&) = delete;
    ComandosEnviados& operator=(const ComandosEnviados&) = delete;

    const QStringList& textos() const { return *textos_; }
    void limpar() { textos_->clear(); }

private:
    using Textos = std::shared_ptr<QStringList>;

    static QString comValores(const QString& texto, const QList<QVariant>& valores) {
        QStringList v;
        for (const QVariant& x : valores) v << x.toString();
        return valores.isEmpty() ? texto : texto + QStringLiteral(" <- ") + v.join(QStringLiteral(" | "));
    }

    class Anotador : public DriverRepassador {
    public:
        Anotador(std::shared_ptr<odbc::Driver> real, Textos textos)
            : DriverRepassador(std::move(real)), textos_(std::move(textos)) {}

    protected:
        void antes(const QString& texto, const QList<QVariant>& valores) override {
            textos_->append(comValores(texto, valores));
        }

    private:
        Textos textos_;
    };

    Textos textos_ = std::make_shared<QStringList>();
};
