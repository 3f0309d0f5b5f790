#pragma once
// "Previsão de Recebimento por Transação": the receipt forecast looked up transaction by
// transaction (each sale with its RV, the RV's payment date and its MV and MF statuses). The
// search's rows go to the receipt-by-transaction list, which shares them with this window.
#include "forms/FilterForm.h"
#include "platform/odbc/Recordset.h"
#include "receivables/ConsultaPrevRecTrans.h"

class PeriodWidget;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

class frmPrevRecTrans : public inquiry::FilterForm {
    Q_OBJECT
public:
    explicit frmPrevRecTrans(QWidget* parent = nullptr);
    ~frmPrevRecTrans() override;

    // True when the held result is open and has rows; enables or disables Selecionar by it.
    bool VerificaRecordset(bool isClear);
    // The held result: the last search's (closed when it found nothing), or never opened.
    odbc::Recordset resultado() const { return resultado_; }
    // The filters as the window holds them now (the report reads the same).
    receivables::FiltrosRecTrans filtrosAtuais() const;

private:
    void carregar() override;
    void localizar() override;
    void limpar() override;
    void selecionar();
    void imprimir() override;
    void regraTipoRV();
    void regraDivergencia();
    void escreverPaineis(const QString& contagem, const QString& total);

    odbc::Recordset resultado_;
    QComboBox* dcAdmin;
    QComboBox* dcLoja;
    QComboBox* dcProduto;
    QLineEdit* txtRO;
    QComboBox* dcConcMV;
    QComboBox* cboTipoDivergencia;
    QComboBox* dcConcMF;
    QCheckBox* chkTipoRV;
    QRadioButton* optTipoRV_AVista;
    QRadioButton* optTipoRV_Parcelado;
    PeriodWidget* mov_;
    PeriodWidget* pag_;
    QPushButton* cmdSelecionar;
    QStatusBar* stBar;
};
