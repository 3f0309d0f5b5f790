#pragma once
// The automatic refresh of a monitor: a timer ticking every 60 seconds; the ticks are counted up
// to a limit (configuration entry 618; 30 when it is blank or not a whole number), the search
// runs when the count reaches it and the count goes back to 0 when the search returns, whether
// it loaded or was refused. A tick that arrives while a search is running (one of its questions
// or messages on screen included) starts nothing and is not counted.
#include <QObject>
#include <QString>

#include <functional>

class QTimer;

class AtualizacaoMonitor : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalo = 60000;
    static constexpr int kLimitePadrao = 30;

    AtualizacaoMonitor(std::function<void()> busca, QObject* parent);

    // The limit from the configuration value.
    void definirLimite(const QString& valorConfig);
    int limite() const { return limite_; }
    int contagem() const { return contagem_; }
    QTimer* timer() const { return timer_; }

    // Marks a search (from a button or from the timer) as running while it lives.
    class Busca {
    public:
        explicit Busca(AtualizacaoMonitor& a) : a_(a) { ++a_.buscas_; }
        ~Busca() { --a_.buscas_; }
        Busca(const Busca&) = delete;
        Busca& operator=(const Busca&) = delete;
    private:
        AtualizacaoMonitor& a_;
    };
    bool buscando() const { return buscas_ > 0; }

    // One tick of the timer.
    void tique();

private:
    std::function<void()> busca_;
    QTimer* timer_;
    int limite_ = kLimitePadrao;
    int contagem_ = 0;
    int buscas_ = 0;
};
