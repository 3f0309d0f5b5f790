#include "data_access/EsperaNaTela.h"

#include <QApplication>
#include <QProgressDialog>

namespace espera {

NaTela::NaTela() : ouvinte_([this](const QString& frase) { return avisar(frase); }) {
    // The statement asks again every second while it waits: the box goes once it stops asking.
    fechar_.setSingleShot(true);
    fechar_.setInterval(1500);
    QObject::connect(&fechar_, &QTimer::timeout, [this] {
        if (caixa_) caixa_->deleteLater();
    });
}

NaTela::~NaTela() { delete caixa_.data(); }

bool NaTela::avisar(const QString& frase) {
    if (!caixa_) {
        caixa_ = new QProgressDialog(frase, QStringLiteral("Cancelar"), 0, 0, QApplication::activeWindow());
        caixa_->setObjectName(QStringLiteral("frmEsperaOutroUsuario"));
        caixa_->setWindowTitle(QStringLiteral("Aguardando outro usuário"));
        caixa_->setWindowModality(Qt::ApplicationModal);
        caixa_->setAutoClose(false);
        caixa_->setAutoReset(false);
        caixa_->setMinimumDuration(0);
        caixa_->setMinimumWidth(420);
    }
    caixa_->setLabelText(frase);
    caixa_->show();
    caixa_->raise();
    fechar_.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    if (!caixa_ || !caixa_->wasCanceled()) return true;
    // Given up: the box goes at once, and the next wait opens a new one.
    fechar_.stop();
    caixa_->deleteLater();
    return false;
}

}  // namespace espera
