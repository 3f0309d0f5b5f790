/*
 * Shows a single-choice list and leaves the chosen row's index in the static Relat, and supplies
 * the list-and-buttons layout that frmOpcoes also uses. The index only means something against the
 * order in which the caller filled the list.
 */
#include "shell/frmRelatOpts.h"

#include "forms/Layout.h"
#include <QListWidget>
#include <QPushButton>

void sbMontarListaOkCancela(QDialog& dlg, QWidget& lista, const std::function<void()>& ok) {
    using namespace forms::layout;
    Column { &lista, Row { st, Button("cmdOK", "&OK").isDefault().onClicked(ok),
                           Button("cmdCancelar", "&Cancela").isCancel().onClicked([&dlg] { dlg.reject(); }) } }
        .attachTo(&dlg);
}

frmRelatOpts::frmRelatOpts(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRelatOpts"));
    setWindowTitle(QStringLiteral("Relatórios"));
    lstRelat_ = new QListWidget(this);
    lstRelat_->setObjectName(QStringLiteral("lstRelat"));
    sbMontarListaOkCancela(*this, *lstRelat_, [this] { ok(); });
    Relat = -1;
    // A double click confirms at once, through the same path as the OK button.
    connect(lstRelat_, &QListWidget::itemDoubleClicked, this, [this] { ok(); });
}

void frmRelatOpts::ok() {
    // The line the user selected; the list's focus line alone is no choice.
    const QList<QListWidgetItem*> sel = lstRelat_->selectedItems();
    // Rows count from 0, so the third line gives 2; confirming with nothing selected gives -1, the
    // same answer as cancelling.
    Relat = sel.isEmpty() ? -1 : lstRelat_->row(sel.first());
    accept();
}

void frmRelatOpts::reject() {
    Relat = -1;
    QDialog::reject();
}
