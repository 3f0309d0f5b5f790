/*
 * Writes a rule's administrators as filter text, settling the "all" and "none" cases before
 * listing codes.
 */
#include "forms_registry/FiltroDaRegra.h"

#include "data_access/modDralo.h"

#include <QStringList>

namespace registries {

QString filtroDaRegra(const visibilidade::Regra& regra, const QString& coluna) {
    const visibilidade::Administradoras administradoras = regra.administradoras();
    if (administradoras.todos()) return QString();
    // Without this case, joining an empty list below would yield only "()".
    if (administradoras.nenhum()) return coluna + QStringLiteral(" = '' AND ") + coluna + QStringLiteral(" <> ''");
    QStringList partes;
    for (const QString& codigo : administradoras.itens())
        partes << coluna + QStringLiteral(" = ") + modDralo::fnAspas(codigo);
    // The parentheses keep the ORs together if a caller adds an AND.
    return u'(' + partes.join(QStringLiteral(" OR ")) + u')';
}

}  // namespace registries
