/*
 * Each factory settles an argument's final spelling, quotes included, at the moment it is made;
 * joined() later only strings those spellings together with their separators. Nothing is escaped
 * after that point, so a value given to raw() reaches the call text exactly as it came.
 */
#include "data_access/CallText.h"
#include "platform/core/Format.h"
#include "data_access/modDralo.h"
#include "platform/core/LeadingNumber.h"


namespace database {
namespace {
bool blank(const QString& v) { return v.trimmed().isEmpty(); }
}  // namespace

Arg Arg::text(const QString& value) { return Arg(modDralo::fnAspas(value)); }

Arg Arg::textOrNull(const QString& value, const QString& nullWord) {
    return blank(value) ? null(nullWord) : text(value);
}

Arg Arg::number(qint64 value) { return Arg(QString::number(value)); }

Arg Arg::date(const QDate& value) { return text(fmt::date(value)); }

Arg Arg::dateTime(const QDateTime& value) { return text(fmt::dateTime(value)); }

Arg Arg::null(const QString& word) { return Arg(word); }

Arg Arg::raw(const QString& value) { return Arg(value); }

Arg Arg::rawOrNull(const QString& value, const QString& nullWord) {
    // Trimming serves the blank test only: " 12 " is written with its blanks kept.
    return blank(value) ? null(nullWord) : raw(value);
}

Arg Arg::dateText(const QString& value) {
    const QDate d = fmt::readDateAnyForm(value);
    return d.isValid() ? date(d) : text(value);
}

Arg Arg::numberText(const QString& value, const QString& nullWord) {
    if (blank(value)) return null(nullWord);
    return fmt::isDigits(value) ? raw(value) : text(value);
}

Arg& Arg::after(const QString& separator) & {
    separator_ = separator;
    hasSeparator_ = true;
    return *this;
}

// Inside this overload *this is an lvalue, so the call picks the & version above and does not
// recurse.
Arg&& Arg::after(const QString& separator) && { return std::move(after(separator)); }

namespace {
QString joined(const QList<Arg>& args, const QString& first, const QString& between) {
    QString out;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const Arg& a = args[i];
        // An argument's own separator wins even in first place: with the defaults, a, b carrying "
        // ; " and c give "NAME a ; b, c".
        out += a.hasSeparator() ? a.separator() : (i == 0 ? first : between);
        out += a.written();
    }
    return out;
}
}  // namespace

QString callText(const QString& procedure, const QList<Arg>& args, const Separators& separators) {
    return procedure + joined(args, separators.afterName, separators.between);
}

QString argumentText(const QList<Arg>& args, const QString& between) { return joined(args, QString(), between); }

}  // namespace database
