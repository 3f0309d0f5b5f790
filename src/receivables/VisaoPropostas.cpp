/*
 * Decides which proposals a user may see from two lists, administrators and stores, and applies
 * that decision to single rows, to SQL text and to results already read. doUsuario builds the rule
 * from the session, and todas lifts it. ve is the one test that filtrar and veTodas repeat row by
 * row, while condicao writes the same lists into a statement. A row must match both lists, so one
 * empty list is enough to hide everything.
 */
#include "receivables/VisaoPropostas.h"

#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/core/AppError.h"
#include "session/Visibilidade.h"
#include "session/funcs.h"

namespace propostas {

namespace {

// Codes compare as the bases do: trailing blanks and letter case aside.
QString codigo(const QString& c) { return c.trimmed().toUpper(); }

// The stores of the user's hierarchies, as the session lists them ("NULL" for none). Each one
// goes into statements as a number: anything else read back is refused.
QList<qint64> lojasDaLista(const QString& lista) {
    // "3, 12,,7" gives 3, 12 and 7, since empty pieces are skipped and blanks trimmed. "3,x"
    // throws instead of giving a shorter list.
    QList<qint64> lojas;
    if (lista.trimmed().compare(QStringLiteral("NULL"), Qt::CaseInsensitive) == 0) return lojas;
    for (const QString& t : lista.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 n = t.trimmed().toLongLong(&ok);
        if (!ok) throw AppError(errnum::kTypeMismatch, QStringLiteral("propostas.Visao"), QStringLiteral("Type mismatch"));
        lojas << n;
    }
    return lojas;
}

// The two columns the rule reads; a result without them is a fault of the caller's.
std::pair<int, int> colunas(const odbc::Recordset& rs) {
    // Looked up once, before the rows are walked, so a result without these columns fails even
    // when it has no rows.
    const int admin = rs.indexOf(QStringLiteral("Adm_Codigo_Admin")), loja = rs.indexOf(QStringLiteral("Loj_Numero_Loja"));
    if (admin < 0 || loja < 0)
        throw AppError(errnum::kItemNotFound, QStringLiteral("propostas.Visao"),
                       QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    return {admin, loja};
}

// A null administrator reads as an empty code and a null store as 0, so such a row shows only if
// the lists hold those values.
bool linhaVisivel(const Visao& v, const odbc::Recordset& rs, int linha, int admin, int loja) {
    return v.ve(rs.valueAt(linha, admin).toString(), rs.valueAt(linha, loja).toLongLong());
}

}  // namespace

// Codes are normalised once here and ve normalises the one it is asked about, so "ab1 " matches
// "AB1".
Visao::Visao(QStringList administradoras, QList<qint64> lojas)
    : restringe_(true), lojas_(std::move(lojas)) {
    for (const QString& a : administradoras) administradoras_ << codigo(a);
}

// Clearing the flag is enough: the methods test it before they look at the lists, which stay
// empty.
Visao Visao::todas() {
    Visao v;
    v.restringe_ = false;
    return v;
}

Visao Visao::doUsuario() {
    const QString usuario = globals::gsUsuario;
    // Answered before either list is read, so this user costs no list queries.
    if (funcs::fnUsuarioAdmin(usuario)) return todas();
    QStringList administradoras;
    odbc::Recordset rs = funcs::administradorasVisiveis();
    // A recordset that is not open leaves the administrators empty, which hides every proposal
    // rather than showing all.
    if (rs.isOpen())
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) administradoras << rs.text(QStringLiteral("Adm_Codigo_Admin"));
    return Visao(administradoras, lojasDaLista(funcs::FC_Lista_Loja_Usuario(usuario)));
}

bool Visao::ve(const QString& administradora, qint64 loja) const {
    return !restringe_ || (administradoras_.contains(codigo(administradora)) && lojas_.contains(loja));
}

// The text starts with AND, so the caller's statement must already have a condition before it. The
// codes are written in their normalised form, trimmed and in upper case.
QString Visao::condicao(const QString& colunaAdministradora, const QString& colunaLoja) const {
    if (!restringe_) return {};
    QStringList lojas, administradoras;
    for (qint64 l : lojas_) lojas << QString::number(l);
    for (const QString& a : administradoras_) administradoras << modDralo::fnAspas(a);
    return QStringLiteral("AND ") + visibilidade::emLista(colunaLoja, lojas.join(u',')) + QStringLiteral(" AND ") +
           visibilidade::emLista(colunaAdministradora, administradoras.join(u',')) + u' ';
}

odbc::Recordset Visao::filtrar(const odbc::Recordset& rs) const {
    if (!restringe_ || !rs.isOpen()) return rs;
    const auto [admin, loja] = colunas(rs);
    // The copy takes the same fields in the same order, and rows are read by index without moving
    // the cursor of rs.
    odbc::Recordset r(rs.fields());
    for (int i = 0, n = rs.recordCount(); i < n; ++i) {
        if (!linhaVisivel(*this, rs, i, admin, loja)) continue;
        QVector<QVariant> v(rs.fieldCount());
        for (int c = 0; c < v.size(); ++c) v[c] = rs.valueAt(i, c);
        r.addRow(v);
    }
    r.moveFirst();
    return r;
}

// Stops at the first hidden row. An empty or closed result answers true, so true does not mean
// that there is anything to see.
bool Visao::veTodas(const odbc::Recordset& rs) const {
    if (!restringe_ || !rs.isOpen()) return true;
    const auto [admin, loja] = colunas(rs);
    for (int i = 0, n = rs.recordCount(); i < n; ++i)
        if (!linhaVisivel(*this, rs, i, admin, loja)) return false;
    return true;
}

}  // namespace propostas
