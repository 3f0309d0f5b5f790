/*
 * Fills the adjustment windows' dialog slots with the reconciliation's own dialogs, each lambda
 * putting the arguments in the order that dialog takes.
 */
#include "adjustments/Janelas.h"

#include "adjustments/ChaveAjuste.h"
#include "reconciliation/frmConcilManualAjustes.h"
#include "reconciliation/frmConcilMassaAjustes.h"

adjustments::Janelas::Janelas()
    : conciliacaoManual([](QWidget& pai, const odbc::Recordset& rs) { frmConcilManualAjustes::mostrar(&pai, rs); }),
      conciliacaoMassa([](QWidget& pai, const odbc::Recordset& rs) { frmConcilMassaAjustes::mostrar(rs, &pai); }),
      dialogoManual([](const inquiry::ChaveAjuste& k, QWidget* pai) {
          // Positional: a swap of two texts would still compile.
          return frmConcilManualAjustes::mostrar(
              {k.admin, k.numeroRV, k.dataAjuste, k.dataPagto, k.loja, k.identificador, k.statusMF}, pai);
      }) {}
