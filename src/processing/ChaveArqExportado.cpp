/*
 * Reads an exported file's key from a recordset by column name; a Null or non-numeric sequence
 * becomes 0.
 */
#include "processing/ChaveArqExportado.h"
#include "forms/InquiryResult.h"

namespace inquiry {

ChaveArqExportado ChaveArqExportado::daLinha(const odbc::Recordset& rs) {
    ChaveArqExportado k;
    k.nome = textoChave(rs.value(QStringLiteral("ArqS_Nome_Exportacao")));
    k.sequencial = rs.value(QStringLiteral("AExp_Sequencial")).toInt();
    return k;
}

}  // namespace inquiry
