#pragma once
// Passwords kept out of the logs by what is written, not by switching the logs off: while a
// guard lives, each password it holds (typed, encoded or stored, as the statement quotes it)
// is written as "***" wherever a statement text reaches the command log, the activity log or
// the error file. The statements still run with the real values.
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
