#include "processing/ArquivosPrevistos.h"

namespace processing {

QString diasDaAgenda(bool domingo, bool segunda, bool terca, bool quarta, bool quinta, bool sexta, bool sabado) {
    const bool flags[] = {domingo, segunda, terca, quarta, quinta, sexta, sabado};
    QString dias;
    for (int i = 0; i < 7; ++i)
        if (flags[i]) dias += QChar(u'1' + i);
    return dias;
}

bool agendada(const QString& dias, const QDate& data) {
    // Qt counts Monday as 1 and Sunday as 7; the schedule counts Sunday as 1.
    const int dia = data.dayOfWeek() % 7 + 1;
    return dias.contains(QChar(u'0' + dia));
}

namespace {

QList<QDateTime> datasAgendadas(const QDateTime& inicio, const QDateTime& fim, const QString& dias) {
    QList<QDateTime> datas;
    if (dias.isEmpty() || !inicio.isValid() || !fim.isValid()) return datas;
    // Day by day on the calendar, each date at the first one's time: a day without that hour
    // (a change to summer time) still counts once. The last day counts when its time is reached.
    const QTime hora = inicio.time();
    for (QDate d = inicio.date(); d < fim.date() || (d == fim.date() && hora <= fim.time()); d = d.addDays(1))
        if (agendada(dias, d)) datas.append(QDateTime(d, hora));
    return datas;
}

}  // namespace

QList<DataPrevista> datasPrevistas(const QDateTime& inicio, const QDateTime& fim, const QString& dias,
                                   Agrupamento agrupamento, const QList<LojaPrevista>& lojas,
                                   const PerguntasPrevistos& perguntas) {
    const QList<QDateTime> datas = datasAgendadas(inicio, fim, dias);
    QList<DataPrevista> faltam;
    const qint64 total = agrupamento == Agrupamento::Rede ? datas.size() : qint64(datas.size()) * lojas.size();
    qint64 feitas = 0;
    const auto passo = [&] {
        ++feitas;
        if (perguntas.progresso) perguntas.progresso(feitas, total);
    };
    switch (agrupamento) {
    case Agrupamento::Rede:
        for (const QDateTime& d : datas) {
            if (!perguntas.processado(d.date(), std::nullopt)) faltam.append({QString(), QDateTime(d.date(), QTime(0, 0))});
            passo();
        }
        break;
    case Agrupamento::Lojas:
        for (const QDateTime& d : datas)
            for (const LojaPrevista& l : lojas) {
                if (!perguntas.processado(d.date(), l.numero)) faltam.append({l.nome, d, l.numero});
                passo();
            }
        break;
    case Agrupamento::Hierarquia:
        for (const LojaPrevista& l : lojas)
            for (const QDateTime& d : datas) {
                // The name is read only for a missing date, and only an active store is listed.
                if (!perguntas.processado(d.date(), l.numero)) {
                    const QString nome = perguntas.nomeLoja ? perguntas.nomeLoja(l.numero) : l.nome;
                    if (l.ativa) faltam.append({nome, d, l.numero});
                }
                passo();
            }
        break;
    }
    return faltam;
}

}  // namespace processing
