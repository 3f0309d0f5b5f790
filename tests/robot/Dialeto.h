#pragma once
// The program under SQL Server or Oracle, its texts run on the stand-in: the connection strings
// name the other kind, so that every fragment, call form and template the program writes is that
// kind's and every send kind checks it as it would go to that server; a driver under the
// connection turns each text back into the stand-in's dialect before it runs there, so that the
// windows get rows and go on as far as a user would.
//
// The turning back knows the fragments the program writes for the two kinds (the dialect's
// table, the call forms, the templates' lookup) and nothing else; a text it cannot turn back is
// refused by the stand-in, and a trial tells that apart from a fault of the program.
#include "platform/odbc/Driver.h"

#include <QString>
#include <memory>

namespace robot {

enum class Tipo { PostgreSQL, SqlServer, Oracle };

// "sqlserver", "oracle", "postgres" (or empty).
Tipo tipoDe(const QString& nome);
QString nomeDe(Tipo tipo);

// The stand-in's connection string of a role, made the kind's (its provider named as that
// kind's is).
QString conexaoDoTipo(const QString& conexaoDoStandIn, Tipo tipo);

// A text the program wrote for 'tipo', as the stand-in runs it.
QString paraOStandIn(const QString& texto, Tipo tipo);

// What the stand-in needs beside the turning back: the kinds' functions that PostgreSQL lacks
// under their own names (NVL's kin are turned back in the text), made in the trial's copy.
const char* funcoesDosTipos();

// A driver that runs each text turned back on the session 'interno' opens with the stand-in's
// string of the role the program's string names ("zel_acesso", else "zel_dados").
class DriverDoTipo : public odbc::Driver {
public:
    DriverDoTipo(std::shared_ptr<odbc::Driver> interno, Tipo tipo, QString banco)
        : interno_(std::move(interno)), tipo_(tipo), banco_(std::move(banco)) {}
    void open(const QString& cs, int timeout) override;
    void close() override { interno_->close(); }
    bool isOpen() const override { return interno_->isOpen(); }
    void beginTransaction() override { interno_->beginTransaction(); }
    void commit() override { interno_->commit(); }
    void rollback() override { interno_->rollback(); }
    QString dbmsName() const override { return tipo_ == Tipo::Oracle ? QStringLiteral("Oracle") : QStringLiteral("Microsoft SQL Server"); }
    odbc::ExecResult execute(const QString& sql) override { return interno_->execute(paraOStandIn(sql, tipo_)); }
    std::unique_ptr<odbc::PreparedStatement> prepare(const QString& sql) override {
        return interno_->prepare(paraOStandIn(sql, tipo_));
    }

private:
    std::shared_ptr<odbc::Driver> interno_;
    Tipo tipo_;
    QString banco_;
};

}  // namespace robot
