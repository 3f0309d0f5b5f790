#pragma once
// "Consulta - Concilição de Ajustes": the adjustment inquiry. Its filters on two tabs, the
// switch between the analytic and the synthetic view, and the search that opens the analytic
// list (frmAjustes) or the monthly rental list (frmAjustes2).
#include "adjustments/PesquisaAjustes.h"
#include "forms/FilterForm.h"

class PeriodWidget;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class frmAjustesCons : public inquiry::FilterForm {
    Q_OBJECT
public:
    explicit frmAjustesCons(QWidget* parent = nullptr);
    ~frmAjustesCons() override;

    // The filters as the search reads them.
    adjustments::FiltrosAjustes filtros() const;

protected:
    bool focusNextPrevChild(bool next) override;

private:
    void carregar() override;
    void visualizar(int indice);
    void regraExportacao();
    void limpar() override;
    void localizar() override;
    void analitico(const adjustments::FiltrosAjustes& f);
    void sintetico(const adjustments::FiltrosAjustes& f);
    void imprimir() override;
    bool comboNaLista(QComboBox& combo, const QString& mensagem);
    // Brings the tab that holds the control forward, then gives it the focus.
    void focar(QWidget* w);

    odbc::Recordset statusConciliacao_;
    QTabWidget* tabCons;
    QRadioButton* optVisualiza[2];
    QRadioButton* optStatusExportacao[2];
    QComboBox* dcTipoAjuste;
    QCheckBox* chkFiltroExportacao;
    QComboBox* dcExportador;
    PeriodWidget* pagamento_;   // chkIntervaloPagtoAdm
    PeriodWidget* periodo_;     // chkPeriodo
    PeriodWidget* transacao_;   // chkDataTransacao
    QComboBox* dcAdmin;
    QComboBox* dcLoja;
    QComboBox* dcProduto;
    QGroupBox* framStatusConciliacao;
    QLabel* lblStatusConciliacao;
    QComboBox* dcStatusConciliacao;
    QLineEdit* txtNSUAdmin;
    QLineEdit* txtNumCartao;
    QLineEdit* txtRVOriginal;
    QComboBox* dcLojaOriginal;
    QLineEdit* txtNumeroPedido;
    QCheckBox* chkRetiraAjControle;
    QCheckBox* chkAjustePrevisao;
};
