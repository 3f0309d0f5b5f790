#include "shell/frmRelatOpts.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

void sbMontarListaOkCancela(QDialog& dlg, QWidget& lista, const std::function<void()>& ok) {
    auto* cmdOK = new QPushButton(QStringLiteral("&OK"), &dlg);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto* cmdCancelar = new QPushButton(QStringLiteral("&Cancela"), &dlg);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdCancelar);
    auto* layout = new QVBoxLayout(&dlg);
    layout->addWidget(&lista, 1);
    layout->addLayout(botoes);
    QObject::connect(cmdOK, &QPushButton::clicked, &dlg, ok);
    QObject::connect(cmdCancelar, &QPushButton::clicked, &dlg, &QDialog::reject);
}

frmRelatOpts::frmRelatOpts(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRelatOpts"));
    setWindowTitle(QStringLiteral("Relatórios"));
    lstRelat_ = new QListWidget(this);
    lstRelat_->setObjectName(QStringLiteral("lstRelat"));
    sbMontarListaOkCancela(*this, *lstRelat_, [this] { ok(); });
    Relat = -1;
    connect(lstRelat_, &QListWidget::itemDoubleClicked, this, [this] { ok(); });
}

void frmRelatOpts::ok() {
    // The line the user selected; the list's focus line alone is no choice.
    const QList<QListWidgetItem*> sel = lstRelat_->selectedItems();
    Relat = sel.isEmpty() ? -1 : lstRelat_->row(sel.first());
    accept();
}

void frmRelatOpts::reject() {
    Relat = -1;
    QDialog::reject();
}
