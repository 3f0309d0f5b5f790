#pragma once
// "Previsão de Recebimento": the forecasts of receipt by administrator, with their count and
// four totals, the anticipation simulation at a rate and a date, and the detail of one forecast.
#include "forms/InquiryForm.h"
#include "receivables/ConsultaPrevRec.h"

class PeriodWidget;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

class frmPrevRec : public inquiry::InquiryForm {
    Q_OBJECT
public:
    explicit frmPrevRec(QWidget* parent = nullptr);
    ~frmPrevRec() override;
    bool filtros(inquiry::InquiryStatement& q, const QString& conn) override;
    // The filters as the window holds them now.
    receivables::FiltrosPrevRec filtrosAtuais() const;

    // The grid's columns by index (19 is the simulated anticipation, 10 and 11 the PBM values).
    static constexpr int kColunaAntecipacao = 19;
    static constexpr int kColunaRejeitado = 10;
    static constexpr int kColunaBrutoPBM = 11;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void carregar() override;
    bool validar() override;
    void limparFiltros() override;
    void abrir(const odbc::Recordset& rs) override;
    void imprimir() override;
    void mostrarColuna(int indice, bool visivel);
    void regraTipoRV();
    void regraSimulacao();

    QComboBox* dcAdmin;
    QComboBox* dcLoja;
    QComboBox* dcProduto;
    QLineEdit* txtRO;
    QComboBox* dcConcMF;
    QComboBox* dcConcMB;
    PeriodWidget* mov_;
    PeriodWidget* pag_;
    PeriodWidget* prev_;
    QComboBox* cboAjustes;
    QCheckBox* chkSemAjuste;
    QCheckBox* chkPBM;
    QCheckBox* chkTipoRV;
    QRadioButton* optTipoRV_AVista;
    QRadioButton* optTipoRV_Parcelado;
    QCheckBox* chkSimularAntecipacao;
    QWidget* frmSimularAntecipacao;
    QLineEdit* txtTaxaAntecipacao;
    QDateEdit* dtpDataAntecipacao;
    QPushButton* cmdImprime;
    ResultGrid* lista_;
};
