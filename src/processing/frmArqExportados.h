#pragma once
// "Resultados - Arquivos Exportados": the output files the exporters produced, by interface and
// date of export; the detail of one file and the analytic report of the list.
#include "shell/InquiryStatement.h"
#include "shell/InquiryWindow.h"
#include <QWidget>
#include <memory>

class FormBase;
class QComboBox;
class ResultGrid;

class frmArqExportados : public QWidget {
    Q_OBJECT
public:
    explicit frmArqExportados(QWidget* parent = nullptr);
    ~frmArqExportados() override;

    bool VerificaRecordset(bool isClear);
    odbc::Recordset resultado() const { return consulta_->resultado(); }
    // The search of the screen's filters; the report reads the same clauses.
    inquiry::InquiryStatement filtros(const QString& conn) const;

private:
    void carregar();
    void localizar();
    void limpar();
    void selecionar();
    void imprimir();

    FormBase* base_;
    ResultGrid* lista_;
    inquiry::InquiryWindow* consulta_;
    QComboBox* dcExp;
    std::unique_ptr<inquiry::Periodo> intervalo_;
};
