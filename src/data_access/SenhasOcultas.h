#pragma once
// Passwords kept out of the logs by what is written, not by switching the logs off: while a
// guard lives, each password it holds (typed, encoded or stored, as the statement quotes it)
// is written as "***" wherever a statement text reaches the command log, the activity log or
// the error file. The statements still run with the real values.
#include "platform/core/AppError.h"
#include <QString>
#include <QStringList>

class OcultaSenhas {
public:
    explicit OcultaSenhas(const QStringList& senhas);
    ~OcultaSenhas();
    OcultaSenhas(const OcultaSenhas&) = delete;
    OcultaSenhas& operator=(const OcultaSenhas&) = delete;
private:
    qsizetype antes_;
};

// The text with every password of the living guards replaced by "***".
QString fnSemSenhas(QString texto);

// Runs 'f'; an error it throws leaves with the passwords of the living guards masked in its
// description as well: the box that shows it comes later, when the guards are gone, and the
// server's message may repeat a value of the statement.
template <class F>
decltype(auto) semSenhasNoErro(F&& f) {
    try {
        return f();
    } catch (AppError& e) {
        e.description = fnSemSenhas(e.description);
        throw;
    }
}
