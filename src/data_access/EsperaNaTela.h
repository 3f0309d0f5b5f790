#pragma once
// Where no window hears a wait itself (a registry's save, a run, a replication), the program tells
// it in a box of its own: the sentence of espera::frase() and Cancelar, shown while a statement
// waits for rows another user's open transaction holds, gone a moment after the statement went.
// Cancelar gives up the wait (espera::desistencia): the write rolls back and its window says so.
// The program keeps one for its whole run (app/main.cpp); a window's own Ouvinte (a load's
// progress line) hears its waits instead while it lives.
#include "data_access/Espera.h"

#include <QPointer>
#include <QTimer>

class QProgressDialog;

namespace espera {

class NaTela {
public:
    NaTela();
    ~NaTela();
    NaTela(const NaTela&) = delete;
    NaTela& operator=(const NaTela&) = delete;

private:
    bool avisar(const QString& frase);
    QPointer<QProgressDialog> caixa_;
    QTimer fechar_;
    Ouvinte ouvinte_;
};

}  // namespace espera
