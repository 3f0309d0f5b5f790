/*
 * Shows a progress bar while a task runs, in place of a list's grid and status bar when one is
 * given. The task reports through avancar; terminar puts the widgets back and can run twice, since
 * the destructor also calls it.
 */
#include "forms/BarraProgresso.h"

#include "forms/ResultGrid.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <climits>

BarraProgresso::BarraProgresso(QProgressBar& barra, int minimo, qint64 maximo, int pausaMs, ResultGrid* lista)
    : barra_(barra), lista_(lista), pausaMs_(pausaMs) {
    if (lista_) {
        lista_->grid()->setVisible(false);
        lista_->statusBar()->setVisible(false);
    }
    barra_.setRange(minimo, int(qMin<qint64>(maximo, INT_MAX)));
    barra_.setValue(minimo);
    barra_.setVisible(true);
    relogio_.start();
}

void BarraProgresso::avancar(qint64 valor) {
    // QProgressBar ignores a value outside its range, so the value is clamped.
    barra_.setValue(int(qBound(qint64(barra_.minimum()), valor, qint64(barra_.maximum()))));
    if (pausaMs_ == 0 || relogio_.elapsed() > pausaMs_) {
        // Clicks and keys stay queued, so they cannot start another action in mid-task.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        relogio_.restart();
    }
}

void BarraProgresso::terminar() {
    barra_.setVisible(false);
    if (lista_) {
        lista_->grid()->setVisible(true);
        lista_->statusBar()->setVisible(true);
    }
}
