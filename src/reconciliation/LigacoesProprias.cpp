/*
 * Returns a fresh set of hooks with three of them tied to this library's windows, so a caller can
 * add the remaining ones to its own copy before use.
 */
#include "reconciliation/LigacoesProprias.h"

#include "reconciliation/frmConcilConsGrid.h"
#include "reconciliation/frmConcilManual.h"
#include "reconciliation/frmConcilMassa.h"
#include "reconciliation/frmConcilMassa2.h"

conciliacao::Ligacoes conciliacao::ligacoesProprias() {
    Ligacoes l;
    l.dialogoManual = &frmConcilManual::mostrar;
    l.listaMassa = &frmConcilMassa::mostrar;
    l.correspondencias = [](frmConcilConsGrid& lista, const odbc::Recordset& rs) {
        frmConcilMassa2::mostrar(rs, &lista);
    };
    return l;
}
