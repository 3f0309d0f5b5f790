#pragma once
// A wait the user can see: once an operation has taken longer than half a second, the wait
// cursor and a status text show that the program is working, until the operation ends. The
// operation's long loops call EsperaLonga::passo() as they go; an operation that ends sooner
// shows nothing.
#include "platform/ui/Hourglass.h"
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <optional>

class QLabel;

class EsperaLonga {
public:
    EsperaLonga(QLabel& status, const QString& texto);
    ~EsperaLonga();
    EsperaLonga(const EsperaLonga&) = delete;
    EsperaLonga& operator=(const EsperaLonga&) = delete;

    // Shows the wait of the operation under way once its time has passed the limit.
    static void passo();
    bool mostrada() const { return ampulheta_.has_value(); }

    // Milliseconds before the wait shows (tests shorten it).
    static void definirLimite(int ms);

private:
    QPointer<QLabel> status_;
    QString texto_;
    QElapsedTimer relogio_;
    std::optional<ui::Hourglass> ampulheta_;
    EsperaLonga* anterior_;
};
