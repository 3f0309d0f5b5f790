/*
 * Fills the key by position, so the field names must stay in the order of the struct's first
 * members.
 */
#include "receivables/ChavePrevisao.h"
#include "forms/InquiryResult.h"

namespace receivables {

ChavePrevisao ChavePrevisao::daLinha(const odbc::Recordset& rs) {
    const QStringList v = inquiry::textosDaLinha(
        rs, {"Adm_Codigo_Admin", "PRec_Numero_RO", "PRec_Data_RO", "PRec_Data_Pag", "Loj_Numero_Loja"});
    return {v[0], v[1], v[2], v[3], v[4]};
}

}  // namespace receivables
