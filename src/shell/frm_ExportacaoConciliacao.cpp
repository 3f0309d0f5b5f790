#include "shell/frm_ExportacaoConciliacao.h"

#include "shell/FormBase.h"
#include "shell/globals_dialogs.h"

#include <QCheckBox>
#include <QVBoxLayout>

frm_ExportacaoConciliacao::frm_ExportacaoConciliacao(QWidget* parent)
    : frm_Exportacao("frm_ExportacaoConciliacao", parent) {
    // The transaction columns are always written; their box only says so.
    auto* chkDadosTransacao = new QCheckBox(QStringLiteral("Dados das Transações"), this);
    chkDadosTransacao->setObjectName(QStringLiteral("chkDadosTransacao"));
    chkDadosTransacao->setChecked(true);
    chkDadosTransacao->setEnabled(false);
    chkNomesArquivos = new QCheckBox(QStringLiteral("Nomes de Arquivos/Extratos"), this);
    chkNomesArquivos->setObjectName(QStringLiteral("chkNomesArquivos"));
    chkDetalhesConciliacoes = new QCheckBox(QStringLiteral("Detalhes de Conciliações Manuais"), this);
    chkDetalhesConciliacoes->setObjectName(QStringLiteral("chkDetalhesConciliacoes"));
    opcoes_->addWidget(chkDadosTransacao);
    opcoes_->addWidget(chkNomesArquivos);
    opcoes_->addWidget(chkDetalhesConciliacoes);
}

void frm_ExportacaoConciliacao::mostrar(const QString& caption, QWidget* parent) {
    frm_ExportacaoConciliacao dlg(parent);
    dlg.setWindowTitle(caption);
    FormBase::mostrarModal(dlg);
}

void frm_ExportacaoConciliacao::exportar() {
    globals::gbExpConcilManuais = chkDetalhesConciliacoes->isChecked();
    globals::gbExpArquivos = chkNomesArquivos->isChecked();
    frm_Exportacao::exportar();
}
