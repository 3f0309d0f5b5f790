#pragma once
// The dates on which an origin's weekly schedule expected a file that was never processed:
// for the origin as a whole, or for each store when the origin groups its files by store.
// The walk itself asks its questions through the functions it is given, so it runs the same
// against the database and against a table of answers.
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace processing {

// The weekday numbers (Sunday 1 … Saturday 7) of the flags that are set, in that order.
QString diasDaAgenda(bool domingo, bool segunda, bool terca, bool quarta, bool quinta, bool sexta, bool sabado);
// Whether the day string schedules the date.
bool agendada(const QString& dias, const QDate& data);

struct LojaPrevista {
    qint32 numero = 0;
    QString nome;
    bool ativa = true;
};

struct DataPrevista {
    QString loja;      // empty for the origin as a whole
    QDateTime data;    // the origin's dates carry no time; the stores' carry the first one's
    std::optional<qint32> numero;   // the store's number; none for the origin as a whole
};

struct PerguntasPrevistos {
    // Whether a file was processed on the day (for the store; none: for the origin).
    std::function<bool(const QDate& dia, std::optional<qint32> loja)> processado;
    // The store's name as the register reads it (the stores of a chosen hierarchy).
    std::function<QString(qint32 loja)> nomeLoja;
    // Checks done of the checks to do; the walk calls it as it goes.
    std::function<void(qint64 feitas, qint64 total)> progresso;
};

enum class Agrupamento {
    Rede,         // the origin as a whole: one check per date
    Lojas,        // every active store: dates outside, stores inside
    Hierarquia,   // the stores of a chosen store: stores outside, dates inside; inactive never listed
};

// Walks from 'inicio' a day at a time while not after 'fim'; each scheduled date is checked
// once (Rede) or once per store of 'lojas'.
QList<DataPrevista> datasPrevistas(const QDateTime& inicio, const QDateTime& fim, const QString& dias,
                                   Agrupamento agrupamento, const QList<LojaPrevista>& lojas,
                                   const PerguntasPrevistos& perguntas);

}  // namespace processing
