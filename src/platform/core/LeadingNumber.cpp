#include "platform/core/LeadingNumber.h"

#include <QString>
#include <cmath>

namespace fmt {
namespace {

bool digito(QChar c) { return c >= u'0' && c <= u'9'; }

// A number as read: its digits without the point, how many of them stand before the point, and
// the exponent. An exponent is held within a bound far beyond any double, so that a silly one
// cannot overflow the count of whole digits.
struct Lido {
    bool negativo = false;
    QString digitos;
    qint64 inteiros = 0;
    qint64 expoente = 0;
    bool numero = false;   // at least one digit
};

constexpr qint64 kExpoenteMaximo = 100000;

// The leading number, blanks ignored wherever they stand.
Lido lerInicio(QStringView t) {
    Lido l;
    qsizetype i = 0;
    const auto pularBrancos = [&] {
        while (i < t.size() && t[i].isSpace()) ++i;
    };
    pularBrancos();
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) l.negativo = t[i++] == u'-';
    bool ponto = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isSpace()) continue;
        if (digito(c)) {
            l.digitos += c;
            l.numero = true;
            if (!ponto) ++l.inteiros;
        } else if (c == u'.' && !ponto) {
            ponto = true;
        } else {
            break;
        }
    }
    if (!l.numero || i >= t.size() || (t[i] != u'e' && t[i] != u'E')) return l;
    // An exponent counts only when a digit follows ("12e" and "12e+" are 12).
    qsizetype j = i + 1;
    const auto pular = [&] {
        while (j < t.size() && t[j].isSpace()) ++j;
    };
    pular();
    bool menos = false;
    if (j < t.size() && (t[j] == u'-' || t[j] == u'+')) menos = t[j++] == u'-';
    qint64 e = 0;
    bool algum = false;
    for (; j < t.size(); ++j) {
        if (t[j].isSpace()) continue;
        if (!digito(t[j])) break;
        algum = true;
        e = std::min(kExpoenteMaximo, e * 10 + (t[j].unicode() - u'0'));
    }
    if (algum) l.expoente = menos ? -e : e;
    return l;
}

// One plain decimal number and nothing else, blanks around it only.
std::optional<Lido> lerSo(QStringView texto) {
    const QStringView t = texto.trimmed();
    Lido l;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) l.negativo = t[i++] == u'-';
    bool ponto = false;
    for (; i < t.size(); ++i) {
        if (digito(t[i])) {
            l.digitos += t[i];
            l.numero = true;
            if (!ponto) ++l.inteiros;
        } else if (t[i] == u'.' && !ponto) {
            ponto = true;
        } else {
            return std::nullopt;
        }
    }
    if (!l.numero) return std::nullopt;
    return l;
}

std::optional<qint64> parteInteira(const Lido& l, qint64 minimo, qint64 maximo) {
    const qint64 k = l.inteiros + l.expoente;   // digits before the point once the exponent moved it
    QString inteiros = k <= 0 ? QString() : l.digitos.left(qsizetype(std::min<qint64>(k, l.digitos.size())));
    qsizetype zeros = 0;
    while (zeros < inteiros.size() && inteiros[zeros] == u'0') ++zeros;
    // The digits of the whole part past its leading zeros: more than 19 is beyond 64 bits.
    const qint64 proprios = inteiros.size() - zeros;
    if (proprios > 0 && proprios + std::max<qint64>(0, k - l.digitos.size()) > 19) return std::nullopt;
    quint64 n = 0;
    for (qsizetype i = zeros; i < inteiros.size(); ++i) n = n * 10 + quint64(inteiros[i].unicode() - u'0');
    for (qint64 i = l.digitos.size(); i < k && n != 0; ++i) {
        if (n > std::numeric_limits<quint64>::max() / 10) return std::nullopt;
        n *= 10;
    }
    if (l.negativo) {
        if (n > quint64(-(minimo + 1)) + 1) return std::nullopt;
        return n == 0 ? 0 : -qint64(n - 1) - 1;
    }
    if (n > quint64(maximo)) return std::nullopt;
    return qint64(n);
}

}  // namespace

double leadingNumber(QStringView text) {
    const Lido l = lerInicio(text);
    if (!l.numero) return 0;
    QString s = l.negativo ? QStringLiteral("-") : QString();
    s += l.digitos.left(l.inteiros) + u'.' + l.digitos.mid(l.inteiros) + u'e' + QString::number(l.expoente);
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

namespace detail {
std::optional<qint64> wholePart(QStringView text, qint64 minimum, qint64 maximum, bool strict) {
    if (!strict) return parteInteira(lerInicio(text), minimum, maximum);
    const std::optional<Lido> l = lerSo(text);
    if (!l) return std::nullopt;
    return parteInteira(*l, minimum, maximum);
}
}  // namespace detail

bool isDigits(QStringView text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (!digito(c)) return false;
    return true;
}

bool isWholeNumber(QStringView text) { return isDigits(text.startsWith(u'-') ? text.mid(1) : text); }

std::optional<int> smallWhole(QStringView text, int maximum) {
    const QStringView t = text.trimmed();
    if (!isDigits(t) || t.size() > 5) return std::nullopt;
    const int n = t.toInt();
    return n <= maximum ? std::optional<int>(n) : std::nullopt;
}

}  // namespace fmt
