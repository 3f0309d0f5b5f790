#pragma once
// "Visualizar - Arquivos Exportados": one exported file with its sent and accepted totals,
// the transactions and adjustments it carried, their exports and the undo of its export flag.
// Opened without a key, it reads the run-wide key once, at its load, and clears it.
#include "forms/DetailForm.h"
#include "processing/ChaveArqExportado.h"
#include <optional>

class QTabWidget;
class QPushButton;
class ResultGrid;

class frmArqExportados_Det : public inquiry::DetailForm {
    Q_OBJECT
public:
    explicit frmArqExportados_Det(QWidget* parent = nullptr);
    frmArqExportados_Det(std::optional<inquiry::ChaveArqExportado> chave, QWidget* parent);
    // Shows a new detail modally. A key not found closes it unseen and raises 364; an error
    // while loading reaches the opener as it was raised.
    static void mostrar(QWidget* parent);
    static void mostrar(std::optional<inquiry::ChaveArqExportado> chave, QWidget* parent);

private:
    void carregar() override;
    void aba(int indice);
    void consultar(ResultGrid* grade, const char* procedimento);
    void exportar();
    void desfazer();

    std::optional<inquiry::ChaveArqExportado> chave_;   // none: the run-wide key
    QTabWidget* SSTab1;
    ResultGrid* dgCons;
    ResultGrid* dgConsAj;
    QPushButton* cmdExporta;
    bool desfeito_ = false;       // this window has undone the export flag already
    std::exception_ptr erroCarga_;
};
