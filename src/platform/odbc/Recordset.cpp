/*
 * Holds a query result in memory as typed columns and lets callers walk, edit, sort, filter and
 * search it like an ADO recordset. The rows live in Data, which clones share; a View holds one
 * cursor's list of storage rows, its position, sort and filter. Criteria text is parsed into a
 * tree and evaluated on typed cells, while a sort turns each key column into integer ranks and
 * reorders the row list. Data never moves a row, so storage indexes and bookmarks survive sorting
 * and deletion. Cursor operations call sync() first, to take in rows added or deleted through
 * another view.
 */
#include "platform/odbc/Recordset.h"

#include "platform/core/AppError.h"
#include "platform/core/Amount.h"
#include "platform/core/Format.h"
#include "platform/odbc/Columns.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numeric>
#include <optional>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace odbc {

// ============================================================================ errors
namespace {

const QString kSource = QStringLiteral("ADODB.Recordset");
const QString kBadArguments = QStringLiteral(
    "Arguments are of the wrong type, are out of acceptable range, or are in conflict with one "
    "another.");

// The one place an AppError is built here, so each error carries the same source name. The raise
// functions do not return, which lets callers go on as if the check had passed.
[[noreturn]] void raise(int number, const QString& description) {
    throw AppError(number, kSource, description);
}
[[noreturn]] void raiseNotFound() {
    raise(errnum::kItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the "
                               "requested name or ordinal."));
}
[[noreturn]] void raiseNoCurrentRow() {
    raise(errnum::kNoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been "
                               "deleted. Requested operation requires a current record."));
}
[[noreturn]] void raiseClosed() {
    raise(errnum::kObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
}
// The fixed sentence comes first and the detail, when there is one, follows it after a blank.
[[noreturn]] void raiseBadArguments(const QString& detail) {
    raise(errnum::kBadArguments, detail.isEmpty() ? kBadArguments : kBadArguments + QLatin1Char(' ') + detail);
}

// ============================================================================ values
bool isNullValue(const QVariant& v) { return !v.isValid() || v.isNull(); }

// The kind of a value, not its exact storage type, decides how it is compared and sorted: an Int32
// cell and an Amount cell are both numbers.
enum class Kind : quint8 { Null, Number, Date, Text };

// Asks about the declared type of the field, not about the values held. The sort uses it to decide
// whether texts in a column should be tried as numbers.
bool isNumericAdoType(int t) {
    switch (t) {
    case adSmallInt: case adInteger: case adSingle: case adDouble: case adCurrency:
    case adBoolean: case adDecimal: case adTinyInt: case adBigInt: case adNumeric:
        return true;
    default:
        return false;
    }
}

// Amount is a registered custom type, so it has no case label of its own and is recognised in the
// default branch. Other types not listed count as text and are compared through toString().
Kind kindOf(const QVariant& v) {
    if (isNullValue(v)) return Kind::Null;
    switch (v.typeId()) {
    case QMetaType::Bool: case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return Kind::Number;
    case QMetaType::QDate: case QMetaType::QDateTime: case QMetaType::QTime:
        return Kind::Date;
    default:
        return v.metaType() == QMetaType::fromType<Amount>() ? Kind::Number : Kind::Text;
    }
}

// Milliseconds on one scale for dates and date-times, so a plain date equals the same day at
// midnight. A time alone has no day part and gives only the milliseconds since midnight, far below
// a present-day date.
qint64 dateKey(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toJulianDay() * kMsPerDay;
    case QMetaType::QTime:
        return v.toTime().msecsSinceStartOfDay();
    default: {
        const QDateTime dt = v.toDateTime();
        return dt.date().toJulianDay() * kMsPerDay + dt.time().msecsSinceStartOfDay();
    }
    }
}

double numberValue(const QVariant& v) {
    const void* p = v.constData();
    switch (v.typeId()) {
    case QMetaType::Double: return *static_cast<const double*>(p);
    case QMetaType::Int: return *static_cast<const int*>(p);
    case QMetaType::LongLong: return double(*static_cast<const qint64*>(p));
    case QMetaType::Bool: return *static_cast<const bool*>(p) ? 1 : 0;
    default:
        if (v.metaType() == QMetaType::fromType<Amount>()) return static_cast<const Amount*>(p)->toDouble();
        return v.toDouble();
    }
}

// A text read as a date, as every reader of a day reads it.
std::optional<qint64> parseDateText(const QString& text) {
    const QDateTime dt = fmt::readDateTimeAnyForm(text);
    if (!dt.isValid()) return std::nullopt;
    return dt.date().toJulianDay() * kMsPerDay + dt.time().msecsSinceStartOfDay();
}

// Returns nothing when the whole trimmed text is not a number, so callers can fall back to text
// comparison.
std::optional<double> parseNumberText(QStringView text) {
    bool ok = false;
    const QStringView t = text.trimmed();
    double d = t.toDouble(&ok);
    if (!ok) {
        // A number written with the Brazilian decimal comma ("1234,5").
        QString c = t.toString();
        // The count of points after the replacement keeps out grouped numbers: "1234,5" becomes
        // "1234.5" and is read, while "1.234,5" becomes "1.234.5" with two points and is refused.
        c.replace(QLatin1Char(','), QLatin1Char('.'));
        if (c.count(QLatin1Char('.')) == 1) d = c.toDouble(&ok);
    }
    if (!ok) return std::nullopt;
    return d;
}

// Case and accents folded away: the first level of text comparison.
QChar foldChar(char16_t c) {
    // ASCII takes a short path without the table, since this runs for each character of each text
    // compared or sorted.
    if (c < 0x80) return QChar(c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c);
    // Built once, on first use, for the characters below 0x250. The loop repeats because one
    // decomposition may leave another accented letter: U+01D6 gives U+00FC, which in turn gives
    // "u".
    static const std::vector<char16_t> table = [] {
        std::vector<char16_t> t(0x250);
        for (char16_t i = 0; i < t.size(); ++i) {
            QChar ch = QChar(i).toCaseFolded();
            while (ch.decompositionTag() == QChar::Canonical) {
                const QString d = ch.decomposition();
                if (d.isEmpty()) break;
                ch = d.at(0);
            }
            t[i] = ch.toCaseFolded().unicode();
        }
        return t;
    }();
    // Above the table only the case is folded; accents on those characters still count.
    if (c < table.size()) return QChar(table[c]);
    return QChar(c).toCaseFolded();
}

// One character in gives one character out, so the result has the length of the source and can be
// written in place without growing.
QString fold(QStringView s) {
    QString out(s.size(), Qt::Uninitialized);
    QChar* o = out.data();
    for (qsizetype i = 0; i < s.size(); ++i) o[i] = foldChar(s[i].unicode());
    return out;
}

// Accents and case are ignored first and accents decide only a tie. "José" thus sorts next to
// "Jose", yet the two do not compare as equal; "JOSE" and "Jose" do.
int compareText(QStringView a, QStringView foldedA, QStringView b, QStringView foldedB) {
    const int r = foldedA.compare(foldedB);
    if (r != 0) return r;
    return a.compare(b, Qt::CaseInsensitive);
}

int sign(double d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }
template <class T> int cmp3(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

// One cell as the criteria read it: its kind and its value in that kind, with the way back
// to the whole value for the rare comparisons that need its text.
struct Cell {
    // Only the member that goes with kind is meaningful; the others keep their defaults. The text
    // is a view into the column or into the caller's scratch string, so a Cell must not outlive
    // either of them.
    Kind kind = Kind::Null;
    bool isBool = false;
    double number = 0;
    qint64 date = 0;
    QStringView text;
    const Column* column = nullptr;
    qsizetype row = 0;
    QString asText() const { return column->value(row).toString(); }
};

// 'scratch' keeps the text of a value that is not held as text (a QVariant of another type).
Cell cellOf(const Column& c, qsizetype row, QString& scratch) {
    Cell cell;
    cell.column = &c;
    cell.row = row;
    // Tested before the arrays are read, so a Null cell leaves with Kind::Null whatever its slot
    // holds.
    if (c.isNull(row)) return cell;
    const size_t r = size_t(row);
    switch (c.type) {
    case CellType::Empty: return cell;
    case CellType::Int32: cell.kind = Kind::Number; cell.number = c.i32[r]; break;
    case CellType::Bool: cell.kind = Kind::Number; cell.isBool = true; cell.number = c.i32[r]; break;
    case CellType::Int64: cell.kind = Kind::Number; cell.number = double(c.i64[r]); break;
    case CellType::Double: cell.kind = Kind::Number; cell.number = c.f64[r]; break;
    case CellType::Amount:
        cell.kind = Kind::Number;
        cell.number = Amount::fromUnits(c.i64[r]).toDouble();
        break;
    // Days are scaled to milliseconds so that a Date cell compares directly with a DateTime cell
    // and with a parsed date literal.
    case CellType::Date: cell.kind = Kind::Date; cell.date = qint64(c.i32[r]) * kMsPerDay; break;
    case CellType::DateTime: cell.kind = Kind::Date; cell.date = c.i64[r]; break;
    case CellType::Time: cell.kind = Kind::Date; cell.date = c.i32[r]; break;
    // The column holds an index into its table of texts; the cell only looks at that text and
    // copies nothing.
    case CellType::Text: cell.kind = Kind::Text; cell.text = c.texts.at(c.i32[r]); break;
    case CellType::Variant: {
        const QVariant& v = c.variants[r];
        cell.kind = kindOf(v);
        if (cell.kind == Kind::Number) {
            cell.isBool = v.typeId() == QMetaType::Bool;
            cell.number = numberValue(v);
        } else if (cell.kind == Kind::Date) {
            cell.date = dateKey(v);
        } else if (cell.kind == Kind::Text) {
            if (v.typeId() == QMetaType::QString) {
                // A view of the string inside the column's variant, so no copy is made. The other
                // types have no string to point at and need the scratch.
                cell.text = *static_cast<const QString*>(v.constData());
            } else {
                scratch = v.toString();
                cell.text = scratch;
            }
        }
        break;
    }
    }
    return cell;
}

// ============================================================================ criteria
enum class Op { Eq, Ne, Lt, Gt, Le, Ge, Like, NotLike };

// A text literal is also tried as a number and as a date while parsing, so that the comparison
// with each row does not have to parse it again. An empty optional means the text cannot be read
// that way.
struct Literal {
    enum Type { Null, Number, Text, Date } type = Null;
    double number = 0;
    qint64 date = 0;
    QString text;     // as written (numbers and dates too, for text columns)
    QString folded;
    std::optional<double> textAsNumber;
    std::optional<qint64> textAsDate;
};

// A LIKE pattern: '*' and '%' stand for any run of characters; letters compare without case.
class LikePattern {
public:
    LikePattern() = default;
    explicit LikePattern(const QString& pattern) {
        // Only '*' and '%' are wild. An underscore stands for itself.
        auto isWild = [](QChar c) { return c == QLatin1Char('*') || c == QLatin1Char('%'); };
        QString core = pattern;
        // One wildcard is taken off each end and remembered as a flag, so the usual patterns need
        // no regular expression: "*silva*" becomes a search for "silva" anywhere, and "silva%" a
        // test of the start. A lone "*" leaves an empty core, which any text ends with.
        if (!core.isEmpty() && isWild(core.front())) { anyStart_ = true; core.remove(0, 1); }
        if (!core.isEmpty() && isWild(core.back())) { anyEnd_ = true; core.chop(1); }
        // A wildcard is left inside, as in "a*b", so the expression is built from the whole
        // pattern, ends included. Other characters are escaped to stand for themselves.
        if (std::any_of(core.cbegin(), core.cend(), isWild)) {
            QString re;
            for (QChar c : pattern)
                re += isWild(c) ? QStringLiteral(".*") : QRegularExpression::escape(QString(c));
            // Anchored, because the pattern must cover the whole text, and with dots that match
            // line breaks, so that a wildcard also spans texts of several lines.
            regex_ = QRegularExpression(QRegularExpression::anchoredPattern(re),
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::DotMatchesEverythingOption);
            useRegex_ = true;
        }
        core_ = core;
    }
    // Accents are not folded here: the pattern "jose*" does not match "José".
    bool matches(QStringView s) const {
        if (useRegex_) return regex_.match(s).hasMatch();
        if (anyStart_ && anyEnd_) return s.contains(core_, Qt::CaseInsensitive);
        if (anyStart_) return s.endsWith(core_, Qt::CaseInsensitive);
        if (anyEnd_) return s.startsWith(core_, Qt::CaseInsensitive);
        return s.compare(core_, Qt::CaseInsensitive) == 0;
    }
private:
    QString core_;
    bool anyStart_ = false, anyEnd_ = false, useRegex_ = false;
    QRegularExpression regex_;
};

struct Condition {
    int column = -1;
    Op op = Op::Eq;
    Literal lit;
    LikePattern like;
};

// The ordering of a value against a literal, or nothing when they cannot be compared.
std::optional<int> compareToLiteral(const Cell& v, const Literal& lit) {
    switch (v.kind) {
    case Kind::Null:
        return std::nullopt;
    case Kind::Number: {
        const double d = v.number;
        if (lit.type == Literal::Number) {
            // Both sides are reduced to true or false, so a Boolean column compared with 1 or with
            // -1 gives the same answer.
            if (v.isBool) return cmp3(d != 0, lit.number != 0);
            return sign(d - lit.number) == 0 ? 0 : cmp3(d, lit.number);
        }
        if (lit.type == Literal::Text) {
            // A quoted number still compares as a number against a numeric cell: 10 is greater
            // than '9', although as text "10" would come first.
            if (lit.textAsNumber) return cmp3(d, *lit.textAsNumber);
            const QString s = v.asText();
            return compareText(s, fold(s), lit.text, lit.folded);
        }
        return std::nullopt;
    }
    case Kind::Date: {
        if (lit.type == Literal::Date) return cmp3(v.date, lit.date);
        if (lit.type == Literal::Text && lit.textAsDate) return cmp3(v.date, *lit.textAsDate);
        return std::nullopt;
    }
    case Kind::Text: {
        const QStringView s = v.text;
        if (lit.type == Literal::Number) {
            // A text cell that does not read as a number is not rejected; it goes on to the text
            // comparison below, against the literal as it was written. This is also how the text
            // "true" equals the literal TRUE.
            if (auto n = parseNumberText(s)) return cmp3(*n, lit.number);
        } else if (lit.type == Literal::Date) {
            if (auto k = parseDateText(s.toString())) return cmp3(*k, lit.date);
            return std::nullopt;
        }
        if (lit.type != Literal::Text && lit.type != Literal::Number) return std::nullopt;
        // Equality needs no folding: equal texts are equal without regard to case.
        if (s.compare(lit.text, Qt::CaseInsensitive) == 0) return 0;
        // Here both sides are texts, or the cell is not a number, so the order is that of
        // characters: '10' comes before '9'.
        return compareText(s, fold(s), lit.text, lit.folded);
    }
    }
    return std::nullopt;
}

bool matches(const Condition& c, const Cell& v) {
    // The parser lets only = and <> through with NULL, so whatever is not Eq here asks for a value
    // that is present.
    if (c.lit.type == Literal::Null && c.op != Op::Like && c.op != Op::NotLike) {
        const bool null = v.kind == Kind::Null;
        return c.op == Op::Eq ? null : !null;
    }
    if (c.op == Op::Like || c.op == Op::NotLike) {
        // A Null cell satisfies neither LIKE nor NOT LIKE, so the two do not split the rows
        // between them when the column has Nulls.
        if (v.kind == Kind::Null) return false;
        const bool m = v.kind == Kind::Text ? c.like.matches(v.text) : c.like.matches(v.asText());
        return c.op == Op::Like ? m : !m;
    }
    const std::optional<int> r = compareToLiteral(v, c.lit);
    // Unlike in SQL, a Null cell does satisfy <> against a value: a filter such as Status <> 'X'
    // keeps the rows without a status.
    if (!r) return c.op == Op::Ne;   // Null, or a value of another kind: different from it
    switch (c.op) {
    case Op::Eq: return *r == 0;
    case Op::Ne: return *r != 0;
    case Op::Lt: return *r < 0;
    case Op::Gt: return *r > 0;
    case Op::Le: return *r <= 0;
    case Op::Ge: return *r >= 0;
    default: return false;
    }
}

// A criteria tree: conditions joined by AND and OR (AND binds tighter), with parentheses.
struct Criteria {
    struct Node {
        enum Type { And, Or, Cond } type = Cond;
        std::vector<int> children;   // And/Or
        int condition = -1;          // Cond
    };
    // Nodes refer to each other by index, not by address, because the vector may reallocate while
    // the parser is still adding to it. Children are stored before their parent, so the root is
    // the last node added.
    std::vector<Node> nodes;
    std::vector<Condition> conditions;
    int root = -1;

    // Walks the tree for one storage row and stops at the first child that settles the answer.
    bool eval(int node, const std::vector<Column>& columns, qsizetype row) const {
        const Node& n = nodes[size_t(node)];
        switch (n.type) {
        case Node::Cond: {
            const Condition& c = conditions[size_t(n.condition)];
            // Declared outside the cell's expression because the cell may hold a view into it
            // until matches() returns.
            QString scratch;
            return matches(c, cellOf(columns[size_t(c.column)], row, scratch));
        }
        case Node::And:
            for (int ch : n.children)
                if (!eval(ch, columns, row)) return false;
            return true;
        case Node::Or:
            for (int ch : n.children)
                if (eval(ch, columns, row)) return true;
            return false;
        }
        return false;
    }
    bool operator()(const std::vector<Column>& columns, qsizetype row) const {
        return eval(root, columns, row);
    }
};

class CriteriaParser {
public:
    // Recursive descent over the text with i_ as the read position: orExpr calls andExpr, which
    // calls primary, which reads a condition or comes back to orExpr for a parenthesis. columnOf
    // turns a field name into a column index and gives a negative number for an unknown name.
    CriteriaParser(const QString& text, std::function<int(const QString&)> columnOf)
        : s_(text), columnOf_(std::move(columnOf)) {}

    // The result is moved out, so a parser object serves for one call. Text left over after a
    // complete expression is an error and is not ignored.
    Criteria parse() {
        out_.root = orExpr();
        skipBlanks();
        if (i_ < s_.size()) fail(QStringLiteral("unexpected text"));
        return std::move(out_);
    }

private:
    QString s_;
    qsizetype i_ = 0;
    std::function<int(const QString&)> columnOf_;
    Criteria out_;

    // The position reported counts from 1 and is where reading stopped, which can lie after the
    // token at fault.
    [[noreturn]] void fail(const QString& what) const {
        raiseBadArguments(QStringLiteral("Invalid criterion \"%1\": %2 at position %3.")
                              .arg(s_, what)
                              .arg(i_ + 1));
    }
    void skipBlanks() {
        while (i_ < s_.size() && s_[i_].isSpace()) ++i_;
    }
    static bool isWordChar(QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
    }
    // A keyword (AND, OR, LIKE, NULL…) as a whole word; consumes it when present.
    bool keyword(const char* word) {
        skipBlanks();
        const QLatin1String w(word);
        // The comparison also fails when fewer characters are left than the word has, so the end
        // of the text needs no separate test.
        if (s_.mid(i_, w.size()).compare(w, Qt::CaseInsensitive) != 0) return false;
        const qsizetype end = i_ + w.size();
        // The character after the word must not continue it: "ORDER" is not taken as OR. When the
        // word is refused only blanks have been skipped, so another keyword can be tried from the
        // same place.
        if (end < s_.size() && isWordChar(s_[end])) return false;
        i_ = end;
        return true;
    }
    int addNode(Criteria::Node n) {
        out_.nodes.push_back(std::move(n));
        return int(out_.nodes.size() - 1);
    }
    int orExpr() {
        // AND groups are read first and joined here, which is what makes AND bind tighter: "P = 1
        // OR Q = 2 AND R = 3" becomes an Or of P and an And of Q and R.
        Criteria::Node n{Criteria::Node::Or, {andExpr()}, -1};
        while (keyword("OR")) n.children.push_back(andExpr());
        // A single operand is returned as it is, so the tree holds no And or Or node with one
        // child.
        return n.children.size() == 1 ? n.children.front() : addNode(std::move(n));
    }
    int andExpr() {
        Criteria::Node n{Criteria::Node::And, {primary()}, -1};
        while (keyword("AND")) n.children.push_back(primary());
        return n.children.size() == 1 ? n.children.front() : addNode(std::move(n));
    }
    int primary() {
        skipBlanks();
        if (i_ < s_.size() && s_[i_] == QLatin1Char('(')) {
            ++i_;
            // Starts again at the lowest precedence, so a parenthesis may hold any expression. It
            // adds no node of its own.
            const int inner = orExpr();
            skipBlanks();
            if (i_ >= s_.size() || s_[i_] != QLatin1Char(')')) fail(QStringLiteral("missing ')'"));
            ++i_;
            return inner;
        }
        Condition c = condition();
        out_.conditions.push_back(std::move(c));
        return addNode({Criteria::Node::Cond, {}, int(out_.conditions.size() - 1)});
    }
    // Brackets allow names with blanks or punctuation, as in [Data Final]; the name ends at the
    // first ']'. Without brackets it ends at the first character that is not a letter, a digit,
    // '_' or '$'.
    QString fieldName() {
        skipBlanks();
        if (i_ < s_.size() && s_[i_] == QLatin1Char('[')) {
            const qsizetype close = s_.indexOf(QLatin1Char(']'), i_ + 1);
            if (close < 0) fail(QStringLiteral("missing ']'"));
            const QString name = s_.mid(i_ + 1, close - i_ - 1);
            i_ = close + 1;
            return name;
        }
        const qsizetype start = i_;
        while (i_ < s_.size() && isWordChar(s_[i_])) ++i_;
        if (i_ == start) fail(QStringLiteral("a field name was expected"));
        return s_.mid(start, i_ - start);
    }
    Op op() {
        skipBlanks();
        // The order matters: the operators of two characters come first, or "<=" would be read as
        // "<" and leave "=" to be taken for the start of the value.
        static const std::pair<const char*, Op> symbols[] = {
            {"<>", Op::Ne}, {"!=", Op::Ne}, {"<=", Op::Le}, {">=", Op::Ge},
            {"=", Op::Eq},  {"<", Op::Lt},  {">", Op::Gt}};
        for (const auto& [sym, o] : symbols) {
            const QLatin1String w(sym);
            if (s_.mid(i_, w.size()) == w) {
                i_ += w.size();
                return o;
            }
        }
        if (keyword("LIKE")) return Op::Like;
        if (keyword("NOT")) {
            if (keyword("LIKE")) return Op::NotLike;
            // NOT before a whole condition is not part of this grammar; it is accepted only in NOT
            // LIKE and in IS NOT NULL.
            fail(QStringLiteral("LIKE was expected after NOT"));
        }
        fail(QStringLiteral("an operator (=, <>, <, >, <=, >=, LIKE) was expected"));
    }
    Literal literal() {
        skipBlanks();
        Literal lit;
        if (i_ >= s_.size()) fail(QStringLiteral("a value was expected"));
        const QChar c = s_[i_];
        if (c == QLatin1Char('\'')) {
            QString text;
            ++i_;
            for (;;) {
                if (i_ >= s_.size()) fail(QStringLiteral("missing closing quote"));
                if (s_[i_] == QLatin1Char('\'')) {
                    // Two quotes in a row stand for one quote within the text: 'd''água' is read
                    // as d'água. A single quote ends the literal.
                    if (i_ + 1 < s_.size() && s_[i_ + 1] == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        i_ += 2;
                        continue;
                    }
                    ++i_;
                    break;
                }
                text += s_[i_++];
            }
            lit.type = Literal::Text;
            lit.text = text;
            lit.textAsNumber = parseNumberText(text);
            lit.textAsDate = parseDateText(text);
        } else if (c == QLatin1Char('#')) {
            const qsizetype close = s_.indexOf(QLatin1Char('#'), i_ + 1);
            if (close < 0) fail(QStringLiteral("missing closing '#'"));
            lit.text = s_.mid(i_ + 1, close - i_ - 1);
            const auto d = parseDateText(lit.text);
            // An unreadable date between # signs is an error, while a quoted text that is not a
            // date merely stays text.
            if (!d) fail(QStringLiteral("invalid date #%1#").arg(lit.text));
            lit.type = Literal::Date;
            lit.date = *d;
            i_ = close + 1;
        } else if (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+') ||
                   c == QLatin1Char('.')) {
            // Accepts a point or a comma as the decimal mark, so 1,5 is read as 1.5, and matches
            // only at the current position.
            static const QRegularExpression re(
                QStringLiteral("[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?"));
            const auto m = re.match(s_, i_, QRegularExpression::NormalMatch,
                                    QRegularExpression::AnchorAtOffsetMatchOption);
            if (!m.hasMatch()) fail(QStringLiteral("invalid number"));
            lit.text = m.captured(0);
            QString n = lit.text;
            n.replace(QLatin1Char(','), QLatin1Char('.'));
            lit.type = Literal::Number;
            lit.number = n.toDouble();
            i_ += m.capturedLength(0);
            // Refuses a value such as 12abc, instead of taking 12 and failing later on the rest.
            if (i_ < s_.size() && isWordChar(s_[i_])) fail(QStringLiteral("invalid number"));
        } else if (keyword("NULL")) {
            lit.type = Literal::Null;
        } else if (keyword("TRUE")) {
            lit.type = Literal::Number;
            lit.number = 1;
            lit.text = QStringLiteral("true");
        } else if (keyword("FALSE")) {
            lit.type = Literal::Number;
            lit.number = 0;
            lit.text = QStringLiteral("false");
        } else {
            fail(QStringLiteral("a value ('text', number, #date# or NULL) was expected"));
        }
        // Done once for every kind of literal, because numbers too may end up in a text
        // comparison.
        lit.folded = fold(lit.text);
        return lit;
    }
    Condition condition() {
        Condition c;
        const QString name = fieldName();
        c.column = columnOf_(name);
        // An unknown field raises the same "item cannot be found" error as reading a field by a
        // wrong name, and not a syntax error.
        if (c.column < 0) raiseNotFound();
        if (keyword("IS")) {   // "Col IS NULL" / "Col IS NOT NULL" read as "= NULL" / "<> NULL"
            c.op = keyword("NOT") ? Op::Ne : Op::Eq;
            if (!keyword("NULL")) fail(QStringLiteral("NULL was expected after IS"));
            // The literal keeps its default type, Null, which is what matches() looks for.
            return c;
        }
        c.op = op();
        c.lit = literal();
        if (c.lit.type == Literal::Null && c.op != Op::Eq && c.op != Op::Ne)
            fail(QStringLiteral("NULL can only be compared with = or <>"));
        if (c.op == Op::Like || c.op == Op::NotLike) {
            if (c.lit.type == Literal::Null || c.lit.type == Literal::Date)
                fail(QStringLiteral("LIKE needs a 'text' pattern"));
            // The pattern is prepared once here and reused for each row. A number is accepted as
            // well and its written form serves as the pattern.
            c.like = LikePattern(c.lit.text);
        }
        return c;
    }
};


// ============================================================================ sort
struct SortKey {
    int column = -1;
    bool descending = false;
};

// The text is kept as the caller gave it, for sort() to return; the keys are in order of
// importance, the first one deciding.
struct SortSpec {
    QString text;
    std::vector<SortKey> keys;
};

// Working arrays of the sorts, kept with the rows between sorts: fresh memory of this size
// costs more in page faults than the sort itself.
struct TextEntry {
    // Each key holds four UTF-16 units of 16 bits, the first one in the highest bits. Positions
    // past the end of the text are zero, which puts a shorter text before a longer one that starts
    // with it.
    quint64 k0, k1;   // eight folded characters, packed so that integer order is text order
    int id;
};

// Belongs to Data and so is shared by its clones: two sorts over the same Data must not run at the
// same time. Contents carry no meaning from one sort to the next.
struct SortScratch {
    std::vector<TextEntry> entries;
    std::vector<QStringView> distinct;
    std::vector<int> localId, rankOfId;
    std::vector<int> rank, perm, next, sorted;
    std::vector<std::pair<double, int>> numbers;
    std::vector<std::pair<qint64, int>> keys;
};

}  // namespace

// ============================================================================ data and views
struct Recordset::Data {
    QList<Field> fields;
    // When two fields have the same name only the first is reached by name; the later one is still
    // reached by index.
    QHash<QString, int> byName;            // lower-case name -> first field of that name
    std::vector<Column> columns;
    qsizetype count = 0;                    // never shrinks: a row's index is its bookmark - 1
    // One flag per storage row, so it must grow together with the columns and count.
    Values<quint8> deleted;
    quint64 deletions = 0;                  // bumped at every delete so views drop the row
    SortScratch scratch;                    // shared by the views' sorts

    // The large arrays go back to the system as they are freed (Values.h). What the allocator
    // holds of a very large result besides (a whole volume: its smaller arrays, the sorts'
    // scratch) goes back too once the last view of it is gone, so that the process comes back
    // to its size before the search; a smaller one's stays with the allocator for the next.
    ~Data() {
        // Counted in cells, with a limit of 8,388,608: a million rows of 9 columns are above it, a
        // million rows of 8 are not.
        const bool large = qint64(count) * qint64(columns.size()) > (qint64(1) << 23);
        if (!large) return;
        // Emptied by hand because members are destroyed only after this body has run; malloc_trim
        // would otherwise find their memory still in use and have nothing to return.
        columns.clear();
        columns.shrink_to_fit();
        scratch = SortScratch();
        deleted = {};
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    }

    int indexOf(const QString& name) const {
        // The name is tried as given first, so a field whose own name begins or ends with blanks
        // can still be found.
        auto it = byName.constFind(name.toLower());
        if (it != byName.constEnd()) return *it;
        const QString trimmed = name.trimmed().toLower();
        it = byName.constFind(trimmed);
        return it == byName.constEnd() ? -1 : *it;
    }
    void setFields(QList<Field> f) {
        for (int i = 0; i < f.size(); ++i) {
            const QString key = f[i].name.toLower();
            if (!byName.contains(key)) byName.insert(key, i);
        }
        fields = std::move(f);
        // Gives each field one column at the same index; the code below relies on a field index
        // being a column index.
        columns.resize(size_t(fields.size()));
    }
    // A row shorter than the field list is completed with Nulls. Values beyond the last column are
    // dropped, so addRow and appendRows refuse such rows before calling this.
    void appendRow(const QVector<QVariant>& values) {
        for (size_t c = 0; c < columns.size(); ++c)
            columns[c].append(qsizetype(c) < values.size() ? values[qsizetype(c)] : QVariant());
        deleted.push_back(0);
        ++count;
    }
};

struct Recordset::View {
    bool open = false;
    std::shared_ptr<Data> data;
    // Only indexes into Data are listed here; sorting and filtering change this list and leave the
    // columns alone.
    Values<int> rows;                   // storage rows in visible order
    int pos = 0;                        // -1 BOF, rows.size() EOF
    bool onDeleted = false;             // the current row was deleted; pos is the next one
    // How much of Data this view has taken in. sync() compares both marks with Data and does its
    // work only when they differ.
    qsizetype seenRows = 0;
    quint64 seenDeletions = 0;
    SortSpec sort;
    QString filterText;
    // Shared and constant; an empty pointer means no filter.
    std::shared_ptr<const Criteria> filter;

    int count() const { return int(rows.size()); }
    // The deleted flag is tested first, which is cheap and spares a deleted row the criteria.
    bool passes(int storageRow) const {
        return !data->deleted[size_t(storageRow)] && (!filter || (*filter)(data->columns, storageRow));
    }
};

namespace {

// Text ranking that stays fast on a million distinct texts: the distinct texts are ordered by
// packed keys of eight folded characters at a time (cheap integer compares on compact entries),
// descending into the next eight only inside a run of equal keys.
class TextRanker {
public:
    TextRanker(const std::vector<QStringView>& texts, std::vector<int>& rankOfId,
               std::vector<TextEntry>& entries)
        : texts_(texts), rank_(rankOfId), entries_(entries) {}

    // Returns the highest rank given. Ranks start at 1 and have no gaps, which keeps the counting
    // arrays of the sort small and leaves 0 for Null.
    int run() {
        entries_.resize(texts_.size());
        for (size_t i = 0; i < entries_.size(); ++i) entries_[i].id = int(i);
        level(entries_.begin(), entries_.end(), 0);
        return counter_;
    }

private:
    using Entry = TextEntry;
    using It = std::vector<Entry>::iterator;
    const std::vector<QStringView>& texts_;
    std::vector<int>& rank_;
    std::vector<TextEntry>& entries_;
    int counter_ = 0;

    static quint64 pack(QStringView s, qsizetype from) {
        quint64 k = 0;
        for (qsizetype i = from; i < from + 4; ++i)
            k = (k << 16) | (i < s.size() ? foldChar(s[i].unicode()).unicode() : 0u);
        return k;
    }

    // Orders one run of texts that agree in their first 'offset' folded characters. The keys are
    // overwritten for this run only, so the runs of the caller that are still to come keep theirs.
    void level(It first, It last, qsizetype offset) {
        for (It e = first; e != last; ++e) {
            const QStringView s = texts_[size_t(e->id)];
            e->k0 = pack(s, offset);
            e->k1 = pack(s, offset + 4);
        }
        std::sort(first, last, [](const Entry& a, const Entry& b) {
            return a.k0 != b.k0 ? a.k0 < b.k0 : a.k1 < b.k1;
        });
        for (It runStart = first; runStart != last;) {
            It runEnd = runStart + 1;
            while (runEnd != last && runEnd->k0 == runStart->k0 && runEnd->k1 == runStart->k1)
                ++runEnd;
            if (runEnd - runStart == 1) {
                // No other text has this key, so its place is final and the rest of it is not
                // read.
                rank_[size_t(runStart->id)] = ++counter_;
            } else if (std::any_of(runStart, runEnd, [&](const Entry& e) {
                           return texts_[size_t(e.id)].size() > offset + 8;
                       })) {
                // At least one text of the run goes on, so the next eight characters can tell them
                // apart. Texts already at their end get zero keys there and come first.
                level(runStart, runEnd, offset + 8);
            } else {
                // Equal once folded: the letter case-blind comparison decides, ties share a rank.
                std::sort(runStart, runEnd, [&](const Entry& a, const Entry& b) {
                    return texts_[size_t(a.id)].compare(texts_[size_t(b.id)], Qt::CaseInsensitive) < 0;
                });
                // For "Jose", "JOSE" and "José" in one run after rank 1, the first two share rank
                // 2 and the accented one gets 3.
                for (It e = runStart; e != runEnd; ++e) {
                    if (e == runStart || texts_[size_t((e - 1)->id)].compare(
                                             texts_[size_t(e->id)], Qt::CaseInsensitive) != 0)
                        ++counter_;
                    rank_[size_t(e->id)] = counter_;
                }
            }
            runStart = runEnd;
        }
    }
};


// Dense ranks of the texts of 'ids' (entries of 'texts'; -1 is Null, ranked 0), in place.
int rankTexts(const TextColumn& texts, int* ids, size_t n, SortScratch& scratch) {
    auto& localId = scratch.localId;
    auto& distinct = scratch.distinct;
    // Maps an entry of the text table to its place in 'distinct'. Only texts that occur in the
    // given rows are ranked, so a narrow filter sorts few texts even when the table is large.
    localId.assign(size_t(texts.entries()), -1);
    distinct.clear();
    for (size_t i = 0; i < n; ++i) {
        if (ids[i] < 0) {
            ids[i] = 0;
            continue;
        }
        int& local = localId[size_t(ids[i])];
        if (local < 0) {
            local = int(distinct.size());
            distinct.push_back(texts.at(ids[i]));
        }
        // First pass: ids become places in 'distinct' plus one. Entries {7, -1, 3, 7} turn into
        // {1, 0, 2, 1}; if the text of entry 3 comes before that of 7, the second pass leaves {2,
        // 0, 1, 2} and the highest rank is 2.
        ids[i] = local + 1;
    }
    auto& rankOfId = scratch.rankOfId;
    rankOfId.resize(distinct.size());
    const int maxRank = TextRanker(distinct, rankOfId, scratch.entries).run();
    for (size_t i = 0; i < n; ++i)
        if (ids[i] > 0) ids[i] = rankOfId[size_t(ids[i] - 1)];
    return maxRank;
}

// Dense ranks of one column over 'rows' (Null = 0, the lowest), for the counting sorts.
int* rankColumn(const std::vector<Column>& columns, const QList<Field>& fields,
                const Values<int>& rows, int column, int* maxRank, SortScratch& scratch) {
    // The ranks are indexed by position in 'rows', not by storage row. The array returned belongs
    // to the scratch and is overwritten by the next call.
    const Column& c = columns[size_t(column)];
    const size_t n = rows.size();
    scratch.rank.resize(n);
    int* rank = scratch.rank.data();
    *maxRank = 0;

    auto rankPairs = [&](auto& pairs) {
        // An unstable sort is enough, since equal keys get the same rank whatever order they end
        // in.
        std::sort(pairs.begin(), pairs.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        int current = 0;
        for (size_t i = 0; i < pairs.size(); ++i) {
            // The rank rises only when the key does: values 5, Null, 3, 5 get ranks 2, 0, 1, 2.
            if (i == 0 || pairs[i - 1].first < pairs[i].first) ++current;
            rank[size_t(pairs[i].second)] = current;
        }
        *maxRank = current;
    };
    // Keys of a typed column, read straight from its array.
    auto rankTyped = [&](auto& pairs, auto key) {
        pairs.clear();
        for (size_t i = 0; i < n; ++i) {
            // Nulls make no pair and keep this zero, below every value.
            rank[i] = 0;
            if (!c.isNull(rows[i])) pairs.emplace_back(key(size_t(rows[i])), int(i));
        }
        rankPairs(pairs);
        return rank;
    };

    switch (c.type) {
    case CellType::Empty:
        std::fill(rank, rank + n, 0);
        return rank;
    case CellType::Int32: case CellType::Bool: case CellType::Date: case CellType::Time:
        // These types share one 32-bit array and are widened so that a single kind of pair serves
        // them and the 64-bit types.
        return rankTyped(scratch.keys, [&](size_t r) { return qint64(c.i32[r]); });
    case CellType::Int64: case CellType::Amount: case CellType::DateTime:
        return rankTyped(scratch.keys, [&](size_t r) { return c.i64[r]; });
    case CellType::Double:
        return rankTyped(scratch.numbers, [&](size_t r) { return c.f64[r]; });
    case CellType::Text:
        if (isNumericAdoType(fields.at(column).type)) {
            // A numeric field whose driver handed the values over as text.
            auto& pairs = scratch.numbers;
            pairs.clear();
            // All or nothing: a single text that is not a number sends the whole column to text
            // order, since number ranks and text ranks cannot be mixed. As numbers 9 comes before
            // 10; as texts "10" comes before "9".
            bool allNumbers = true;
            for (size_t i = 0; i < n && allNumbers; ++i) {
                rank[i] = 0;
                if (c.isNull(rows[i])) continue;
                const auto v = parseNumberText(c.texts.at(c.i32[size_t(rows[i])]));
                if (v) pairs.emplace_back(*v, int(i));
                else allNumbers = false;
            }
            if (allNumbers) {
                rankPairs(pairs);
                return rank;
            }
        }
        // Starts afresh, overwriting what an abandoned attempt at numbers left in the array.
        for (size_t i = 0; i < n; ++i) rank[i] = c.isNull(rows[i]) ? -1 : c.i32[size_t(rows[i])];
        *maxRank = rankTexts(c.texts, rank, n, scratch);
        return rank;
    case CellType::Variant:
        break;
    }

    // Values of several types: the kind of the column is decided from them: all numbers, all
    // dates, or else texts.
    int numbers = 0, dates = 0, texts = 0;
    for (size_t i = 0; i < n; ++i) {
        const Kind k = kindOf(c.variants[size_t(rows[i])]);
        // Also serves the branches below that make pairs only for values: a Null keeps rank 0.
        rank[i] = 0;
        numbers += k == Kind::Number;
        dates += k == Kind::Date;
        texts += k == Kind::Text;
    }
    // Nothing but Nulls: all ranks are 0 and the highest rank is still 0.
    if (numbers + dates + texts == 0) return rank;
    const bool numericField = isNumericAdoType(fields.at(column).type);
    // Texts are tried as numbers only when the field itself is declared numeric. If one of them
    // does not parse, control leaves this block and reaches the text ranking at the end.
    if (dates == 0 && (texts == 0 || numericField)) {
        auto& pairs = scratch.numbers;
        pairs.clear();
        bool allNumbers = true;
        for (size_t i = 0; i < n && allNumbers; ++i) {
            const QVariant& v = c.variants[size_t(rows[i])];
            const Kind k = kindOf(v);
            if (k == Kind::Number) {
                pairs.emplace_back(numberValue(v), int(i));
            } else if (k == Kind::Text) {
                const auto x = parseNumberText(v.toString());
                if (x) pairs.emplace_back(*x, int(i));
                else allNumbers = false;
            }
        }
        if (allNumbers) {
            rankPairs(pairs);
            return rank;
        }
    } else if (numbers == 0 && texts == 0) {
        auto& pairs = scratch.keys;
        pairs.clear();
        for (size_t i = 0; i < n; ++i) {
            const QVariant& v = c.variants[size_t(rows[i])];
            if (kindOf(v) == Kind::Date) pairs.emplace_back(dateKey(v), int(i));
        }
        rankPairs(pairs);
        return rank;
    }
    // Texts, or a mixture read as text: gathered into a text column of their own.
    TextColumn held;
    for (size_t i = 0; i < n; ++i) {
        const QVariant& v = c.variants[size_t(rows[i])];
        // Null keeps the mark -1 that rankTexts expects; a value gets the index of its text in the
        // temporary column, which must live until the ranking is done.
        rank[i] = isNullValue(v) ? -1 : held.add(v.toString());
    }
    *maxRank = rankTexts(held, rank, n, scratch);
    return rank;
}

// Stable order of 'rows' by the keys: one stable counting sort per key, last key first.
void sortRows(const std::vector<Column>& columns, const QList<Field>& fields, Values<int>& rows,
              const std::vector<SortKey>& keys, SortScratch& scratch) {
    const size_t n = rows.size();
    // With fewer than two rows there is nothing to order, and the ranks are not computed.
    if (n < 2) return;
    // perm: positions in 'rows' in the order so far (the identity before the first key).
    scratch.perm.resize(n);
    scratch.next.resize(n);
    // For the first key the row order is taken as it stands and perm is not read. perm is filled
    // only inside the loop, so the function needs at least one key; rebuildView calls it only
    // then.
    bool identity = true;
    // The last key goes first because each later pass keeps the order of equal ranks: after
    // sorting by name and then by city, rows of one city are still in name order.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        int maxRank = 0;
        int* rank = rankColumn(columns, fields, rows, key->column, &maxRank, scratch);
        // Reversing the ranks, and not the result, keeps tied rows in their earlier order. Null
        // changes from lowest to highest and so comes last.
        if (key->descending)
            for (size_t i = 0; i < n; ++i) rank[i] = maxRank - rank[i];
        std::vector<int> start(size_t(maxRank) + 2, 0);
        // Counted one slot up, so that after the running sum start[r] is the number of rows with a
        // rank below r. Ranks {2, 0, 1, 2} give {0, 1, 2, 4}, and the positions come out as {1, 2,
        // 0, 3}.
        for (size_t i = 0; i < n; ++i) ++start[size_t(rank[i]) + 1];
        std::partial_sum(start.begin(), start.end(), start.begin());
        int* next = scratch.next.data();
        if (identity) {
            for (size_t i = 0; i < n; ++i) next[start[size_t(rank[i])]++] = int(i);
            identity = false;
        } else {
            const int* perm = scratch.perm.data();
            // Reads the positions in the order the previous keys left them, which is what makes
            // the pass stable.
            for (size_t i = 0; i < n; ++i) next[start[size_t(rank[size_t(perm[i])])]++] = perm[i];
        }
        scratch.perm.swap(scratch.next);
    }
    // Gathered in a separate array, because writing straight into 'rows' would overwrite entries
    // that are still to be read.
    scratch.sorted.resize(n);
    for (size_t i = 0; i < n; ++i) scratch.sorted[i] = rows[size_t(scratch.perm[i])];
    std::copy(scratch.sorted.begin(), scratch.sorted.end(), rows.begin());
}

}  // namespace

// ============================================================================ Recordset
Recordset::Recordset() : view_(std::make_shared<View>()) {}

Recordset::Recordset(QList<Field> fields) : view_(std::make_shared<View>()) {
    auto data = std::make_shared<Data>();
    data->setFields(std::move(fields));
    view_->data = std::move(data);
    view_->open = true;
}

Recordset::Recordset(std::shared_ptr<View> view) : view_(std::move(view)) {}

// The caller must supply one column per field, each with 'rows' values; nothing here checks it.
// The new view has seen no rows yet, so sync() lists them all in storage order.
Recordset Recordset::fromColumns(QList<Field> fields, std::vector<Column>&& columns, qsizetype rows) {
    Recordset r(std::move(fields));
    Data& d = *r.view_->data;
    d.columns = std::move(columns);
    d.count = rows;
    d.deleted.assign(size_t(rows), 0);
    r.sync();
    r.view_->pos = 0;
    return r;
}


// Const to callers, although it updates the view behind the pointer: even a plain read may change
// the row list and the position.
Recordset::View& Recordset::sync() const {
    View& v = *view_;
    if (!v.open) return v;
    const Data& d = *v.data;
    if (v.seenDeletions != d.deletions) {
        // Rows deleted through another cursor leave this one too.
        const int oldPos = v.pos;
        int newPos = 0, kept = 0;
        bool currentGone = false;
        for (int i = 0; i < v.count(); ++i) {
            const int r = v.rows[size_t(i)];
            if (d.deleted[size_t(r)]) {
                if (i == oldPos) currentGone = true;
                continue;
            }
            // Counts the kept rows before the cursor, which is its new position. With rows {0, 1,
            // 2, 3}, the cursor on 2 and rows 1 and 2 deleted, {0, 3} remains and the cursor
            // stands on 3, marked as having lost its row.
            if (i < oldPos) ++newPos;
            // Compacts in place: 'kept' never passes i, so no entry is overwritten before it is
            // read.
            v.rows[size_t(kept++)] = r;
        }
        v.rows.resize(size_t(kept));
        if (oldPos >= 0) v.pos = newPos;   // EOF stays EOF: every kept row was before it
        if (currentGone) v.onDeleted = true;
        v.seenDeletions = d.deletions;
    }
    if (v.seenRows < d.count) {
        // Rows added through another cursor appear at the end, as a new row does.
        v.rows.reserve(v.rows.size() + size_t(d.count - v.seenRows));
        for (qsizetype r = v.seenRows; r < d.count; ++r)
            if (v.passes(int(r))) v.rows.push_back(int(r));
        // Set even when the filter refused the new rows, so that they are not tested again at each
        // call.
        v.seenRows = d.count;
    }
    return v;
}

bool Recordset::isOpen() const { return view_->open; }

void Recordset::close() {
    View& v = *view_;
    // Clears the view but keeps the object, so later calls find it closed and not missing. Its
    // share of Data goes too; the last share to go frees the rows.
    v = View();
}

int Recordset::fieldCount() const { return isOpen() ? int(view_->data->fields.size()) : 0; }

const Field& Recordset::field(int index) const {
    if (!isOpen()) raiseClosed();
    // The reference points into Data, so it is good only while some view still holds that Data.
    return view_->data->fields.at(checkedField(index));
}

QList<Field> Recordset::fields() const { return isOpen() ? view_->data->fields : QList<Field>(); }

int Recordset::indexOf(const QString& name) const {
    return isOpen() ? view_->data->indexOf(name) : -1;
}

int Recordset::checkedField(int index) const {
    // A closed recordset has zero fields and would be reported here as an unknown item, which is
    // why callers test for closed first.
    if (index < 0 || index >= fieldCount()) raiseNotFound();
    return index;
}

// Turns the cursor into a storage row, and is the common check behind reading, writing, deleting
// and taking a bookmark. After a deletion it refuses, though pos already points at a valid row,
// until the cursor is moved.
int Recordset::rowIndex() const {
    const View& v = sync();
    if (!v.open) raiseClosed();
    if (v.onDeleted || v.pos < 0 || v.pos >= v.count()) raiseNoCurrentRow();
    return v.rows[size_t(v.pos)];
}

QVariant Recordset::value(const QString& name) const {
    if (!isOpen()) raiseClosed();
    const int index = indexOf(name);
    if (index < 0) raiseNotFound();
    return value(index);
}

QVariant Recordset::value(int index) const {
    if (!isOpen()) raiseClosed();
    checkedField(index);
    return view_->data->columns[size_t(index)].value(rowIndex());
}

QString Recordset::text(const QString& name) const {
    const QVariant v = value(name);
    // Null and an empty text look the same to the caller; value() tells them apart.
    return isNullValue(v) ? QString() : v.toString();
}

void Recordset::setValue(const QString& name, const QVariant& v) {
    if (!isOpen()) raiseClosed();
    const int index = indexOf(name);
    if (index < 0) raiseNotFound();
    setValue(index, v);
}

void Recordset::setValue(int index, const QVariant& v) {
    if (!isOpen()) raiseClosed();
    checkedField(index);
    const int r = rowIndex();
    // Written into the shared Data, so clones see it at once. The row keeps its place in each
    // view, even if the new value no longer fits the filter or the sort, until the view is
    // rebuilt.
    view_->data->columns[size_t(index)].set(r, v);
}

void Recordset::addRow(const QVector<QVariant>& values) {
    // Must run before the row is added: setting seenRows below would otherwise skip rows that
    // another view had added.
    View& v = sync();
    if (!v.open) raiseClosed();
    Data& d = *v.data;
    if (values.size() > d.fields.size())
        raiseBadArguments(QStringLiteral("The row has more values than the recordset has fields."));
    d.appendRow(values);
    // Listed at the end without asking the filter or the sort, so the row just added can be filled
    // in through the cursor.
    v.rows.push_back(int(d.count - 1));
    // Marks the row as seen, or the next sync() would list it a second time.
    v.seenRows = d.count;
    v.pos = v.count() - 1;
    v.onDeleted = false;
}

void Recordset::appendRows(QVector<QVector<QVariant>>&& rows) {
    View& v = sync();
    if (!v.open) raiseClosed();
    Data& d = *v.data;
    const qsizetype width = d.fields.size();
    // All rows are measured before the first is stored, so a row that is too wide leaves the
    // recordset unchanged.
    for (const auto& row : std::as_const(rows))
        if (row.size() > width)
            raiseBadArguments(QStringLiteral("A row has more values than the recordset has fields."));
    d.deleted.reserve(size_t(d.count + rows.size()));
    for (const auto& row : std::as_const(rows)) d.appendRow(row);
    rows = {};
    // Unsorted, the new rows that pass the filter simply go at the end. With a sort the whole list
    // is built again, so that they fall into their places.
    if (v.sort.keys.empty()) sync();
    else rebuildView();
    v.pos = 0;
    v.onDeleted = false;
}

void Recordset::deleteCurrent() {
    View& v = sync();
    const int r = rowIndex();
    Data& d = *v.data;
    d.deleted[size_t(r)] = 1;
    ++d.deletions;   // the row's slot stays so that bookmarks keep their meaning
    v.rows.erase(v.rows.begin() + v.pos);
    // This view drops the row itself, so the deletion is marked as seen; other views find it at
    // their next sync().
    v.seenDeletions = d.deletions;
    // pos is left alone and now points at the following row: deleting at position 1 of {0, 1, 2}
    // gives {0, 2} with 2 under the cursor. The flag stops reads until a move, and keeps moveNext
    // from skipping that row.
    v.onDeleted = true;
}

bool Recordset::isBOF() const {
    const View& v = sync();
    // An empty or closed recordset is at BOF and at EOF at once, so a loop that runs until EOF
    // does not enter.
    return !v.open || v.rows.empty() || v.pos < 0;
}

bool Recordset::isEOF() const {
    const View& v = sync();
    return !v.open || v.rows.empty() || v.pos >= v.count();
}

void Recordset::moveFirst() {
    View& v = sync();
    if (!v.open) raiseClosed();
    v.pos = 0;
    v.onDeleted = false;
}

void Recordset::moveLast() {
    View& v = sync();
    if (!v.open) raiseClosed();
    // On an empty recordset this is not an error; position 0 then equals the count, which is EOF.
    v.pos = v.rows.empty() ? 0 : v.count() - 1;
    v.onDeleted = false;
}

void Recordset::moveNext() {
    View& v = sync();
    if (!v.open) raiseClosed();
    if (v.onDeleted) {   // the row after a deleted one is already under the cursor
        v.onDeleted = false;
        return;
    }
    // Moving onto EOF is allowed, moving on from it is not.
    if (v.rows.empty() || v.pos >= v.count()) raiseNoCurrentRow();
    ++v.pos;
}

void Recordset::movePrevious() {
    View& v = sync();
    if (!v.open) raiseClosed();
    v.onDeleted = false;
    if (v.rows.empty() || v.pos < 0) raiseNoCurrentRow();
    // This also holds after a deletion: pos is the row that followed the deleted one, so one step
    // back is the row before it.
    --v.pos;
}

void Recordset::move(int offset) {
    View& v = sync();
    if (!v.open) raiseClosed();
    if (offset == 0) return;
    if (v.rows.empty() || (offset > 0 && v.pos >= v.count()) || (offset < 0 && v.pos < 0))
        raiseNoCurrentRow();
    if (v.onDeleted && offset > 0) --offset;   // counts from the deleted row
    v.onDeleted = false;
    // Added in 64 bits, so a very large offset cannot overflow. A target beyond either end stops
    // at BOF or EOF and raises nothing.
    const qint64 target = qint64(v.pos) + offset;
    v.pos = target < 0 ? -1 : (target >= v.count() ? v.count() : int(target));
}

int Recordset::recordCount() const {
    const View& v = sync();
    return v.open ? v.count() : 0;
}

int Recordset::absolutePosition() const {
    const View& v = sync();
    if (!v.open || v.rows.empty()) return adPosUnknown;
    if (v.pos < 0) return adPosBOF;
    if (v.pos >= v.count()) return adPosEOF;
    // Counts from 1 within the visible rows, so it changes with the sort and the filter, unlike a
    // bookmark.
    return v.pos + 1;
}

void Recordset::setAbsolutePosition(int position) {
    View& v = sync();
    if (!v.open) raiseClosed();
    if (position < 1 || position > v.count())
        raiseBadArguments(QStringLiteral("No row at position %1.").arg(position));
    v.pos = position - 1;
    v.onDeleted = false;
}

// The storage row plus one. It depends on no view, so a bookmark taken in one clone can be used in
// another.
Recordset::Bookmark Recordset::bookmark() const { return rowIndex() + 1; }

void Recordset::setBookmark(Bookmark b) {
    // This call has already synced the view and refused a closed one, so the view can be used
    // directly below.
    const int row = visibleRowOf(b);
    if (row < 0) raiseBadArguments(QStringLiteral("The bookmark is not valid for this recordset."));
    View& v = *view_;
    v.pos = row;
    v.onDeleted = false;
}

Recordset::Bookmark Recordset::bookmarkAt(int visibleRow) const { return storageRow(visibleRow) + 1; }

int Recordset::visibleRowOf(Bookmark b) const {
    const View& v = sync();
    if (!v.open) raiseClosed();
    const int r = b - 1;
    // Answers -1 for a number outside the storage and for a deleted row; a row hidden by the
    // filter gives -1 at the end of the search.
    if (r < 0 || r >= v.data->count || v.data->deleted[size_t(r)]) return -1;
    // The current row is the likely answer and is tried first; otherwise the list is searched from
    // the start, which takes time in proportion to the rows.
    if (v.pos >= 0 && v.pos < v.count() && v.rows[size_t(v.pos)] == r) return v.pos;
    const auto it = std::find(v.rows.begin(), v.rows.end(), r);
    return it == v.rows.end() ? -1 : int(it - v.rows.begin());
}

namespace {
SortSpec parseSort(const QString& text, const std::function<int(const QString&)>& columnOf) {
    SortSpec order;
    order.text = text;
    // No keys: the view goes back to storage order.
    if (text.trimmed().isEmpty()) return order;
    for (const QString& part : text.split(QLatin1Char(','))) {
        QString item = part.trimmed();
        SortKey key;
        // Needs a blank before the word, so a field that is itself called Desc can be sorted by.
        // Without a direction the order is ascending.
        static const QRegularExpression dir(QStringLiteral("\\s+(ASC|DESC)$"),
                                            QRegularExpression::CaseInsensitiveOption);
        const auto m = dir.match(item);
        if (m.hasMatch()) {
            key.descending = m.captured(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
            item.chop(m.capturedLength(0));
        }
        item = item.trimmed();
        if (item.startsWith(QLatin1Char('[')) && item.endsWith(QLatin1Char(']')))
            item = item.mid(1, item.size() - 2);
        // Also catches a doubled comma or one at the end, where a part is empty.
        if (item.isEmpty())
            raiseBadArguments(QStringLiteral("Invalid sort \"%1\": a field name is missing.").arg(text));
        key.column = columnOf(item);
        if (key.column < 0) raiseNotFound();
        order.keys.push_back(key);
    }
    return order;
}
}  // namespace

// Lists the passing rows in storage order and then sorts them, so rows that tie on every key stay
// in storage order. The cursor returns to the first row.
void Recordset::rebuildView() {
    View& v = *view_;
    Data& d = *v.data;
    v.rows.clear();
    v.rows.reserve(size_t(d.count));
    for (int r = 0; r < d.count; ++r)
        if (v.passes(r)) v.rows.push_back(r);
    if (!v.sort.keys.empty()) sortRows(d.columns, d.fields, v.rows, v.sort.keys, d.scratch);
    // The list now reflects all of Data; without these two marks sync() would add the same rows
    // again.
    v.seenRows = d.count;
    v.seenDeletions = d.deletions;
    v.pos = 0;
    v.onDeleted = false;
}

void Recordset::setSort(const QString& sort) {
    View& v = sync();
    if (!v.open) raiseClosed();
    const Data& d = *v.data;
    // A bad sort text raises before the assignment, so the earlier sort and row order stay in
    // force.
    v.sort = parseSort(sort, [&d](const QString& n) { return d.indexOf(n); });
    rebuildView();
}

QString Recordset::sort() const { return isOpen() ? view_->sort.text : QString(); }

void Recordset::setFilter(const QString& criteria) {
    View& v = sync();
    if (!v.open) raiseClosed();
    if (criteria.trimmed().isEmpty()) {
        v.filter.reset();
    } else {
        const Data& d = *v.data;
        // The tree is complete before it replaces the old filter, so a syntax error leaves the
        // view as it was. The sort is kept and applied again by the rebuild.
        v.filter = std::make_shared<const Criteria>(
            CriteriaParser(criteria, [&d](const QString& n) { return d.indexOf(n); }).parse());
    }
    v.filterText = v.filter ? criteria : QString();
    rebuildView();
}

QString Recordset::filter() const { return isOpen() ? view_->filterText : QString(); }

bool Recordset::find(const QString& criterion, int skip, SearchDirection direction) {
    View& v = sync();
    if (!v.open) raiseClosed();
    const Data& d = *v.data;
    // Parsed with the same grammar as a filter, then limited to a single condition; parentheses
    // around it do no harm.
    const Criteria c =
        CriteriaParser(criterion, [&d](const QString& n) { return d.indexOf(n); }).parse();
    if (c.conditions.size() != 1)
        raiseBadArguments(QStringLiteral("Find takes one criterion: \"%1\".").arg(criterion));
    const Condition& cond = c.conditions.front();
    const bool forward = direction == SearchDirection::Forward;
    const int n = v.count();
    int i;
    // At position 3 with a skip of 1 the search starts at 4. If the current row was just deleted,
    // pos is already the next row, so the skip counts the deleted one and the search starts at 3.
    if (forward) i = (v.pos < 0 ? 0 : v.pos) + ((v.onDeleted && skip > 0) ? skip - 1 : skip);
    else i = (v.pos >= n ? n - 1 : v.pos) - skip;
    v.onDeleted = false;
    const Column& column = d.columns[size_t(cond.column)];
    QString scratch;
    for (; i >= 0 && i < n; i += forward ? 1 : -1) {
        if (matches(cond, cellOf(column, v.rows[size_t(i)], scratch))) {
            v.pos = i;
            return true;
        }
    }
    // Without a match the cursor is left past the end it was heading for: EOF going forward, BOF
    // going backward.
    v.pos = forward ? n : -1;
    return false;
}

// Copies the rows the callback accepts, in visible order, into a recordset with its own storage.
// Its rows are numbered anew, so bookmarks of this one do not apply to it, and it starts without
// sort or filter.
Recordset Recordset::linhasQue(const std::function<bool(int visibleRow)>& guardar) const {
    if (!sync().open) return Recordset(QList<Field>());
    Values<int> guardadas;   // storage rows
    for (int i = 0, n = recordCount(); i < n; ++i)
        if (guardar(i)) guardadas.push_back(view_->rows[size_t(i)]);
    // Cell by cell as they are held, column after column: no value is made of any of them.
    const Data& d = *view_->data;
    std::vector<Column> columns(d.columns.size());
    for (size_t c = 0; c < columns.size(); ++c)
        for (int r : guardadas) columns[c].appendFrom(d.columns[c], r);
    return fromColumns(d.fields, std::move(columns), qsizetype(guardadas.size()));
}

Recordset Recordset::clone() const {
    const View& v = sync();
    if (!v.open) raiseClosed();
    auto view = std::make_shared<View>();
    view->open = true;
    // Only the rows are shared. The clone has its own cursor, set to the first row, and takes over
    // neither the filter nor the sort.
    view->data = v.data;
    Recordset r(view);
    r.rebuildView();
    return r;
}

// Syncs before checking the index, so the number refers to the list as it stands after changes
// made through other views.
int Recordset::storageRow(int visibleRow) const {
    const View& v = sync();
    if (!v.open) raiseClosed();
    if (visibleRow < 0 || visibleRow >= v.count())
        raiseBadArguments(QStringLiteral("No row %1 among %2 rows.").arg(visibleRow).arg(v.count()));
    return v.rows[size_t(visibleRow)];
}

QVariant Recordset::valueAt(int visibleRow, int column) const {
    // Leaves the cursor where it is, and resolves the row first, so a closed recordset is reported
    // as closed and not as an unknown field.
    const int r = storageRow(visibleRow);
    return view_->data->columns[size_t(checkedField(column))].value(r);
}

HeldCell Recordset::cellAt(int visibleRow, int column) const {
    const int r = storageRow(visibleRow);
    return view_->data->columns[size_t(checkedField(column))].cell(r);
}

void Recordset::setValueAt(int visibleRow, int column, const QVariant& value) {
    const int r = storageRow(visibleRow);
    // Like setValue, this changes the shared storage and does not filter or sort the row again.
    view_->data->columns[size_t(checkedField(column))].set(r, value);
}

}  // namespace odbc
