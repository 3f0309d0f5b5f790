/*
 * Supplies the windows the forecast detail opens, as one set of hooks shared by the whole program
 * and filled with defaults on first use.
 */
#include "receivables/ListasDaPrevisao.h"

#include "adjustments/frmAjustes.h"
#include "forms/FormHelper.h"
#include "platform/ui/MsgBox.h"

namespace receivables {

namespace {

ListasDaPrevisao padrao() {
    ListasDaPrevisao l;
    // The list keeps its own caption and carries no conditions: a procedure filled it.
    l.ajustes = [](const odbc::Recordset& rs, const Amount& total, QWidget* pai) {
        frmAjustes lista(rs, total, pai);
        FormHelper::mostrarModal(lista);
    };
    l.transacoes = [](const odbc::Recordset& rs, const Amount& total, const QString& legenda, const VisaoTransacoes& visao,
                      QWidget* pai) { frmConcilConsGrid::mostrar(rs, total, legenda, visao, pai); };
    // The key and the parent are ignored: the default only shows a message.
    l.conciliar = [](const ChavePrevisao&, QWidget*) {
        ui::MsgBox(QStringLiteral("A conciliação manual de previsões não está disponível nesta versão."),
                   ui::vbOKOnly | ui::vbInformation);
    };
    return l;
}

}  // namespace

ListasDaPrevisao& listasDaPrevisao() {
    // Returned by reference, so a hook replaced by one caller stays replaced for later ones.
    static ListasDaPrevisao l = padrao();
    return l;
}

}  // namespace receivables
