#include "processing/AtualizacaoMonitor.h"

#include <QTimer>

AtualizacaoMonitor::AtualizacaoMonitor(std::function<void()> busca, QObject* parent)
    : QObject(parent), busca_(std::move(busca)), timer_(new QTimer(this)) {
    timer_->setInterval(kIntervalo);
    connect(timer_, &QTimer::timeout, this, &AtualizacaoMonitor::tique);
}

void AtualizacaoMonitor::definirLimite(const QString& valorConfig) {
    // A value that is not a whole number counts as blank: read as 0 it would reload every minute.
    bool ok = false;
    const int n = valorConfig.trimmed().toInt(&ok);
    limite_ = ok ? n : kLimitePadrao;
    contagem_ = 0;
}

void AtualizacaoMonitor::tique() {
    if (buscando()) return;
    ++contagem_;
    if (contagem_ < limite_) return;
    {
        Busca b(*this);
        busca_();
    }
    contagem_ = 0;
}
