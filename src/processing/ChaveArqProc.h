#pragma once
// The processing of an input file: what the lists of processed files hand to its detail, and
// the detail to its discard log.
#include "platform/odbc/Recordset.h"
#include <QDateTime>
#include <QString>

namespace inquiry {

struct ChaveArqProc {
    QString origem;        // Or_Codigo
    qint32 loja = 0;       // Loj_Numero_Loja
    QDateTime dataMov;     // AProc_Data_Movimento
    qint32 seqArquivo = 0; // AProc_Num_Seq_Arquivo
    qint32 seqProc = 0;    // AProc_Num_Seq_Proc
    static ChaveArqProc daLinha(const odbc::Recordset& rs);
};

}  // namespace inquiry
