/*
 * Writes the SQL that counts and groups manual reconciliations, once for a search and once for a
 * printed report. In a search, filtroEstatistica() fills one filter; contagemConsulta() and
 * estatistica() copy its clauses under their own SELECT, while contagemTabela() takes only its
 * visibility rule. Both counts must be known before estatistica(), which writes them into its
 * percentages. The report does not use that filter: montarJustificativas() writes its own
 * condition with the alias CORREC, formulasJustificativas() adds the heading values once the
 * counts are read, and imprimirJustificativas() sends the result.
 */
#include "reconciliation/EstatisticaConcilManual.h"

#include "data_access/FuncSQL.h"
#include "data_access/modDralo.h"
#include "platform/core/Format.h"
#include "reconciliation/RelatorioConciliacao.h"
#include "platform/ui/MsgBox.h"
#include "session/globals.h"
#include "session/Visibilidade.h"

namespace conciliacao {

using inquiry::Clausula;
using inquiry::InquiryStatement;

namespace {

// The alias VW must stay the prefix used by the clauses of filtroEstatistica(), which are appended
// to this FROM.
const QString kDe = QStringLiteral("  FROM VW_CONCIL_AGRUPADA VW");

// A justification code reaches the SQL only as a whole number; any other text matches nothing.
QString codigoNumerico(const QString& texto) {
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    // The parsed number is written, not the text received: " 007 " becomes 7, while "12a" becomes
    // NULL, and a comparison with NULL holds for no row.
    return ok ? QString::number(n) : QStringLiteral("NULL");
}

// A clause whose fixed text and value (already quoted) are given whole, checked as one condition.
void fragmento(InquiryStatement& q, const QString& chave, const QString& fixo, const QString& valor = {}) {
    q.dialeto(chave, fixo + valor);
}

inquiry::Moldura moldura(const QString& cabeca) { return inquiry::Moldura(cabeca); }

// The count of every row of the view the user may see, whatever the filter.
database::Envio totalVisivel(const visibilidade::Regra& regra, const QString& alias, const QString& nome) {
    // The rule hands its condition to the function, written over the two columns named here; an
    // empty condition means no restriction, and then the WHERE is left out altogether.
    return database::Envio::daRegra(
        regra, {alias + QStringLiteral(".Adm_Codigo_Admin"), alias + QStringLiteral(".Loj_Numero_Loja")},
        [&](const QString& visiveis) {
            return QStringLiteral("         SELECT COUNT(*) ") + nome + QStringLiteral("  FROM VW_CONCIL_AGRUPADA ") +
                   alias + (visiveis.isEmpty() ? QString() : QStringLiteral(" WHERE ") + visiveis);
        });
}

// Puts the filter's clauses, in their order, under another SELECT and keeps its visibility rule;
// the filter itself is unchanged and can serve the next statement.
InquiryStatement comClausulas(const inquiry::Moldura& m, const InquiryStatement& filtro) {
    InquiryStatement q(m, filtro.regra());
    for (const Clausula& c : filtro.clausulas()) q.clausula(c);
    return q;
}

}  // namespace

// Stops at the first shared filter that refuses. The administrator's clause may already be in
// 'filtro' when the store is refused, so after false the filter must not be used.
bool filtroEstatistica(const FiltrosEstatistica& f, const QComboBox& dcAdmin, const QComboBox& dcLoja,
                       const QString& conn, InquiryStatement& filtro) {
    Q_UNUSED(conn);
    if (!filtro.filtroAdministradora(dcAdmin, QStringLiteral("VW.Adm_Codigo_Admin"))) return false;
    if (!filtro.filtroLoja(dcLoja, QStringLiteral("VW.Loj_Numero_Loja"))) return false;
    if (!f.usuario.isEmpty())
        fragmento(filtro, QStringLiteral("usuario"), QStringLiteral(" "),
                  FuncSQL::fnSQLMesmoUsuario(QStringLiteral("VW.Usuario_Incl"), f.usuario));
    if (!f.justificativa.isEmpty())
        fragmento(filtro, QStringLiteral("justificativa"), QStringLiteral(" VW.Just_Codigo = "),
                  codigoNumerico(f.justificativa));
    if (f.periodo) filtro.periodo(QStringLiteral("periodo"), "VW.Conc_Data_Transacao", f.de, f.ate, true, " ");
    if (!f.status.isEmpty())
        filtro.igualTexto(QStringLiteral("status"), "VW.CMan_Status_Conciliacao", f.status, " ");
    return true;
}

database::Envio contagemTabela(const InquiryStatement& filtro) {
    // Every row of the view the filter's user may see, whatever else the filter holds.
    return totalVisivel(filtro.regra(), QStringLiteral("VW"), QStringLiteral("TotalTabela"));
}

InquiryStatement contagemConsulta(const InquiryStatement& filtro) {
    return comClausulas(moldura(QStringLiteral("         SELECT COUNT(*) TotalConsulta") + kDe + u' '),
                        filtro);
}

// Multiplying by 100 before dividing keeps the percentage in a database that divides whole
// numbers: 3 of 8 gives 300 / 8 = 37, where 3 / 8 would give 0. Both counts are divisors, so they
// must be above zero. COUNT(just_codigo) skips rows without a code.
InquiryStatement estatistica(const InquiryStatement& filtro, qint64 total, qint64 consulta) {
    const QString cabeca = QStringLiteral("         SELECT just_desc AS Descricao, COUNT(just_codigo) AS Ocorrencias, "
                                          "((COUNT(just_codigo) * 100) / ") +
                           QString::number(total) + QStringLiteral(") AS PorcentagemTotal, ((COUNT(just_codigo) * 100) / ") +
                           QString::number(consulta) + QStringLiteral(") AS PorcentagemConsulta") + kDe;
    inquiry::Moldura m = moldura(cabeca);
    // Grouping is by description, so two codes with the same description add up in one line.
    m.agrupar({QStringLiteral("just_desc")});
    return comClausulas(m, filtro);
}

// With no clause at all the count would only repeat contagemTabela(); blanks alone count as no
// clause.
bool contaConsulta(const InquiryStatement& filtro, const QString& conn) {
    return !filtro.filtro(conn).trimmed().isEmpty();
}

RelatorioJustificativas montarJustificativas(const FiltrosEstatistica& f, const QString& admin, const QString& loja,
                                             const QString& conn) {
    RelatorioJustificativas r;
    QString& c = r.condicao;
    c = QStringLiteral(" ");
    bool algum = false;
    // Puts AND before every clause but the first. 'algum' keeps track because the condition starts
    // as one blank and so is not empty even when it has no clause.
    const auto juntar = [&](const QString& clausula) {
        if (algum) c += QStringLiteral(" AND ");
        c += clausula;
        algum = true;
    };
    // The rule is read once, so the two counts and the report are all written under the same
    // visibility.
    const visibilidade::Regra regra = visibilidade::Regra::atual().lidaUmaVez();
    // The report's condition is written around the rule's, and so is its count.
    const database::Envio contagem = database::Envio::daRegra(
        regra, {QStringLiteral("CORREC.Adm_Codigo_Admin"), QStringLiteral("CORREC.Loj_Numero_Loja")},
        [&](const QString& visiveis) {
            if (!visiveis.isEmpty()) juntar(u' ' + visiveis);
            if (!f.usuario.isEmpty())
                juntar(u' ' + FuncSQL::fnSQLMesmoUsuario(QStringLiteral("CORREC.Usuario_Incl"), f.usuario));
            if (!f.justificativa.isEmpty())
                juntar(QStringLiteral(" CORREC.just_codigo = ") + codigoNumerico(f.justificativa));
            if (f.periodo) {
                if (!algum) c += u' ';
                juntar(u' ' + FuncSQL::fnSQLPeriodo(conn, QStringLiteral("CORREC.Conc_Data_Transacao"), f.de, f.ate, true));
            }
            if (!f.status.isEmpty()) juntar(QStringLiteral(" CORREC.Status_Conciliacao = ") + modDralo::fnAspas(f.status));
            // With no condition there is no count to send, and the empty text leaves r.contagem
            // unset below.
            return algum ? QStringLiteral("SELECT COUNT(*) AS TotalConsulta FROM VW_CONCIL_AGRUPADA CORREC  WHERE ") + c
                         : QString();
        },
        {admin, loja});
    r.total = totalVisivel(regra, QStringLiteral("CORREC"), QStringLiteral("TotalTabela"));
    r.sqlTotal = r.total->texto();
    // 'algum' and the condition are filled while the count above is being built, so they can be
    // read only after it.
    if (algum) {
        r.contagem = contagem;
        r.sqlContagem = contagem.texto();
    }
    // The join brings the administrator's name; a row whose administrator is not in
    // CNC_Administradora does not appear in the report.
    r.sql = QStringLiteral("SELECT CORREC.Usuario_Incl, CORREC.just_codigo, CORREC.just_desc, ADMIN.Adm_Nome_Administradora"
                           " , CORREC.TCon_Tipo_Conciliacao, CORREC.ValorValido"
                           "  FROM VW_CONCIL_AGRUPADA CORREC, CNC_Administradora ADMIN") +
            FuncSQL::fnSQLNoLock(conn) + QStringLiteral(" WHERE CORREC.Adm_Codigo_Admin = ADMIN.Adm_Codigo_Admin ");
    if (!c.trimmed().isEmpty()) r.sql += QStringLiteral(" AND ") + c;
    r.sql += QStringLiteral(" ORDER BY CORREC.Usuario_Incl, ADMIN.Adm_Nome_Administradora, CORREC.just_desc");
    // The visibility condition is already in r.sql, added through the condition text, so the one
    // passed here is ignored and not written twice.
    r.consulta = database::Envio::daRegra(
        regra, {QStringLiteral("CORREC.Adm_Codigo_Admin"), QStringLiteral("CORREC.Loj_Numero_Loja")},
        [&r](const QString&) { return r.sql; }, {admin, loja});
    return r;
}

// Needs the results of both counts. With 30 rows under the filters out of 120, porcentagemConsulta
// is 25; a table count of zero gives 0 and avoids the division.
void formulasJustificativas(RelatorioJustificativas& r, const FiltrosEstatistica& f, const TextosEstatistica& t,
                            qint64 total, qint64 consulta) {
    const auto aspas = [](const QString& v) { return u'\'' + v + u'\''; };
    r.formulas[0] = QStringLiteral("sistema = ") + aspas(ui::appTitle().toUpper());
    // A number the report reads: with a point, whatever the regional settings (a decimal
    // comma would not be read as one number).
    r.formulas[1] = QStringLiteral("porcentagemConsulta = ") +
                    QString::number(total != 0 ? double(consulta) * 100.0 / double(total) : 0.0, 'g', 15);
    r.formulas[2] = QStringLiteral("qtdConsulta = ") + QString::number(consulta);
    // Each filter keeps its own index whether or not the others are present: with only a user and
    // a period, the keys set are 0, 1, 2, 4 and 8.
    if (!t.admin.isEmpty()) r.formulas[3] = QStringLiteral("FiltroAdmin = ") + aspas(t.admin);
    if (!t.usuario.isEmpty()) r.formulas[4] = QStringLiteral("FiltroUsuario = ") + aspas(t.usuario);
    if (!t.loja.isEmpty()) r.formulas[5] = QStringLiteral("FiltroLoja = ") + aspas(t.loja);
    if (!t.just.isEmpty()) r.formulas[6] = QStringLiteral("FiltroJust = ") + aspas(t.just);
    if (!t.conc.isEmpty()) r.formulas[7] = QStringLiteral("FiltroConc = ") + aspas(t.conc);
    if (f.periodo)
        r.formulas[8] = QStringLiteral("FiltroPeriodo = 'DE ") + fmt::date(f.de) + QStringLiteral(", ATÉ ") + fmt::date(f.ate) +
                        u'\'';
}

// 'r' must come from montarJustificativas(), which sets the query read here without a check, and
// its formulas must already be filled.
void imprimirJustificativas(const RelatorioJustificativas& r, const QString& conn) {
    // No window title: the template's own.
    imprimirSql(QStringLiteral("REL_CR_JUSTIFICATIVAS"), QString(), r.formulas, *r.consulta, conn);
}

}  // namespace conciliacao
