#pragma once
// The manual reconciliation of adjustments and forecasts where their windows offer it: the
// adjustment list's "&Conciliar" (every row, or the ticked ones) and the forecast detail's
// "Conciliar". The reconciliation cannot name those subsystems; the program joins them here.
#include "adjustments/frmAjustes.h"
#include "platform/ui/MsgBox.h"
#include "receivables/ListasDaPrevisao.h"
#include "reconciliation/frmConcilManualAjustes.h"
#include "reconciliation/frmConcilManualPrevRec.h"

inline void ligarConciliacaoDeItens() {
    frmAjustes::definirConciliacao(
        [](QWidget& pai, const odbc::Recordset& rs) { frmConcilManualAjustes::mostrar(&pai, rs); },
        [](QWidget&, const odbc::Recordset&) {
            ui::MsgBox(QStringLiteral("A conciliação em massa de ajustes não está disponível nesta versão."),
                       ui::vbOKOnly | ui::vbInformation);
        });
    receivables::listasDaPrevisao().conciliar = [](const receivables::ChavePrevisao& k, QWidget* pai) {
        frmConcilManualPrevRec::mostrar({k.admin, k.numeroRO, k.dataRO, k.dataPag, k.loja}, pai);
    };
}
