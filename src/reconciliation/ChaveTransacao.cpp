/*
 * Reads a transaction's key from a list row and writes the statements that look the transaction
 * up. The NSU stays as text in the key and becomes a number only through numeroNsu, so the checks
 * and the calls read it alike. An NSU that is no number goes out as 0 instead of raising, so
 * nsuValido has to be asked before a statement is sent. Both forms of propostas share one SELECT
 * and differ in the table joined and in the instalment condition.
 */
#include "reconciliation/ChaveTransacao.h"
#include "data_access/CallText.h"
#include "data_access/FuncSQL.h"
#include "data_access/globals.h"
#include "forms/InquiryResult.h"
#include "platform/core/LeadingNumber.h"

namespace conciliacao {

ChaveTransacao ChaveTransacao::daLinha(const odbc::Recordset& rs, const QString& campoParcelas) {
    ChaveTransacao k;
    k.nsu = inquiry::textoChave(rs.value(QStringLiteral("conc_nsu_admin")));
    k.codAdmin = inquiry::textoChave(rs.value(QStringLiteral("Adm_Codigo_Admin")));
    const QVariant d = rs.value(QStringLiteral("Conc_Data_Transacao"));
    k.data = d.isNull() ? QDateTime() : d.toDateTime();
    k.numParcelas = inquiry::textoChave(rs.value(campoParcelas));
    return k;
}

QString ChaveTransacao::chamada(const QString& procedimento, int brancos, bool comHora) const {
    using database::Arg;
    // With 'brancos' 2 the separator is "  , ": the blanks stand before the comma.
    const QString sep = QString(brancos, QLatin1Char(' ')) + QStringLiteral(", ");
    return database::callText(procedimento, {Arg::number(nsuNumero()), Arg::text(codAdmin).after(sep),
                                             (comHora ? Arg::dateTime(data) : Arg::date(data.date())).after(sep)});
}

// A key taken from a Null date fails here too, even when its NSU is a good number.
bool ChaveTransacao::nsuValido() const { return numeroNsu(nsu) && data.isValid(); }

qint64 ChaveTransacao::nsuNumero() const { return numeroNsu(nsu).value_or(0); }

std::optional<qint64> numeroNsu(const QString& texto) { return fmt::plainWhole<qint64>(texto); }

namespace {
// The date is compared through the dialect, never as a literal the server's date settings read.
QString selecaoPropostas(const ChaveTransacao& k, const QString& conn, const QString& tabela) {
    // PT is whichever table the caller names, so both tables need the proposal, NSU, administrator
    // and date columns used here. The WHERE comes last, so that a caller can append a further AND.
    return QStringLiteral("SELECT RP.* FROM CNC_RECEBIVEIS_PROPOSTA RP INNER JOIN ") + tabela + QStringLiteral(" PT ") +
           QStringLiteral("    ON RP.NSU_PROPOSTA = PT.NSU_PROPOSTA") + QStringLiteral(" WHERE PT.CONC_NSU_ADMIN = ") +
           QString::number(k.nsuNumero()) + QStringLiteral("   AND PT.ADM_CODIGO_ADMIN = ") +
           database::Arg::text(k.codAdmin).written() + QStringLiteral("   AND ") +
           FuncSQL::fnSQLCompararData(conn, QStringLiteral("PT.CONC_DATA_TRANSACAO"), k.data, QStringLiteral("="), true);
}
}  // namespace

QString ChaveTransacao::propostas(const QString& conn) const {
    return selecaoPropostas(*this, conn, QStringLiteral("CNC_RECEBIVEIS_PROPOSTA_TRANSACAO"));
}

QString ChaveTransacao::propostas(const QString& conn, qint64 parcela) const {
    return selecaoPropostas(*this, conn, QStringLiteral("CNC_RECEBIVEIS_PROPOSTA_PARCELAS")) +
           QStringLiteral("   AND PT.CPARC_NUMERO_PARCELA = ") + QString::number(parcela);
}

}  // namespace conciliacao
