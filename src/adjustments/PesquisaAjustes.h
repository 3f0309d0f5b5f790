#pragma once
// The statements of the adjustment inquiry, built as clauses from the filter values: the
// analytic one over VW_AJUSTES_GRID (VW_AJUSTES_GRID_AUX for the forecast), the synthetic one
// over VW_AJUSTES_GRID2 and the drill-down of one monthly row. The clauses stay as data, so
// the conditions handed to the list (strWhere) come from them and never from cutting a text.
#include "forms/InquiryStatement.h"
#include "platform/odbc/Recordset.h"

#include <QDate>
#include <QString>
#include <optional>

namespace adjustments {

// The alias of the adjustment views in every statement.
inline const QString kAlias = QStringLiteral("aj");

struct Periodo {
    bool ativo = false;
    QDate de, ate;
};

// The inquiry window's filters as the search reads them.
struct FiltrosAjustes {
    bool sintetica = false;
    QString admin;                    // Adm_Codigo_Admin; empty when none is chosen
    QString loja;                     // Loj_Numero_Loja
    QString tipo;                     // TA_Codigo
    QString produto;                  // Prod_Codigo
    bool filtroExportacao = false;
    bool exportados = false;          // "Registros Exportados" rather than "Não Exportados"
    QString exportador;               // ArqS_Num_Exportador
    Periodo pagamento, ajuste, transacao;
    QString rvOriginal, lojaOriginal, numCartao, nsuAdmin, numeroPedido;   // typed as they stand
    std::optional<QString> status;    // SC_Codigo or ST_Codigo; a code of blanks is a choice
    bool retiraControle = false;
    bool previsao = false;
};

// The analytic statement. Runs the first and last adjustment dates of the table when the
// adjustment period is not ticked; asks the user's administrators and stores as needed.
inquiry::InquiryStatement analitica(const FiltrosAjustes& f, const QString& conn);
// The synthetic statement (the type has been checked to be "AL").
inquiry::InquiryStatement sintetica(const FiltrosAjustes& f, const QString& conn);

// One row of the monthly list, as the drill-down reads it.
struct LinhaMensal {
    QString admin, loja, tipo, mesMov, mesPag;
    static LinhaMensal daLinha(const odbc::Recordset& rs);
};
// The adjustments behind a monthly row; a month text not of the "YYYY/MM" form raises 13.
inquiry::InquiryStatement mensal(const LinhaMensal& linha);
// The first and last days of the month of a "YYYY/MM" text.
std::pair<QDate, QDate> limitesDoMes(const QString& mes);

}  // namespace adjustments
