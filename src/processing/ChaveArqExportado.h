#pragma once
// The exported file an inquiry or the transaction detail hands to its detail.
#include "platform/odbc/Recordset.h"
#include <QString>

namespace inquiry {

struct ChaveArqExportado {
    QString nome;          // ArqS_Nome_Exportacao
    qint32 sequencial = 0; // AExp_Sequencial
    static ChaveArqExportado daLinha(const odbc::Recordset& rs);
};

}  // namespace inquiry
