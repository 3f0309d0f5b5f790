/*
 * Reads the five-part key of one file processing from a recordset by column name. Null or
 * unreadable numbers become 0, and an unreadable movement date an invalid QDateTime.
 */
#include "processing/ChaveArqProc.h"
#include "forms/InquiryResult.h"

namespace inquiry {

ChaveArqProc ChaveArqProc::daLinha(const odbc::Recordset& rs) {
    ChaveArqProc k;
    k.origem = textoChave(rs.value(QStringLiteral("Or_Codigo")));
    k.loja = rs.value(QStringLiteral("Loj_Numero_Loja")).toInt();
    k.dataMov = rs.value(QStringLiteral("AProc_Data_Movimento")).toDateTime();
    k.seqArquivo = rs.value(QStringLiteral("AProc_Num_Seq_Arquivo")).toInt();
    k.seqProc = rs.value(QStringLiteral("AProc_Num_Seq_Proc")).toInt();
    return k;
}

}  // namespace inquiry
