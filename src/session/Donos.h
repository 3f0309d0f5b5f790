#pragma once
// Who owns a row: for every table and view the program reads or writes whose rows belong to an
// administrator or a store, the columns or keys through which they do, declared once. Everything
// that decides whether a row is a user's reads it from here: the reach of a write
// (alcance::Conferencia::travarDono), the registries' write check, the statement kinds (a text sent
// as rows of nobody's, database::Envio::semLoja, that names an owned table is refused) and the
// tests' census of the rows not a user's.
//
// A row belongs to the administrators and stores its own columns hold (of any name: the
// proposals' "Adm_Cod_Admin", a discard's "Loj_Numero_Loja_Rec"), and to the owners of the rows
// its keys name: a file origin (whose administrator owns the queue's, the processors' and the
// processed files' rows), a received file, a transaction (whose store owns its instalments), the
// rows an exported file flagged (all of them), and the codes a list column holds (the export
// configuration's administrators). A table of nobody's that holds such a column is declared too,
// with the reason it is the whole company's.
#include "session/Visibilidade.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace donos {

// The row of another table whose owner is this row's: 'deles' of 'tabela' equal to 'nossas' of
// this row, column by column. 'todas': every such row counts (an exported file and the rows it
// flagged), else there is at most one.
struct Pela {
    QString tabela;
    QStringList nossas;
    QStringList deles;
    bool todas = false;
};

struct Declaracao {
    QString tabela;                // lower case, as the catalogue names it
    QStringList administradoras;   // columns holding an administrator's code
    QStringList lojas;             // columns holding a store's number
    QList<Pela> pela;              // owners through a key the row names
    QString lista;                 // a column holding administrator codes between commas
    QString ondeLista;             // the rows whose 'lista' is such a list (a condition on the row)
    QString argumentos;            // a column of a program's arguments: "-l" stores, "-m" administrators
    QString daEmpresa;             // no owner: why the rows are the whole company's
    bool soLida = false;           // the program never changes it (a file's record of what it
                                   // carried): its rows are read as they stand, not held
    bool fixa = false;             // the logins only add rows (a manual reconciliation's header):
                                   // none changes or removes one, so a plain read holds it as a
                                   // lock would (the login may not lock it)

    bool temDono() const { return daEmpresa.isEmpty(); }
};

// Every declaration, tables and views.
const QList<Declaracao>& todas();

// A procedure or function of the base the program calls (lower case): the owned tables and views
// it reads or writes (those its body names, and those of the functions it calls), and, for one
// that reaches none, why it is the whole company's. A call that reads owned rows and writes none
// may still be the company's, its reason naming what it reads for everyone (a configuration entry
// by its number, how many proposals use a CDI rate): it is sent as any company's call.
struct Chamada {
    QString nome;
    QStringList alcanca;
    QString daEmpresa;
    // Where a read by key takes it: the argument (from 0) of the administrator's code and of the
    // store's number, -1 for none (database::Envio::daChave holds the key there); for a call that
    // writes, the key of the rows it writes, one its run must hold (alcance::Prova::conferir).
    int argAdministradora = -1;
    int argLoja = -1;
    // For a call that writes, the rows it writes named by a row's key: the arguments 'args' (from
    // 0) equal, one for one, to the columns 'colunas' of a row of 'tabela' the run held by a locked
    // read (a NULL or empty argument names no row). 'nova': the row the call creates, which it refuses when
    // one of that key exists; held by value (alcance::Conferencia::nova) or by a locked read.
    struct Linha {
        QString tabela;
        QList<int> args;
        QStringList colunas;
        bool nova = false;
        // 'colunas' are names the write lists (a report's rows), not keys: its own locked read
        // reads them, no other read of the table does.
        bool nome = false;
    };
    QList<Linha> linhas;
    // The argument that holds an export program's arguments ("-l" stores, "-m" administrators):
    // each store and administrator it names a key the run held.
    int argArgumentos = -1;
    // The owned tables it writes (its body's INSERT, UPDATE and DELETE, and those of the functions
    // it calls), held against the stand-in's bodies.
    QStringList grava;

    bool temDono() const { return !alcanca.isEmpty() && daEmpresa.isEmpty(); }
    // Whether it says by which arguments its writes are named.
    bool temChave() const { return argAdministradora >= 0 || argLoja >= 0 || !linhas.isEmpty() || argArgumentos >= 0; }
};
// Every call the program may send.
const QList<Chamada>& chamadas();
// The columns of 'tabela' (lower case) some call names its rows by (Chamada::linhas, names
// aside): every locked read of the table reads them too, so that the run knows which rows it held.
QStringList colunasDeChave(const QString& tabela);
// A key as the run compares it: a whole number in one form ("012", "12" and 12 alike), a text
// trimmed (blanks a fixed-width column pads it with aside), its letter case kept: where the base
// compares exactly, another case names another row.
QString chaveNormal(const QString& valor);
// The stores and administrators an export program's arguments name ("-l 1,2 -m VI,MC"): nothing
// when it does not say them plainly, each once.
struct DonosDosArgumentos {
    QList<qint32> lojas;
    QStringList administradoras;
};
std::optional<DonosDosArgumentos> donosDosArgumentos(const QString& argumentos);
// The declaration of this call (any letter case), or nullptr.
const Chamada* chamada(const QString& nome);
// The declaration of this table or view (any letter case), or nullptr.
const Declaracao* de(const QString& tabela);

// The names a statement's text sends to the base as objects, lower case, each once: the tables
// and views it reads or writes (after FROM, JOIN, INTO, UPDATE, DELETE, and each of a FROM's list),
// the functions it calls (a name before a parenthesis that is not one of the language's own words
// or functions, nor a name the text gives its own WITH), and a call's own name (the first word of
// a text that is not a statement). Quoted values, comments, column names and aliases are none.
QStringList objetos(const QString& texto);
// A catalogue another base answers for itself (Oracle's DUAL, SQL Server's sysobjects): read by
// the data access layer's checks, never one of the objects above.
bool doCatalogo(const QString& nome);
// One of the language's own words, functions or types, in the three dialects (count, coalesce,
// numeric): a name before a parenthesis the reader does not take for a call of the base's.
bool daLinguagem(const QString& nome);
// Those of them the declaration does not know (a table, view or call not declared): the text
// must not go.
QStringList desconhecidos(const QString& texto);
// The owned tables and views a statement's text sends, and those the owned calls it sends reach.
QStringList nomeadas(const QString& texto);
// The owned calls it sends.
QStringList chamadasComDono(const QString& texto);
// The tables and views a statement writes (after INSERT INTO, UPDATE, DELETE FROM, MERGE INTO),
// lower case, each once; none for a call.
// A text the program sends holds one statement (the reader refuses another after it); a function's
// body, read for what it writes, holds many.
enum class Leitura { Texto, CorpoDeFuncao };
QStringList escritas(const QString& texto, Leitura leitura = Leitura::Texto);
// What a text the program sends writes: its statement's tables (escritas) and, for a call, the
// owned tables its declaration says it writes (Chamada::grava).
QStringList gravadas(const QString& texto);
// One write of a statement, as the base reads it: what it does, its table (lower case, a
// qualified name's last part), and whether the reader read its form for sure ('lida'): an UPDATE
// "UPDATE t SET … [WHERE …]" and a DELETE "DELETE FROM t [WHERE …]", nothing else naming other rows
// (an alias, FROM, USING, RETURNING, a second statement), whose rows 'onde' says: its text from the
// WHERE to the end of its statement, empty for every row; an INSERT "INSERT INTO t (columns)
// VALUES (…)[, (…)]" and nothing after, its columns (lower case) and each row's values as written;
// an UPDATE's assignments likewise, its columns and the one row of values they are set to.
// A MERGE is never read.
struct Alvo {
    enum class Tipo { Inclusao, Alteracao, Exclusao, Mescla };
    Tipo tipo = Tipo::Mescla;
    QString tabela;
    bool lida = false;
    QString onde;
    QStringList colunas;
    QList<QStringList> valores;
};
QList<Alvo> alvos(const QString& texto);
// Whether the text reads rows under a lock (FOR UPDATE or SHARE, SQL Server's lock hints, LOCK).
bool leituraTravada(const QString& texto);
// A call's name and its arguments as written (trimmed, a quoted value with its quotes, an
// "IN(...)" group whole), split at the commas outside quotes and parentheses; no name for a
// statement.
struct Argumentos {
    QString nome;
    QStringList valores;
};
Argumentos argumentos(const QString& texto);
// An argument as the kit writes a value: its quotes off (a doubled one made single), blanks trimmed.
QString valorDoArgumento(const QString& escrito);

// The declaration of a table whose owners stand in its rows' columns or come through their keys:
// refused (AppError) for a table not declared, declared of nobody's, or holding lists of codes.
const Declaracao& porColunas(const QString& tabela);
// Whether its rows carry a store: a column of their own, a program's arguments, or a row their
// keys name that carries one.
bool temLoja(const Declaracao& d);

// The condition that keeps the rows of 'tabela' (as 'alias' in the statement) the rule sees,
// through whatever the declaration names: "" when nothing restricts, "1 = 0" when he sees none.
// Refused (AppError) for a table declared of nobody's or not declared, and for a list or argument
// column, which no condition reads.
QString clausula(const visibilidade::Regra& regra, const QString& tabela, const QString& alias);

}  // namespace donos
