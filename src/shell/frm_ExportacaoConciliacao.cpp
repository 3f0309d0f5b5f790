/*
 * Extends the export dialog with check boxes for optional column groups and returns them with the
 * path as one value. The base constructor must run first: it creates the boxes from the layout
 * passed to it, and the member initialisers then look them up by object name. A name changed in
 * the layout must be changed in the lookup too.
 */
#include "shell/frm_ExportacaoConciliacao.h"

#include "forms/Controle.h"
#include "forms/FormHelper.h"

#include <QCheckBox>

// The transaction columns are always written; their box only says so.
frm_ExportacaoConciliacao::frm_ExportacaoConciliacao(QWidget* parent)
    : frm_Exportacao("frm_ExportacaoConciliacao", parent,
                     forms::layout::Column {
                         forms::layout::Check("chkDadosTransacao", "Dados das Transações").checked().enabled(false),
                         forms::layout::Check("chkNomesArquivos", "Nomes de Arquivos/Extratos"),
                         forms::layout::Check("chkDetalhesConciliacoes", "Detalhes de Conciliações Manuais"),
                     }),
      chkNomesArquivos(&forms::controle<QCheckBox>(*this, "chkNomesArquivos")),
      chkDetalhesConciliacoes(&forms::controle<QCheckBox>(*this, "chkDetalhesConciliacoes")) {}

EscolhaExportacao frm_ExportacaoConciliacao::mostrar(const QString& caption, QWidget* parent) {
    frm_ExportacaoConciliacao dlg(parent);
    dlg.setWindowTitle(caption);
    FormHelper::mostrarModal(dlg);
    // Copied after the dialog closes, so cancelling gives a blank path; exportar() has not run
    // then, and both flags keep their false defaults.
    dlg.escolha_.caminho = dlg.caminho();
    return dlg.escolha_;
}

// Reads the boxes before handing over to the base, which stores the path and closes the dialog.
void frm_ExportacaoConciliacao::exportar() {
    escolha_.concilManuais = chkDetalhesConciliacoes->isChecked();
    escolha_.arquivos = chkNomesArquivos->isChecked();
    frm_Exportacao::exportar();
}
