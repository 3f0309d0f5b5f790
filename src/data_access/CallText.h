#pragma once
// Procedure call texts composed from typed arguments: "NAME a, b, c" with each value written
// as the procedures read it, on every database kind. The separators are the call's own: most
// calls use a blank after the name and ", " between arguments, some write others, and one
// argument may carry a separator of its own where a call's text has one.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace database {

class Arg {
public:
    // 'value' with every apostrophe inside doubled.
    static Arg text(const QString& value);
    // A blank value (empty once trimmed) as the bare null word, any other as text().
    static Arg textOrNull(const QString& value, const QString& nullWord = QStringLiteral("NULL"));
    static Arg number(qint64 value);
    // 'dd/mm/yyyy' ('dd/mm/yyyy hh:mm:ss' with its time): the procedures of every kind read
    // dates in the day/month/year form.
    static Arg date(const QDate& value);
    static Arg dateTime(const QDateTime& value);
    static Arg null(const QString& word = QStringLiteral("NULL"));
    // Written as given: a code or number typed as text, a list such as IN('A','B').
    static Arg raw(const QString& value);
    // A blank value as the bare null word, any other as raw().
    static Arg rawOrNull(const QString& value, const QString& nullWord = QStringLiteral("NULL"));
    // Values handed on as texts (the keys windows pass to each other): a date text read as a
    // date (its time dropped), or quoted as it stands when it does not read as one; a number
    // text bare when it is a plain number, the null word when blank, quoted otherwise.
    static Arg dateText(const QString& value);
    static Arg numberText(const QString& value, const QString& nullWord = QStringLiteral("NULL"));
    bool quoted() const { return written_.startsWith(u'\''); }

    // The separator written before this argument, in place of the call's.
    Arg& after(const QString& separator) &;
    Arg&& after(const QString& separator) &&;

    const QString& written() const { return written_; }
    bool hasSeparator() const { return hasSeparator_; }
    const QString& separator() const { return separator_; }

private:
    explicit Arg(QString written) : written_(std::move(written)) {}
    QString written_;
    QString separator_;
    bool hasSeparator_ = false;
};

struct Separators {
    QString afterName = QStringLiteral(" ");
    QString between = QStringLiteral(", ");
};

// The procedure, then the arguments; the name alone when there are none.
QString callText(const QString& procedure, const QList<Arg>& args, const Separators& separators = {});
// The arguments alone (error files write them so); the first gets no separator of the call.
QString argumentText(const QList<Arg>& args, const QString& between = QStringLiteral(", "));

}  // namespace database
