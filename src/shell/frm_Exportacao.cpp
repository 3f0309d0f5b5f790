#include "shell/frm_Exportacao.h"

#include "data_access/xdaSQL.h"
#include "shell/FormBase.h"
#include "shell/frmDiretorio.h"
#include "shell/globals_dialogs.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frm_Exportacao::frm_Exportacao(QWidget* parent) : frm_Exportacao("frm_Exportacao", parent) {}

frm_Exportacao::frm_Exportacao(const char* nome, QWidget* parent) : QDialog(parent) {
    setObjectName(QString::fromLatin1(nome));
    setWindowTitle(QStringLiteral("Exportação de Dados de Consulta"));
    auto* rotulo = new QLabel(QStringLiteral("Arquivo de Saída:"), this);
    txtPathSaida = new QLineEdit(this);
    txtPathSaida->setObjectName(QStringLiteral("txtPathSaida"));
    rotulo->setBuddy(txtPathSaida);
    auto* cmdDirEntrada = new QPushButton(QStringLiteral("Procurar"), this);
    cmdDirEntrada->setObjectName(QStringLiteral("cmdDirEntrada"));
    auto* cmdExecutar = new QPushButton(QStringLiteral("&Exportar"), this);
    cmdExecutar->setObjectName(QStringLiteral("cmdExecutar"));
    cmdExecutar->setDefault(true);
    auto* cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));

    auto* caminho = new QHBoxLayout;
    caminho->addWidget(txtPathSaida, 1);
    caminho->addWidget(cmdDirEntrada);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdExecutar);
    botoes->addWidget(cmdCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rotulo);
    layout->addLayout(caminho);
    opcoes_ = new QVBoxLayout;
    layout->addLayout(opcoes_);
    layout->addLayout(botoes);
    resize(460, sizeHint().height());

    base_ = new FormBase(*this);
    connect(cmdDirEntrada, &QPushButton::clicked, this, [this] { procurar(); });
    connect(cmdExecutar, &QPushButton::clicked, this, [this] { exportar(); });
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void frm_Exportacao::mostrar(const QString& caption, QWidget* parent) {
    frm_Exportacao dlg(parent);
    dlg.setWindowTitle(caption);
    FormBase::mostrarModal(dlg);
}

void frm_Exportacao::procurar() {
    FormBase::trap(QStringLiteral("Ocorreu o seguinte erro."), [this] {
        // A cancelled choice leaves what the user had typed.
        if (frmDiretorio::escolher(xdaSQL::programFolder(), this))
            txtPathSaida->setText(frmDiretorio::sDir + QDir::separator());
    });
}

void frm_Exportacao::exportar() {
    // As typed: the caller decides what a blank path means.
    globals::gsArquivoExportacao = txtPathSaida->text();
    accept();
}

void frm_Exportacao::reject() {
    globals::gsArquivoExportacao.clear();
    QDialog::reject();
}
