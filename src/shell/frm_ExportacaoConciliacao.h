#pragma once
// The export dialog of the transaction list: a path, and two optional groups of columns.
#include "shell/frm_Exportacao.h"

class QCheckBox;

// The dialog's answer; the system's names in brackets.
struct EscolhaExportacao {
    QString caminho;              // blank when cancelled (gsArquivoExportacao)
    bool concilManuais = false;   // "Detalhes de Conciliações Manuais" ticked (gbExpConcilManuais)
    bool arquivos = false;        // "Nomes de Arquivos/Extratos" ticked (gbExpArquivos)
};

class frm_ExportacaoConciliacao : public frm_Exportacao {
    Q_OBJECT
public:
    explicit frm_ExportacaoConciliacao(QWidget* parent = nullptr);
    static EscolhaExportacao mostrar(const QString& caption, QWidget* parent = nullptr);

protected:
    void exportar() override;

private:
    QCheckBox* chkNomesArquivos;
    QCheckBox* chkDetalhesConciliacoes;
    EscolhaExportacao escolha_;
};
