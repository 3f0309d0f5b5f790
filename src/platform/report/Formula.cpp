/*
 * Reads report formulas, computes them and translates what it can of them into SQL. Lexer cuts the
 * text into tokens, Parser builds a tree of Node from them, and eval walks that tree for each
 * value asked. Formula::bind must run before fields are read from a row, because it stores in each
 * field node the column that eval uses. toSqlCondition works on the same tree and leaves out the
 * conditions it cannot express. The rules on Null, numbers, dates and padded text sit in the value
 * functions at the end, which evaluation shares.
 */
#include "platform/report/Formula.h"
#include "platform/core/Amount.h"
#include "platform/core/Format.h"
#include "platform/core/NoRow.h"
#include "platform/report/Format.h"
#include "platform/report/Layout.h"
#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

namespace report {

// ---------------------------------------------------------------- syntax tree
struct Node {
    // In and Between both carry the operator name IN, so kind is what tells a list from a range.
    enum Kind { Literal, Field, FormulaRef, ParamRef, Unary, Binary, In, Between, Call } kind;
    QString op;                 // operator, function name (upper case) or reference name
    QVariant literal;
    FieldRef ref;
    // Mutable because bind is const and reaches the nodes through walk, which hands them out as
    // const. While it is -1, a field read from a row gives Null.
    mutable int column = -1;    // bound column of a field
    // Operands in the order they were written. In and Between hold the tested value first, then
    // the list items or the two limits.
    QList<std::shared_ptr<Node>> args;
};
using NodePtr = std::shared_ptr<Node>;

namespace {

// One piece of the text, with the position where it starts for error messages. A reference comes
// without its braces and a text without its quotes, doubled ones already reduced.
struct Token {
    enum Type { End, Number, Text, Ref, Ident, Op } type = End;
    QString text;
    double number = 0;
    int line = 1, column = 1;
};

// Gives one token per call to next(), and End again and again once the text is over. It keeps a
// reference to the text, not a copy, so the text must outlive it; Formula::parse holds both for
// the whole parse.
class Lexer {
public:
    Lexer(const QString& s, int firstLine) : s_(s), line_(firstLine) {}

    Token next() {
        skipBlanks();
        Token t;
        t.line = line_;
        // Columns count from 1 within the current line, so the token's own start must be taken
        // before i_ moves on.
        t.column = i_ - lineStart_ + 1;
        if (i_ >= s_.size()) return t;
        const QChar c = s_[i_];
        if (c == '{') {
            const int close = s_.indexOf('}', i_);
            if (close < 0) fail(t, QStringLiteral("'}' esperado para fechar o campo"));
            t.type = Token::Ref;
            t.text = s_.mid(i_ + 1, close - i_ - 1).trimmed();
            // A brace left open would otherwise run on to a '}' of some later line; the line break
            // inside the name gives it away.
            if (t.text.isEmpty() || t.text.contains('\n')) fail(t, QStringLiteral("campo vazio ou incompleto"));
            i_ = close + 1;
            return t;
        }
        if (c == '\'' || c == '"') {
            // A quote inside a text is written twice.
            QString out;
            int j = i_ + 1;
            for (;; ++j) {
                if (j >= s_.size()) fail(t, QStringLiteral("texto sem aspas de fechamento"));
                if (s_[j] == c) {
                    // 'a''b' gives a'b. The other kind of quote needs no doubling, as only the
                    // opening one ends the text.
                    if (j + 1 < s_.size() && s_[j + 1] == c) { out += c; ++j; continue; }
                    break;
                }
                if (s_[j] == '\n') fail(t, QStringLiteral("texto sem aspas de fechamento"));
                out += s_[j];
            }
            t.type = Token::Text;
            t.text = out;
            i_ = j + 1;
            return t;
        }
        // A number may start with its point, as in .5. Every digit and point is gathered first, so
        // 1.2.3 fails as one bad number instead of splitting in two.
        if (c.isDigit() || (c == '.' && i_ + 1 < s_.size() && s_[i_ + 1].isDigit())) {
            int j = i_;
            while (j < s_.size() && (s_[j].isDigit() || s_[j] == '.')) ++j;
            t.type = Token::Number;
            t.text = s_.mid(i_, j - i_);
            bool ok = false;
            t.number = t.text.toDouble(&ok);
            if (!ok) fail(t, QStringLiteral("número inválido '%1'").arg(t.text));
            i_ = j;
            return t;
        }
        // Keywords, function names and true or false all leave here as Ident; the parser tells
        // them apart.
        if (c.isLetter() || c == '_') {
            int j = i_;
            while (j < s_.size() && (s_[j].isLetterOrNumber() || s_[j] == '_')) ++j;
            t.type = Token::Ident;
            t.text = s_.mid(i_, j - i_);
            i_ = j;
            return t;
        }
        static const QStringList two = {"<>", "<=", ">="};
        // Pairs are tried before single signs, or <= would be read as < followed by =.
        const QString pair = s_.mid(i_, 2);
        if (two.contains(pair)) {
            t.type = Token::Op;
            t.text = pair;
            i_ += 2;
            return t;
        }
        if (QStringLiteral("+-*/&=<>()[],").contains(c)) {
            t.type = Token::Op;
            t.text = c;
            ++i_;
            return t;
        }
        fail(t, QStringLiteral("caractere inesperado '%1'").arg(c));
        return t;
    }

    // Errors carry the token's line and column, so the caller can point at the place in the
    // formula.
    [[noreturn]] static void fail(const Token& at, const QString& message) {
        throw FormulaError{message, at.line, at.column};
    }

private:
    // Skips blanks and // comments. A comment stops before its line break, which the next turn
    // counts, so line numbers stay right. A single slash is left for division.
    void skipBlanks() {
        while (i_ < s_.size()) {
            const QChar c = s_[i_];
            if (c == '\n') { ++line_; lineStart_ = i_ + 1; ++i_; }
            else if (c.isSpace()) ++i_;
            else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '/') {
                while (i_ < s_.size() && s_[i_] != '\n') ++i_;
            } else break;
        }
    }
    const QString& s_;
    int i_ = 0;
    int line_;
    int lineStart_ = 0;
};

// Function name -> accepted argument counts.
struct FunctionInfo { const char* name; int minArgs; int maxArgs; };
// Names are in upper case because the parser raises the typed name before looking it up. A new
// function also needs its branch in callFunction, where whatever no test catches is computed as
// DAY.
const FunctionInfo kFunctions[] = {
    {"DATE", 3, 3}, {"DATETIME", 3, 6}, {"TOTEXT", 1, 2}, {"TRIM", 1, 1}, {"UPPERCASE", 1, 1},
    {"YEAR", 1, 1}, {"MONTH", 1, 1}, {"DAY", 1, 1}, {"IIF", 3, 3}, {"ISNULL", 1, 1}, {"TRUNCATE", 1, 1},
};

// Recursive descent with one token of lookahead in cur_. Each level calls the next tighter one:
// or, and, not, comparison, sums, products, sign, single operand. So {a} + 2 * 3 > 10 and {b} = 1
// groups as ({a} + (2 * 3) > 10) and ({b} = 1).
class Parser {
public:
    // The first token is read here, so a bad first character throws from the constructor.
    Parser(const QString& s, int firstLine) : lex_(s, firstLine) { advance(); }

    NodePtr parseAll() {
        // Blank text, or text holding only comments, gives no tree; evaluate then answers Null.
        if (cur_.type == Token::End) return nullptr;
        NodePtr n = orExpr();
        // Anything left after a full expression is an error: in 1 2 the second number is reported.
        if (cur_.type != Token::End) Lexer::fail(cur_, QStringLiteral("'%1' inesperado").arg(cur_.text));
        return n;
    }

private:
    void advance() { cur_ = lex_.next(); }
    bool isWord(const char* w) const {
        return cur_.type == Token::Ident && cur_.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    // Checks the token type too, so the quoted text '=' is never taken for the operator.
    bool isOp(const char* o) const { return cur_.type == Token::Op && cur_.text == QLatin1String(o); }
    void expectOp(const char* o) {
        if (!isOp(o)) Lexer::fail(cur_, QStringLiteral("'%1' esperado").arg(QLatin1String(o)));
        advance();
    }
    static NodePtr make(Node::Kind k, const QString& op, QList<NodePtr> args = {}) {
        auto n = std::make_shared<Node>();
        n->kind = k;
        n->op = op;
        n->args = std::move(args);
        return n;
    }

    // The loop groups from the left: a or b or c becomes (a or b) or c.
    NodePtr orExpr() {
        NodePtr l = andExpr();
        while (isWord("or")) { advance(); l = make(Node::Binary, "OR", {l, andExpr()}); }
        return l;
    }
    NodePtr andExpr() {
        NodePtr l = notExpr();
        while (isWord("and")) { advance(); l = make(Node::Binary, "AND", {l, notExpr()}); }
        return l;
    }
    // Not stands above comparison, so not {a} = 1 negates the whole comparison and not just {a}.
    NodePtr notExpr() {
        if (isWord("not")) { advance(); return make(Node::Unary, "NOT", {notExpr()}); }
        return comparison();
    }
    // At most one comparison per level: in {a} = 1 = 2 the second sign stays unread and is
    // reported as unexpected by the caller.
    NodePtr comparison() {
        NodePtr l = additive();
        static const char* ops[] = {"=", "<>", "<", ">", "<=", ">="};
        for (const char* o : ops)
            if (isOp(o)) { advance(); return make(Node::Binary, o, {l, additive()}); }
        if (isWord("in")) {
            advance();
            if (isOp("[")) {
                advance();
                QList<NodePtr> items{l};
                // An empty list is accepted and leaves only the tested value in the node; it
                // matches nothing.
                if (!isOp("]")) {
                    items << additive();
                    while (isOp(",")) { advance(); items << additive(); }
                }
                expectOp("]");
                return make(Node::In, "IN", items);
            }
            // Without a bracket the form is a range: {a} in 1 to 5.
            NodePtr from = additive();
            if (!isWord("to")) Lexer::fail(cur_, QStringLiteral("'to' esperado após 'in'"));
            advance();
            return make(Node::Between, "IN", {l, from, additive()});
        }
        return l;
    }
    // Grouped from the left, so 10 - 3 - 2 gives 5. The & sign has the same rank as + and -.
    NodePtr additive() {
        NodePtr l = multiplicative();
        while (isOp("+") || isOp("-") || isOp("&")) {
            // The sign is copied first because advance() replaces cur_.
            const QString o = cur_.text;
            advance();
            l = make(Node::Binary, o, {l, multiplicative()});
        }
        return l;
    }
    NodePtr multiplicative() {
        NodePtr l = unary();
        while (isOp("*") || isOp("/")) {
            const QString o = cur_.text;
            advance();
            l = make(Node::Binary, o, {l, unary()});
        }
        return l;
    }
    // The sign binds tighter than a product: -2 * 3 is (-2) * 3. It calls itself, so repeated
    // signs nest.
    NodePtr unary() {
        if (isOp("-")) { advance(); return make(Node::Unary, "-", {unary()}); }
        return primary();
    }
    NodePtr primary() {
        // A copy, because advance() replaces cur_ while the text and position are still needed for
        // the node or an error.
        const Token t = cur_;
        switch (t.type) {
            case Token::Number: {
                advance();
                auto n = make(Node::Literal, {});
                n->literal = t.number;
                return n;
            }
            case Token::Text: {
                advance();
                auto n = make(Node::Literal, {});
                n->literal = t.text;
                return n;
            }
            case Token::Ref: {
                advance();
                // The first character sorts references: @ names another formula, ? a parameter,
                // and anything else is a field.
                if (t.text.startsWith('@')) return make(Node::FormulaRef, t.text.mid(1).trimmed());
                if (t.text.startsWith('?')) return make(Node::ParamRef, t.text.mid(1).trimmed());
                auto n = make(Node::Field, {});
                // Split at the last dot, so {a.b.c} is field c of a.b. Without a dot the first
                // part stays empty.
                const int dot = t.text.lastIndexOf('.');
                n->ref = dot < 0 ? FieldRef{QString(), t.text}
                                 : FieldRef{t.text.left(dot).trimmed(), t.text.mid(dot + 1).trimmed()};
                if (n->ref.field.isEmpty()) Lexer::fail(t, QStringLiteral("campo sem nome"));
                return n;
            }
            case Token::Ident: {
                if (isWord("true") || isWord("false")) {
                    auto n = make(Node::Literal, {});
                    // Set before advance(), since isWord looks at the current token.
                    n->literal = isWord("true");
                    advance();
                    return n;
                }
                const QString name = t.text.toUpper();
                const FunctionInfo* fi = nullptr;
                for (const auto& f : kFunctions)
                    if (name == QLatin1String(f.name)) fi = &f;
                // Keywords standing where an operand is due end up here too, reported as unknown
                // names.
                if (!fi) Lexer::fail(t, QStringLiteral("nome desconhecido '%1'").arg(t.text));
                advance();
                expectOp("(");
                QList<NodePtr> args;
                if (!isOp(")")) {
                    args << orExpr();
                    while (isOp(",")) { advance(); args << orExpr(); }
                }
                expectOp(")");
                // callFunction indexes its arguments without checking how many there are, so a
                // wrong count must stop here. The error points at the function's name.
                if (args.size() < fi->minArgs || args.size() > fi->maxArgs)
                    Lexer::fail(t, QStringLiteral("número de argumentos errado em %1").arg(t.text));
                return make(Node::Call, name, args);
            }
            case Token::Op:
                // Parentheses leave no node of their own; starting again from orExpr is what
                // changes the grouping.
                if (t.text == "(") {
                    advance();
                    NodePtr n = orExpr();
                    expectOp(")");
                    return n;
                }
                Lexer::fail(t, QStringLiteral("'%1' inesperado").arg(t.text));
            case Token::End:
                Lexer::fail(t, QStringLiteral("fórmula incompleta"));
        }
        return nullptr;
    }

    Lexer lex_;
    Token cur_;
};

// Visits a node before its operands, left to right, so collected references come in the order they
// were written. A missing tree is simply skipped.
void walk(const NodePtr& n, const std::function<void(const Node&)>& f) {
    if (!n) return;
    f(*n);
    for (const auto& a : n->args) walk(a, f);
}

// A date counts as its midnight, which lets it compare with a date and time. Types other than
// dates and text give an invalid result, which callers treat as Null or not comparable.
QDateTime asDateTime(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate) return v.toDate().startOfDay();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QString) return fmt::readDateTimeAnyForm(v.toString());
    return {};
}
bool isDate(const QVariant& v) {
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}
bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

QVariant eval(const Node& n, const Formula::Scope& s);

QVariant callFunction(const Node& n, const Formula::Scope& s) {
    QList<QVariant> a;
    // Handled before the arguments are computed, so only the chosen branch is evaluated. A Null
    // condition chooses the last one.
    if (n.op == "IIF") return value::truthy(eval(*n.args[0], s)) ? eval(*n.args[1], s) : eval(*n.args[2], s);
    for (const auto& arg : n.args) a << eval(*arg, s);
    // Must come before the Null test further down, which would answer Null instead of True.
    if (n.op == "ISNULL") return isNull(a[0]);
    if (n.op == "DATE" || n.op == "DATETIME") {
        // Parts not given stay zero: DATETIME(2024, 3, 5) is midnight of that day.
        int p[6] = {0, 0, 0, 0, 0, 0};
        for (int i = 0; i < a.size(); ++i) p[i] = int(value::toNumber(a[i]));
        const QDate d(p[0], p[1], p[2]);
        if (n.op == "DATE") return d;
        return QDateTime(d, QTime(p[3], p[4], p[5]));
    }
    if (n.op == "TOTEXT") {
        // The second argument chooses between no decimals and two: 1234.6 gives 1.235 with 0 and
        // 1.234,60 with 2. For values that are not numbers it has no effect.
        if (a.size() == 2 && value::isNumber(a[0]))
            return int(value::toNumber(a[1])) == 0 ? formatValue(a[0], "#,##0") : formatValue(a[0], "money");
        return value::toText(a[0]);
    }
    // TRIM and UPPERCASE stand above the Null test, so Null gives them an empty text.
    if (n.op == "TRIM") return value::toText(a[0]).trimmed();
    if (n.op == "UPPERCASE") return value::toText(a[0]).toUpper();
    if (isNull(a[0])) return {};
    // Cuts toward zero: -2.7 gives -2.
    if (n.op == "TRUNCATE") return std::trunc(value::toNumber(a[0]));
    const QDateTime dt = asDateTime(a[0]);
    if (!dt.isValid()) return {};
    if (n.op == "YEAR") return double(dt.date().year());
    if (n.op == "MONTH") return double(dt.date().month());
    return double(dt.date().day());   // DAY
}

// The order of the tests decides the meaning: joining first, then Null, then text, dates and plain
// numbers. Except for &, a Null on either side makes the result Null.
QVariant arithmetic(const QString& op, const QVariant& l, const QVariant& r) {
    if (op == "&") return QString(value::toText(l) + value::toText(r));
    if (isNull(l) || isNull(r)) return {};
    // A text on either side turns + into joining, even when it holds digits: '10' + 5 gives 105.
    // The other signs read such a text as a number, so '10' - 5 gives 5.
    if (op == "+" && (l.typeId() == QMetaType::QString || r.typeId() == QMetaType::QString) &&
        !(value::isNumber(l) && value::isNumber(r)))
        return QString(value::toText(l) + value::toText(r));
    // Numbers added to a date are whole days, any fraction dropped. The result keeps the type of
    // the left side.
    if (isDate(l) && value::isNumber(r) && (op == "+" || op == "-")) {
        const qint64 days = qint64(value::toNumber(r));
        return l.typeId() == QMetaType::QDate ? QVariant(l.toDate().addDays(op == "+" ? days : -days))
                                              : QVariant(l.toDateTime().addDays(op == "+" ? days : -days));
    }
    // Counts calendar days and ignores the time: from 23:00 one day to 01:00 the next is 1.
    if (isDate(l) && isDate(r) && op == "-")
        return double(asDateTime(r).date().daysTo(asDateTime(l).date()));
    bool okL = false, okR = false;
    const double a = value::toNumber(l, &okL), b = value::toNumber(r, &okR);
    if (!okL || !okR) return {};
    if (op == "+") return a + b;
    if (op == "-") return a - b;
    if (op == "*") return a * b;
    if (b == 0) return {};   // division by zero gives Null rather than stopping the report
    return a / b;
}

QVariant eval(const Node& n, const Formula::Scope& s) {
    switch (n.kind) {
        case Node::Literal: return n.literal;
        case Node::Field:
            // A scope supplies either a table with a row number or a single row; the table wins
            // when both are set.
            if (s.table) return s.table->value(s.tableRow, n.column);
            // An unbound field or a column outside the row reads as Null instead of going out of
            // bounds.
            if (!s.row || n.column < 0 || n.column >= s.row->size()) return {};
            return (*s.row)[n.column];
        case Node::FormulaRef: return s.formula ? s.formula(n.op) : QVariant();
        case Node::ParamRef: return s.parameter ? s.parameter(n.op) : QVariant();
        case Node::Unary: {
            const QVariant v = eval(*n.args[0], s);
            // The negation of Null stays Null, which a condition then treats as false.
            if (n.op == "NOT") return isNull(v) ? QVariant() : QVariant(!value::truthy(v));
            return isNull(v) ? QVariant() : QVariant(-value::toNumber(v));
        }
        case Node::Binary: {
            // AND and OR stop as soon as the left side decides, and always give True or False: a
            // Null operand counts as false.
            if (n.op == "AND") {
                if (!value::truthy(eval(*n.args[0], s))) return false;
                return value::truthy(eval(*n.args[1], s));
            }
            if (n.op == "OR") {
                if (value::truthy(eval(*n.args[0], s))) return true;
                return value::truthy(eval(*n.args[1], s));
            }
            const QVariant l = eval(*n.args[0], s), r = eval(*n.args[1], s);
            if (n.op.size() == 1 && QStringLiteral("+-*/&").contains(n.op)) return arithmetic(n.op, l, r);
            const int c = value::compare(l, r);
            // Has to precede the tests below, because 2 would pass for both <> and >.
            if (c == 2) return false;   // Null is never equal, smaller or greater
            if (n.op == "=") return c == 0;
            if (n.op == "<>") return c != 0;
            if (n.op == "<") return c < 0;
            if (n.op == ">") return c > 0;
            if (n.op == "<=") return c <= 0;
            return c >= 0;
        }
        case Node::In: {
            const QVariant v = eval(*n.args[0], s);
            // Stops at the first match. A Null value compares as 2 with each item, so it is never
            // in a list.
            for (int i = 1; i < n.args.size(); ++i)
                if (value::compare(v, eval(*n.args[i], s)) == 0) return true;
            return false;
        }
        case Node::Between: {
            const QVariant v = eval(*n.args[0], s);
            const int lo = value::compare(v, eval(*n.args[1], s));
            const int hi = value::compare(v, eval(*n.args[2], s));
            // Both limits belong to the range. The result 2 is excluded by name because it would
            // satisfy lo >= 0.
            return lo != 2 && hi != 2 && lo >= 0 && hi <= 0;
        }
        case Node::Call: return callFunction(n, s);
    }
    return {};
}

}  // namespace

// Throws FormulaError when the text is malformed. Line numbers in errors start from firstLine, for
// a formula that sits inside a longer text.
Formula Formula::parse(const QString& text, int firstLine) {
    Formula f;
    f.text_ = text;
    Parser p(text, firstLine);
    f.root_ = p.parseAll();
    return f;
}

// A field used twice is listed twice; formulas() and parameters() repeat names in the same way.
QList<FieldRef> Formula::fields() const {
    QList<FieldRef> out;
    walk(root_, [&](const Node& n) { if (n.kind == Node::Field) out << n.ref; });
    return out;
}

QStringList Formula::formulas() const {
    QStringList out;
    walk(root_, [&](const Node& n) { if (n.kind == Node::FormulaRef) out << n.op; });
    return out;
}

QStringList Formula::parameters() const {
    QStringList out;
    walk(root_, [&](const Node& n) { if (n.kind == Node::ParamRef) out << n.op; });
    return out;
}

// The resolver answers a column, or a negative number for a field it does not know. Unknown fields
// are returned, once per use, and stay unbound. Binding again overwrites the earlier columns.
QList<FieldRef> Formula::bind(const std::function<int(const FieldRef&)>& resolver) const {
    QList<FieldRef> missing;
    walk(root_, [&](const Node& n) {
        if (n.kind != Node::Field) return;
        n.column = resolver(n.ref);
        if (n.column < 0) missing << n.ref;
    });
    return missing;
}

QVariant Formula::evaluate(const Scope& scope) const {
    return root_ ? eval(*root_, scope) : QVariant();
}

// Lets a caller read the column directly when the formula is nothing but one field. {a.b} * 1
// gives -1, as does a field not yet bound.
int Formula::fieldColumn() const {
    return root_ && root_->kind == Node::Field ? root_->column : -1;
}

namespace {
// One node as SQL, or false when it has no faithful SQL form. Null reads as "not kept" on both
// sides: the client's comparisons with Null are false, as WHERE treats SQL's unknown.
bool sqlOf(const Node& n, bool withNot, QString& out, QList<QVariant>& values) {
    // Field names go into the SQL unquoted and without their table, so only names that need no
    // quoting pass.
    static const QRegularExpression plainName("^[A-Za-z_][A-Za-z0-9_]*$");
    // One side of a comparison. Literals never enter the SQL text: each becomes a ? and its value
    // joins the list, in the order of the marks.
    auto operand = [&](const Node& a, QString& o) -> bool {
        switch (a.kind) {
            case Node::Field:
                if (!plainName.match(a.ref.field).hasMatch()) return false;
                o = a.ref.field;
                return true;
            case Node::Literal:
                if (a.literal.typeId() == QMetaType::Bool) return false;
                o = QStringLiteral("?");
                values << a.literal;
                return true;
            case Node::Call: {
                // A date built from plain numbers is computed now and sent as one value; no scope
                // is needed since nothing in it depends on a row. DATE({a}, 1, 1) is refused.
                if (a.op != "DATE" && a.op != "DATETIME") return false;
                for (const auto& x : a.args)
                    if (x->kind != Node::Literal || !value::isNumber(x->literal)) return false;
                o = QStringLiteral("?");
                values << callFunction(a, Formula::Scope{});
                return true;
            }
            // Arithmetic, formula and parameter references have no form here. That includes -5,
            // which is a sign applied to a literal.
            default: return false;
        }
    };
    const qsizetype mark = values.size();
    // The values must match the ? marks one for one, so a failure drops those added since entry.
    auto undo = [&] { values.erase(values.begin() + mark, values.end()); return false; };
    switch (n.kind) {
        case Node::Binary: {
            if (n.op == "AND" || n.op == "OR") {
                QString l, r;
                // Both halves must translate. Under OR, leaving one out would lose rows that it
                // alone accepts; under NOT, a weakened AND would do the same.
                if (!sqlOf(*n.args[0], withNot, l, values) || !sqlOf(*n.args[1], withNot, r, values)) return undo();
                out = '(' + l + ' ' + n.op + ' ' + r + ')';
                return true;
            }
            static const QStringList cmp = {"=", "<>", "<", ">", "<=", ">="};
            if (!cmp.contains(n.op)) return false;
            QString l, r;
            if (!operand(*n.args[0], l) || !operand(*n.args[1], r)) return undo();
            out = '(' + l + ' ' + n.op + ' ' + r + ')';
            return true;
        }
        case Node::Unary: {
            if (n.op != "NOT" || !withNot) return false;
            QString x;
            if (!sqlOf(*n.args[0], withNot, x, values)) return undo();
            // With {a} Null, not ({a} > 10) is True in eval, because the comparison is false. SQL
            // would leave it unknown and drop the row; COALESCE turns the unknown into FALSE
            // before the negation.
            out = QStringLiteral("(NOT COALESCE(%1, FALSE))").arg(x);
            return true;
        }
        case Node::In: {
            QString value;
            if (!operand(*n.args[0], value)) return undo();
            // An empty list keeps no row, on the server as on the workstation.
            if (n.args.size() < 2) {
                // The tested value may have added a literal that has no mark in the condition
                // written here.
                undo();
                out = u'(' + sql::noRow() + u')';
                return true;
            }
            QStringList items;
            for (qsizetype i = 1; i < n.args.size(); ++i) {
                QString o;
                if (!operand(*n.args[i], o)) return undo();
                items << o;
            }
            out = '(' + value + QStringLiteral(" IN (") + items.join(", ") + QStringLiteral("))");
            return true;
        }
        case Node::Between: {
            QString v, lo, hi;
            if (!operand(*n.args[0], v) || !operand(*n.args[1], lo) || !operand(*n.args[2], hi)) return undo();
            // BETWEEN includes both limits, as eval does.
            out = '(' + v + QStringLiteral(" BETWEEN ") + lo + QStringLiteral(" AND ") + hi + ')';
            return true;
        }
        default: return false;
    }
}

// Splits a chain of ANDs into its separate conditions, in order; an OR stays whole. The pointers
// belong to the tree and are good only while it lives.
void topConjuncts(const NodePtr& n, QList<const Node*>& out) {
    if (n->kind == Node::Binary && n->op == "AND") {
        topConjuncts(n->args[0], out);
        topConjuncts(n->args[1], out);
    } else {
        out << n.get();
    }
}
}  // namespace

// Conditions with no SQL form are left out, so the result may keep more rows than the formula and
// the formula must still be evaluated on them. {t.a} > 10 and {@x} > 5 gives (a > ?) with the
// value 10. An empty result means no restriction could be expressed. Values are appended after
// those already in the list.
QString Formula::toSqlCondition(QList<QVariant>& values, bool withNot) const {
    if (!root_) return {};
    QList<const Node*> parts;
    topConjuncts(root_, parts);
    QStringList kept;
    for (const Node* p : parts) {
        QString s;
        // On failure sqlOf leaves the values as they were, so skipping a part keeps the marks and
        // values in step.
        if (sqlOf(*p, withNot, s, values)) kept << s;
    }
    return kept.join(QStringLiteral(" AND "));
}

// ---------------------------------------------------------------- value rules
namespace value {

// Any text that is not empty counts as true, even '0'; Null and the number zero are false.
bool truthy(const QVariant& v) {
    if (isNull(v)) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (isNumber(v)) return toNumber(v) != 0;
    return !v.toString().isEmpty();
}

// Goes by type alone: a text of digits is not a number here, though toNumber can read it.
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
        case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short:
        case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
            return true;
        default: return v.metaType() == QMetaType::fromType<Amount>();
    }
}

double toNumber(const QVariant& v, bool* ok) {
    if (v.typeId() == QMetaType::QString) {
        QString t = v.toString().trimmed();
        bool k = false;
        double d = t.toDouble(&k);
        // The form with a decimal comma is tried only when the plain reading fails: 1.234,56 gives
        // 1234.56, while 1.234 without a comma has already been read as a little over one.
        if (!k && t.contains(',')) d = QString(t).remove('.').replace(',', '.').toDouble(&k);
        if (ok) *ok = k;
        return k ? d : 0;
    }
    if (v.typeId() == QMetaType::Bool) { if (ok) *ok = true; return v.toBool() ? 1 : 0; }
    bool k = false;
    const double d = v.toDouble(&k);
    // A typed but Null value yields a number too, so ok is what tells it from a real zero.
    if (ok) *ok = k && !isNull(v);
    return d;
}

// Gives -1, 0 or 1, or 2 when the two have no order: a Null, or a date against something that
// cannot be read as one. Callers must test for 2 before using the sign.
int compare(const QVariant& a, const QVariant& b) {
    if (isNull(a) || isNull(b)) return 2;
    if (isDate(a) || isDate(b)) {
        const QDateTime x = asDateTime(a), y = asDateTime(b);
        if (!x.isValid() || !y.isValid()) return 2;
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // One number or boolean is enough to try a numeric comparison; if either side cannot be read,
    // the texts are compared. Two texts never come here, so '10' sorts before '9'.
    if (isNumber(a) || isNumber(b) || a.typeId() == QMetaType::Bool || b.typeId() == QMetaType::Bool) {
        bool okA = false, okB = false;
        const double x = toNumber(a, &okA), y = toNumber(b, &okB);
        if (okA && okB) return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Fixed-width codes come padded: "CM" and "CM  " are the same code, as on the server.
    QString x = a.toString(), y = b.toString();
    while (x.endsWith(' ')) x.chop(1);
    while (y.endsWith(' ')) y.chop(1);
    // Upper and lower case differ: 'cm' is not 'CM'.
    const int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QString toText(const QVariant& v) {
    if (isNull(v)) return QString();
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.typeId() == QMetaType::QDate) return formatValue(v, "date");
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        // A time of exactly midnight is not printed.
        return formatValue(v, dt.time() == QTime(0, 0) ? "date" : "datetime");
    }
    if (isNumber(v)) {
        const double d = toNumber(v);
        // Whole numbers print without separators and others as money: 1500 gives 1500, and 1500.5
        // gives 1.500,50.
        return formatValue(v, d == std::floor(d) && std::fabs(d) < 1e15 ? "0" : "money");
    }
    return v.toString();
}

}  // namespace value
}  // namespace report
