#include "receivables/LigacoesProprias.h"

#include "adjustments/frmAjustes.h"
#include "forms/FormHelper.h"

receivables::Ligacoes receivables::ligacoesProprias() {
    Ligacoes l;
    // The list keeps its own caption and carries no conditions: a procedure filled it.
    l.ajustes = [](const odbc::Recordset& rs, const Amount& total, QWidget* pai) {
        frmAjustes lista(rs, total, pai);
        FormHelper::mostrarModal(lista);
    };
    l.transacoes = [](const odbc::Recordset& rs, const Amount& total, const QString& legenda, const VisaoTransacoes& visao,
                      QWidget* pai) { frmConcilConsGrid::mostrar(rs, total, legenda, visao, pai); };
    return l;
}
