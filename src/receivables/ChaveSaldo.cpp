/*
 * Reads the seven key fields of an open-balance row in the order in which the struct declares
 * them, since they are assigned by position.
 */
#include "receivables/ChaveSaldo.h"
#include "forms/InquiryResult.h"

namespace inquiry {

ChaveSaldo ChaveSaldo::daLinha(const odbc::Recordset& rs) {
    const QStringList v = textosDaLinha(rs, {"Adm_Codigo_Admin", "PRec_Numero_RO", "PRec_Data_RO", "PRec_Data_Pag",
                                             "Loj_Numero_Loja", "Sld_Ordem_Credito", "Sld_Numero_Parcela"});
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
}

}  // namespace inquiry
