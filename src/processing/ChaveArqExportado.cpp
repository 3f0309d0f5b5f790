#include "processing/ChaveArqExportado.h"
#include "forms/InquiryResult.h"
#include "shell/globals.h"

namespace inquiry {

ChaveArqExportado ChaveArqExportado::daLinha(const odbc::Recordset& rs) {
    ChaveArqExportado k;
    k.nome = textoChave(rs.value(QStringLiteral("ArqS_Nome_Exportacao")));
    k.sequencial = rs.value(QStringLiteral("AExp_Sequencial")).toInt();
    return k;
}

void ChaveArqExportado::publicar() const {
    globals::gsNomeArqExportacao = nome;
    globals::glSeqArqExportacao = sequencial;
}

ChaveArqExportado ChaveArqExportado::consumir() {
    ChaveArqExportado k{globals::gsNomeArqExportacao, globals::glSeqArqExportacao};
    globals::gsNomeArqExportacao.clear();
    globals::glSeqArqExportacao = 0;
    return k;
}

}  // namespace inquiry
