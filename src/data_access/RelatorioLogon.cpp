/*
 * Turns a report's connect text into a configured system's connection string by searching one
 * ordered list of names twice, first by system name and then by data source and catalogue. The
 * first match wins, and its string is rebuilt with the text's logon. A text without a DSN, or one
 * that matches nothing, comes back untouched.
 */
#include "data_access/RelatorioLogon.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/odbc/ConnectionString.h"

namespace RelatorioLogon {

namespace {

QString valor(const QString& texto, const QString& chave) { return odbc::connectionStringValue(texto, chave).trimmed(); }

bool igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The system's string with the logon of the connect text in place of its own.
QString comLogon(const QString& conexao, const QString& usuario, const QString& senha) {
    QStringList partes;
    bool temUsuario = false, temSenha = false;
    for (const auto& [chave, v] : odbc::parseConnectionString(conexao)) {
        const QString k = chave.trimmed();
        if (igual(k, QStringLiteral("User ID")) || igual(k, QStringLiteral("UID"))) {
            // An empty user or password in the connect text leaves the system's own value in
            // place.
            partes << k + u'=' + (usuario.isEmpty() ? v : usuario);
            temUsuario = true;
        } else if (igual(k, QStringLiteral("Password")) || igual(k, QStringLiteral("PWD"))) {
            partes << k + u'=' + (senha.isEmpty() ? v : senha);
            temSenha = true;
        } else {
            partes << k + u'=' + v;
        }
    }
    // A system string lacking the key gains it at the end: with user ANA, "User ID=ANA" is
    // appended.
    if (!temUsuario && !usuario.isEmpty()) partes << QStringLiteral("User ID=") + usuario;
    if (!temSenha && !senha.isEmpty()) partes << QStringLiteral("Password=") + senha;
    return partes.join(u';') + u';';
}

// The configured systems, the current one first; the access-control entry is no system.
QStringList sistemas() {
    QStringList nomes;
    if (!globals::gsSistema.isEmpty()) nomes << globals::gsSistema;
    // The check without regard to case keeps the current system from being listed twice.
    for (const QString& n : modDralo::fnNomesConfigurados())
        if (!igual(n, modDralo::kAcesso) && !nomes.contains(n, Qt::CaseInsensitive)) nomes << n;
    return nomes;
}

}  // namespace

QString fnConexaoDoConnect(const QString& sConnect) {
    const QString dsn = valor(sConnect, QStringLiteral("DSN"));
    if (dsn.isEmpty()) return sConnect;
    const QString usuario = valor(sConnect, QStringLiteral("UID"));
    const QString senha = valor(sConnect, QStringLiteral("PWD"));
    QString catalogo = valor(sConnect, QStringLiteral("DBQ"));
    if (catalogo.isEmpty()) catalogo = valor(sConnect, QStringLiteral("DSQ"));

    const QStringList nomes = sistemas();
    for (const QString& n : nomes)
        if (igual(n, dsn)) {
            const QString cs = modDralo::fnStrConexao(n, false);
            // A named system with an empty string does not end the search; the name may still
            // match a data source below.
            if (!cs.isEmpty()) return comLogon(cs, usuario, senha);
        }
    for (const QString& n : nomes) {
        const QString cs = modDralo::fnStrConexao(n, false);
        if (cs.isEmpty() || !igual(valor(cs, QStringLiteral("Data Source")), dsn)) continue;
        // Without a catalogue in the text, the first system on that data source is taken, so list
        // order decides.
        if (!catalogo.isEmpty() && !igual(valor(cs, QStringLiteral("Initial Catalog")), catalogo)) continue;
        return comLogon(cs, usuario, senha);
    }
    return sConnect;
}

}  // namespace RelatorioLogon
