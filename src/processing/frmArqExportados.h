#pragma once
// "Resultados - Arquivos Exportados": the output files the exporters produced, by interface and
// date of export; the detail of one file and the analytic report of the list.
#include "forms/InquiryForm.h"

class PeriodWidget;
class QComboBox;

class frmArqExportados : public inquiry::InquiryForm {
    Q_OBJECT
public:
    explicit frmArqExportados(QWidget* parent = nullptr);
    ~frmArqExportados() override;
    // The search of the screen's filters; the report reads the same clauses.
    bool filtros(inquiry::InquiryStatement& q, const QString& conn) override;

private:
    void carregar() override;
    void limparFiltros() override;
    void abrir(const odbc::Recordset& rs) override;
    void imprimir() override;

    QComboBox* dcExp;
    PeriodWidget* intervalo_;
};
