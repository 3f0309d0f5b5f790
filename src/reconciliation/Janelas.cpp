/*
 * Points the three default openers at this library's own windows; the last needs a lambda because
 * mostrar takes the rows first and the list by address.
 */
#include "reconciliation/Janelas.h"

#include "reconciliation/frmConcilConsGrid.h"
#include "reconciliation/frmConcilManual.h"
#include "reconciliation/frmConcilMassa.h"
#include "reconciliation/frmConcilMassa2.h"

conciliacao::Janelas::Janelas()
    : dialogoManual(&frmConcilManual::mostrar),
      listaMassa(&frmConcilMassa::mostrar),
      correspondencias([](frmConcilConsGrid& lista, const odbc::Recordset& rs) { frmConcilMassa2::mostrar(rs, &lista); }) {}
