#pragma once
// A statement's text outside its quoted literals, for the checks that a stored or typed value
// stayed inside the literal it was written into: a quote doubled inside a literal is a quote
// of its value; a literal that never closes gives nothing.
#include <QString>
#include <optional>

inline std::optional<QString> foraDosLiterais(const QString& sql) {
    QString fora;
    bool dentro = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!dentro) {
            if (c == u'\'') dentro = true;
            else fora += c;
            continue;
        }
        if (c != u'\'') continue;
        if (i + 1 < sql.size() && sql.at(i + 1) == u'\'') ++i;   // a quote of the value
        else {
            dentro = false;
            fora += u' ';
        }
    }
    if (dentro) return std::nullopt;
    return fora;
}

// Every literal closes, and the canary's name appears inside literals alone.
inline bool canarioPreso(const QString& sql) {
    const std::optional<QString> f = foraDosLiterais(sql);
    return f && !f->contains(QStringLiteral("zel_canario"), Qt::CaseInsensitive);
}
