#pragma once
// "Visualizar - Arquivos Exportados": one exported file with its sent and accepted totals,
// the transactions and adjustments it carried, their exports and the undo of its export flag.
// It reads the key of the run-wide variables once, at its load, and clears them.
#include <QDialog>

class FormBase;
class QTabWidget;
class QPushButton;
class ResultGrid;

class frmArqExportados_Det : public QDialog {
    Q_OBJECT
public:
    explicit frmArqExportados_Det(QWidget* parent = nullptr);
    // Shows a new detail modally. A key not found closes it unseen and raises 364; an error
    // while loading reaches the opener as it was raised.
    static void mostrar(QWidget* parent);

private:
    void carregar();
    void aba(int indice);
    void consultar(ResultGrid* grade, const char* procedimento);
    void exportar();
    void desfazer();

    FormBase* base_;
    QTabWidget* SSTab1;
    ResultGrid* dgCons;
    ResultGrid* dgConsAj;
    QPushButton* cmdExporta;
    bool desfeito_ = false;       // this window has undone the export already
    std::exception_ptr erroCarga_;
};
