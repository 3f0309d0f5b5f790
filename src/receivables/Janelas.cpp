/*
 * Binds each hook of the forecast and receipt details to the real window of the adjustments or the
 * reconciliation. The lambdas unpack the key by position into the dialog's own structure, so the
 * order inside the braces must follow that structure's fields.
 */
#include "receivables/Janelas.h"

#include "adjustments/frmAjustes.h"
#include "forms/FormHelper.h"
#include "reconciliation/frmConcilManualPrevRec.h"
#include "reconciliation/frmConcilManualRec.h"
#include "reconciliation/frmConcilMassaRec.h"

receivables::Janelas::Janelas()
    // The list keeps its own caption and carries no conditions: a procedure filled it.
    : ajustes([](const odbc::Recordset& rs, const Amount& total, QWidget* pai) {
          frmAjustes lista(rs, total, pai);
          FormHelper::mostrarModal(lista);
      }),
      transacoes([](const odbc::Recordset& rs, const Amount& total, const QString& legenda, const VisaoTransacoes& visao,
                    QWidget* pai) { frmConcilConsGrid::mostrar(rs, total, legenda, visao, pai); }),
      conciliar([](const ChavePrevisao& k, QWidget* pai) {
          frmConcilManualPrevRec::mostrar({k.admin, k.numeroRO, k.dataRO, k.dataPag, k.loja, k.statusMF, k.statusMB, k.abaixo}, pai);
      }),
      conciliarRecebimento([](const ChaveRecebimento& k, QWidget* pai) {
          // The dialog's answer is passed back, as it tells the receipt detail whether to reload.
          return frmConcilManualRec::mostrar({k.admin, k.loja, k.dataPag, k.banco, k.statusMB, k.abaixo}, pai);
      }),
      conciliarRecebimentoEmMassa([](const ChaveRecebimento& k, ROsRecebimento& ros, QWidget* pai) {
          // The ROs go by reference, so what the dialog changes reaches the caller.
          frmConcilMassaRec::mostrar(ros, {k.admin, k.loja, k.dataPag, k.banco, k.statusMB, k.abaixo}, pai);
      }) {}
