/*
 * Builds the text pieces a report takes: heading formulas, selection-formula dates and values,
 * template paths and status conditions. Each function returns a new string and keeps no state;
 * formulaFiltro goes through formula, deAte through data, and modelo through modeloComSufixo.
 */
#include "session/FormulasRelatorio.h"
#include "platform/core/Format.h"

#include "data_access/FuncSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "data_access/xdaSQL.h"
#include "platform/ui/MsgBox.h"
#include "session/funcs.h"

namespace relatorio {

// Apostrophes in the value stay single here; textoSelecao's doubling is for the selection formula.
QString formula(const QString& nome, const QString& valor) { return nome + QStringLiteral(" = '") + valor + u'\''; }

QString formulaFiltro(const QString& nome, bool usado, const QString& valor) {
    return formula(nome, usado ? valor : kSemFiltro);
}

QString sistema() { return ui::appTitle().toUpper(); }

QString data(const QDate& d) { return fmt::date(d); }

QString deAte(const QDate& de, const QDate& ate) {
    return QStringLiteral("de ") + data(de) + QStringLiteral(" ate ") + data(ate);
}

// Works on a copy, since replace edits in place; the enclosing quotes are left to the caller.
QString textoSelecao(const QString& v) { return QString(v).replace(u'\'', QStringLiteral("''")); }

// Numbers go unpadded: 5 March 2024 at day's end gives "DateTime (2024, 3, 5,23,59,59)". An
// invalid date yields zeros for year, month and day.
QString dataHora(const QDate& d, bool fimDoDia) {
    return QStringLiteral("DateTime (%1, %2, %3,%4)")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(fimDoDia ? QStringLiteral("23,59,59") : QStringLiteral("0,0,0"));
}

QString modelo(const QString& nome, const QString& conn) { return modeloComSufixo(nome, FuncSQL::fnSQLSufixoBanco(conn)); }

// The suffix brings its own underscore, as none is added here: "X" with "_ORA" ends in
// "X_ORA.rpt".
QString modeloComSufixo(const QString& nome, const QString& sufixo) {
    return xdaSQL::programFolder() + QStringLiteral("\\Relatorios\\") + nome + sufixo + QStringLiteral(".rpt");
}

QString parametroCursor(int tipoBanco) {
    return tipoBanco == FuncSQL::kOracle ? QStringLiteral("CR_CURSOR;NULL;true") : QString();
}

QString situacao(const QString& conn, const QString& coluna, const QString& codigo, FuncSQL::GrafiaConciliado emCO) {
    return FuncSQL::fnSQLStatus(conn, coluna, codigo, FuncSQL::LeituraStatus::NuloStatus, {emCO, true, true}).texto();
}

}  // namespace relatorio
