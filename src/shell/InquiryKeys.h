#pragma once
// Keys that inquiries hand to the windows they open. Each is written in one step from the
// chosen row and read once by the window opened; the run-wide variables are kept in step for
// windows of other subsystems that still read them.
#include "platform/odbc/Recordset.h"
#include <QString>

namespace globals {
// The open-balance item (never cleared).
extern QString gsSldAdmin, gsSldNumeroRO, gsSldDataRO, gsSldDataPag, gsSldLoja, gsSldOrdemCredito, gsSldParcela;
// The exported file: interface name and export sequence (cleared by the detail that reads them).
extern QString gsNomeArqExportacao;
extern qint32 glSeqArqExportacao;
}  // namespace globals

namespace inquiry {

struct ChaveSaldo {
    QString admin, numeroRO, dataRO, dataPag, loja, ordemCredito, parcela;
    // From the current row of an open-balance result; a Null field gives an empty value.
    static ChaveSaldo daLinha(const odbc::Recordset& rs);
    static ChaveSaldo atual();   // the run-wide variables
    void publicar() const;       // into the run-wide variables
};

struct ChaveArqExportado {
    QString nome;
    qint32 sequencial = 0;
    static ChaveArqExportado daLinha(const odbc::Recordset& rs);
    void publicar() const;
    // Reads the run-wide key and clears it, as the detail does at its load.
    static ChaveArqExportado consumir();
};

}  // namespace inquiry
