#pragma once
// The real driver of the path under test (libpq or psqlODBC, as the connection string asks),
// noting every statement it runs, a prepared one's values after its text, so that a test reads
// what reached the server. Every connection opened while the object lives goes through it (its
// sessions, as a test's driver's, are lent to no other connection object); a connection object
// made before keeps the sessions it holds.
#include "platform/odbc/Driver.h"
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
                return std::make_shared<Anotador>(tipo == QLatin1String("libpq") ? odbc::createPqDriver()
                                                                                 : odbc::createOdbcDriver(),
                                                  textos);
            });
    }
    ~ComandosEnviados() { odbc::setDriverFactory(nullptr); }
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

    class Anotador : public odbc::Driver {
    public:
        Anotador(std::shared_ptr<odbc::Driver> real, Textos textos) : real_(std::move(real)), textos_(std::move(textos)) {}
        void open(const QString& cs, int t) override { real_->open(cs, t); }
        void close() override { real_->close(); }
        bool isOpen() const override { return real_->isOpen(); }
        void beginTransaction() override { real_->beginTransaction(); }
        void commit() override { real_->commit(); }
        void rollback() override { real_->rollback(); }
        QString dbmsName() const override { return real_->dbmsName(); }
        odbc::ExecResult execute(const QString& sql) override {
            textos_->append(sql);
            return real_->execute(sql);
        }
        std::unique_ptr<odbc::PreparedStatement> prepare(const QString& sql) override {
            struct Preparada : odbc::PreparedStatement {
                std::unique_ptr<odbc::PreparedStatement> p;
                Textos textos;
                QString text() const override { return p->text(); }
                bool isValid() const override { return p->isValid(); }
                int parameterCount() override { return p->parameterCount(); }
                odbc::ParamInfo parameter(int i) override { return p->parameter(i); }
                odbc::ExecResult execute(const QList<QVariant>& v) override {
                    textos->append(comValores(p->text(), v));
                    return p->execute(v);
                }
            };
            auto r = std::make_unique<Preparada>();
            r->p = real_->prepare(sql);
            r->textos = textos_;
            return r;
        }

    private:
        std::shared_ptr<odbc::Driver> real_;
        Textos textos_;
    };

    Textos textos_ = std::make_shared<QStringList>();
};
