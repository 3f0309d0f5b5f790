#pragma once
// The exported file an inquiry hands to its detail. The transaction detail of the
// reconciliation inquiries hands it through the run-wide variables (shell/globals.h), which
// the detail reads and clears when it is opened by them.
#include "platform/odbc/Recordset.h"
#include <QString>

namespace inquiry {

struct ChaveArqExportado {
    QString nome;          // ArqS_Nome_Exportacao
    qint32 sequencial = 0; // AExp_Sequencial
    static ChaveArqExportado daLinha(const odbc::Recordset& rs);
    void publicar() const;
    // Reads the run-wide key and clears it.
    static ChaveArqExportado consumir();
};

}  // namespace inquiry
