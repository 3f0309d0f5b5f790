#pragma once
// What PostgreSQL's own parser (libpg_query) reads in a statement's text, and the name reader
// (session/Donos.h) held against it: the names the reader finds must be the relations and
// functions the parser finds, compared as the reader compares them (letter case aside, a schema of
// the base's own aside, the text's own WITH names no relation, the catalogue's functions and the
// language's own left out as the reader leaves them out).
#include "data_access/LeituraAoEnviar.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace parser {

struct Lido {
    QString erro;             // the parser's refusal; empty when it reads the text
    QSet<QString> relacoes;   // tables and views read or written, lower case; another schema's as "schema.name"
    QSet<QString> funcoes;    // functions called, pg_catalog's aside
    QSet<QString> escritas;   // tables written: INSERT, UPDATE, DELETE, MERGE, TRUNCATE
    // The kinds of its statements the reader does not read (CreateStmt, VariableSetStmt…): a
    // text of those must be refused by the reader or name what no declaration knows.
    QStringList outras;
    int instrucoes = 0;       // how many statements the text holds
};
Lido ler(const QString& texto);

struct Confronto {
    bool leitorRecusou = false;   // the reader refused the text (what it cannot read for sure)
    QString recusaDoLeitor;
    QString erroDoParser;
    // What the reader must never do: miss a relation, a declared call or a write, or find a declared
    // name, or a write, the parser does not find; read an owned name in a text the base refuses.
    QStringList falhas;
    // What is told and not failed, one kind per entry ("kind: name"): a function of the language
    // the reader leaves out, an undeclared name it finds that the parser does not.
    QStringList achados;
};
Confronto confrontar(const QString& texto);

// Every text the kit sends, as it goes (data_access/LeituraAoEnviar.h). A statement template's
// text, its arguments in, is read as the text it became: it names nothing the declaration does not
// know, no owned table or view the program's text did not name (the call's own reach included),
// and writes nothing the program's text or its call's declaration does not write. On PostgreSQL the text as sent is read by the base's own parser and by the name
// reader, and refused when the reader refuses it or the two read it otherwise (a relation, a call,
// a function or a write the reader did not see, a second statement, a statement the reader does
// not read). Each refusal is raised before anything is sent.
void conferirAoEnviar(const database::TextoAEnviar& texto);
// A report's statement as it goes (platform/report/Engine.h): every name it sends known to the
// declaration, and on PostgreSQL ("PG") read by the base's parser as by the name reader.
void conferirConsultaDeRelatorio(const QString& sql, const QString& dialeto);
// The text as the parser reads it: a prepared call ("{CALL name(?, ?)}") as the query of the call,
// each marker outside quotes as a value (NULL).
QString comoOParserLe(const QString& texto);

}  // namespace parser
