#pragma once
// A visibility rule with fixed lists, for the texts of the statements and formulas it writes:
// a user other than "Admin" with these administrators and stores, as the base writes them
// ("'01','02'", "101,105"; blank: none), or "Admin". A store's hierarchy is the store, one below
// it and a store of another tree.
#include "support/ListasDeTeste.h"
#include "session/Restricao.h"
#include "session/Visibilidade.h"
#include "support/TextoLegivel.h"

namespace regra_de_teste {

inline visibilidade::Lojas hierarquia(qint32 loja) { return visibilidade::Lojas::estes({loja, loja * 10 + 1, 999}); }

inline visibilidade::Regra restrita(const QString& admins, const QString& lojas, const QString& juncao = {}) {
    return visibilidade::ListasDeTeste::deListas([admins] { return visibilidade::administradorasDoTexto(admins); },
                                         [lojas] { return visibilidade::lojasDoTexto(lojas); }, hierarquia, juncao);
}

inline visibilidade::Regra admin() { return visibilidade::ListasDeTeste::todas(hierarquia); }

// A user's list as a test's own statement writes it: "101,105" or "'01','02'" (empty for none;
// never asked for every one).
inline QString texto(const visibilidade::Lojas& l, const QString& separador = QStringLiteral(",")) {
    QStringList r;
    for (const qint32 n : l.itens()) r << QString::number(n);
    return r.join(separador);
}
inline QString texto(const visibilidade::Administradoras& a, const QString& separador = QStringLiteral(",")) {
    QStringList r;
    for (QString c : a.itens()) r << u'\'' + c.replace(u'\'', QStringLiteral("''")) + u'\'';
    return r.join(separador);
}

// The rule's restriction on these columns as the statement builder writes it: what follows the
// WHERE of a statement with no condition of its own; "" when nothing restricts.
inline QString restricao(const visibilidade::Restricao& restricao) {
    const QString cabeca = QStringLiteral("SELECT 1 FROM t");
    const QString resto = visibilidade::Selecao(restricao, {cabeca}).texto().mid(cabeca.size());
    return resto.isEmpty() ? QString() : resto.mid(QStringLiteral(" WHERE ").size());
}
inline QString restricao(const visibilidade::Regra& r, const visibilidade::Colunas& c, const visibilidade::Escolha& e = {}) {
    return restricao(visibilidade::Restricao::da(r, c, e));
}
// For any of several choices.
inline QString restricaoDeUmaDas(const visibilidade::Regra& r, const visibilidade::Colunas& c, const QList<visibilidade::Escolha>& e) {
    return restricao(visibilidade::Restricao::deUmaDas(r, c, e));
}

}  // namespace regra_de_teste
