#include "forms_registry/ArquivoCarga.h"
#include "platform/core/Format.h"
#include "platform/core/AppError.h"
#include <QBuffer>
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
    Marcha(const Acompanhamento& a, int ultima) : a_(a), ultima_(ultima) {}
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

namespace {

constexpr qint64 kBloco = 1 << 16;   // what is read of the file at a time

// The next block of the file; 0 at its end, an error (AppError) when it cannot be read.
qint64 lerBloco(QIODevice& d, QByteArray& bloco) {
    const qint64 lidos = d.read(bloco.data(), kBloco);
    if (lidos < 0) throw AppError(errnum::kDeviceIO, QStringLiteral("CarregarArquivo"), d.errorString());
    return lidos;
}

// The first pass over the bytes: the first character the database would not store as it stands
// (NUL and every control character but the tab, a CR not followed by LF), or a line too long,
// with its line; and the number of the last line that holds something. Every control character
// of Windows-1252 is a byte below 0x20, and only blanks, tabs and the no-break space are blank.
struct Varredura {
    QString recusa;
    int ultima = 0;
};
Varredura varrer(QIODevice& d) {
    Varredura v;
    int linha = 1;
    qsizetype tamanho = 0;
    bool algo = false, cr = false;
    const auto controle = [&](int codigo) {
        v.recusa = naLinha(linha, QStringLiteral(": o caractere de controle de código %1 não seria gravado como está no "
                                                 "arquivo.").arg(codigo));
        return v;
    };
    QByteArray bloco(kBloco, Qt::Uninitialized);
    d.seek(0);
    for (qint64 lidos; (lidos = lerBloco(d, bloco)) > 0;) {
        const char* dados = bloco.constData();
        for (qint64 i = 0; i < lidos; ++i) {
            const auto b = static_cast<unsigned char>(dados[i]);
            if (cr) {
                cr = false;
                if (b != '\n') return controle('\r');
                if (algo) v.ultima = linha;
                ++linha;
                tamanho = 0;
                algo = false;
                continue;
            }
            if (b == '\r') {
                cr = true;
                continue;
            }
            if (b < 0x20 && b != '\t') return controle(b);
            if (++tamanho > kLinhaMaxima) {
                v.recusa = naLinha(linha, QStringLiteral(": a linha tem mais de %1 caracteres.").arg(kLinhaMaxima));
                return v;
            }
            if (b != ' ' && b != '\t' && b != 0xA0) algo = true;
        }
    }
    if (cr) return controle('\r');
    if (algo) v.ultima = linha;
    return v;
}

// The file's lines from its start, split on ";", blank ones left out (a blank first line stays,
// with no value, so that its shape is refused); 'semPercentual' removes every "%" first. The text
// after the last CR LF is a line only when it holds something. 'cada' answers false to stop.
// The file has passed varrer: a CR stands only before its LF, and no line is longer than allowed.
bool cadaLinha(QIODevice& d, bool semPercentual, const std::function<bool(const Linha&)>& cada) {
    int numero = 0;
    const auto linha = [&](const char* dados, qsizetype n) {
        ++numero;
        QString l = decodificar(QByteArray::fromRawData(dados, n));
        if (semPercentual) l.remove(u'%');
        if (l.trimmed().isEmpty()) return numero == 1 ? cada(Linha{1, {}}) : true;
        return cada(Linha{numero, l.split(u';')});
    };
    QByteArray pendente;
    QByteArray bloco(kBloco, Qt::Uninitialized);
    d.seek(0);
    for (qint64 lidos; (lidos = lerBloco(d, bloco)) > 0;) {
        pendente.append(bloco.constData(), lidos);
        qsizetype inicio = 0;
        for (qsizetype lf; (lf = pendente.indexOf('\n', inicio)) >= 0; inicio = lf + 1) {
            const qsizetype fim = lf > inicio && pendente[lf - 1] == '\r' ? lf - 1 : lf;
            if (!linha(pendente.constData() + inicio, fim - inicio)) return false;
        }
        pendente.remove(0, inicio);
    }
    if (!pendente.isEmpty()) return linha(pendente.constData(), pendente.size());
    return true;
}

// One CDI line's values as checked, or its refusal.
QString conferirCdi(const Linha& l, TaxaCdi& t) {
    if (l.valores.size() < 3) return naLinha(l.numero, QStringLiteral(" deve possuir 3 colunas."));
    t = TaxaCdi{l.numero, {}, {}, {}};
    if (!prazoValido(l.valores[0], t.prazo))
        return naLinha(l.numero, QStringLiteral(": o prazo %1 não é um número de dias.").arg(aspas(l.valores[0])));
    const QString* ruim = !taxaValida(l.valores[1], t.corridos) ? &l.valores[1]
                          : !taxaValida(l.valores[2], t.uteis)  ? &l.valores[2]
                                                                : nullptr;
    if (ruim) return naLinha(l.numero, QStringLiteral(": a taxa %1 não é um número.").arg(aspas(*ruim)));
    return {};
}

// One holiday line's values as checked, or its refusal.
QString conferirFeriado(const Linha& l, Feriado& f) {
    if (l.valores.size() < 2) return naLinha(l.numero, QStringLiteral(" deve possuir 2 colunas."));
    const QDate d = fmt::readDayMonthYear(l.valores[0]);
    if (!d.isValid())
        return naLinha(l.numero, QStringLiteral(": a data %1 não é uma data válida.").arg(aspas(l.valores[0])));
    const QString& desc = l.valores[1];
    if (desc.isEmpty()) return naLinha(l.numero, QStringLiteral(": a descrição do Feriado não foi informada."));
    if (desc.size() > 30)
        return naLinha(l.numero, QStringLiteral(": a descrição do Feriado deve possuir no máximo 30 caracteres."));
    f = Feriado{l.numero, d, desc};
    return {};
}

// The first line alone is held to its exact shape (and the holidays' to its description's length,
// told without the line).
QString conferirPrimeira(const Linha& l, int colunas) {
    if (l.numero != 1 || l.valores.size() != colunas) return kFormato + QStringLiteral("deve possuir %1 colunas.").arg(colunas);
    if (colunas == 2 && l.valores[1].size() > 30)
        return kFormato + QStringLiteral("A descrição do Feriado deve possuir no máximo 30 caracteres.");
    return {};
}

// The check of a whole file: its characters first, then each line's shape and values in order.
template <class Entrada>
Verificacao verificar(QIODevice& d, bool semPercentual, int colunas, QString (*conferir)(const Linha&, Entrada&),
                      const Acompanhamento& acompanhar) {
    Verificacao v;
    const Varredura varredura = varrer(d);
    if (!varredura.recusa.isEmpty()) {
        v.recusa = varredura.recusa;
        return v;
    }
    Marcha marcha(acompanhar, varredura.ultima);
    bool primeira = true;
    cadaLinha(d, semPercentual, [&](const Linha& l) {
        if (primeira) {
            primeira = false;
            v.recusa = conferirPrimeira(l, colunas);
            if (!v.recusa.isEmpty()) return false;
        }
        if (!marcha.segue(l.numero)) {
            v.recusa = kCancelada;
            return false;
        }
        Entrada e;
        v.recusa = conferir(l, e);
        if (!v.recusa.isEmpty()) return false;
        ++v.entradas;
        return true;
    });
    if (primeira && v.recusa.isEmpty()) v.recusa = kFormato + QStringLiteral("deve possuir %1 colunas.").arg(colunas);
    if (!v.recusa.isEmpty()) v.entradas = 0;
    return v;
}

template <class Entrada>
QString percorrer(QIODevice& d, bool semPercentual, int colunas, QString (*conferir)(const Linha&, Entrada&),
                  const std::function<bool(const Entrada&)>& entrada) {
    // The file is checked again as it is read: one changed since its check stops at the change.
    if (const Varredura v = varrer(d); !v.recusa.isEmpty()) return v.recusa;
    QString recusa;
    bool primeira = true;
    cadaLinha(d, semPercentual, [&](const Linha& l) {
        if (primeira) {
            primeira = false;
            recusa = conferirPrimeira(l, colunas);
            if (!recusa.isEmpty()) return false;
        }
        Entrada e;
        recusa = conferir(l, e);
        return recusa.isEmpty() && entrada(e);
    });
    return recusa;
}

template <class Entrada, class Leitura>
void lerTudo(const QByteArray& arquivo, bool semPercentual, int colunas, QString (*conferir)(const Linha&, Entrada&),
             const Acompanhamento& acompanhar, Leitura& r, QList<Entrada>& entradas) {
    QByteArray copia = arquivo;
    QBuffer b(&copia);
    b.open(QIODevice::ReadOnly);
    r.recusa = verificar(b, semPercentual, colunas, conferir, acompanhar).recusa;
    if (!r.recusa.isEmpty()) return;
    r.recusa = percorrer<Entrada>(b, semPercentual, colunas, conferir, [&](const Entrada& e) {
        entradas.append(e);
        return true;
    });
    if (!r.recusa.isEmpty()) entradas.clear();
}

}  // namespace

Verificacao verificarCdi(QIODevice& arquivo, const Acompanhamento& acompanhar) {
    return verificar(arquivo, true, 3, &conferirCdi, acompanhar);
}

Verificacao verificarFeriados(QIODevice& arquivo, const Acompanhamento& acompanhar) {
    return verificar(arquivo, false, 2, &conferirFeriado, acompanhar);
}

QString percorrerCdi(QIODevice& arquivo, const std::function<bool(const TaxaCdi&)>& entrada) {
    return percorrer(arquivo, true, 3, &conferirCdi, entrada);
}

QString percorrerFeriados(QIODevice& arquivo, const std::function<bool(const Feriado&)>& entrada) {
    return percorrer(arquivo, false, 2, &conferirFeriado, entrada);
}

LeituraCdi lerCdi(const QByteArray& arquivo, const Acompanhamento& acompanhar) {
    LeituraCdi r;
    lerTudo(arquivo, true, 3, &conferirCdi, acompanhar, r, r.taxas);
    return r;
}

LeituraFeriados lerFeriados(const QByteArray& arquivo, const Acompanhamento& acompanhar) {
    LeituraFeriados r;
    lerTudo(arquivo, false, 2, &conferirFeriado, acompanhar, r, r.feriados);
    return r;
}

std::unique_ptr<QFile> abrir(const QString& caminho) {
    auto f = std::make_unique<QFile>(caminho);
    if (!f->open(QIODevice::ReadOnly))
        throw AppError(errnum::kFileNotFound, QStringLiteral("CarregarArquivo"),
                       QStringLiteral("Arquivo não encontrado: ") + caminho + QStringLiteral(" (") + f->errorString() + u')');
    return f;
}

}  // namespace carga
