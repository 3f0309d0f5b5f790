#pragma once
// "Saldo em Aberto": the open balance of the administrators, item by item, with the count
// and four totals, the detail of one item and the export of the list.
#include "shell/InquiryStatement.h"
#include "shell/InquiryWindow.h"
#include <QWidget>
#include <memory>

class FormBase;
class QComboBox;
class QLineEdit;
class ResultGrid;

class frmSaldoEmAberto : public QWidget {
    Q_OBJECT
public:
    explicit frmSaldoEmAberto(QWidget* parent = nullptr);
    ~frmSaldoEmAberto() override;

    bool VerificaRecordset(bool isClear);
    odbc::Recordset resultado() const { return consulta_->resultado(); }
    // The statement of the screen's filters (false when a visibility helper refused).
    bool filtros(inquiry::InquiryStatement& q);

private:
    void carregar();
    void localizar();
    void limpar();
    void selecionar();

    FormBase* base_;
    ResultGrid* lista_;
    inquiry::InquiryWindow* consulta_;
    QComboBox* dcAdmin;
    QComboBox* dcLoja;
    QLineEdit* txtRO;
    QLineEdit* txtOrdemCredito;
    std::unique_ptr<inquiry::Periodo> mov_, pag_;
};
