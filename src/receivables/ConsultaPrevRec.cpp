/*
 * Builds the select of the forecast inquiry from the user's filters, without running it.
 * consultaPrevRec first completes the select list and the FROM, hands that text to the statement
 * object and then adds keyed clauses for the filters in use. condicao and restringir add clauses,
 * and taxaAntecipacao turns the typed rate into a literal that is pasted into the SQL. Two
 * choices, adjustments and simulation, change both the select and the conditions, so their parts
 * must stay in step.
 */
#include "receivables/ConsultaPrevRec.h"
#include "forms/MoneyBox.h"

#include "data_access/FuncSQL.h"
#include "data_access/modDralo.h"
#include "platform/core/AppError.h"
#include "platform/core/Amount.h"
#include "platform/core/Format.h"

#include <QRegularExpression>

namespace receivables {

namespace {


// These five equalities tie an adjustment to its forecast row. CNC_AJUSTES enters the FROM after a
// comma, so without them every forecast would be paired with every adjustment.
const QString kJuncaoAjustes = QStringLiteral("     grid.Adm_Codigo_Admin = aj.Adm_Codigo_Admin") +
                               QStringLiteral("                                            and grid.PRec_Numero_RO = aj.Aj_Numero_RV") +
                               QStringLiteral("                                            and grid.PRec_Data_RO = aj.Aj_Data_Ajuste") +
                               QStringLiteral("                                            and grid.Loj_Numero_Loja = aj.Loj_Numero_Loja") +
                               QStringLiteral("                                            and grid.PRec_Data_Pag = aj.PRec_Data_Pag");

}  // namespace

// Column and rest are simply joined into one text, so a caller may open a parenthesis in the first
// and close it in the second, as the tipoRV clause does.
void condicao(inquiry::InquiryStatement& q, const QString& chave, const inquiry::Liga& antes, const QString& coluna,
              const QString& resto, const QVariant& valor) {
    q.dialeto(chave, coluna + resto, valor, antes);
}

void restringir(inquiry::InquiryStatement& q, const visibilidade::Regra& v, const visibilidade::Colunas& colunas,
                const visibilidade::Escolha& escolha) {
    // One clause a side, so that each keeps its key and its chosen value; these statements'
    // connectives carry their blanks.
    const auto lado = [&](const QString& chave, bool loja, const QString& coluna, const visibilidade::Escolha& e,
                          const QString& valor) {
        // A statement without a column for this side gets no clause for it.
        if (!coluna.isEmpty()) q.visivel(chave, v, loja, coluna, {e}, valor, " ", {});
    };
    // Each side is given only its own half of the choice, and the hierarchy flag goes with the
    // store alone.
    lado(QStringLiteral("admin"), false, colunas.administradora, {escolha.administradora, {}, false}, escolha.administradora);
    lado(QStringLiteral("loja"), true, colunas.loja, {{}, escolha.loja, escolha.hierarquia}, escolha.loja);
}

// The result has a decimal point and six decimals, because it goes into the SQL as a function
// argument, where a decimal comma would split it in two.
QString taxaAntecipacao(const QString& texto) {
    static const QRegularExpression valida(QStringLiteral("^[0-9]*,?[0-9]*$"));
    const QString t = texto.trimmed();
    if (!valida.match(t).hasMatch()) {
        // What the rate box holds before it is left ("2.5", "1.234,5"): the box's own reading.
        const std::optional<Amount> a = MoneyBox::read(t);
        if (!a || a->isNegative())
            throw AppError(errnum::kTypeMismatch, QStringLiteral("frmPrevRec"), QStringLiteral("Taxa de antecipação inválida: ") + t);
        // The amount is written with four decimals, so two zeros complete the six: 2.5 becomes
        // 2.500000.
        return a->format(AmountStyle::Invariant, 4) + QStringLiteral("00");
    }
    QString inteiro = t.section(u',', 0, 0);
    QString decimais = t.section(u',', 1, 1);
    while (inteiro.size() > 1 && inteiro.startsWith(u'0')) inteiro.remove(0, 1);
    // The pattern also lets through an empty text and one such as ",5"; these become 0.000000 and
    // 0.500000.
    if (inteiro.isEmpty()) inteiro = QStringLiteral("0");
    if (decimais.size() > 6) {
        // Seven decimals at most fit in the box: the seventh rounds the sixth.
        const auto a = Amount::parseRegional(inteiro + u',' + decimais);
        if (!a) throw AppError(errnum::kTypeMismatch, QStringLiteral("frmPrevRec"), QStringLiteral("Taxa de antecipação inválida: ") + t);
        return a->format(AmountStyle::Invariant, 4) + QStringLiteral("00");
    }
    // The zeros are added on the right: "2,5" becomes 2.500000 and "007" becomes 7.000000.
    return inteiro + u'.' + decimais.leftJustified(6, u'0');
}

inquiry::InquiryStatement consultaPrevRec(const FiltrosPrevRec& f, const visibilidade::Regra& v, const QString& conn) {
    using FuncSQL::fnSQLNulo;
    // Only these two choices test the adjustments' own status, so only they bring in CNC_AJUSTES,
    // in the FROM and again below with its join condition.
    const bool comAjustes = f.ajustes == 1 || f.ajustes == 2;

    // The statement's frame: the select with the simulation's columns, the view, the
    // adjustments when the summaries are looked for by them.
    QString select = QStringLiteral(
        "               SELECT DISTINCT grid.*, PRec_Conc_Admin_Mov_Financ AS MF, case when PRec_Numero_Parcela = 0 "
        "then Null else PRec_Numero_Parcela end as Numero_Parcela");
    if (f.simular) {
        // An invalid rate throws here, before the statement object exists.
        const QString taxa = taxaAntecipacao(f.taxa);
        const QString data = fmt::date(f.dataAntecipacao);
        // The call is left open inside the quoted date; each use adds the closing quote and
        // parenthesis with its own column name.
        const QString encargo = QStringLiteral("fn_ValorTarifaAntecipacao( grid.Adm_Codigo_Admin, grid.PRec_Valor_Ajustado, ") +
                                taxa + QStringLiteral(", ") +
                                FuncSQL::fnSQLDataTexto(conn, QStringLiteral("grid.PRec_Data_Pag"), false) +
                                QStringLiteral(", '") + data;
        select += QStringLiteral("        , ") + taxa + QStringLiteral(" as TaxaAntecipacao");
        select += QStringLiteral("        , '") + data + QStringLiteral("' as StrDataAntecipacao");
        select += QStringLiteral("        , ") + FuncSQL::fnSQLEsquema(conn, encargo + QStringLiteral("') as ValorPrevistoEncargos"));
        // The anticipated amount is the adjusted value less the same charge.
        select += QStringLiteral("        , grid.PRec_Valor_Ajustado - ") +
                  FuncSQL::fnSQLEsquema(conn, encargo + QStringLiteral("') as ValorPrevistoAntecipado"));
    }
    select += QStringLiteral("     FROM VW_Previsao_Recebimento_GRID grid");
    if (comAjustes) select += QStringLiteral(", CNC_AJUSTES aj") + FuncSQL::fnSQLNoLock(conn);

    inquiry::InquiryStatement q(inquiry::molduraDaGrade(select), v);

    // Administrator and store: the chosen one (a store with those below it), narrowed to the user.
    restringir(q, v, {QStringLiteral("grid.Adm_Codigo_Admin"), QStringLiteral("grid.Loj_Numero_Loja")}, {f.admin, f.loja, true});
    if (!f.produto.isEmpty())
        q.igualTexto(QStringLiteral("produto"), "grid.Prod_Codigo", f.produto);
    if (!f.ro.isEmpty()) q.comecaCom(QStringLiteral("ro"), QStringLiteral("grid.PRec_Numero_RO"), f.ro);

    // Statuses: "CO" stands for reconciled, automatically or by hand. A Null MB counts as an
    // empty text, a Null MF as two blanks.
    using FuncSQL::GrafiaConciliado;
    using FuncSQL::LeituraStatus;
    const auto status = [&](const QString& chave, const QString& coluna, const QString& codigo, LeituraStatus leitura,
                            GrafiaConciliado grafia) {
        const FuncSQL::FiltroStatus s = FuncSQL::fnSQLStatus(conn, coluna, codigo, leitura, {grafia, false, false});
        condicao(q, chave, {}, s.coluna, s.condicao, codigo);
    };
    if (!f.mb.isEmpty())
        status(QStringLiteral("mb"), QStringLiteral("PRec_Concil_Bancaria"), f.mb, LeituraStatus::NuloStatus, GrafiaConciliado::Junta);
    if (!f.mf.isEmpty())
        status(QStringLiteral("mf"), QStringLiteral("PRec_Conc_Admin_Mov_Financ"), f.mf, LeituraStatus::NuloBrancos,
               GrafiaConciliado::Espacada);

    if (f.mov.ativo) q.periodo(QStringLiteral("mov"), QStringLiteral(" PRec_Data_RO"), f.mov.de, f.mov.ate, false);
    if (f.pag.ativo) q.periodo(QStringLiteral("pag"), QStringLiteral(" PRec_Data_Pag_Real"), f.pag.de, f.pag.ate, false);
    // The prefix is needed because CNC_AJUSTES has a PRec_Data_Pag as well, and the bare name
    // would be ambiguous when it is joined.
    if (f.prev.ativo) q.periodo(QStringLiteral("prev"), QStringLiteral(" grid.PRec_Data_Pag"), f.prev.de, f.prev.ate, false);

    // A Null status is read as two blanks, so that choice 1 (a status present) and choice 2 (none)
    // divide the adjustments between them; compared as Null, a row would match neither.
    const QString mfAjuste = fnSQLNulo(conn, QStringLiteral("Aj_Conc_Admin_Mov_Financ"), QStringLiteral("'  '"));
    switch (f.ajustes) {
        // A difference of a cent or more in either direction: 0.01 passes, 0.005 does not.
        case 0: condicao(q, QStringLiteral("ajustes"), {}, QStringLiteral("ABS(PRec_Valor_Ajustado - PRec_Valor_Previsto)"),
                                    QStringLiteral(" >= 0.01 "), 0); break;
        case 1: condicao(q, QStringLiteral("ajustes"), {}, mfAjuste, QStringLiteral(" <> '  ' "), 1); break;
        case 2: condicao(q, QStringLiteral("ajustes"), {}, mfAjuste, QStringLiteral(" = '  ' "), 2); break;
        case 3: condicao(q, QStringLiteral("ajustes"), QStringLiteral(" "), QStringLiteral("PRec_Valor_Retido"),
                                    QStringLiteral(" <> 0 "), 3); break;
        default: break;
    }
    if (f.semAjuste)
        condicao(q, QStringLiteral("semAjuste"), QStringLiteral(" "), FuncSQL::fnSQLDireita(conn, QStringLiteral("PRec_Numero_RO"), 1),
                            QStringLiteral(" NOT IN ('A', 'B') "));
    // tipoRV says whether to filter at all and aVista which way: instalment number 0, or above 0.
    if (f.tipoRV)
        condicao(q, QStringLiteral("tipoRV"), {}, QStringLiteral("(grid.PRec_Numero_Parcela"),
                            f.aVista ? QStringLiteral(" = 0) ") : QStringLiteral(" > 0) "), f.aVista);
    if (comAjustes) condicao(q, QStringLiteral("juncaoAjustes"), {}, kJuncaoAjustes, {});
    // For an anticipation on 10 March this keeps an RO dated up to 9 March with a payment from 11
    // March on. Both comparisons travel as one clause.
    if (f.simular)
        condicao(q, QStringLiteral("antecipacao"), {},
                            FuncSQL::fnSQLCompararData(conn, QStringLiteral("PRec_Data_RO"), f.dataAntecipacao,
                                                       QStringLiteral("<"), false),
                            QStringLiteral("                                  and ") +
                                FuncSQL::fnSQLCompararData(conn, QStringLiteral("grid.PRec_Data_Pag"), f.dataAntecipacao,
                                                           QStringLiteral(">"), false),
                            f.dataAntecipacao);
    return q;
}

}  // namespace receivables
