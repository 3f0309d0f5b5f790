#pragma once
// The export dialog of the transaction list: a path, and two optional groups of columns
// returned in globals::gbExpConcilManuais and globals::gbExpArquivos.
#include "shell/frm_Exportacao.h"

class QCheckBox;

class frm_ExportacaoConciliacao : public frm_Exportacao {
    Q_OBJECT
public:
    explicit frm_ExportacaoConciliacao(QWidget* parent = nullptr);
    static void mostrar(const QString& caption, QWidget* parent = nullptr);

protected:
    void exportar() override;

private:
    QCheckBox* chkNomesArquivos;
    QCheckBox* chkDetalhesConciliacoes;
};
