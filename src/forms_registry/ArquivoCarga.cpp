#include "forms_registry/ArquivoCarga.h"
#include "platform/core/Format.h"
#include "platform/core/AppError.h"
#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>

namespace carga {

const QString kCancelada = QStringLiteral("Carga cancelada. Nada foi gravado.");
const QString kMaisCurto = QStringLiteral("ficou mais curto");
const QString kMaisLongo = QStringLiteral("ficou mais longo");
const QString kAlterado = QStringLiteral("teve linhas alteradas");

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

// What the rate columns hold (numeric(9,4)): five digits before the decimal separator and four
// after it. A rate beyond them would be refused by the base only once the lines were sent, or
// rounded without a word.
constexpr int kDigitosAntes = 5, kDigitosDepois = 4;
bool taxaCabe(const QString& escrita) {
    const qsizetype ponto = escrita.indexOf(u'.');
    QString antes = ponto < 0 ? escrita : escrita.left(ponto);
    QString depois = ponto < 0 ? QString() : escrita.mid(ponto + 1);
    while (antes.size() > 1 && antes.startsWith(u'0')) antes.remove(0, 1);
    while (depois.endsWith(u'0')) depois.chop(1);
    return antes.size() <= kDigitosAntes && depois.size() <= kDigitosDepois;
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

// The file read from its start a block at a time. The first reading notes each block's size and
// digest; a later one holds each block to what was noted and stops at the first that differs,
// before any byte of it is used, so that what is handed on is what was checked.
class Blocos {
public:
    // Notes each block in 'anotar', or holds each block to 'notados'.
    static Blocos anotando(QIODevice& d, QList<QByteArray>& anotar) {
        anotar.clear();
        return Blocos(d, &anotar, anotar);
    }
    static Blocos conferindo(QIODevice& d, const QList<QByteArray>& notados) { return Blocos(d, nullptr, notados); }
    // The next block into 'bloco' (of kBloco bytes); 0 at the end of the file, or where it is no
    // longer what was noted (mudanca() then says how).
    qint64 proximo(QByteArray& bloco) {
        qint64 lidos = 0;
        while (lidos < kBloco) {
            const qint64 n = d_.read(bloco.data() + lidos, kBloco - lidos);
            if (n < 0) throw AppError(errnum::kDeviceIO, QStringLiteral("CarregarArquivo"), d_.errorString());
            if (n == 0) break;
            lidos += n;
        }
        const qsizetype i = indice_++;
        if (anotar_) {
            if (lidos > 0) anotar_->append(impressao(bloco.constData(), lidos));
            return lidos;
        }
        if (i >= notados_.size()) {
            if (lidos > 0) mudanca_ = kMaisLongo;
            return 0;
        }
        const QByteArray& notado = notados_[i];
        const qint64 tamanho = notado.left(notado.indexOf(':')).toLongLong();
        if (lidos != tamanho) mudanca_ = lidos < tamanho ? kMaisCurto : kMaisLongo;
        else if (impressao(bloco.constData(), lidos) != notado) mudanca_ = kAlterado;
        return mudanca_.isEmpty() ? lidos : 0;
    }
    const QString& mudanca() const { return mudanca_; }

private:
    Blocos(QIODevice& d, QList<QByteArray>* anotar, const QList<QByteArray>& notados)
        : d_(d), anotar_(anotar), notados_(notados) {
        d_.seek(0);
    }
    static QByteArray impressao(const char* dados, qint64 n) {
        return QByteArray::number(n) + ':' +
               QCryptographicHash::hash(QByteArrayView(dados, n), QCryptographicHash::Sha256);
    }
    QIODevice& d_;
    QList<QByteArray>* anotar_;
    const QList<QByteArray>& notados_;
    qsizetype indice_ = 0;
    QString mudanca_;
};

// The first pass over the bytes: the first character the database would not store as it stands
// (NUL and every control character but the tab, a CR not followed by LF), or a line too long,
// with its line; and the number of the last line that holds something. Every control character
// of Windows-1252 is a byte below 0x20, and only blanks, tabs and the no-break space are blank.
struct Varredura {
    QString recusa;
    int ultima = 0;
};
Varredura varrer(QIODevice& d, QList<QByteArray>& blocos) {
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
    Blocos leitor = Blocos::anotando(d, blocos);
    for (qint64 lidos; (lidos = leitor.proximo(bloco)) > 0;) {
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
// The file has passed varrer: a CR stands only before its LF, and no line is longer than allowed;
// a line is handed on only once every block it stands in was held to what varrer read.
bool cadaLinha(Blocos& leitor, bool semPercentual, const std::function<bool(const Linha&)>& cada) {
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
    for (qint64 lidos; (lidos = leitor.proximo(bloco)) > 0;) {
        pendente.append(bloco.constData(), lidos);
        qsizetype inicio = 0;
        for (qsizetype lf; (lf = pendente.indexOf('\n', inicio)) >= 0; inicio = lf + 1) {
            const qsizetype fim = lf > inicio && pendente[lf - 1] == '\r' ? lf - 1 : lf;
            if (!linha(pendente.constData() + inicio, fim - inicio)) return false;
        }
        pendente.remove(0, inicio);
    }
    if (!leitor.mudanca().isEmpty()) return false;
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
    const QString* grande = !taxaCabe(t.corridos) ? &l.valores[1] : !taxaCabe(t.uteis) ? &l.valores[2] : nullptr;
    if (grande)
        return naLinha(l.numero, QStringLiteral(": a taxa %1 não cabe no cadastro, que guarda até %2 dígitos antes da "
                                                "vírgula e %3 depois.")
                                     .arg(aspas(*grande))
                                     .arg(kDigitosAntes)
                                     .arg(kDigitosDepois));
    return {};
}

// What the holidays' date column holds on every base kind: SQL Server's datetime begins in 1753
// (PostgreSQL and Oracle would take earlier days, which SQL Server would refuse only once sent).
const QDate kPrimeiroDia(1753, 1, 1);
const QDate kUltimoDia(9999, 12, 31);
constexpr int kDescricaoMaxima = 30;

// One holiday line's values as checked, or its refusal.
QString conferirFeriado(const Linha& l, Feriado& f) {
    if (l.valores.size() < 2) return naLinha(l.numero, QStringLiteral(" deve possuir 2 colunas."));
    const QDate d = fmt::readDayMonthYear(l.valores[0]);
    if (!d.isValid())
        return naLinha(l.numero, QStringLiteral(": a data %1 não é uma data válida.").arg(aspas(l.valores[0])));
    if (d < kPrimeiroDia || d > kUltimoDia)
        return naLinha(l.numero, QStringLiteral(": a data %1 não cabe no cadastro, que guarda datas de %2 a %3.")
                                     .arg(aspas(l.valores[0]), fmt::date(kPrimeiroDia), fmt::date(kUltimoDia)));
    const QString& desc = l.valores[1];
    if (desc.isEmpty()) return naLinha(l.numero, QStringLiteral(": a descrição do Feriado não foi informada."));
    if (desc.size() > kDescricaoMaxima)
        return naLinha(l.numero, QStringLiteral(": a descrição do Feriado %1 tem %2 caracteres; deve possuir no máximo "
                                                "%3 caracteres.")
                                     .arg(aspas(desc))
                                     .arg(desc.size())
                                     .arg(kDescricaoMaxima));
    f = Feriado{l.numero, d, desc};
    return {};
}

// The first line alone is held to its exact shape (and the holidays' to its description's length,
// told without the line).
QString conferirPrimeira(const Linha& l, int colunas) {
    if (l.numero != 1 || l.valores.size() != colunas) return kFormato + QStringLiteral("deve possuir %1 colunas.").arg(colunas);
    if (colunas == 2 && l.valores[1].size() > kDescricaoMaxima)
        return kFormato + QStringLiteral("A descrição do Feriado deve possuir no máximo 30 caracteres.");
    return {};
}

// The check of a whole file: its characters first, then each line's shape and values in order.
template <class Entrada>
Verificacao verificar(QIODevice& d, bool semPercentual, int colunas, QString (*conferir)(const Linha&, Entrada&),
                      const Acompanhamento& acompanhar) {
    Verificacao v;
    const Varredura varredura = varrer(d, v.blocos);
    if (!varredura.recusa.isEmpty()) {
        v.recusa = varredura.recusa;
        v.blocos.clear();
        return v;
    }
    Marcha marcha(acompanhar, varredura.ultima);
    bool primeira = true;
    Blocos leitor = Blocos::conferindo(d, v.blocos);
    cadaLinha(leitor, semPercentual, [&](const Linha& l) {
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
    if (!leitor.mudanca().isEmpty())
        v.recusa = QStringLiteral("O arquivo mudou enquanto era verificado (%1). Nada foi gravado.").arg(leitor.mudanca());
    else if (primeira && v.recusa.isEmpty())
        v.recusa = kFormato + QStringLiteral("deve possuir %1 colunas.").arg(colunas);
    if (!v.recusa.isEmpty()) {
        v.entradas = 0;
        v.blocos.clear();
    }
    return v;
}

template <class Entrada>
QString percorrer(QIODevice& d, const Verificacao& verificado, bool semPercentual, int colunas,
                  QString (*conferir)(const Linha&, Entrada&), const std::function<bool(const Entrada&)>& entrada) {
    // Held to the blocks the check read, the lines pass as they passed it; one that would not
    // means the file is not the one checked.
    Blocos leitor = Blocos::conferindo(d, verificado.blocos);
    bool primeira = true, alterado = false;
    int entregues = 0;
    const bool inteiro = cadaLinha(leitor, semPercentual, [&](const Linha& l) {
        if (primeira) {
            primeira = false;
            if (!conferirPrimeira(l, colunas).isEmpty()) return !(alterado = true);
        }
        Entrada e;
        if (!conferir(l, e).isEmpty()) return !(alterado = true);
        ++entregues;
        return entrada(e);
    });
    if (!leitor.mudanca().isEmpty()) return leitor.mudanca();
    if (alterado || (inteiro && entregues != verificado.entradas)) return kAlterado;
    return {};
}

template <class Entrada, class Leitura>
void lerTudo(const QByteArray& arquivo, bool semPercentual, int colunas, QString (*conferir)(const Linha&, Entrada&),
             const Acompanhamento& acompanhar, Leitura& r, QList<Entrada>& entradas) {
    QByteArray copia = arquivo;
    QBuffer b(&copia);
    b.open(QIODevice::ReadOnly);
    const Verificacao v = verificar(b, semPercentual, colunas, conferir, acompanhar);
    r.recusa = v.recusa;
    if (!r.recusa.isEmpty()) return;
    r.recusa = percorrer<Entrada>(b, v, semPercentual, colunas, conferir, [&](const Entrada& e) {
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

QString percorrerCdi(QIODevice& arquivo, const Verificacao& verificado,
                     const std::function<bool(const TaxaCdi&)>& entrada) {
    return percorrer(arquivo, verificado, true, 3, &conferirCdi, entrada);
}

QString percorrerFeriados(QIODevice& arquivo, const Verificacao& verificado,
                          const std::function<bool(const Feriado&)>& entrada) {
    return percorrer(arquivo, verificado, false, 2, &conferirFeriado, entrada);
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
