#pragma once
// The two exports of the adjustment list: the simple one (the list's rows, 27 columns, two
// lookups per row) and the complete one (the list's inquiry again over VW_REL_CHARGEBACK,
// 47 columns with the data of each adjustment's transaction), both written by the list
// export writer with activity-log code 601005.
#include "forms/InquiryStatement.h"
#include "platform/odbc/Recordset.h"
#include "session/Envio.h"
#include <QString>

namespace adjustments {

// The complete export's statement: the report view under the inquiry's conditions in the
// view's names, the user's administrators and stores (and the choice) on cb.Adm_Codigo_Admin
// and cb.Loj_Numero_Loja_Ajuste as his rule writes them; values as they were typed or chosen.
QString instrucaoCompleta(const inquiry::InquiryStatement& consulta, const QString& conn);
// Its send, as the statement writes it.
database::Envio envioCompleto(const inquiry::InquiryStatement& consulta, const QString& conn);

// Writes the file of every row of 'rs' (its own cursor is left alone); the answers of the
// two lookups are kept for rows of the same adjustment key within the run.
bool sbExportaSimples(const QString& caminho, const odbc::Recordset& rs);
// Runs the statement (the inquiry's, Envio::daConsulta) and writes its rows; no row: no file and "Não foram encontrados
// registros!".
bool sbExportaCompleta(const QString& caminho, const database::Envio& instrucao);

}  // namespace adjustments
