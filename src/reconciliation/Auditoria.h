#pragma once
// The four consistency audits of the auditor's inquiry, each one SELECT over the core tables:
// approved TEF sales still pending on the sales movement (TRANS), transactions whose
// instalment count differs from their instalment rows (PARC), sales totals of a day that
// differ from the gross forecast (MV), and forecasts credited differently from their adjusted
// value (MF); each restricted by the administrator and store chosen, or by the user's.
#include "session/Envio.h"

#include <QDate>
#include <QString>
#include <optional>

namespace conciliacao {

enum class Auditoria { Transacoes, Parcelas, MovimentoVendas, MovimentoFinanceiro };

struct FiltrosAuditor {
    Auditoria auditoria = Auditoria::Transacoes;
    QString admin;          // bound value of the administrator combo; empty: none chosen
    QString loja;           // bound value of the store combo; empty: none chosen
    bool periodo = true;    // the period box: unticked, the audit has no period condition
    QDate de, ate;
};

struct StatementAuditoria {
    QString texto;
    bool vazia = false;     // the user may see no administrator or no store: nothing to run
    std::optional<database::Envio> envio;   // the text as it is sent, the rule writing its conditions
};

// The tab of the result form that shows an audit: 0 transactions and instalments, 1 sales
// movement, 2 financial movement.
int abaDaAuditoria(Auditoria a);

// The audit's statement for the data connection 'conn' and the current user.
StatementAuditoria statementAuditoria(const FiltrosAuditor& f, const QString& conn);

// The discards logged for a transaction of this administrator and store: those whose date is the
// day after the sale's.
QString statementDescartes(const QString& codAdmin, qint32 loja, qint64 nsu, const QDate& diaTransacao, const QString& conn);

}  // namespace conciliacao
