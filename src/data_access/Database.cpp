/*
 * Both senders pair the one shared connection object with a connection string looked up on each
 * call, so a changed gsSistema counts from the next send to the data base.
 */
#include "data_access/Database.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "data_access/xdaSQL.h"

namespace database {

QString connection(Base base) {
    return base == Base::Acesso ? modDralo::fnStrConexaoAcesso() : modDralo::fnStrConexao(globals::gsSistema, false);
}

cConexaoSQL& shared() {
    // Null again once main() has deleted the object, so a late call throws too.
    if (!globals::goConexaoSQL)
        throw xdaSQL::erroDeExecucao(errnum::kObjectNotSet, QStringLiteral("database.shared"));
    return *globals::goConexaoSQL;
}

odbc::Recordset run(const QString& callText, Base base, const Chave& chave) {
    return shared().ExecutarSpSQL(callText, connection(base), chave);
}

odbc::Recordset runTransacao(const QStringList& callTexts, Base base, const Chave& chave) {
    return shared().ExecutarTransacaoSQL(callTexts, connection(base), chave);
}

}  // namespace database
