#include "platform/odbc/SentTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <mutex>

namespace odbc {

QString postgresText(const QString& sql) {
    QString s = sql.trimmed();
    // Anchored at both ends, hence the trim above. "{CALL f}" becomes "SELECT * FROM f()", and
    // "{CALL f(?, ?)}" ends as "SELECT * FROM f($1, $2)".
    static const QRegularExpression call(QStringLiteral("^\\{\\s*CALL\\s+(.*)\\}$"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    const auto m = call.match(s);
    if (m.hasMatch()) {
        QString body = m.captured(1).trimmed();
        if (!body.endsWith(QLatin1Char(')'))) body += QStringLiteral("()");
        s = QStringLiteral("SELECT * FROM ") + body;
    }
    QString out;
    out.reserve(s.size() + 16);
    QChar quote;
    int n = 0;
    // A '?' inside a value, a quoted name or a comment is no marker (psqlODBC leaves those too).
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!quote.isNull()) {
            // A doubled quote inside a value closes and at once reopens it, so 'it''s ?' keeps its
            // '?'.
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('-') && s.mid(i, 2) == QLatin1String("--")) {
            const qsizetype fim = s.indexOf(QLatin1Char('\n'), i);
            const qsizetype ate = fim < 0 ? s.size() : fim;
            out += s.mid(i, ate - i);
            // The loop's ++i then lands on the newline, or on the end when the comment is the last
            // line.
            i = ate - 1;
            continue;
        } else if (c == QLatin1Char('/') && s.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype fim = s.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype ate = fim < 0 ? s.size() : fim + 2;
            out += s.mid(i, ate - i);
            i = ate - 1;
            continue;
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++n);
            continue;
        }
        out += c;
    }
    return out;
}

#ifdef ZEL_DIA_FIXO
namespace {
// Each record: the path, a tab, the text, a NUL (no text the layers send holds one).
struct Registro {
    std::mutex mutex;
    QSet<QString> vistos;
    QFile arquivo;
    bool aberto = false;
};

// Read once per process: a later change of the variable or the folder has no effect.
const QString& pasta() {
    static const QString p = [] {
        const QString v = qEnvironmentVariable("ZEL_TEXTOS_ENVIADOS");
        return !v.isEmpty() && QFileInfo(v).isDir() ? v : QString();
    }();
    return p;
}
}  // namespace

bool recordingSentTexts() { return !pasta().isEmpty(); }

void recordSentText(const QString& serverText, const char* path) {
    if (pasta().isEmpty()) return;
    // Never destroyed: a session may still send while the process ends.
    static Registro* r = new Registro;
    const std::lock_guard<std::mutex> trava(r->mutex);
    // The path is part of the key, so one text sent through two clients gives two records.
    const QString chave = QString::fromLatin1(path) + u'\t' + serverText;
    if (r->vistos.contains(chave)) return;
    r->vistos.insert(chave);
    if (!r->aberto) {
        const QString programa =
            QCoreApplication::instance() ? QFileInfo(QCoreApplication::applicationFilePath()).fileName() : QString();
        r->arquivo.setFileName(QDir(pasta()).filePath(
            QStringLiteral("%1-%2.txt").arg(programa.isEmpty() ? QStringLiteral("programa") : programa)
                .arg(QCoreApplication::applicationPid())));
        // Unbuffered because the file object is never destroyed, so no destructor would flush what
        // it still held.
        r->aberto = r->arquivo.open(QIODevice::Append | QIODevice::Unbuffered);
        if (!r->aberto) return;
    }
    r->arquivo.write(chave.toUtf8() + '\0');
}
#else
bool recordingSentTexts() { return false; }
void recordSentText(const QString&, const char*) {}
#endif

}  // namespace odbc
