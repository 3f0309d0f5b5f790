#pragma once
// The company-wide registries' columns classified once (the ownership declaration's companion).
#include <QList>
#include <QString>
#include <QStringList>

namespace donos {

// Who sets each column of a company-wide registry: "Admin" alone, or whoever holds the window's
// option. Admin's is whatever decides where other administrators' data goes or comes from (the
// names and keys a schedule or a processor finds a row by, the folders, the sequences), what
// another user's client or a processor runs, and the security every login obeys. Anyone else's
// save writes Admin's columns back as the base holds them, read under lock, and his inclusion
// leaves them empty.
struct ColunasDaEmpresa {
    QString tabela;          // lower case
    QStringList registros;   // the maintenance windows that write it (their objectName)
    QStringList doAdmin;     // lower case
    QStringList deQualquer;  // lower case
};
// Every company-wide registry's table, each column classified once (DonosColunas.cpp).
const QList<ColunasDaEmpresa>& colunasDaEmpresa();
// The classification of the table a maintenance window writes, or nullptr (a registry of owned rows).
const ColunasDaEmpresa* colunasDoRegistro(const QString& janela);
// Whether "Admin" alone sets the column (any letter case) of a company-wide table.
bool colunaDoAdmin(const QString& tabela, const QString& coluna);

// A configuration entry whose value is "Admin"'s whole (no one else creates, changes or deletes
// it): a list of administrator codes (601 to 615, kept per administrator) or a policy every
// login obeys (the password policy's entries, and any whose name speaks of logins, passwords or
// sessions).
bool entradaDeLista(qint64 tipo);
bool entradaDePolitica(qint64 tipo, const QString& nome);
inline bool entradaDoAdmin(qint64 tipo, const QString& nome) { return entradaDeLista(tipo) || entradaDePolitica(tipo, nome); }

}  // namespace donos
