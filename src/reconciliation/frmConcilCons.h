#pragma once
// "Consulta - Conciliação do Movimento de Vendas": the filters of the reconciliation inquiry of
// sales transactions and instalments on two tabs; Localizar shows the rows in the shared
// transaction list.
#include "forms/FilterForm.h"
#include "reconciliation/BuscaConciliacao.h"
#include "shell/frmSelLojas.h"
#include <QString>

class PeriodWidget;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class frmConcilCons : public inquiry::FilterForm {
    Q_OBJECT
public:
    explicit frmConcilCons(QWidget* parent = nullptr);
    ~frmConcilCons() override;

    // The filters as the controls hold them.
    conciliacao::FiltrosConcil filtros() const;
    // The statement of the filters; a refusal is said to the user and gives false.
    bool statement(inquiry::InquiryStatement& q, conciliacao::FiltrosConcil& f);

private:
    void carregar() override;
    void localizar() override;
    void imprimir() override;
    void limpar() override;
    void escolherAdministradoras();
    void escolherLojas();
    void adminMudou();
    void lojaMudou();
    void exportacaoMudou();
    void visaoMudou();
    void valorSaiu(QLineEdit& caixa);
    void parcelasSaiu();
    conciliacao::Visao visao() const;

    // The multiple choices of administrators and stores made in this window; a count of 0 is
    // the single item its combo shows. Emptied by each load and by Limpar.
    frmSelLojas::Escolha admins_, lojas_;

    QTabWidget* tabCons;
    QComboBox *dcAdmin, *dcLoja, *dcProduto, *dcModalidade;
    QComboBox *dcConcMV, *dcConcMF, *dcConcMB, *dcConcEF, *dcConcLT;
    QComboBox* cboTipoDivergencia;
    PeriodWidget *periodo_, *periodoContab_, *pagto_, *pagtoAdm_;
    QButtonGroup* optVisualiza;
    QComboBox *dcStatus, *dcCaptura, *dcResposta, *dcExportador, *dcTipoPlano, *cboSelPedido;
    QCheckBox *chkFiltroExportacao, *chkValores, *chkOrAdmin, *chkOrTef, *chkOrLoja;
    QRadioButton *optNaoExportados, *optExportados;
    QLineEdit *txtExternalID, *txtNsuAdmin, *txtNsuTef, *txtInfoTrans, *txtNumeroRV, *txtNumeroPDV, *txtNumMaquineta;
    QLineEdit *txtNumeroPedido, *txtCodOperacao, *txtChaveAlternativa, *txtParcelas, *txtParcela, *txtValorMin, *txtValorMax;
    QLabel *lblMin, *lblMax;
};
