#pragma once
// A text of the program's own that a check of the session refuses before it reaches a base (a
// name the ownership declaration does not know, a write to rows the run did not hold, a statement
// built without the rule): a fault of the program, not of the user's choices. The user reads what
// he can do; what refused it, and the text, go to the error file for the developers.
#include "platform/core/AppError.h"

#include <QString>

namespace recusa {

// The error the windows show (number 13, the sentence below), with what refused it kept apart.
class Interna : public AppError {
public:
    Interna(const QString& fonte, QString detalhe);
    QString detalhe;
};

// A key the user asked for that is not his: the box names nothing of others' (number 13, "Os
// dados pedidos são de uma Administradora ou Loja que não é sua. Nada foi lido."); which check
// refused it is kept apart, for the tests that name it.
class NaoSeu : public AppError {
public:
    NaoSeu(const QString& fonte, QString detalhe);
    QString detalhe;
};

// The sentence the user reads.
QString frase();

// Writes 'detalhe' (and the text refused, when given) to the error file and throws Interna.
[[noreturn]] void interna(const QString& fonte, const QString& detalhe, const QString& texto = QString());

}  // namespace recusa
