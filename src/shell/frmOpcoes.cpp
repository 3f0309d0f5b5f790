/*
 * Builds a list dialog with a tick per row and leaves its answer in static members, which outlive
 * the dialog. The caller constructs it, adds rows, shows it, and reads the statics before another
 * instance is constructed, because the constructor resets Opcoes.
 */
#include "shell/frmOpcoes.h"

#include "data_access/modDralo.h"
#include "forms/FormHelper.h"
#include "shell/frmRelatOpts.h"

#include <QTreeWidget>

frmOpcoes::frmOpcoes(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOpcoes"));
    setWindowTitle(QStringLiteral("Opções Disponíveis"));
    lstOpcoes_ = new QTreeWidget(this);
    lstOpcoes_->setObjectName(QStringLiteral("lstOpcoes"));
    lstOpcoes_->setRootIsDecorated(false);
    lstOpcoes_->setColumnCount(2);
    lstOpcoes_->setHeaderHidden(true);
    lstOpcoes_->setColumnHidden(1, true);
    sbMontarListaOkCancela(*this, *lstOpcoes_, [this] { ok(); });
    Opcoes = QStringLiteral("-1");
    base_ = new FormHelper(*this);
}

void frmOpcoes::adicionarOpcao(const QString& texto, const QString& codigo) {
    auto* item = new QTreeWidgetItem(lstOpcoes_, {texto, codigo});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
}

void frmOpcoes::ok() {
    QStringList codigos, textos;
    for (int i = 0; i < lstOpcoes_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lstOpcoes_->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked) continue;
        codigos << modDralo::fnAspas(item->text(1));
        textos << item->text(0);
    }
    if (codigos.isEmpty()) {
        Opcoes = QStringLiteral("-1");   // the earlier texts stay, as the callers expect
    } else {
        // Both joins follow row order: ticked rows "A" (code 1) and "C" (code 3) give '1','3' here
        // and "A, C" in Relacao_Sel.
        Opcoes = codigos.join(u',');
        Relacao_Sel = textos.join(QStringLiteral(", "));
    }
    accept();
}

// Overwrites the static before closing, so a cancelled dialog reads as "nothing chosen";
// Relacao_Sel keeps its earlier texts.
void frmOpcoes::reject() {
    Opcoes = QStringLiteral("-1");
    QDialog::reject();
}
