/*
 * Holds the payment-date rules and converts between screen text and the text of the accounting
 * record. An account list is one string that montarContas writes and qtdEventos, fnQtdContas and
 * fnContaDoEvento read, so they must agree on its separators. The box conversions that return an
 * optional give nothing for text they refuse, and a caller has to test for that before using the
 * result.
 */
#include "registries/accounting/DadosContabeis.h"
#include "platform/core/Format.h"
#include <QRegularExpression>
#include "platform/core/Amount.h"

namespace dcont {

const QList<Regra>& regras() {
    static const QList<Regra> r = {
        {'F', "optDiaFixo", "Dia do Mês Fixo", Parametros::Nenhum},
        {'D', "optDiasDireto", "Número de Dias", Parametros::Nenhum},
        {'S', "optDiaSemanaFixo", "Dia da Semana Fixo", Parametros::DiaSemana},
        {'M', "optDiasForaMes", "Dias Fora Mês", Parametros::Nenhum},
        {'U', "optDiasUteisForaMes", "Dias Úteis Fora Mês", Parametros::Nenhum},
        {'P', "optPeriodoFixo", "Período Fixo", Parametros::DiaDoMes},
        {'K', "optCorte", "Dia Corte Simples", Parametros::Corte},
        {'C', "optCorte", "Dia Corte Composto", Parametros::CorteComposto},
        {'X', "optCorte", "Corte Pagto. Composto", Parametros::CorteComposto},
    };
    return r;
}

std::optional<Regra> regraDoCodigo(const QString& codigo) {
    const QString c = codigo.trimmed();
    // Requiring exactly one character turns away longer codes such as "FX" and also keeps at(0)
    // from being reached on an empty text.
    if (c.size() != 1) return std::nullopt;
    for (const Regra& r : regras())
        if (r.codigo == c.at(0)) return r;
    return std::nullopt;
}

QStringList diasDaSemana(bool primeiroPlano) {
    return {QStringLiteral("Domingo"), QStringLiteral("Segunda"), QStringLiteral("Terça"), QStringLiteral("Quarta"),
            QStringLiteral("Quinta"), QStringLiteral("Sexta"),
            primeiroPlano ? QStringLiteral("Sabado") : QStringLiteral("Sábado")};
}

// Counts separators plus one, so "3101;3102" gives 2, and so does "3101;", whose last event is
// empty.
int qtdEventos(const QString& lista) { return lista.isEmpty() ? 0 : int(lista.count(QLatin1Char(';'))) + 1; }

int fnQtdContas(const QString& lista) {
    int maior = 1;
    for (const QString& evento : lista.split(QLatin1Char(';')))
        maior = std::max(maior, int(evento.count(QLatin1Char('#'))) + 1);
    return maior;
}

QString fnContaDoEvento(int a, int e, const QString& lista) {
    // Splitting an empty text still yields one empty piece, so that case is answered here along
    // with negative positions.
    if (lista.isEmpty() || a < 0 || e < 0) return {};
    const QStringList eventos = lista.split(QLatin1Char(';'));
    if (e >= eventos.size()) return {};
    const QStringList contas = eventos.at(e).split(QLatin1Char('#'));
    return a < contas.size() ? contas.at(a) : QString();
}

QString montarContas(const QList<QStringList>& linhas) {
    QStringList eventos;
    for (const QStringList& celulas : linhas) {
        QStringList contas;
        // Skipping blanks shifts positions: the cells "3101", "", "3102" give "3101#3102", and
        // 3102 reads back as account 1, not 2. The trim serves only the test; the cell is stored
        // as typed.
        for (const QString& c : celulas)
            if (!c.trimmed().isEmpty()) contas << c;
        eventos << contas.join(QLatin1Char('#'));
    }
    return eventos.join(QLatin1Char(';'));
}

QString textoTaxa(const QString& celula) {
    const std::optional<Amount> v = Amount::parseRegional(celula.trimmed());
    return v ? v->toDecimalText() : QStringLiteral("0");
}

std::optional<QString> textoInteiro(const QString& caixa) {
    const QString t = caixa.trimmed();
    if (t.isEmpty()) return QStringLiteral("0");
    bool ok = false;
    // isDigit also accepts digits of other scripts, hence the ASCII bound. A sign is refused too.
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > 127) return std::nullopt;
    // The conversion drops leading zeros ("007" gives "7") and fails on a number too large for 64
    // bits, which is then refused like any other bad text.
    const qlonglong n = t.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return QString::number(n);
}

std::optional<QString> textoJuros(const QString& caixa) {
    const QString t = caixa.trimmed();
    if (t.isEmpty()) return QStringLiteral("0");
    const QString r = QString(t).replace(QLatin1Char(','), QLatin1Char('.'));
    // Only a plain decimal reaches the call text.
    static const QRegularExpression kDecimal(QStringLiteral("^[0-9]+(\\.[0-9]+)?$|^\\.[0-9]+$"));
    // The check runs after the comma is replaced: "1.234,5" has become "1.234.5" and fails on its
    // second point, while ",5" has become ".5" and passes.
    if (!kDecimal.match(r).hasMatch()) return std::nullopt;
    return r;
}

std::optional<QString> textoTerceiro(const QString& caixa) {
    const QString t = caixa.trimmed();
    // An empty box is no parameter: a 0 written for it would tell the stores below (and the
    // record read again) a value nobody gave.
    if (t.isEmpty()) return QStringLiteral("NULL");
    for (QChar c : t)
        if (c < u'0' || c > u'9') return std::nullopt;
    return QStringLiteral("0") + t;
}

QString semEventosVaziosNoFim(const QString& lista) {
    // Only the end is trimmed, since an empty event in the middle holds the position of those
    // after it: "3101;;3102;;" becomes "3101;;3102".
    QString l = lista;
    while (l.endsWith(QLatin1Char(';'))) l.chop(1);
    return l;
}

}  // namespace dcont

namespace dcont {

QString textoReplicacao(const std::optional<int>& alteradas, bool todasAsLojas) {
    const QString onde = todasAsLojas ? QString() : QStringLiteral(" abaixo");
    // The unknown count must be handled before the comparisons below, which read the optional's
    // value.
    if (!alteradas) return QStringLiteral("Replicação: lojas") + onde + QStringLiteral(" atualizadas.");
    if (*alteradas == 0) return QStringLiteral("Replicação: nenhuma loja") + onde + QStringLiteral(" alterada.");
    if (*alteradas == 1) return QStringLiteral("Replicação: 1 loja") + onde + QStringLiteral(" alterada.");
    return QStringLiteral("Replicação: ") + QString::number(*alteradas) + QStringLiteral(" lojas") + onde +
           QStringLiteral(" alteradas.");
}

}  // namespace dcont
