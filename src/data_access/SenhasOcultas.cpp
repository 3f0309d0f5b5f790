#include "data_access/SenhasOcultas.h"
#include "platform/core/ConnectionMask.h"

#include <QRegularExpression>
#include <algorithm>

namespace {
QStringList& ocultas() {
    static QStringList lista;
    return lista;
}
}  // namespace

OcultaSenhas::OcultaSenhas(const QStringList& senhas) : antes_(ocultas().size()) {
    for (const QString& s : senhas) {
        // As typed, without the padding of the encoded form, and quoted for a statement.
        for (const QString& forma : {s, s.trimmed(), QString(s).replace(u'\'', QStringLiteral("''"))})
            if (!forma.trimmed().isEmpty() && !ocultas().contains(forma)) ocultas().append(forma);
    }
}

OcultaSenhas::~OcultaSenhas() { ocultas().resize(antes_); }

QString fnSemArgumentoDeSenha(QString texto) {
    // To the next blank, quotes and all: a password the export program reads never holds one
    // (the schedule refuses it), and a doubled quote inside it must not end the mask early.
    static const QRegularExpression senha(QStringLiteral("(^|\\s)(-p\\s+)\\S+"));
    return texto.replace(senha, QStringLiteral("\\1\\2***"));
}

QString fnSemArgumentosDePrograma(QString texto) {
    // A run of one-letter options after a word, each with the value that follows it, up to the
    // quote that ends the text, a field's end (";") or a word that is neither: a program's
    // arguments hold no blank nor ";" inside a value (the schedule refuses a blank), and a doubled
    // quote stays inside its value.
    static const QRegularExpression argumentos(
        QStringLiteral("(\\S)((?:[ \\t]+-[A-Za-z](?=[ \\t]|'|;|$)(?:[ \\t]+(?:[^\\s';\\-]|'')(?:[^\\s';]|'')*)?)+)"));
    return texto.replace(argumentos, QStringLiteral("\\1"));
}

QString fnComoNoLog(const QString& texto) { return fnSemSenhas(fnSemArgumentosDePrograma(texto)); }

QString fnSemSenhas(QString texto) {
    if (!ocultas().isEmpty()) {
        QStringList formas = ocultas();
        // The longest first, so that a form inside another leaves nothing of it.
        std::sort(formas.begin(), formas.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
        for (const QString& f : formas) texto.replace(f, QStringLiteral("***"));
    }
    // A connection string's password too (a logon error repeats the string).
    return fmt::maskConnectionPassword(fnSemArgumentoDeSenha(std::move(texto)));
}
