#pragma once
// Passwords kept out of the logs by what is written, not by switching the logs off: while a
// guard lives, each password it holds (typed, encoded or stored, as the statement quotes it)
// is written as "***" wherever a statement text reaches the command log, the activity log or
// the error file. The statements still run with the real values. A program's password argument
// ("-p" in the export schedule's arguments) is written as "***" whatever guard lives: the rows
// that hold one are read back by other windows than the one that wrote them.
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

// The text with every password of the living guards replaced by "***", and every program's
// password argument as well, guard or none.
QString fnSemSenhas(QString texto);
// The value after each "-p " of a program's arguments (the export schedule's, which the reach
// and the lists read back from the base) written as "***", whoever reads or writes them.
QString fnSemArgumentoDeSenha(QString texto);

// A program's command line as the logs keep it: the program, and none of the arguments after it
// ("KZ_ZEL08.EXE -u ANA -p x -s Zel -l 01,02 -m 100" is "KZ_ZEL08.EXE"), wherever the text holds
// one (a call's quoted argument, a stored row's text).
QString fnSemArgumentosDePrograma(QString texto);
// What any log shows of a text: no password (fnSemSenhas) and no program's arguments.
QString fnComoNoLog(const QString& texto);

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
