#include "session/Nomes.h"
#include "session/funcs.h"
#include <QSet>
#include <memory>
#include <unicode/uchar.h>
#include <unicode/uspoof.h>

namespace nomes {

namespace {

// Nothing a reader sees: controls, format characters (zero-width, direction marks), the
// characters Unicode asks to ignore (fillers, variation selectors) and marks of every kind.
bool invisivelOuMarca(char32_t c) {
    const auto tipo = u_charType(UChar32(c));
    return tipo == U_CONTROL_CHAR || tipo == U_FORMAT_CHAR || tipo == U_NON_SPACING_MARK || tipo == U_ENCLOSING_MARK ||
           tipo == U_COMBINING_SPACING_MARK || u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

// What becomes of the letter case as a name is read.
enum class Caixa { Dobrada, Mantida };

// The name as it reads: compatibility forms and case folded, accents, blanks and every invisible
// character taken out.
QString comoSeLe(const QString& nome, Caixa caixa = Caixa::Dobrada) {
    // Decomposed before the case is folded: "İ" folds only once its dot is a mark apart.
    const QString d = nome.normalized(QString::NormalizationForm_KC).normalized(QString::NormalizationForm_D);
    QString r;
    for (const char32_t c : d.toUcs4())
        if (!invisivelOuMarca(c) && !u_isUWhiteSpace(UChar32(c)) && !u_isWhitespace(UChar32(c)))
            r += QString::fromUcs4(&c, 1);
    return caixa == Caixa::Dobrada ? r.toCaseFolded() : r;
}

// The spoof checker is opened once: a registry's save holds the name against every row. Its
// skeleton is a const use, which ICU allows from any thread. None when ICU cannot open it.
const USpoofChecker* verificador() {
    static const std::unique_ptr<USpoofChecker, decltype(&uspoof_close)> v = [] {
        UErrorCode erro = U_ZERO_ERROR;
        USpoofChecker* aberto = uspoof_open(&erro);
        if (U_FAILURE(erro)) {
            if (aberto) uspoof_close(aberto);
            aberto = nullptr;
        }
        return std::unique_ptr<USpoofChecker, decltype(&uspoof_close)>(aberto, &uspoof_close);
    }();
    return v.get();
}

// The name reduced to the letters it looks like (the confusables skeleton of the spoof checker:
// a Cyrillic "а" is an "a", "rn" an "m", "I", "l" and "1" one letter), taken of the name as its
// case stands, then read as above; empty when it cannot be computed. The case is folded after the
// skeleton, never before: folded first, a typed "l" and a capital "I" would no longer meet.
QString esqueleto(const QString& nome) {
    const USpoofChecker* v = verificador();
    if (!v) return QString();
    UErrorCode erro = U_ZERO_ERROR;
    const QString lido = comoSeLe(nome, Caixa::Mantida);
    const auto fonte = reinterpret_cast<const UChar*>(lido.utf16());
    const int32_t n = uspoof_getSkeleton(v, 0, fonte, int32_t(lido.size()), nullptr, 0, &erro);
    if (erro != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(erro)) return QString();
    erro = U_ZERO_ERROR;
    QString saida(n, QChar());
    uspoof_getSkeleton(v, 0, fonte, int32_t(lido.size()), reinterpret_cast<UChar*>(saida.data()), n, &erro);
    if (U_FAILURE(erro)) return QString();
    return comoSeLe(saida, Caixa::Dobrada);
}

// The skeletons of a name as it may be shown: as typed, in capitals and in small letters (the
// lists and the status bar show a name in capitals, so "ADMlN" reads as "ADMIN").
QSet<QString> esqueletos(const QString& nome) {
    QSet<QString> r;
    for (const QString& forma : {nome, nome.toUpper(), nome.toLower()})
        if (const QString e = esqueleto(forma); !e.isEmpty()) r.insert(e);
    return r;
}

}  // namespace

bool pareceAdmin(const QString& nome) {
    if (funcs::fnUsuarioAdmin(nome)) return true;
    // A skeleton that cannot be computed refuses: the name is then taken as Admin's.
    if (esqueleto(QStringLiteral("Admin")).isEmpty() || esqueleto(nome).isEmpty()) return !comoSeLe(nome).isEmpty();
    return seLeComo(nome, QStringLiteral("Admin"));
}

bool seLeComo(const QString& nome, const QString& outro) {
    if (comoSeLe(nome) == comoSeLe(outro)) return true;
    return esqueletos(nome).intersects(esqueletos(outro));
}

bool temCaractereInvisivel(const QString& nome) {
    for (const char32_t c : nome.toUcs4()) {
        const auto tipo = u_charType(UChar32(c));
        if (c == U' ') continue;
        if (tipo == U_CONTROL_CHAR || tipo == U_FORMAT_CHAR || tipo == U_SPACE_SEPARATOR || tipo == U_LINE_SEPARATOR ||
            tipo == U_PARAGRAPH_SEPARATOR || tipo == U_PRIVATE_USE_CHAR || tipo == U_SURROGATE || tipo == U_UNASSIGNED ||
            u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT))
            return true;
    }
    return false;
}

QString nomeParecido(const odbc::Recordset& linhas, const QString& coluna, const QString& nome,
                     const std::function<bool(const odbc::Recordset&)>& propria) {
    if (!linhas.isOpen()) return QString();
    odbc::Recordset rs = linhas.clone();
    const QString lido = comoSeLe(nome);
    const QSet<QString> seus = esqueletos(nome);
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        const QString outro = rs.text(coluna);
        if (comoSeLe(outro) != lido && !esqueletos(outro).intersects(seus)) continue;
        if (propria && propria(rs)) continue;
        return outro.trimmed();
    }
    return QString();
}

}  // namespace nomes
