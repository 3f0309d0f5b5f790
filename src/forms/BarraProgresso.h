#pragma once
// The progress bar of a long task (an export, a mass reconciliation): shown from the start,
// gone when the task ends or says so, before its message. A list given hands its strip (the
// grid and the status bar) to the bar for that time.
#include <QElapsedTimer>

class QProgressBar;
class ResultGrid;

class BarraProgresso {
public:
    // 'pausaMs': the screen is painted on every step (0) or at most once in that many ms.
    BarraProgresso(QProgressBar& barra, int minimo, qint64 maximo, int pausaMs = 0, ResultGrid* lista = nullptr);
    ~BarraProgresso() { terminar(); }
    BarraProgresso(const BarraProgresso&) = delete;
    BarraProgresso& operator=(const BarraProgresso&) = delete;

    // The step reached, kept inside the bar's range.
    void avancar(qint64 valor);
    void terminar();

private:
    QProgressBar& barra_;
    ResultGrid* lista_;
    int pausaMs_;
    QElapsedTimer relogio_;
};
