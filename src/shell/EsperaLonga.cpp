/*
 * Keeps the operation under way in gAtual, so that passo() can be called from loops that know
 * nothing of it. Nested operations link through anterior_ and must end in reverse order.
 */
#include "shell/EsperaLonga.h"
#include <QLabel>

namespace {
EsperaLonga* gAtual = nullptr;
int gLimite = 500;
}  // namespace

EsperaLonga::EsperaLonga(QLabel& status, const QString& texto) : status_(&status), texto_(texto), anterior_(gAtual) {
    relogio_.start();
    gAtual = this;
}

EsperaLonga::~EsperaLonga() {
    gAtual = anterior_;
    // Only a wait that was shown clears the label, which status_ reports as null if it was
    // destroyed first.
    if (ampulheta_ && status_) status_->clear();
}

void EsperaLonga::passo() {
    EsperaLonga* e = gAtual;
    if (!e || e->ampulheta_ || e->relogio_.elapsed() < gLimite) return;
    e->ampulheta_.emplace();
    if (e->status_) {
        e->status_->setText(e->texto_);
        // Painted now: the operation keeps the event loop until it ends.
        e->status_->repaint();
    }
}

void EsperaLonga::definirLimite(int ms) { gLimite = ms; }
