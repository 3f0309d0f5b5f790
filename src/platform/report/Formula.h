#pragma once
// The report formula language: computed fields, group keys, record selection and the values
// of formula texts. Fields are {Table.Field} or {Field}, formulas {@Name}, parameters {?Name};
// literals ('text', "text", 12, 1.5, True, False, Date (y, m, d), DateTime (y, m, d, h, mi, s));
// + - * / & ; = <> < > <= >= ; in [list] ; in A to B ; and, or, not ; a few functions.
// Keywords are read in any letter case and blanks of any length separate tokens.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

namespace report {

// A parse error: the message says what was expected and where.
struct FormulaError {
    QString message;
    int line = 1;
    int column = 1;
};

struct FieldRef {
    QString table;   // empty when written as {Field}
    QString field;
};

struct Node;
struct DataTable;

// Values are QVariant: invalid (Null), bool, double, QString, QDate, QDateTime.
class Formula {
public:
    Formula() = default;
    // Raises FormulaError; 'firstLine' numbers the first line of the text (templates give
    // the line the text starts on, so messages point into the file).
    static Formula parse(const QString& text, int firstLine = 1);

    bool isEmpty() const { return !root_; }
    const QString& text() const { return text_; }
    QList<FieldRef> fields() const;      // every field the text reads
    QStringList formulas() const;        // every {@Name}
    QStringList parameters() const;      // every {?Name}

    // What a formula reads while it runs; 'index' is the column bound by bind().
    struct Scope {
        const QVector<QVariant>* row = nullptr;
        // Or the row of a data table, read cell by cell (-1: no row, every field Null).
        const DataTable* table = nullptr;
        int tableRow = -1;
        std::function<QVariant(const QString&)> formula;     // {@Name}
        std::function<QVariant(const QString&)> parameter;   // {?Name}
    };
    // Binds every field to its column (found without regard to case); the resolver answers
    // the column or -1, and the returned list names the fields it did not find.
    QList<FieldRef> bind(const std::function<int(const FieldRef&)>& resolver) const;
    QVariant evaluate(const Scope& scope) const;
    // The column a formula that is one field alone reads (once bound), else -1.
    int fieldColumn() const;

    // The part of the formula a database can apply as a WHERE condition: the conditions
    // joined by "and" at the top that use only plain column names, literals, comparisons,
    // "in [...]" and "in A to B" (and "or", "not" of such). Literals become "?" markers whose
    // values land in 'values'; nothing of the text is pasted. Empty when no part translates.
    // 'withNot': the database has a boolean type for NOT COALESCE(x, FALSE).
    QString toSqlCondition(QList<QVariant>& values, bool withNot) const;

private:
    std::shared_ptr<Node> root_;
    QString text_;
};

// Shared value rules, also used by the layout.
namespace value {
bool truthy(const QVariant& v);
bool isNumber(const QVariant& v);
double toNumber(const QVariant& v, bool* ok = nullptr);
// Compares with the rules of the language: numbers as numbers (a numeric text against a number
// too), dates as dates, texts ignoring trailing blanks. Null compares as unordered (returns 2).
int compare(const QVariant& a, const QVariant& b);
// ToText: numbers in the Brazilian form with two decimals (whole numbers without), dates
// DD/MM/YYYY, True/False, Null as "".
QString toText(const QVariant& v);
}  // namespace value

}  // namespace report
