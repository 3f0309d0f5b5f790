#pragma once
// "Visualizar - Conciliação Manual": one manual reconciliation with the history of the
// reconciliations of the same item, and the button to the item's own detail. A reconciliation
// no longer found says so and the window closes before it shows.
#include "forms/DetailForm.h"
#include "reconciliation/ConcilManual.h"

class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class ResultGrid;

class frmConcilManual_Det : public inquiry::DetailForm {
    Q_OBJECT
public:
    frmConcilManual_Det(const conciliacao::ItemConcilManual& item, QWidget* parent);

    // Shows the detail of the item's reconciliation modally; one that is gone leaves the
    // opener as it was.
    static void mostrar(const conciliacao::ItemConcilManual& item, QWidget* parent);

    // The texts of a reconciliation type and of a divergence kind ("" for other values).
    static QString textoTipo(const QString& codigo);
    static QString textoDivergencia(const QString& codigo);

private:
    void carregar() override;
    void detalhe();

    conciliacao::ItemConcilManual item_;
    QTabWidget* sstConcilManual;
    QPlainTextEdit* txtDescricao;
    ResultGrid* dgConcilManuais;
    QPushButton* cmdDetalhe;
};
