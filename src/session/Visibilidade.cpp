#include "session/Visibilidade.h"

#include "data_access/globals.h"
#include "session/funcs.h"

namespace visibilidade {

bool vazia(const QString& lista) {
    const QString t = lista.trimmed();
    return t.isEmpty() || t.compare(QStringLiteral("NULL"), Qt::CaseInsensitive) == 0;
}

QString lista(const QString& itens) { return vazia(itens) ? QStringLiteral("NULL") : itens; }

QString emLista(const QString& coluna, const QString& itens) {
    return coluna + QStringLiteral(" IN (") + lista(itens) + u')';
}

Regra Regra::atual() {
    Regra v;
    v.todos = funcs::fnUsuarioAdmin(globals::gsUsuario);
    v.administradoras = [] { return funcs::FC_Lista_Administradoras_Usuario(globals::gsUsuario); };
    v.lojas = [] { return funcs::FC_Lista_Loja_Usuario(globals::gsUsuario); };
    v.hierarquia = [](qint32 loja) { return funcs::FC_Hierarquia_Loja(loja, true); };
    return v;
}

}  // namespace visibilidade
