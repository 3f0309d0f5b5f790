#include "receivables/MenuWindows.h"

#include "processing/frmArqProc_Det.h"
#include "receivables/ListasDaPrevisao.h"
#include "receivables/frmPrevRec.h"
#include "receivables/frmSaldoEmAberto.h"
#include "shell/MenuTable.h"
#include "shell/globals.h"

void receivables::addMenuWindows() {
    MenuTable::definirJanela<frmSaldoEmAberto>(QStringLiteral("frmSaldoEmAberto"));
    MenuTable::definirJanela<frmPrevRec>(QStringLiteral("frmPrevRec"));
    // The cancellations of a processed file show in the shared transaction list.
    frmArqProc_Det::definirListaCancelamentos([](const odbc::Recordset& rs, const Amount& total, QWidget* pai) {
        VisaoTransacoes visao;
        visao.cancelamentos = globals::gbListaCancelamentos;
        listasDaPrevisao().transacoes(rs, total, QStringLiteral("Listagem - Conciliação"), visao, pai);
    });
}
