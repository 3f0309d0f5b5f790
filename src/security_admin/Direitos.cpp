/*
 * Works out what a user or a profile holds and compares it with what the logged-in user holds.
 * direitosDoUsuario joins the grants of the user's profile with his linked administrators and
 * stores; the alcance functions let "Admin" through first, then test whether one set contains the
 * other. Anything that cannot be read travels up as std::nullopt and becomes Alcance::Ilegivel.
 * The refusals at the end show a box or, while a RecusaNaGravacao lives, throw.
 */
#include "session/Envio.h"
#include "security_admin/Direitos.h"
#include "data_access/Database.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "forms_registry/RegistryDefinition.h"
#include "platform/core/LeadingNumber.h"
#include "platform/ui/MsgBox.h"
#include "security/cneOpcaoMenuPerfil.h"
#include "security/cnePerfil.h"
#include "session/funcs.h"
#include <QRegularExpression>

namespace registries {

odbc::Recordset acesso(const QString& texto) {
    return database::onAccess(database::Envio::daEmpresa(
        "the security administration: users, profiles, grants and the users' links", texto));
}

namespace {

// Sorted as text, so the same links give the same list whatever order the rows came in; "10" comes
// before "2".
QStringList ligados(odbc::Recordset rs, const QString& coluna, bool (*ligado)(const odbc::Recordset&)) {
    QStringList codigos;
    for (rs.moveFirst(); rs.isOpen() && !rs.isEOF(); rs.moveNext())
        if (ligado(rs)) codigos << rs.text(coluna).trimmed();
    codigos.sort();
    return codigos;
}

QSet<QString> conjunto(const QStringList& l) { return QSet<QString>(l.cbegin(), l.cend()); }

Alcance comparar(const std::optional<Direitos>& meus, const std::optional<Direitos>& dele) {
    if (!meus || !dele) return Alcance::Ilegivel;
    return meus->contem(*dele) ? Alcance::Dentro : Alcance::Alem;
}

bool souAdmin() { return funcs::fnUsuarioAdmin(globals::gsUsuario); }

}  // namespace

bool nomeDeLoginValido(const QString& login) {
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]*$"));
    return valido.match(login).hasMatch();
}

std::optional<qint32> codigoPerfil(const QString& texto) {
    // The sign is skipped for the digit test only; plainWhole still receives it, so "-5" is tested
    // as "5" and converted as "-5".
    const QStringView t = QStringView(texto).trimmed();
    // A sign and digits, nothing else: "12.0" and "1e3" read as numbers but are no code.
    if (!fmt::isDigits(t.startsWith(u'+') || t.startsWith(u'-') ? t.mid(1) : t)) return std::nullopt;
    return fmt::plainWhole<qint32>(t);
}

std::optional<QSet<QString>> concessoesDoPerfil(const QString& codigo) {
    if (codigo.trimmed().isEmpty()) return QSet<QString>();
    const auto n = codigoPerfil(codigo);
    if (!n) return std::nullopt;
    const QString numero = QString::number(*n);
    // The profile's own row is read first, because a profile without grants and a code that names
    // no profile could both show no grant rows; only the first may count as holding nothing.
    const odbc::Recordset perfil = cnePerfil().Consultar(numero);
    if (!perfil.isOpen() || perfil.isEOF()) return std::nullopt;
    odbc::Recordset rs = cneOpcaoMenuPerfil().Consultar(QString(), numero, QString());
    if (!rs.isOpen()) return std::nullopt;
    QSet<QString> r;
    // System and option are normalized into one key, so that sets from different reads compare:
    // "abc " and "30" give "ABC|30".
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
        r << rs.text(QStringLiteral("Sistema")).trimmed().toUpper() + u'|' + rs.text(QStringLiteral("Cod_Opcao_Menu")).trimmed();
    return r;
}

// In this read a row with no user name is an administrator the user is not linked to.
bool administradoraLigada(const odbc::Recordset& rs) { return !rs.isNull(QStringLiteral("Usu_Nome_Usuario")); }
bool lojaLigada(const odbc::Recordset& rs) { return rs.text(QStringLiteral("MARCADO")) == QStringLiteral("(X)"); }

Vinculos lerVinculos(const QString& login) {
    const QString entreAspas = modDralo::fnAspas(login.trimmed());
    return {acesso(QStringLiteral("CNC_CONS_USU_ADMIN ") + entreAspas), acesso(QStringLiteral("CNC_CONS_USU_LOJA ") + entreAspas)};
}

QStringList Vinculos::codigosAdministradoras() const {
    return ligados(administradoras, QStringLiteral("Adm_Codigo_Admin"), administradoraLigada);
}
QStringList Vinculos::codigosLojas() const { return ligados(lojas, QStringLiteral("NUMERO_LOJA"), lojaLigada); }
QString Vinculos::texto() const { return codigosAdministradoras().join(u',') + u'|' + codigosLojas().join(u','); }

// Equal rights count as contained, and so do empty ones; a single grant, administrator or store
// missing here makes it false.
bool Direitos::contem(const Direitos& outro) const {
    return concessoes.contains(outro.concessoes) && administradoras.contains(outro.administradoras) &&
           lojas.contains(outro.lojas);
}

std::optional<Direitos> direitosDoUsuario(const QString& login) {
    const odbc::Recordset rs = acesso(QStringLiteral("CNC_CONS_USU ") + modDralo::fnAspas(login.trimmed()));
    if (!rs.isOpen() || rs.isEOF()) return std::nullopt;
    // A user without a profile is passed on as an empty code, which grants nothing, and is not
    // treated as unreadable.
    const auto concessoes = concessoesDoPerfil(
        rs.isNull(QStringLiteral("Perf_Codigo_Interno_Perfil")) ? QString() : rs.text(QStringLiteral("Perf_Codigo_Interno_Perfil")));
    if (!concessoes) return std::nullopt;
    const Vinculos v = lerVinculos(login);
    // Without this test a failed read would become an empty list, and the user would seem to hold
    // less than he does.
    if (!v.administradoras.isOpen() || !v.lojas.isOpen()) return std::nullopt;
    return Direitos{*concessoes, conjunto(v.codigosAdministradoras()), conjunto(v.codigosLojas())};
}

Alcance alcanceSobreUsuario(const QString& login) {
    if (souAdmin()) return Alcance::Dentro;
    // Comes before the comparison, so that "Admin" stays out of reach even of a user whose rights
    // would contain his.
    if (funcs::fnUsuarioAdmin(login)) return Alcance::Alem;
    return comparar(direitosDoUsuario(globals::gsUsuario), direitosDoUsuario(login));
}

Alcance alcanceSobrePerfil(const QString& codigo) {
    if (souAdmin()) return Alcance::Dentro;
    const auto meus = direitosDoUsuario(globals::gsUsuario);
    const auto dele = concessoesDoPerfil(codigo);
    // An empty code must be caught here: it reads as an empty set of grants, which any user's
    // grants contain.
    if (!meus || !dele || codigo.trimmed().isEmpty()) return Alcance::Ilegivel;
    return meus->concessoes.contains(*dele) ? Alcance::Dentro : Alcance::Alem;
}

Alcance alcanceSobreUsuariosDoPerfil(const QString& codigo) {
    if (souAdmin()) return Alcance::Dentro;
    const auto n = codigoPerfil(codigo);
    const auto meus = direitosDoUsuario(globals::gsUsuario);
    if (!n || !meus) return Alcance::Ilegivel;
    odbc::Recordset rs = acesso(QStringLiteral("CNC_CONS_USU NULL"));
    if (!rs.isOpen()) return Alcance::Ilegivel;
    QStringList deles;
    // Codes are compared as numbers, so a stored "007" matches profile 7. The logins are gathered
    // first, and the reads each of them needs start after this walk ends.
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
        if (!rs.isNull(QStringLiteral("Perf_Codigo_Interno_Perfil")) &&
            codigoPerfil(rs.text(QStringLiteral("Perf_Codigo_Interno_Perfil"))) == n)
            deles << rs.text(QStringLiteral("Usu_Nome_Usuario")).trimmed();
    // The first user beyond reach or unreadable decides the answer; a profile nobody holds gives
    // Dentro.
    for (const QString& login : deles) {
        if (funcs::fnUsuarioAdmin(login)) return Alcance::Alem;
        const Alcance a = comparar(meus, direitosDoUsuario(login));
        if (a != Alcance::Dentro) return a;
    }
    return Alcance::Dentro;
}

Alcance alcanceSobreOpcao(const QString& codigo) {
    if (souAdmin()) return Alcance::Dentro;
    const auto meus = direitosDoUsuario(globals::gsUsuario);
    bool ok = false;
    const qint32 n = codigo.trimmed().toInt(&ok);
    if (!meus || !ok) return Alcance::Ilegivel;
    // The bar keeps the match to the whole code: "|30" ends "ABC|30" but not "ABC|130".
    const QString sufixo = u'|' + QString::number(n);
    for (const QString& c : meus->concessoes)
        if (c.endsWith(sufixo)) return Alcance::Dentro;
    return Alcance::Alem;
}

std::optional<bool> temTodosOsDireitos(const QString& login) {
    const auto meus = direitosDoUsuario(login);
    if (!meus) return std::nullopt;
    // The grants alone: links to every administrator and top store would lapse at the next one
    // added (through a registry or the data login), and no user would be left to hold them.
    Direitos todos;
    odbc::Recordset g = cneOpcaoMenuPerfil().Consultar(QString(), QString(), QString());
    if (!g.isOpen()) return std::nullopt;
    for (g.moveFirst(); !g.isEOF(); g.moveNext())
        todos.concessoes << g.text(QStringLiteral("Sistema")).trimmed().toUpper() + u'|' + g.text(QStringLiteral("Cod_Opcao_Menu")).trimmed();
    return meus->contem(todos);
}

QString entreAspas(const QString& tipo, const QString& nome) { return tipo + QStringLiteral(" '") + nome + u'\''; }

namespace {
// One flag per thread, so a save running on one thread does not turn another thread's boxes into
// exceptions.
thread_local bool tNaGravacao = false;
}

RecusaNaGravacao::RecusaNaGravacao() : antes_(tNaGravacao) { tNaGravacao = true; }
// Restores the earlier value and not false, so that an inner guard ending leaves the outer one in
// force.
RecusaNaGravacao::~RecusaNaGravacao() { tNaGravacao = antes_; }

// Outside a save this returns once the box closes, so the caller must still stop the operation
// itself.
void recusar(const QString& frase) {
    if (tNaGravacao) throw Recusa{{frase, ui::vbExclamation, QStringLiteral("Atenção!")}};
    ui::MsgBox(frase, ui::vbExclamation, QStringLiteral("Atenção!"));
}

void recusarIlegivel(const QString& alvo, const QString& ao) {
    recusar(QStringLiteral("Não foi possível conferir o acesso do ") + entreAspas(QStringLiteral("Usuário"), globals::gsUsuario) +
            ao + alvo + QStringLiteral(". Operação cancelada."));
}

// The article " o " is fixed, so the target must be a masculine noun, such as "Perfil '7'".
void recusarAlem(const QString& verbo, const QString& alvo, const QString& oQueTem) {
    recusar(QStringLiteral("O ") + entreAspas(QStringLiteral("Usuário"), globals::gsUsuario) + QStringLiteral(" não pode ") + verbo +
            QStringLiteral(" o ") + alvo + QStringLiteral(", que tem ") + oQueTem + u'!');
}

}  // namespace registries
