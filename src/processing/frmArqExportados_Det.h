#pragma once
// "Visualizar - Arquivos Exportados": one exported file with its sent and accepted totals,
// the transactions and adjustments it carried, their exports and the undo of its export flag.
#include "forms/DetailForm.h"
#include "processing/ChaveArqExportado.h"

class QTabWidget;
class QPushButton;
class ResultGrid;

class frmArqExportados_Det : public inquiry::DetailForm {
    Q_OBJECT
public:
    frmArqExportados_Det(const inquiry::ChaveArqExportado& chave, QWidget* parent);
    // The one way in: shows the file of 'chave' modally. A key not found closes it unseen and
    // raises 364; an error while loading reaches the opener as it was raised.
    static void mostrar(const inquiry::ChaveArqExportado& chave, QWidget* parent);

private:
    void carregar() override;
    void aba(int indice);
    void consultar(ResultGrid* grade, const char* procedimento);
    void exportar();
    void desfazer();

    inquiry::ChaveArqExportado chave_;
    QTabWidget* SSTab1;
    ResultGrid* dgCons;
    ResultGrid* dgConsAj;
    QPushButton* cmdExporta;
    bool desfeito_ = false;       // this window has undone the export flag already
    std::exception_ptr erroCarga_;
};
