#pragma once
// The manual and mass reconciliation of adjustments, receipts and forecasts where their windows
// offer it: the adjustment list's "&Conciliar" (every row, or the ticked ones), the adjustment
// detail's "&Conciliar" and the adjustment mass list's Selecionar, the receipt
// detail's "&Conciliar" (the receipt and all its ROs, or the ticked ones), the forecast detail's
// "Conciliar", and the forecast detail that the mass list of a receipt's ROs opens. The
// reconciliation cannot name those subsystems; the program joins them here.
#include "adjustments/ChaveAjuste.h"
#include "adjustments/frmAjustes.h"
#include "adjustments/frmAjustes_Det.h"
#include "forms/InquiryResult.h"
#include "receivables/ListasDaPrevisao.h"
#include "receivables/ROsRecebimento.h"
#include "receivables/frmPrevRec_Det.h"
#include "reconciliation/frmConcilManualAjustes.h"
#include "reconciliation/frmConcilManualPrevRec.h"
#include "reconciliation/frmConcilManualRec.h"
#include "reconciliation/frmConcilMassaAjustes.h"
#include "reconciliation/frmConcilMassaRec.h"

inline void ligarConciliacaoDeItens() {
    frmAjustes::definirConciliacao(
        [](QWidget& pai, const odbc::Recordset& rs) { frmConcilManualAjustes::mostrar(&pai, rs); },
        [](QWidget& pai, const odbc::Recordset& rs) { frmConcilMassaAjustes::mostrar(rs, &pai); });
    // The adjustment detail's "&Conciliar" (mode "U" on the detail's adjustment), and the
    // adjustment of the mass list's row in its detail (a booked one: its forecast's payment date).
    frmAjustes_Det::definirDialogoManual([](const inquiry::ChaveAjuste& k, QWidget* pai) {
        return frmConcilManualAjustes::mostrar({k.admin, k.numeroRV, k.dataAjuste, k.dataPagto, k.loja, k.identificador},
                                               pai);
    });
    frmConcilMassaAjustes::definirDetalhe([](const conciliacao::Ajuste& a, QWidget& pai) {
        frmAjustes_Det::mostrar({a.admin, a.numeroRV, a.dataAjuste, a.dataPagto, QString(), a.loja, a.identificador, false},
                                &pai);
    });
    receivables::listasDaPrevisao().conciliar = [](const receivables::ChavePrevisao& k, QWidget* pai) {
        frmConcilManualPrevRec::mostrar({k.admin, k.numeroRO, k.dataRO, k.dataPag, k.loja}, pai);
    };
    receivables::ConciliacaoRecebimento& recebimento = receivables::conciliacaoRecebimento();
    recebimento.manual = [](const receivables::ChaveRecebimento& k, QWidget* pai) {
        return frmConcilManualRec::mostrar({k.admin, k.loja, k.dataPag, k.banco}, pai);
    };
    recebimento.massa = [](const receivables::ChaveRecebimento& k, receivables::ROsRecebimento& r, QWidget* pai) {
        conciliacao::ROsDoRecebimento ros{r.ros, r.bruto, r.liquido, r.ajustado, r.credito,
                                          r.inicio, r.fim, r.admin, r.lojas, r.banco};
        frmConcilMassaRec::mostrar(ros, {k.admin, k.loja, k.dataPag, k.banco}, pai);
        // A search in the list replaced the ROs and their totals.
        r.ros = ros.ros;
        r.bruto = ros.bruto;
        r.liquido = ros.liquido;
        r.ajustado = ros.ajustado;
        r.credito = ros.credito;
    };
    frmConcilMassaRec::definirDetalhe([](const conciliacao::Previsao& p, QWidget& pai) {
        frmPrevRec_Det detalhe(receivables::ChavePrevisao{p.admin, p.numeroRO, p.dataRO, p.dataPag, p.loja}, &pai);
        inquiry::abrirDetalhe(detalhe, false);
    });
}
