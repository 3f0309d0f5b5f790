#include "forms_registry/ArquivoCarga.h"
#include "platform/core/Format.h"
#include "platform/core/AppError.h"
#include <QFile>

namespace carga {

const QString kCancelada = QStringLiteral("Carga cancelada. Nada foi gravado.");

namespace {
// Windows-1252 differs from Latin-1 only in 0x80-0x9F; the five unassigned bytes stay as they are.
constexpr char16_t k1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const QString kFormato = QStringLiteral("Arquivo em formato inválido - ");

QString naLinha(int n, const QString& texto) { return kFormato + QStringLiteral("linha %1").arg(n) + texto; }

// The first line, the only one whose shape is checked, must hold exactly that many values.
bool primeiraTem(const QList<Linha>& ls, int colunas, QString& recusa) {
    if (!ls.isEmpty() && ls.first().numero == 1 && ls.first().valores.size() == colunas) return true;
    recusa = kFormato + QStringLiteral("deve possuir %1 colunas.").arg(colunas);
    return false;
}

QString aspas(const QString& v) { return u'"' + v + u'"'; }

bool digito(QChar c) { return c >= u'0' && c <= u'9'; }

// A whole number of days from 1 to 99999, in plain digits.
bool prazoValido(const QString& v, QString& escrito) {
    if (v.isEmpty() || v.size() > 9) return false;
    int n = 0;
    for (QChar c : v) {
        if (!digito(c)) return false;
        n = n * 10 + (c.unicode() - u'0');
    }
    if (n < 1 || n > 99999) return false;
    escrito = QString::number(n);
    return true;
}

// A number of at least 0 with "," or "." as decimal separator and no thousands separator.
bool taxaValida(const QString& v, QString& escrita) {
    int antes = 0, depois = 0, separadores = 0;
    for (QChar c : v) {
        if (digito(c)) (separadores ? depois : antes)++;
        else if ((c == u',' || c == u'.') && separadores == 0) separadores = 1;
        else return false;
    }
    if (antes == 0 && depois == 0) return false;
    escrita = QString(v).replace(u',', u'.');
    if (escrita.startsWith(u'.')) escrita.prepend(u'0');
    if (escrita.endsWith(u'.')) escrita.chop(1);
    return true;
}

// Tells the line reached every so many lines; false when the load was cancelled.
class Marcha {
public:
    Marcha(const Acompanhamento& a, const QList<Linha>& ls) : a_(a), ultima_(ls.isEmpty() ? 0 : ls.last().numero) {}
    bool segue(int linha) {
        if (!a_ || ++contadas_ % 2000 != 1) return true;
        return a_(linha, ultima_);
    }

private:
    const Acompanhamento& a_;
    int ultima_;
    int contadas_ = 0;
};
}  // namespace

QString decodificar(const QByteArray& bytes) {
    QString s;
    s.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        s.append(b >= 0x80 && b < 0xA0 ? QChar(k1252[b - 0x80]) : QChar(char16_t(b)));
    }
    return s;
}

QList<Linha> linhas(const QString& texto, bool semPercentual) {
    QList<Linha> r;
    QStringList partes = texto.split(QStringLiteral("\r\n"));
    // The text after the last CR LF is a line only when it holds something.
    if (!partes.isEmpty() && partes.last().isEmpty()) partes.removeLast();
    for (int i = 0; i < partes.size(); ++i) {
        QString l = partes[i];
        if (semPercentual) l.remove(u'%');
        if (l.trimmed().isEmpty()) {
            if (i == 0) r.append(Linha{1, {}});
            continue;
        }
        r.append(Linha{i + 1, l.split(u';')});
    }
    return r;
}

QString caractereRecusado(const QString& texto) {
    int linha = 1;
    const qsizetype n = texto.size();
    const QChar* p = texto.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c >= 0x20 || c == u'\t') continue;
        if (c == u'\r' && i + 1 < n && p[i + 1] == u'\n') {
            ++linha;
            ++i;
            continue;
        }
        return naLinha(linha, QStringLiteral(": o caractere de controle de código %1 não seria gravado como está no "
                                             "arquivo.").arg(int(c)));
    }
    return {};
}

LeituraCdi lerCdi(const QByteArray& arquivo, const Acompanhamento& acompanhar) {
    LeituraCdi r;
    const QString texto = decodificar(arquivo);
    r.recusa = caractereRecusado(texto);
    if (!r.recusa.isEmpty()) return r;
    const QList<Linha> ls = linhas(texto, true);
    if (!primeiraTem(ls, 3, r.recusa)) return r;
    Marcha marcha(acompanhar, ls);
    for (const Linha& l : ls) {
        if (!marcha.segue(l.numero)) {
            r.recusa = kCancelada;
            break;
        }
        if (l.valores.size() < 3) {
            r.recusa = naLinha(l.numero, QStringLiteral(" deve possuir 3 colunas."));
            break;
        }
        TaxaCdi t{l.numero, {}, {}, {}};
        if (!prazoValido(l.valores[0], t.prazo)) {
            r.recusa = naLinha(l.numero, QStringLiteral(": o prazo %1 não é um número de dias.").arg(aspas(l.valores[0])));
            break;
        }
        const QString* ruim = !taxaValida(l.valores[1], t.corridos) ? &l.valores[1]
                              : !taxaValida(l.valores[2], t.uteis)  ? &l.valores[2]
                                                                    : nullptr;
        if (ruim) {
            r.recusa = naLinha(l.numero, QStringLiteral(": a taxa %1 não é um número.").arg(aspas(*ruim)));
            break;
        }
        r.taxas.append(t);
    }
    if (!r.recusa.isEmpty()) r.taxas.clear();
    return r;
}

LeituraFeriados lerFeriados(const QByteArray& arquivo, const Acompanhamento& acompanhar) {
    LeituraFeriados r;
    const QString texto = decodificar(arquivo);
    r.recusa = caractereRecusado(texto);
    if (!r.recusa.isEmpty()) return r;
    const QList<Linha> ls = linhas(texto, false);
    if (!primeiraTem(ls, 2, r.recusa)) return r;
    if (ls.first().valores[1].size() > 30) {
        r.recusa = kFormato + QStringLiteral("A descrição do Feriado deve possuir no máximo 30 caracteres.");
        return r;
    }
    Marcha marcha(acompanhar, ls);
    for (const Linha& l : ls) {
        if (!marcha.segue(l.numero)) {
            r.recusa = kCancelada;
            break;
        }
        if (l.valores.size() < 2) {
            r.recusa = naLinha(l.numero, QStringLiteral(" deve possuir 2 colunas."));
            break;
        }
        const QDate d = fmt::readDayMonthYear(l.valores[0]);
        if (!d.isValid()) {
            r.recusa = naLinha(l.numero, QStringLiteral(": a data %1 não é uma data válida.").arg(aspas(l.valores[0])));
            break;
        }
        const QString& desc = l.valores[1];
        if (desc.isEmpty()) {
            r.recusa = naLinha(l.numero, QStringLiteral(": a descrição do Feriado não foi informada."));
            break;
        }
        if (desc.size() > 30) {
            r.recusa = naLinha(l.numero, QStringLiteral(": a descrição do Feriado deve possuir no máximo 30 caracteres."));
            break;
        }
        r.feriados.append(Feriado{l.numero, d, desc});
    }
    if (!r.recusa.isEmpty()) r.feriados.clear();
    return r;
}

QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(errnum::kFileNotFound, QStringLiteral("CarregarArquivo"),
                       QStringLiteral("Arquivo não encontrado: ") + caminho + QStringLiteral(" (") + f.errorString() + u')');
    QByteArray b = f.readAll();
    if (f.error() != QFileDevice::NoError) throw AppError(errnum::kDeviceIO, QStringLiteral("CarregarArquivo"), f.errorString());
    return b;   // closed on leaving
}

}  // namespace carga
