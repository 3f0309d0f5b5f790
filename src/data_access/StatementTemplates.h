#pragma once
// Call texts ("ALIAS arg1, arg2, ...") and the templates of CRM_TEMPLATES that may replace
// their alias: splitting the arguments, filling placeholders, the keys VERSAO and STARTLOG a
// connection string may carry, and the lookup text. The cache and the query itself belong
// to the connection object; composition takes the lookup as a function.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace StatementTemplates {

// Arguments as written: quotes kept, blanks at the end kept. A quoted value (doubled quotes
// inside) and an "IN(" group are one argument each; an empty argument between two commas
// is dropped.
QStringList fnSepararParametros(const QString& argumentos);

// Fills "#NTOP#", "#ORNTOP#" and the "#...#" placeholders in order of first appearance;
// arguments left over are appended after a blank, separated by ", ". args == nullptr is a
// call text without arguments.
QString fnSubstituirParametros(const QString& tmpl, const QStringList* args);

// Template version of the connection string ("0.00" without the key), as written.
QString versaoDaConexao(const QString& conn);
// The command-log switch the connection string sets; nullopt when it does not hold the key.
std::optional<bool> startLogDaConexao(const QString& conn);
// BANCO of the template rows: "SQL", "ORACLE", "POSTGRES", or "" (no row can match).
QString bancoDaConexao(const QString& conn);
QString consultaTemplate(const QString& alias, const QString& banco, const QString& versao);
// The stored text of an Oracle row as it is used.
QString aplicarOracle(const QString& nomeFisico);

// The text after a call's name begins with an SQL clause (WHERE, ORDER BY) rather than arguments.
bool comecaComClausula(const QString& resto);

// The final text of a call: the alias part (up to and including the first blank) resolved
// through buscarTemplate, the arguments put in. Empty for a blank call text. A name followed by
// clauses gets them appended to its template unchanged.
QString fnMontarComandoCom(const QString& comando,
                           const std::function<QString(const QString& aliasPart)>& buscarTemplate);

// The alias of a call text, as the logs name it.
QString nomeDaChamada(const QString& comando);

}  // namespace StatementTemplates
