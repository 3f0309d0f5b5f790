#include "receivables/MenuWindows.h"

#include "forms/InquiryResult.h"
#include "reconciliation/ConcilManual.h"
#include "receivables/frmPrevRec.h"
#include "receivables/frmPrevRec_Det.h"
#include "receivables/frmSaldoEmAberto.h"
#include "shell/MenuTable.h"

void receivables::addMenuWindows() {
    MenuTable::definirJanela<frmSaldoEmAberto>(QStringLiteral("frmSaldoEmAberto"));
    MenuTable::definirJanela<frmPrevRec>(QStringLiteral("frmPrevRec"));
    // The forecast of a manual reconciliation opens in its own detail.
    conciliacao::definirDetalheItem(conciliacao::Previsoes, [](const conciliacao::ItemConcilManual& i, QWidget* pai) {
        const receivables::ChavePrevisao chave{i.codAdmin, i.numeroRO, i.dataRO, i.dataPag, i.loja};
        chave.publicar();
        frmPrevRec_Det detalhe(chave, pai);
        inquiry::abrirDetalhe(detalhe, false);
    });
}
