#include "receivables/MenuWindows.h"

#include "forms/InquiryResult.h"
#include "reconciliation/ConcilManual.h"
#include "receivables/frmPrevRec.h"
#include "receivables/frmPrevRec_Det.h"
#include "receivables/frmPrevRecTrans.h"
#include "receivables/frmPrevRecLoja.h"
#include "receivables/frmRec_Det.h"
#include "receivables/frmRecebimentos.h"
#include "receivables/frmSaldoEmAberto.h"
#include "receivables/frm_Cad_Proposta_2.h"
#include "receivables/frm_Cad_Proposta_Simulacao2.h"
#include "shell/MenuTable.h"

void receivables::addMenuWindows() {
    MenuTable::definirJanela<frmSaldoEmAberto>(QStringLiteral("frmSaldoEmAberto"));
    MenuTable::definirJanela<frmPrevRec>(QStringLiteral("frmPrevRec"));
    // The receipt and the forecast of a manual reconciliation open in their own details.
    conciliacao::definirDetalheItem(conciliacao::Recebimentos, [](const conciliacao::ItemConcilManual& i, QWidget* pai) {
        frmRec_Det::mostrar({i.codAdmin, i.loja, i.dataPag, qint16(i.banco)}, pai);
    });
    conciliacao::definirDetalheItem(conciliacao::Previsoes, [](const conciliacao::ItemConcilManual& i, QWidget* pai) {
        frmPrevRec_Det detalhe(receivables::ChavePrevisao{i.codAdmin, i.numeroRO, i.dataRO, i.dataPag, i.loja}, pai);
        inquiry::abrirDetalhe(detalhe, false);
    });
    MenuTable::definirJanela<frmPrevRecTrans>(QStringLiteral("frmPrevRecTrans"));
    MenuTable::definirJanela<frmPrevRecLoja>(QStringLiteral("frmPrevRecLoja"));
    MenuTable::definirJanela<frmRecebimentos>(QStringLiteral("frmRecebimentos"));
    MenuTable::definirJanela<frm_Cad_Proposta_2>(QStringLiteral("frm_Cad_Proposta_2"));
    MenuTable::definirJanela<frm_Cad_Proposta_Simulacao2>(QStringLiteral("frm_Cad_Proposta_Simulacao2"));
}
