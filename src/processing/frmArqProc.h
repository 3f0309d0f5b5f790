#pragma once
// "Arquivos Processados": the input files the processors loaded, by origin, store, store
// situation, movement period and status, or only the latest processing; the export of the list.
#include "forms/InquiryForm.h"

class PeriodWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;
class QTableView;
class ResultGrid;

class frmArqProc : public inquiry::InquiryForm {
    Q_OBJECT
public:
    explicit frmArqProc(QWidget* parent = nullptr);
    ~frmArqProc() override;
    bool filtros(inquiry::InquiryStatement& q, const QString& conn) override;

    // The status list's explanation of an item position; empty for none.
    static QString explicacaoStatus(int posicao);

private:
    void carregar() override;
    bool validar() override;
    void limparFiltros() override;
    void abrir(const odbc::Recordset& rs) override;
    void depoisDaBusca() override;
    void exportar();
    void log();

    QCheckBox* chkExibirUltimoProc;
    QComboBox* dcStatus;
    QLabel* lDescStatus;
    QComboBox* dcSituacao;
    QComboBox* dcOrigem;
    QComboBox* dcLojas;
    PeriodWidget* intervalo_;
    QTabWidget* tabLista;
    QTableView* dgDatas;
    ResultGrid* lista_;
};
