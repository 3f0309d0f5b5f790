// The walk of the expected dates against a table of answers: the schedule's days, one day,
// a last date before the first, by chain, every active store (dates outside, stores inside), a
// chosen hierarchy (stores outside, inactive stores looked up but never listed) and the first
// picker's time on the stores' dates.
#include "processing/ArquivosPrevistos.h"
#include <QSet>
#include <gtest/gtest.h>

using namespace processing;

namespace {

// 2024-06-02 is a Sunday.
const QDate kDomingo(2024, 6, 2);
const QString kTodos = "1234567";

struct Respostas {
    QSet<QString> processados;   // "dd/MM store" ("-" for the origin)
    QStringList perguntas;
    QStringList nomesLidos;
    qint64 ultimoProgresso = -1, totalProgresso = -1;
    PerguntasPrevistos perguntasPrevistos() {
        PerguntasPrevistos p;
        p.processado = [this](const QDate& d, std::optional<qint32> loja) {
            const QString k = d.toString("dd/MM") + ' ' + (loja ? QString::number(*loja) : "-");
            perguntas << k;
            return processados.contains(k);
        };
        p.nomeLoja = [this](qint32 loja) {
            nomesLidos << QString::number(loja);
            return "LOJA " + QString::number(loja);
        };
        p.progresso = [this](qint64 feitas, qint64 total) {
            ultimoProgresso = feitas;
            totalProgresso = total;
        };
        return p;
    }
};

QStringList textos(const QList<DataPrevista>& l) {
    QStringList r;
    for (const DataPrevista& d : l) r << d.data.toString("dd/MM HH:mm") + ' ' + d.loja;
    return r;
}

QDateTime as(const QDate& d, int hora = 0, int minuto = 0) { return QDateTime(d, QTime(hora, minuto)); }

}  // namespace

TEST(ArquivosPrevistos, DiasDaAgenda) {
    EXPECT_EQ(diasDaAgenda(false, false, false, false, false, false, false), "");
    EXPECT_EQ(diasDaAgenda(true, false, false, false, false, false, true), "17");
    EXPECT_EQ(diasDaAgenda(false, true, true, true, true, true, true), "234567");
    EXPECT_TRUE(agendada("1", kDomingo));
    EXPECT_FALSE(agendada("234567", kDomingo));
    EXPECT_TRUE(agendada("7", kDomingo.addDays(-1)));   // Saturday
    EXPECT_TRUE(agendada("2", kDomingo.addDays(1)));    // Monday
}

TEST(ArquivosPrevistos, Periodo) {
    const QList<LojaPrevista> nenhuma;
    struct Caso {
        const char* nome;
        QDateTime inicio, fim;
        QString dias;
        QStringList perguntas;
    } casos[] = {
        {"no day set", as(kDomingo), as(kDomingo.addDays(6)), "", {}},
        {"one day, both ends", as(kDomingo), as(kDomingo), kTodos, {"02/06 -"}},
        {"last before first", as(kDomingo.addDays(1)), as(kDomingo), kTodos, {}},
        {"weekdays of a week", as(kDomingo), as(kDomingo.addDays(6)), "23456",
         {"03/06 -", "04/06 -", "05/06 -", "06/06 -", "07/06 -"}},
        // The pickers keep the moment of the load: the last day counts while its time is reached.
        {"with times", as(kDomingo, 10), as(kDomingo.addDays(1), 10), kTodos, {"02/06 -", "03/06 -"}},
    };
    for (const Caso& c : casos) {
        Respostas r;
        const auto l = datasPrevistas(c.inicio, c.fim, c.dias, Agrupamento::Rede, nenhuma, r.perguntasPrevistos());
        EXPECT_EQ(r.perguntas, c.perguntas) << c.nome;
        EXPECT_EQ(l.size(), c.perguntas.size()) << c.nome;
    }
}

TEST(ArquivosPrevistos, PorRedeSemHora) {
    Respostas r;
    r.processados = {"03/06 -"};
    const auto l = datasPrevistas(as(kDomingo, 14, 30), as(kDomingo.addDays(2), 14, 30), kTodos, Agrupamento::Rede, {},
                                  r.perguntasPrevistos());
    EXPECT_EQ(textos(l), (QStringList{"02/06 00:00 ", "04/06 00:00 "}));
    EXPECT_EQ(r.ultimoProgresso, 3);
    EXPECT_EQ(r.totalProgresso, 3);
}

TEST(ArquivosPrevistos, TodasAsLojasDatasPorFora) {
    Respostas r;
    r.processados = {"02/06 10", "03/06 20"};
    const QList<LojaPrevista> lojas{{10, "DEZ", true}, {20, "VINTE", true}};
    const auto l = datasPrevistas(as(kDomingo, 9, 15), as(kDomingo.addDays(1), 9, 15), kTodos, Agrupamento::Lojas, lojas,
                                  r.perguntasPrevistos());
    EXPECT_EQ(r.perguntas, (QStringList{"02/06 10", "02/06 20", "03/06 10", "03/06 20"}));
    // The stores' dates carry the first picker's time.
    EXPECT_EQ(textos(l), (QStringList{"02/06 09:15 VINTE", "03/06 09:15 DEZ"}));
    EXPECT_TRUE(r.nomesLidos.isEmpty());
    EXPECT_EQ(r.totalProgresso, 4);
}

TEST(ArquivosPrevistos, HierarquiaLojasPorFora) {
    Respostas r;
    r.processados = {"03/06 10"};
    const QList<LojaPrevista> lojas{{10, QString(), true}, {11, QString(), false}};
    const auto l = datasPrevistas(as(kDomingo, 8), as(kDomingo.addDays(1), 8), kTodos, Agrupamento::Hierarquia, lojas,
                                  r.perguntasPrevistos());
    EXPECT_EQ(r.perguntas, (QStringList{"02/06 10", "03/06 10", "02/06 11", "03/06 11"}));
    // The inactive store is looked up on each missing date and never listed.
    EXPECT_EQ(r.nomesLidos, (QStringList{"10", "11", "11"}));
    EXPECT_EQ(textos(l), (QStringList{"02/06 08:00 LOJA 10"}));
}
