#include "receivables/ListasDaPrevisao.h"

#include "adjustments/frmAjustes.h"
#include "forms/FormHelper.h"
#include "forms/Layout.h"
#include "forms/ResultGrid.h"
#include "platform/core/Format.h"
#include "platform/ui/MsgBox.h"

#include <QDialog>
#include <QPushButton>

namespace receivables {

namespace {

// The rows in a plain modal list: the count and the total under it, Sair to close.
void listar(const QString& nome, const QString& legenda, const odbc::Recordset& rs, const QString& textoContagem,
            const QString& textoTotal, const Amount& total, QWidget* pai) {
    using namespace forms::layout;
    QDialog janela(pai);
    janela.setObjectName(nome);
    janela.setWindowTitle(legenda);
    auto* lista = new ResultGrid(QStringLiteral("dgCons"), QStringLiteral("stBar"));
    QPushButton* sair;
    Column { Grow(lista), Row { st, Button("cmdSair", "Sai&r").isCancel().bind(sair) } }.attachTo(&janela);
    QObject::connect(sair, &QPushButton::clicked, &janela, &QDialog::reject);
    lista->setRecordset(rs);
    lista->setPanelCount(2);
    lista->setPanelText(1, textoContagem + fmt::number(rs.recordCount(), 0, true));
    lista->setPanelText(2, textoTotal + total.format(AmountStyle::Currency));
    janela.resize(900, 400);
    (new FormHelper(janela))->setVerificaForm(false);
    FormHelper::mostrarModal(janela);
}

ListasDaPrevisao padrao() {
    ListasDaPrevisao l;
    // The list keeps its own caption and carries no conditions: a procedure filled it.
    l.ajustes = [](const odbc::Recordset& rs, const Amount& total, QWidget* pai) {
        frmAjustes lista(rs, total, pai);
        FormHelper::mostrarModal(lista);
    };
    l.transacoes = [](const odbc::Recordset& rs, const Amount& total, const QString& legenda, const VisaoTransacoes&,
                      QWidget* pai) {
        listar(QStringLiteral("frmConcilConsGrid"), legenda, rs, QStringLiteral("Total de transações: "),
               QStringLiteral("Valor Total Bruto: "), total, pai);
    };
    l.conciliar = [](const ChavePrevisao&, QWidget*) {
        ui::MsgBox(QStringLiteral("A conciliação manual de previsões não está disponível nesta versão."),
                   ui::vbOKOnly | ui::vbInformation);
    };
    return l;
}

}  // namespace

ListasDaPrevisao& listasDaPrevisao() {
    static ListasDaPrevisao l = padrao();
    return l;
}

}  // namespace receivables
