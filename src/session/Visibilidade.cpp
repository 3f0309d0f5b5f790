#include "session/Visibilidade.h"

#include "data_access/FuncSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/core/AppError.h"
#include "platform/core/ErrorNumbers.h"
#include "session/funcs.h"

#include <QHash>

#include <memory>
#include <optional>

namespace visibilidade {

bool vazia(const QString& lista) {
    const QString t = lista.trimmed();
    return t.isEmpty() || t.compare(QStringLiteral("NULL"), Qt::CaseInsensitive) == 0;
}

QString lista(const QString& itens) { return vazia(itens) ? QStringLiteral("NULL") : itens; }

QString emLista(const QString& coluna, const QString& itens) {
    return coluna + QStringLiteral(" IN (") + lista(itens) + u')';
}

namespace {

[[noreturn]] void listaInvalida(const QString& lista) {
    throw AppError(errnum::kTypeMismatch, QStringLiteral("visibilidade"),
                   QStringLiteral("Lista de visibilidade inválida: ") + lista.left(80));
}

// "'01','0''2'" as the codes it holds; anything but quoted codes between commas is refused.
QStringList codigos(const QString& texto) {
    QStringList r;
    if (vazia(texto)) return r;
    const QString t = texto.trimmed();
    qsizetype i = 0;
    while (i < t.size()) {
        while (i < t.size() && t[i].isSpace()) ++i;
        if (i >= t.size() || t[i] != u'\'') listaInvalida(texto);
        QString codigo;
        for (++i;; ++i) {
            if (i >= t.size()) listaInvalida(texto);
            if (t[i] != u'\'') { codigo += t[i]; continue; }
            if (i + 1 < t.size() && t[i + 1] == u'\'') { codigo += u'\''; ++i; continue; }
            ++i;
            break;
        }
        if (!r.contains(codigo)) r << codigo;
        while (i < t.size() && t[i].isSpace()) ++i;
        if (i < t.size() && t[i] != u',') listaInvalida(texto);
        ++i;
    }
    return r;
}

// "101,105, 106" as its store numbers, each once; anything but whole numbers is refused.
QList<qint32> numeros(const QString& texto) {
    QList<qint32> r;
    if (vazia(texto)) return r;
    for (const QString& parte : texto.split(u',')) {
        const QString p = parte.trimmed();
        if (p.isEmpty()) continue;
        bool ok = false;
        const qint32 n = p.toInt(&ok);
        if (!ok) listaInvalida(texto);
        if (!r.contains(n)) r << n;
    }
    return r;
}

// One side of the rule for one statement: unrestricted, or the items it may hold (none: no row).
struct Lado {
    QString coluna;
    std::optional<QStringList> itens;   // quoted as the statement or formula writes them
    bool escolha = false;               // one item the window chose: "=" rather than a list
    bool juncao = false;                // administrators through CNC_Usuario_Admin (one base)
    bool nada() const { return itens && itens->isEmpty(); }
    QString texto(const QString& abre, const QString& separador, const QString& fecha) const {
        if (escolha && itens->size() == 1) return coluna + QStringLiteral(" = ") + itens->first();
        return coluna + abre + itens->join(separador) + fecha;
    }
};

QString aspasFormula(const QString& v) { return u'\'' + QString(v).replace(u'\'', QStringLiteral("''")) + u'\''; }

struct Lados {
    Lado administradora, loja;
};

// Both sides for a statement (sql) or a formula, the choice narrowed to what the rule sees.
Lados lados(const Regra& r, const Colunas& c, const Escolha& e, bool sql) {
    Lados l;
    l.administradora.coluna = c.administradora;
    l.loja.coluna = c.loja;
    const QString admin = e.administradora.trimmed();
    if (!c.administradora.isEmpty()) {
        if (!admin.isEmpty()) {
            QStringList itens;
            if (r.todos || r.codigosAdministradoras().contains(admin)) itens << (sql ? modDralo::fnAspas(admin) : aspasFormula(admin));
            l.administradora.itens = itens;
            l.administradora.escolha = true;
        } else if (!r.todos && sql && !r.usuarioJuncao.isEmpty() && c.administradora.contains(u'.')) {
            // Only over a qualified column: inside the EXISTS a bare name is the link table's
            // own, which would keep every row; a bare one takes the list.
            l.administradora.juncao = true;
        } else if (!r.todos) {
            QStringList itens;
            for (const QString& a : r.codigosAdministradoras()) itens << (sql ? modDralo::fnAspas(a) : aspasFormula(a));
            l.administradora.itens = itens;
        }
    }
    const QString loja = e.loja.trimmed();
    if (!c.loja.isEmpty() && (!r.todos || !loja.isEmpty())) {
        QList<qint32> vistas;
        if (loja.isEmpty()) {
            vistas = r.numerosLojas();
        } else {
            bool ok = false;
            const qint32 n = loja.toInt(&ok);
            // A choice that is not a store number keeps no row.
            if (ok) {
                const QList<qint32> escolhidas = e.hierarquia ? numeros(r.hierarquia(n)) : QList<qint32>{n};
                const QList<qint32> dele = r.numerosLojas();
                for (qint32 x : escolhidas)
                    if (r.todos || dele.contains(x)) vistas << x;
            }
            l.loja.escolha = !e.hierarquia;
        }
        QStringList itens;
        for (qint32 n : vistas) itens << QString::number(n);
        l.loja.itens = itens;
    }
    return l;
}

}  // namespace

Regra Regra::atual() {
    Regra v;
    v.todos = funcs::fnUsuarioAdmin(globals::gsUsuario);
    v.administradoras = [] { return funcs::FC_Lista_Administradoras_Usuario(globals::gsUsuario); };
    v.lojas = [] { return funcs::FC_Lista_Loja_Usuario(globals::gsUsuario); };
    v.hierarquia = [](qint32 loja) { return funcs::FC_Hierarquia_Loja(loja, true); };
    if (!v.todos && funcs::FC_Base_Unica()) v.usuarioJuncao = globals::gsUsuario;
    return v;
}

Regra Regra::todas() {
    Regra v;
    v.todos = true;
    v.hierarquia = [](qint32 loja) { return funcs::FC_Hierarquia_Loja(loja, true); };
    return v;
}

Regra Regra::lidaUmaVez() const {
    Regra r = *this;
    const auto umaVez = [](std::function<QString()> ler) {
        auto lida = std::make_shared<std::optional<QString>>();
        return [ler, lida] {
            if (!*lida) *lida = ler();
            return **lida;
        };
    };
    r.administradoras = umaVez(r.administradoras);
    r.lojas = umaVez(r.lojas);
    auto lidas = std::make_shared<QHash<qint32, QString>>();
    r.hierarquia = [ler = r.hierarquia, lidas](qint32 loja) {
        auto i = lidas->constFind(loja);
        if (i == lidas->constEnd()) i = lidas->insert(loja, ler(loja));
        return *i;
    };
    return r;
}

QStringList Regra::codigosAdministradoras() const { return todos ? QStringList() : codigos(administradoras()); }

QList<qint32> Regra::numerosLojas() const { return todos ? QList<qint32>() : numeros(lojas()); }

bool Regra::ve(const QString& administradora, qint32 loja) const {
    return todos || (codigosAdministradoras().contains(administradora.trimmed()) && numerosLojas().contains(loja));
}

QString Regra::clausula(const Colunas& c, const Escolha& e) const {
    const Lados l = lados(*this, c, e, true);
    if (l.administradora.nada() || l.loja.nada()) return QStringLiteral("1 = 0");
    QStringList partes;
    if (l.administradora.itens) partes << l.administradora.texto(QStringLiteral(" IN ("), QStringLiteral(","), QStringLiteral(")"));
    if (l.administradora.juncao)
        partes << QStringLiteral("EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = ") +
                      l.administradora.coluna + QStringLiteral(" AND ") +
                      FuncSQL::fnSQLMesmoUsuario(QStringLiteral("zel_ua.Usu_Nome_Usuario"), usuarioJuncao) + u')';
    if (l.loja.itens) partes << l.loja.texto(QStringLiteral(" IN ("), QStringLiteral(","), QStringLiteral(")"));
    return partes.join(QStringLiteral(" AND "));
}

QString Regra::formula(const Colunas& c, const Escolha& e) const {
    const Lados l = lados(*this, c, e, false);
    for (const Lado* lado : {&l.administradora, &l.loja})
        if (lado->nada()) return lado->coluna + QStringLiteral(" IN []");
    QStringList partes;
    for (const Lado* lado : {&l.administradora, &l.loja})
        if (lado->itens) partes << lado->texto(QStringLiteral(" IN ["), QStringLiteral(", "), QStringLiteral("]"));
    return partes.join(QStringLiteral(" and "));
}

}  // namespace visibilidade
