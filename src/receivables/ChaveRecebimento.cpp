/*
 * Reads the receipt's key by field name and fills the struct by position, refusing a bank that
 * does not fit.
 */
#include "receivables/ChaveRecebimento.h"
#include "forms/InquiryResult.h"
#include "platform/core/AppError.h"

#include <limits>

namespace receivables {

ChaveRecebimento ChaveRecebimento::daLinha(const odbc::Recordset& rs) {
    const QStringList v = inquiry::textosDaLinha(rs, {"Adm_Codigo_Admin", "Loj_Numero_Loja", "Rec_Data_Pag", "Rec_Banco"});
    bool ok = false;
    const qlonglong banco = v[3].trimmed().toLongLong(&ok);
    // An empty text fails the conversion too, so a Null bank is refused rather than read as 0.
    if (!ok || banco < std::numeric_limits<qint16>::min() || banco > std::numeric_limits<qint16>::max())
        throw AppError(errnum::kTypeMismatch, QStringLiteral("frmRecebimentos"), QStringLiteral("Type mismatch"));
    return {v[0], v[1], v[2], static_cast<qint16>(banco)};
}

}  // namespace receivables
