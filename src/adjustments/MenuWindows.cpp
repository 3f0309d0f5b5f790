#include "adjustments/MenuWindows.h"

#include "adjustments/ChaveAjuste.h"
#include "adjustments/frmAjustesCons.h"
#include "adjustments/frmAjustes_Det.h"
#include "reconciliation/ConcilManual.h"
#include "shell/MenuTable.h"

void adjustments::addMenuWindows() {
    MenuTable::definirJanela<frmAjustesCons>(QStringLiteral("frmAjustesCons"));
    // The adjustment of a manual reconciliation opens in its own detail, by its whole key: a
    // reconciled adjustment is a booked one, not a forecast's.
    conciliacao::definirDetalheItem(conciliacao::Ajustes, [](const conciliacao::ItemConcilManual& i, QWidget* pai) {
        inquiry::ChaveAjuste chave;
        chave.admin = i.codAdmin;
        chave.numeroRV = i.numeroRV;
        chave.dataAjuste = i.dataAjuste;
        chave.dataPagto = i.dataPagto;
        chave.loja = i.loja;
        chave.identificador = i.identificador;
        frmAjustes_Det::mostrar(chave, pai);
    });
}
