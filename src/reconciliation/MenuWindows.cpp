#include "reconciliation/MenuWindows.h"

#include "processing/frmArqProc_Det.h"
#include "reconciliation/frmAuditor.h"
#include "reconciliation/frmConcilCons.h"
#include "reconciliation/frmConcilManualCons.h"
#include "reconciliation/frmConsConcilManual.h"
#include "reconciliation/frmConcilConsGrid.h"
#include "reconciliation/frmConcilConsLote.h"
#include "shell/MenuTable.h"
#include "shell/globals.h"

void reconciliation::addMenuWindows() {
    MenuTable::definirJanela<frmConcilCons>(QStringLiteral("frmConcilCons"));
    MenuTable::definirJanela<frmConcilConsLote>(QStringLiteral("frmConcilConsLote"));
    MenuTable::definirJanela<frmAuditor>(QStringLiteral("frmAuditor"));
    MenuTable::definirJanela<frmConsConcilManual>(QStringLiteral("frmConsConcilManual"));
    MenuTable::definirJanela<frmConcilManualCons>(QStringLiteral("frmConcilManualCons"));
    // The cancellations of a processed file show in the shared list, in its cancellation view.
    frmArqProc_Det::definirListaCancelamentos([](const odbc::Recordset& rs, const Amount& total, QWidget* pai) {
        conciliacao::VisaoLista visao;
        visao.cancelamentos = true;
        frmConcilConsGrid::mostrar(rs, total, QStringLiteral("Listagem - Conciliação"), visao, pai);
    });
}
