/*
 * Builds the statements of the adjustment inquiries: the list of adjustments, the monthly summary,
 * and the adjustments behind one summary row. Each builder starts from a frame and the current
 * user's rule, adds clauses under a key and returns the statement unsent. A summary row goes
 * through LinhaMensal::daLinha into mensal, which opens its two months into day ranges. Building
 * the list may itself read the base, for the table's date limits and for a store's hierarchy, so
 * it can take time or fail before the inquiry is sent.
 */
#include "adjustments/PesquisaAjustes.h"
#include "session/Envio.h"

#include "data_access/Database.h"
#include "data_access/FuncSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/core/AppError.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "session/funcs.h"
#include "session/Visibilidade.h"

namespace adjustments {

namespace {

using inquiry::InquiryStatement;

AppError tipoIncompativel(const QString& origem) {
    return AppError(errnum::kTypeMismatch, origem, QStringLiteral("Type mismatch"));
}

// Blanks around the number are dropped, so " 0012 " gives 12. Empty text, letters or a number
// beyond 32 bits raise the type mismatch.
qint32 numeroDaLoja(const QString& codigo) {
    bool ok = false;
    const qint32 n = codigo.trimmed().toInt(&ok);
    if (!ok) throw tipoIncompativel(QStringLiteral("frmAjustesCons"));
    return n;
}

// The frame of both inquiry statements: the filter after " WHERE ", clauses joined by "AND".
inquiry::Moldura moldura(const QString& cabeca, const QString& ordem) {
    return inquiry::molduraDeUsuario(cabeca + QStringLiteral("  "), {ordem});
}

// A clause of fixed text (no value typed or chosen by the user inside it).
void fixa(InquiryStatement& q, const QString& chave, const QString& texto) { q.dialeto(chave, texto); }

void igual(InquiryStatement& q, const QString& chave, const QString& coluna, const QString& valor) {
    q.igualTexto(chave, coluna, valor, " ", " ");
}

// Typed text as it stands: blanks kept, "%" and "_" acting as wildcards.
void comeca(InquiryStatement& q, const QString& chave, const QString& coluna, const QString& texto) {
    q.comecaCom(chave, coluna, texto, " ", " ");
}

// With 'conta' false the clause is added but does not by itself make the statement filtered.
// 'comHora' is true for the adjustment and transaction dates and false for the payment date.
void periodo(InquiryStatement& q, const QString& chave, const QString& coluna, const QDate& de, const QDate& ate,
             bool comHora, bool conta = true) {
    q.periodo(chave, coluna, de, ate, comHora, " ", conta);
}

// The user's administrators (A) and stores (L), as every inquiry of adjustments restricts them:
// a chosen store stands for its hierarchy.
void visiveis(InquiryStatement& q, const FiltrosAjustes& f) {
    const visibilidade::Regra& regra = q.regra();
    // The administrator and store clauses are asked for even when nothing was chosen, because they
    // also carry the limits of the user's rule. An empty choice must not skip them.
    q.visivel(QStringLiteral("admin"), regra, false, QStringLiteral("aj.Adm_Codigo_Admin"), {{f.admin, QString()}});
    // Called for its exception alone: the number is dropped and the typed text goes on.
    if (!f.loja.isEmpty()) numeroDaLoja(f.loja);   // a typed store that is no number is refused
    q.visivel(QStringLiteral("loja"), regra, true, QStringLiteral("Loj_Numero_Loja"), {{QString(), f.loja, true}});
    if (!f.tipo.isEmpty()) igual(q, QStringLiteral("tipo"), QStringLiteral("TA_Codigo"), f.tipo);
}

// The first or last adjustment date of the table; today when the table has none; no value
// when the statement returned no row.
std::optional<QDate> limiteDaTabela(const QString& funcao, const QString& nome, bool previsao) {
    // One date of the whole table, no row of it: the period the window proposes to anyone.
    const odbc::Recordset rs = database::onData(database::Envio::daEmpresa(
        "the first or last adjustment date the inquiry proposes",
        QStringLiteral("SELECT %1(Aj_Data_Ajuste) AS %2 FROM %3")
            .arg(funcao, nome, previsao ? QStringLiteral("CNC_AJUSTES_AUX") : QStringLiteral("CNC_AJUSTES"))));
    // No row and a Null are different answers. MIN or MAX over an empty table still returns one
    // row, holding Null, and that becomes today; without a row there is no value and the caller
    // leaves the period out.
    if (!rs.isOpen() || rs.isBOF() || rs.isEOF()) return std::nullopt;
    const QVariant v = rs.value(nome);
    return v.isNull() || !v.isValid() ? Clock::today() : v.toDate();
}

}  // namespace

InquiryStatement analitica(const FiltrosAjustes& f, const QString& conn) {
    // Forecast adjustments differ here by the view alone, so each column named below has to exist
    // in both views.
    InquiryStatement q(moldura(QStringLiteral("          SELECT aj.*") +
                                   (f.previsao ? QStringLiteral("  FROM VW_AJUSTES_GRID_AUX aj")
                                               : QStringLiteral("  FROM VW_AJUSTES_GRID aj")),
                               QStringLiteral("Aj_Data_Ajuste")),
                       visibilidade::Regra::atual());
    visiveis(q, f);
    if (!f.produto.isEmpty()) igual(q, QStringLiteral("produto"), QStringLiteral("Prod_Codigo"), f.produto);
    if (f.filtroExportacao) {
        const QString nulo = FuncSQL::fnSQLNulo(conn, QStringLiteral("Aj_Flag_Exportado"), QStringLiteral("0"));
        // With no exporter chosen, the test is whether the flag was ever filled. With one, its bit
        // is tested in the flag, a Null read as 0, so a row never exported counts as not exported
        // by that exporter.
        if (f.exportador.isEmpty())
            fixa(q, QStringLiteral("exportacao"), f.exportados ? QStringLiteral(" Not Aj_Flag_Exportado IS Null ")
                                                                : QStringLiteral(" Aj_Flag_Exportado IS Null "));
        else
            fixa(q, QStringLiteral("exportacao"),
                 u' ' + FuncSQL::fnSQLBitAnd(conn, nulo, FuncSQL::fnMascaraExportador(f.exportador), f.exportados));
    }
    if (f.pagamento.ativo)
        periodo(q, QStringLiteral("pagamento"), QStringLiteral("DATA_PAGAMENTO"), f.pagamento.de,
                f.pagamento.ate, false);
    if (f.ajuste.ativo) {
        periodo(q, QStringLiteral("ajuste"), QStringLiteral("Aj_Data_Ajuste"), f.ajuste.de,
                f.ajuste.ate, true);
    } else {
        // The whole range of the table, which alone does not make a WHERE.
        const auto primeira = limiteDaTabela(QStringLiteral("MIN"), QStringLiteral("Min_Data"), f.previsao);
        const auto ultima = limiteDaTabela(QStringLiteral("MAX"), QStringLiteral("Max_Data"), f.previsao);
        // Both limits are needed, or no period is added. An empty table gives today for both,
        // hence a period of one day.
        if (primeira && ultima)
            periodo(q, QStringLiteral("ajuste"), QStringLiteral("Aj_Data_Ajuste"), *primeira,
                    *ultima, true, false);
    }
    if (f.transacao.ativo)
        periodo(q, QStringLiteral("transacao"), QStringLiteral("Conc_Data_Transacao"),
                f.transacao.de, f.transacao.ate, true);
    if (!f.rvOriginal.isEmpty()) comeca(q, QStringLiteral("rvOriginal"), QStringLiteral("Aj_RV_Original"), f.rvOriginal);
    if (!f.lojaOriginal.isEmpty()) {
        // The hierarchy as the base gives it, checked before it reaches the statement.
        QList<qint64> lojas;
        // The typed store becomes a number, the base answers with its hierarchy as text, and that
        // text is parsed into numbers for the comparison: a hierarchy of 12, 13 and 14 matches an
        // original store equal to one of the three.
        for (qint32 n : visibilidade::lojasDoTexto(funcs::FC_Hierarquia_Loja(numeroDaLoja(f.lojaOriginal), true)).itens())
            lojas << n;
        q.comparar(QStringLiteral("lojaOriginal"), "Aj_Loja_Original", inquiry::Operador::Em,
                   inquiry::Valores::numeros(lojas), f.lojaOriginal, " ");
    }
    if (!f.numCartao.isEmpty()) comeca(q, QStringLiteral("cartao"), QStringLiteral("Aj_Num_Cartao"), f.numCartao);
    if (!f.nsuAdmin.isEmpty()) comeca(q, QStringLiteral("nsu"), QStringLiteral("Conc_NSU_Admin"), f.nsuAdmin);
    if (!f.numeroPedido.isEmpty())
        comeca(q, QStringLiteral("pedido"), QStringLiteral("Conc_Numero_Pedido"), f.numeroPedido);
    // Set and empty is not the same as unset: a status that is set, even to empty text, adds its
    // clause, and an unset one adds none.
    if (f.status) {
        const QString& s = *f.status;
        const FuncSQL::FiltroStatus st =
            FuncSQL::fnSQLStatus(conn, QStringLiteral("Aj_Conc_Admin_Mov_Financ"), s, FuncSQL::LeituraStatus::Aparada);
        q.dialeto(QStringLiteral("status"), st.texto(),
                  FuncSQL::fnTipoStatus(s) == FuncSQL::Status::Conciliado ? QVariant() : QVariant(s));
    }
    // In SQL a Null is never NOT IN a list, so adjustments without a type drop out together with
    // the AP and AR ones.
    if (f.retiraControle) fixa(q, QStringLiteral("controle"), QStringLiteral(" TA_Codigo NOT IN ('AP', 'AR') "));
    return q;
}

InquiryStatement sintetica(const FiltrosAjustes& f, const QString& conn) {
    // The CASE has no ELSE: a status other than 'A' or blank gives a Null REVISAO.
    InquiryStatement q(moldura(QStringLiteral("          SELECT aj.*, CASE STATUS_REVISAO WHEN 'A' THEN 'ANALISADO' "
                                              "WHEN ' ' THEN 'PENDENTE' END AS REVISAO") +
                                   QStringLiteral("  FROM VW_AJUSTES_GRID2 aj"),
                               QStringLiteral("MES_MOV")),
                       visibilidade::Regra::atual());
    visiveis(q, f);
    // Months are compared as text, which follows the calendar because the year comes first and the
    // month has two digits: 2023/12 sorts before 2024/01. The days of the filter are lost: 15
    // January to 3 March 2024 takes the whole of 2024/01 to 2024/03.
    const QString mes = QStringLiteral("yyyy/MM");
    if (f.pagamento.ativo)
        fixa(q, QStringLiteral("pagamento"),
             u' ' + FuncSQL::fnSQLEntre(conn, QStringLiteral("MES_PAG"), f.pagamento.de.toString(mes),
                                        f.pagamento.ate.toString(mes)));
    if (f.ajuste.ativo)
        fixa(q, QStringLiteral("ajuste"),
             u' ' + FuncSQL::fnSQLEntre(conn, QStringLiteral("MES_MOV"), f.ajuste.de.toString(mes),
                                        f.ajuste.ate.toString(mes)));
    if (f.status)
        q.comparar(QStringLiteral("status"), "RTRIM(STATUS_REVISAO)", inquiry::Operador::Igual,
                   inquiry::Valores::texto(*f.status), *f.status, " ", " ");
    return q;
}

LinhaMensal LinhaMensal::daLinha(const odbc::Recordset& rs) {
    // Filled by position with five texts: swapping two would compile, and mensal would then filter
    // the wrong columns.
    return {rs.text(QStringLiteral("Adm_Codigo_Admin")), rs.text(QStringLiteral("Loj_Numero_Loja")),
            rs.text(QStringLiteral("TA_Codigo")), rs.text(QStringLiteral("MES_MOV")), rs.text(QStringLiteral("MES_PAG"))};
}

// First and last day of a month, leap years included: February 2024 gives 1 February, then 1 March
// less one day, 29 February. Text that is no month raises the type mismatch.
std::pair<QDate, QDate> limitesDoMes(const QString& mes) {
    const QDate primeiro = fmt::readMonth(mes);
    if (!primeiro.isValid()) throw tipoIncompativel(QStringLiteral("frmAjustes2"));
    // One month on, its first day, one day back.
    const QDate proximo = primeiro.addMonths(1);
    return {primeiro, QDate(proximo.year(), proximo.month(), 1).addDays(-1)};
}

InquiryStatement mensal(const LinhaMensal& l) {
    // Both months are read before the statement is begun, so a summary row with an unreadable
    // month raises its error here.
    const auto [p1, p2] = limitesDoMes(l.mesPag);
    const auto [m1, m2] = limitesDoMes(l.mesMov);
    inquiry::Moldura m(QStringLiteral("          SELECT aj.*") + QStringLiteral("  FROM VW_AJUSTES_GRID aj"),
                       inquiry::Conectivo::Nenhum);
    m.ordenar({QStringLiteral("Aj_Data_Ajuste")}, QStringLiteral(" "), QStringLiteral(" "));
    // The row's administrator and store, as the user's rule lets him see them.
    const visibilidade::Regra regra = visibilidade::Regra::atual();
    InquiryStatement q(m, regra);
    // This frame adds no connective of its own. The administrator's clause carries none and must
    // stay first; each later clause brings its own "   and ".
    q.visivel(QStringLiteral("admin"), regra, false, QStringLiteral("aj.Adm_Codigo_Admin"), {visibilidade::Escolha{l.admin, QString()}},
              {}, {});
    q.visivel(QStringLiteral("loja"), regra, true, QStringLiteral("Loj_Numero_Loja"), {visibilidade::Escolha{QString(), l.loja}}, {},
              "   and ");
    q.igualTexto(QStringLiteral("tipo"), "TA_Codigo", l.tipo, "   and ");
    // The movement month bounds the adjustment date and the payment month the payment date, so a
    // row of January paid in February finds adjustments dated in January whose payment falls in
    // February.
    q.periodo(QStringLiteral("ajuste"), "Aj_Data_Ajuste", m1, m2, true, "   and ");
    q.periodo(QStringLiteral("pagamento"), "DATA_PAGAMENTO", p1, p2, false, "   and ");
    return q;
}

}  // namespace adjustments
