#pragma once
// "Detalhes da Parcela": one instalment of the transaction the transaction detail shows, with
// its financial and bank reconciliation, its exports and proposals, and the manual
// reconciliation of that instalment. It works on the current row of the detail's rsParc.
#include "forms/DetailForm.h"

class frmConcil_Det;
class QTabWidget;
class ResultGrid;

class frmParcDet : public inquiry::DetailForm {
    Q_OBJECT
public:
    // Takes the header of the transaction detail; its load reads the current instalment.
    explicit frmParcDet(frmConcil_Det& detalhe);

    // Loads every instalment field, both grids and the notes from the current row of the
    // detail's rsParc. Errors reach the caller.
    void sbCarregaDados();

    QString sFlagExportado;
    QString sCParc_AProc_Origem_Financ;
    QString sCParc_AProc_Origem_Banco;
    QString sCParc_Conc_Admin_Mov_Financ;
    QString sCParc_Conc_Admin_Mov_Banco;
    QString sCodAdmin;
    QString sNSUAdmin;

private:
    void carregar() override;
    void conciliar();
    void escreverTexto(const char* nome, const QString& texto);

    frmConcil_Det& detalhe_;
    QTabWidget* Parcelas;
    ResultGrid* dgSaida;
    ResultGrid* dgProposta;
};
