#include "processing/ChaveArqProc.h"
#include "forms/InquiryResult.h"
#include "shell/globals.h"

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

void ChaveArqProc::publicar() const {
    globals::gsAProcOrigem = origem;
    globals::glAProcLoja = loja;
    globals::gdtAProcDataMov = dataMov;
    globals::glAProcSeqArquivo = seqArquivo;
    globals::glAProcSeqProc = seqProc;
}

ChaveArqProc ChaveArqProc::atual() {
    return {globals::gsAProcOrigem, globals::glAProcLoja, globals::gdtAProcDataMov, globals::glAProcSeqArquivo,
            globals::glAProcSeqProc};
}

}  // namespace inquiry
