/*
 * Decides which administrators and stores a user may see, and writes that as an SQL condition, a
 * report-style formula, a filter text or a test on rows already read. A Regra holds reader
 * functions rather than lists, so the lists are fetched when a method needs them, unless
 * lidaUmaVez has wrapped the readers in a cache. For conditions and formulas, lados first works
 * out the two sides, narrowing a window's choice to what the rule sees, and the writers then turn
 * them into text. For rows, ListasLidas reads both lists once and tests each row against them. In
 * both paths, unrestricted and empty are kept apart: the first adds no condition, the second keeps
 * no row.
 */
#include "session/Visibilidade.h"

#include "data_access/FuncSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/core/AppError.h"
#include "platform/core/ErrorNumbers.h"
#include "session/Recusa.h"
#include "platform/core/NoRow.h"
#include "platform/odbc/Columns.h"
#include "session/funcs.h"

#include <QHash>

#include <memory>
#include <optional>

namespace visibilidade {

namespace {

// Only the first 80 characters of the list go into the detail.
[[noreturn]] void listaInvalida(const QString& lista) {
    recusa::interna(QStringLiteral("visibilidade"), QStringLiteral("Lista de visibilidade inválida: ") + lista.left(80));
}

}  // namespace

// "'01','0''2'" as the codes it holds; anything but quoted codes between commas is refused.
Administradoras administradorasDoTexto(const QString& texto) {
    // For "'01','0''2'" the result is 01 and 0'2. Blanks around codes are skipped, while those
    // inside the quotes stay part of the code.
    QStringList r;
    const QString t = texto.trimmed();
    qsizetype i = 0;
    while (i < t.size()) {
        while (i < t.size() && t[i].isSpace()) ++i;
        if (i >= t.size() || t[i] != u'\'') listaInvalida(texto);
        QString codigo;
        for (++i;; ++i) {
            if (i >= t.size()) listaInvalida(texto);
            if (t[i] != u'\'') { codigo += t[i]; continue; }
            // Two quotes in a row stand for one quote of the code; the extra ++i steps over the
            // second, so it is not taken for the end.
            if (i + 1 < t.size() && t[i + 1] == u'\'') { codigo += u'\''; ++i; continue; }
            ++i;
            break;
        }
        r << codigo;
        while (i < t.size() && t[i].isSpace()) ++i;
        if (i < t.size() && t[i] != u',') listaInvalida(texto);
        ++i;
    }
    return Administradoras::estes(r);
}

// "101,105, 106" as its store numbers; anything but whole numbers is refused.
Lojas lojasDoTexto(const QString& texto) {
    QList<qint32> r;
    // An empty text means no store at all, not every store.
    if (texto.trimmed().isEmpty()) return Lojas::nada();
    for (const QString& parte : texto.split(u',')) {
        const QString p = parte.trimmed();
        // Empty pieces are passed over, so "101,,105" gives 101 and 105.
        if (p.isEmpty()) continue;
        bool ok = false;
        const qint32 n = p.toInt(&ok);
        // toInt also fails on a number beyond 32 bits, so such a number is refused rather than
        // cut.
        if (!ok) listaInvalida(texto);
        r << n;
    }
    return Lojas::estes(r);
}

// Goes through the numbers and back, so blanks and leading zeros are gone: " 07, 8" gives "7" and
// "8".
QStringList numerosDaLista(const QString& texto) {
    QStringList r;
    for (qint32 n : lojasDoTexto(texto).itens()) r << QString::number(n);
    return r;
}

// An unrestricted set has no list to write, and an empty text would be read back by lojasDoTexto
// as no store, so it is refused instead.
QString textoDeLojas(const Lojas& lojas) {
    if (lojas.todos())
        recusa::interna(QStringLiteral("visibilidade"), QStringLiteral("Lista de lojas sem limite"));
    QStringList r;
    for (qint32 n : lojas.itens()) r << QString::number(n);
    return r.join(u',');
}

namespace {

// One side of the rule for one statement: unrestricted, or the items it may hold (none: no row).
struct Lado {
    QString coluna;
    // No value means this side adds no list condition; an empty list means no row may pass. The
    // two must not be merged.
    std::optional<QStringList> itens;   // as the statement or formula writes them
    bool escolha = false;               // one item the window chose: "=" rather than a list
    bool juncao = false;                // administrators through CNC_Usuario_Admin (one base)
    bool nada() const { return itens && itens->isEmpty(); }
    // Call only when itens has a value. The caller gives the brackets and separator, so one method
    // serves both the SQL and the formula form.
    QString texto(const QString& abre, const QString& separador, const QString& fecha) const {
        if (escolha && itens->size() == 1) return coluna + QStringLiteral(" = ") + itens->first();
        return coluna + abre + itens->join(separador) + fecha;
    }
};

struct Lados {
    Lado administradora, loja;
    // The two sides are joined with AND, so one empty side is enough to leave no row.
    bool nada() const { return administradora.nada() || loja.nada(); }
};

const QString kNada = sql::noRow();

// The administrator column names its table: inside the EXISTS on the links a bare name would be
// the link table's own and keep every row.
void exigeQualificada(const QString& coluna) {
    if (!coluna.contains(u'.'))
        recusa::interna(QStringLiteral("visibilidade"), QStringLiteral("Coluna de administradora sem tabela: ") + coluna);
}

// Both sides for a statement (sql) or a formula, the choice narrowed to what the rule sees.
QString semTabela(const QString& coluna) { return coluna.mid(coluna.lastIndexOf(u'.') + 1); }

// The window's administrator is looked at first, then the join through the links, then the user's
// list. An itens left unset on a side means no list is written for it.
Lados lados(const Regra& r, const Colunas& c, const Escolha& e, bool sql) {
    // Neither column: a condition that restricts nothing, the rule forgotten rather than applied.
    if (c.administradora.isEmpty() && c.loja.isEmpty())
        recusa::interna(QStringLiteral("visibilidade"), QStringLiteral("Regra de visibilidade sem colunas"));
    Lados l;
    l.administradora.coluna = c.administradora;
    l.loja.coluna = c.semTabela ? semTabela(c.loja) : c.loja;
    const QString admin = e.administradora.trimmed();
    if (!c.administradora.isEmpty()) {
        exigeQualificada(c.administradora);
        if (!admin.isEmpty()) {
            QStringList itens;
            // A chosen administrator the rule does not see leaves the list empty, which keeps no
            // row instead of falling back to the whole list.
            if (r.administradoras().contem(admin)) itens << modDralo::fnAspas(admin);
            l.administradora.itens = itens;
            l.administradora.escolha = true;
        } else if (sql && !r.juncao().isEmpty()) {
            // The list is not read here; textoSql writes an EXISTS for this side. Formulas pass
            // sql as false and take the list below.
            l.administradora.juncao = true;
        } else if (const Administradoras vistas = r.administradoras(); !vistas.todos()) {
            QStringList itens;
            for (const QString& a : vistas.itens()) itens << modDralo::fnAspas(a);
            l.administradora.itens = itens;
        }
        // The join keeps the qualified name: inside its EXISTS a bare Adm_Codigo_Admin would mean
        // the link table's own column.
        if (c.semTabela && !l.administradora.juncao) l.administradora.coluna = semTabela(c.administradora);
    }
    const QString loja = e.loja.trimmed();
    if (!c.loja.isEmpty()) {
        Lojas vistas;
        if (loja.isEmpty()) {
            vistas = r.lojas();
        } else {
            bool ok = false;
            const qint32 n = loja.toInt(&ok);
            // A choice that is not a store number keeps no row.
            if (ok) vistas = r.lojas().apenas(e.hierarquia ? r.hierarquia(n).itens() : QList<qint32>{n});
            // A single store is written with "="; a hierarchy may hold several stores and stays a
            // list even when one is left.
            l.loja.escolha = !e.hierarquia;
        }
        if (!vistas.todos()) {
            QStringList itens;
            for (qint32 n : vistas.itens()) itens << QString::number(n);
            l.loja.itens = itens;
        }
    }
    return l;
}

// Gives an empty text when neither side restricts. With administrators 01 and 02 and stores 101
// and 105, it writes the two IN lists joined by AND.
QString textoSql(const Lados& l, const UsuarioJuncao& juncao) {
    if (l.nada()) return kNada;
    QStringList partes;
    if (l.administradora.itens) partes << l.administradora.texto(QStringLiteral(" IN ("), QStringLiteral(","), QStringLiteral(")"));
    if (l.administradora.juncao)
        partes << QStringLiteral("EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = ") +
                      l.administradora.coluna + QStringLiteral(" AND ") +
                      FuncSQL::fnSQLMesmoUsuario(QStringLiteral("zel_ua.Usu_Nome_Usuario"), juncao.usuario()) + u')';
    if (l.loja.itens) partes << l.loja.texto(QStringLiteral(" IN ("), QStringLiteral(","), QStringLiteral(")"));
    return partes.join(QStringLiteral(" AND "));
}

}  // namespace

// Only stores the readers; none of them is called here. An empty juncao means the administrators
// come from their reader, not from a join in the statement.
Regra Regra::deListas(LerAdministradoras administradoras, LerLojas lojas, LerHierarquia hierarquia, const QString& juncao) {
    Regra v;
    v.administradoras_ = std::move(administradoras);
    v.lojas_ = std::move(lojas);
    v.hierarquia_ = std::move(hierarquia);
    v.usuarioJuncao_.usuario_ = juncao;
    return v;
}

// An administrator user gets the rule that sees everything. For others the name is captured by
// value, so the rule keeps its user even if the current one changes.
Regra Regra::doUsuario(const QString& usuario) {
    if (funcs::fnUsuarioAdmin(usuario)) return todas();
    // On one base his administrators are joined in the statement itself.
    Regra r = deListas([usuario] { return funcs::administradorasDoUsuario(usuario); },
                       [usuario] { return funcs::lojasDoUsuario(usuario); },
                       [](qint32 loja) { return lojasDoTexto(funcs::FC_Hierarquia_Loja(loja, true)); },
                       funcs::FC_Base_Unica() ? usuario : QString());
    r.usuario_ = usuario;
    return r;
}

Regra Regra::atual() { return doUsuario(globals::gsUsuario); }

Regra Regra::todas(LerHierarquia hierarquia) {
    Regra v;
    v.todos_ = true;
    v.hierarquia_ = hierarquia ? std::move(hierarquia)
                               : [](qint32 loja) { return lojasDoTexto(funcs::FC_Hierarquia_Loja(loja, true)); };
    return v;
}

// Same reach as todas, but the caller must state a reason; a blank one is refused.
Regra Regra::daEmpresa(const char* motivo) {
    Regra v = todas();
    v.motivo_ = QString::fromUtf8(motivo);
    if (v.motivo_.trimmed().isEmpty())
        recusa::interna(QStringLiteral("visibilidade"), QStringLiteral("Regra da empresa sem motivo"));
    return v;
}

// Returns a copy whose readers remember their first answer. The cache sits behind a shared
// pointer, so further copies of the returned rule share it, while the original goes on reading
// anew.
Regra Regra::lidaUmaVez() const {
    Regra r = *this;
    const auto umaVez = [](auto ler) {
        using T = decltype(ler());
        auto lida = std::make_shared<std::optional<T>>();
        return [ler, lida] {
            // If the reader throws, the cache stays empty and the next call reads again.
            if (!*lida) *lida = ler();
            return **lida;
        };
    };
    // Unset readers stay unset: administradoras(), lojas() and hierarquia() test for that, and a
    // wrapper around an empty function would pass the test and then fail when called.
    if (r.administradoras_) r.administradoras_ = umaVez(r.administradoras_);
    if (r.lojas_) r.lojas_ = umaVez(r.lojas_);
    if (r.hierarquia_) {
        // The hierarchy depends on the store asked for, so its answers are kept one per store
        // number.
        auto lidas = std::make_shared<QHash<qint32, Lojas>>();
        r.hierarquia_ = [ler = r.hierarquia_, lidas](qint32 loja) {
            auto i = lidas->constFind(loja);
            if (i == lidas->constEnd()) i = lidas->insert(loja, ler(loja));
            return *i;
        };
    }
    return r;
}

Administradoras Regra::administradoras() const {
    if (todos_) return Administradoras::tudo();
    // A rule with no reader sees nothing, so a Regra left unfilled opens no rows.
    return administradoras_ ? administradoras_() : Administradoras::nada();
}

Lojas Regra::lojas() const {
    if (lojas_) return lojas_();
    return todos_ ? Lojas::tudo() : Lojas::nada();
}

Regra Regra::soLojas(const Lojas& escolhidas) const {
    if (escolhidas.todos()) return *this;
    Regra r = *this;
    // The reader holds a copy of the earlier rule and narrows its answer at reading time, so calls
    // add up: stores 1, 2, 3 narrowed to 2, 3 and then to 3, 4 leave 3.
    r.lojas_ = [antes = *this, escolhidas] { return antes.lojas().apenas(escolhidas.itens()); };
    return r;
}

Lojas Regra::hierarquia(qint32 loja) const { return hierarquia_ ? hierarquia_(loja) : Lojas::nada(); }

// Reads the lists on each call unless the rule caches them; to test many rows, ListasLidas reads
// them once.
bool Regra::ve(const QString& administradora, qint32 loja) const {
    return todos() || (administradoras().contem(administradora.trimmed()) && lojas().contem(loja));
}

ListasLidas::ListasLidas(const Regra& regra) : administradoras_(regra.administradoras()) {
    const Lojas lojas = regra.lojas();
    todasLojas_ = lojas.todos();
    // Stores go into a set, so testing a row does not walk the whole list.
    for (qint32 n : lojas.itens()) lojas_.insert(n);
}

bool ListasLidas::administradora(QStringView codigo) const {
    if (administradoras_.todos()) return true;
    // The code is trimmed before comparing, so blanks around it in a row do not hide the row.
    const QStringView c = codigo.trimmed();
    for (const QString& a : administradoras_.itens())
        if (a == c) return true;
    return false;
}

// The view returned points into the cell or into guarda, so both must outlive it. Text cells are
// read without a copy; guarda is filled only for other types.
QStringView textoDe(const odbc::HeldCell& celula, QString& guarda) {
    if (celula.type == odbc::CellType::Text) return celula.text.trimmed();
    guarda = odbc::variantOf(celula).toString();
    return QStringView(guarda).trimmed();
}

qint32 inteiroDe(const odbc::HeldCell& celula) {
    if (celula.type == odbc::CellType::Int32) return qint32(celula.integer);
    return odbc::variantOf(celula).toInt();
}

namespace {

// Who a result's rows belong to, found once for all its rows; a result without those columns is
// refused.
struct ColunasDoDono {
    int administradora, loja;
};
ColunasDoDono colunasDoDono(const odbc::Recordset& rs) {
    const int admin = rs.indexOf(QStringLiteral("Adm_Codigo_Admin")), loja = rs.indexOf(QStringLiteral("Loj_Numero_Loja"));
    if (admin < 0 || loja < 0)
        throw AppError(errnum::kItemNotFound, QStringLiteral("visibilidade"),
                       QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    return {admin, loja};
}

bool linhaVisivel(const ListasLidas& v, const odbc::Recordset& rs, const ColunasDoDono& c, int linha) {
    // Declared here so that it lives until v.ve has finished with the view into it.
    QString guarda;
    return v.ve(textoDe(rs.cellAt(linha, c.administradora), guarda), inteiroDe(rs.cellAt(linha, c.loja)));
}

}  // namespace

odbc::Recordset Regra::linhasVisiveis(const odbc::Recordset& rs) const {
    if (todos() || !rs.isOpen()) return rs;
    // An empty result returns before its columns are looked up, so it is not refused for lacking
    // them.
    if (rs.recordCount() == 0) return rs.linhasQue([](int) { return true; });
    const ColunasDoDono c = colunasDoDono(rs);
    const ListasLidas v(*this);
    return rs.linhasQue([&](int i) { return linhaVisivel(v, rs, c, i); });
}

bool Regra::veTodas(const odbc::Recordset& rs) const {
    if (todos() || !rs.isOpen() || rs.recordCount() == 0) return true;
    const ColunasDoDono c = colunasDoDono(rs);
    const ListasLidas v(*this);
    // Stops at the first row the rule does not see.
    for (int i = 0, n = rs.recordCount(); i < n; ++i)
        if (!linhaVisivel(v, rs, c, i)) return false;
    return true;
}

// Joins the choices with OR. If the rule sees store 5 but not 7, choices 5 and 7 leave only the
// condition for 5; if it sees both, the two are joined in parentheses, so an AND beside them
// cannot split them.
Regra::Condicao Regra::condicao(const Colunas& c, const QList<Escolha>& escolhas) const {
    QStringList partes;
    for (const Escolha& e : escolhas) {
        const Lados l = lados(*this, c, e, true);
        if (l.nada()) continue;
        const QString t = textoSql(l, usuarioJuncao_);
        // One choice without limits makes the whole OR unlimited, so the others no longer matter.
        if (t.isEmpty()) return {};
        if (!partes.contains(t)) partes << t;
    }
    // Reached with no choices, or with none the rule sees; the result keeps no row instead of
    // lacking a condition.
    if (partes.isEmpty()) return {kNada, true};
    return {partes.size() == 1 ? partes.first() : u'(' + partes.join(QStringLiteral(" OR ")) + u')', false};
}

// Works from lists only, since a formula cannot hold the EXISTS. The first side with nothing to
// show decides the whole formula as an empty IN [].
QString Regra::formula(const Colunas& c, const Escolha& e) const {
    const Lados l = lados(*this, c, e, false);
    for (const Lado* lado : {&l.administradora, &l.loja})
        if (lado->nada()) return lado->coluna + QStringLiteral(" IN []");
    QStringList partes;
    for (const Lado* lado : {&l.administradora, &l.loja})
        if (lado->itens) partes << lado->texto(QStringLiteral(" IN ["), QStringLiteral(", "), QStringLiteral("]"));
    return partes.join(QStringLiteral(" and "));
}

QString Regra::filtro(const QString& coluna) const {
    const Administradoras dele = administradoras();
    if (dele.todos()) return QString();
    // No value can both equal and differ from the same text, so this filter keeps no row.
    if (dele.nenhum()) return coluna + QStringLiteral(" = '' AND ") + coluna + QStringLiteral(" <> ''");
    QStringList partes;
    // Writes one equality for each code rather than an IN list: codes 01 and 02 give "(c = '01' OR
    // c = '02')" for a column c.
    for (const QString& codigo : dele.itens()) partes << coluna + QStringLiteral(" = ") + modDralo::fnAspas(codigo);
    return u'(' + partes.join(QStringLiteral(" OR ")) + u')';
}

}  // namespace visibilidade
