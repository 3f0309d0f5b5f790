#include "shell/frmRelatOpts.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmRelatOpts::frmRelatOpts(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRelatOpts"));
    setWindowTitle(QStringLiteral("Relatórios"));
    lstRelat_ = new QListWidget(this);
    lstRelat_->setObjectName(QStringLiteral("lstRelat"));
    auto* cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto* cmdCancelar = new QPushButton(QStringLiteral("&Cancela"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstRelat_, 1);
    layout->addLayout(botoes);

    Relat = -1;
    connect(cmdOK, &QPushButton::clicked, this, [this] { ok(); });
    connect(lstRelat_, &QListWidget::itemDoubleClicked, this, [this] { ok(); });
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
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
