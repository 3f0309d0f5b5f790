#pragma once
// A statement that waits for rows another user's open transaction holds. Every session waits
// for a lock a short while only (PostgreSQL's lock_timeout, SQL Server's LOCK_TIMEOUT, Oracle's
// FOR UPDATE WAIT): the statement then fails as "lock not granted", having done nothing, and the
// connection object sends it again, telling the window in between, so that a write that must
// wait says so and the user may give up. Giving up raises desistencia(): the caller's unit of
// work rolls back, and nothing of the write stays.
//
//     espera::Ouvinte ouvinte([&](const QString& frase) { mostrar(frase); return !cancelado; });
//     espera::Assunto assunto(QStringLiteral("a tabela CDI desta data"));
//     ... the write's statements ...
#include "platform/core/AppError.h"
#include "platform/odbc/ProviderError.h"
#include <QString>
#include <functional>

namespace espera {

// Told the sentence each time the statement has waited its while; answers false to give up.
using Aviso = std::function<bool(const QString& frase)>;

// The window that hears the wait while it is alive (the innermost one, when several are).
class Ouvinte {
public:
    explicit Ouvinte(Aviso aviso);
    ~Ouvinte();
    Ouvinte(const Ouvinte&) = delete;
    Ouvinte& operator=(const Ouvinte&) = delete;

private:
    Aviso aviso_;
    Ouvinte* anterior_;
};

// What the write waits for, as the sentence names it ("a tabela CDI desta data").
class Assunto {
public:
    explicit Assunto(QString oQue);
    ~Assunto();
    Assunto(const Assunto&) = delete;
    Assunto& operator=(const Assunto&) = delete;

private:
    QString anterior_;
};

// While one is alive a statement that met a lock is not sent again in place: once the user was
// told (and did not give up), bloqueio() is raised, and the caller does its step again from its
// first statement (a load's line, whose reads must see what the other user left).
class Unidade {
public:
    Unidade();
    ~Unidade();
    Unidade(const Unidade&) = delete;
    Unidade& operator=(const Unidade&) = delete;
};

// "Outro usuário está gravando <o assunto>; aguardando que termine. Cancelar desiste sem gravar nada."
QString frase();

// The server's "lock not granted in time": PostgreSQL 55P03, SQL Server 1222, Oracle ORA-30006
// (and ORA-00054 of a NOWAIT).
bool travado(const odbc::DriverError& e);

// After a statement met a lock: the window told; false once the user gave up. Without a window
// that hears it the statement simply waits on.
bool aguardar();
// Whether a Unidade asks for the step to be done again rather than the statement.
bool porUnidade();

// The user gave up waiting: nothing of the write stays.
AppError desistencia(const QString& fonte);
bool desistiu(const AppError& e);
// The step must be done again (see Unidade).
AppError bloqueio(const QString& fonte);
bool bloqueou(const AppError& e);

// One step of a write (a load's line) done under a Unidade: again from its first statement after
// a lock was waited for, or after the other user wrote the very key the step writes (a key its
// reads did not see yet), at most a few times running for the latter; false when the user gave
// up. Any other failure reaches the caller.
bool passo(const std::function<void()>& f);

}  // namespace espera
