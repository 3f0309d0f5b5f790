/*
 * Turns the text of a report template into a Template. load() finds the file without regard to
 * case, reads it as UTF-8 and hands it to parse(), which gives it to a new TemplateParser. The
 * parser cuts the lines at the bracketed headers, lets one reader per section fill its part of the
 * same Template, and checks at the end that the parts fit together. The readers share body_ and
 * bodyStart_, which run() must set before it calls them. Text with {braces} goes through
 * parseTextLine, whose FormulaError the parser turns into a template error with file name and
 * line.
 */
#include "platform/report/Template.h"
#include "platform/report/Errors.h"
#include "platform/report/Format.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace report {
namespace {

// Makes parameter names comparable: "@codigo " and "CODIGO" both become "CODIGO". One leading '@'
// is dropped, no more.
QString normalName(QString n) {
    n = n.trimmed();
    if (n.startsWith('@')) n.remove(0, 1);
    return n.toUpper();
}

// Sections may come in any order, because rules that span sections wait for check(). A repeated
// [columns], [group] or [letter] adds to the earlier one, while a repeated [query] or [selection]
// replaces it.
class TemplateParser {
public:
    TemplateParser(const QString& text, const QString& fileName) : file_(fileName) {
        // Dropping '\r' first lets files with CRLF line ends split like those with LF.
        lines_ = QString(text).remove('\r').split('\n');
    }

    Template run() {
        Template t;
        t.fileName = file_;
        // The dialect comes from the end of the file name, in any case: "vendas_sql.txt" has the
        // base "VENDAS_SQL" and gives "SQL". A name with neither suffix counts as "PG".
        const QString base = QFileInfo(file_).completeBaseName().toUpper();
        t.dialect = base.endsWith("_SQL") ? "SQL" : base.endsWith("_ORA") ? "ORA" : "PG";
        bool sawReport = false;
        // There is no increment here: a pass either skips one line or jumps to the next header
        // through 'end'.
        for (int i = 0; i < lines_.size();) {
            const QString raw = lines_[i];
            const QString s = raw.trimmed();
            if (s.isEmpty() || s.startsWith('#')) { ++i; continue; }
            // Only lines ahead of the first header can fail here, since a section's body takes in
            // whatever follows its header up to the next one.
            if (!isHeader(s)) error(i + 1, QStringLiteral("linha fora de uma seção: '%1'").arg(s));
            // Strips the brackets and the case, so "[ Page Header ]" selects "page header".
            const QString section = s.mid(1, s.size() - 2).trimmed().toLower();
            const int headerLine = i + 1;
            // The body of a section runs until the next header.
            int end = i + 1;
            while (end < lines_.size() && !isHeader(lines_[end].trimmed())) ++end;
            body_ = lines_.mid(i + 1, end - i - 1);
            bodyStart_ = i + 2;
            if (section == "report") { sawReport = true; readReport(t); }
            else if (section == "source") readSource(t);
            else if (section == "query") readQuery(t);
            else if (section == "parameters") readParameters(t);
            else if (section == "formulas") readFormulas(t);
            else if (section == "selection") {
                t.selection = rawBody(&t.selectionLine);
                // Parsed only so that a syntax error shows up while the template is read. The
                // result is dropped; the template keeps the text.
                formula(t.selection, t.selectionLine);
            } else if (section == "page header") t.pageHeader = textLines();
            else if (section == "page footer") t.pageFooter = textLines();
            else if (section == "columns") readColumns(t);
            else if (section == "group") readGroup(t);
            else if (section == "totals") readTotals(t);
            else if (section == "crosstab") readCrossTab(t);
            else if (section == "letter") readLetter(t);
            else error(headerLine, QStringLiteral("seção desconhecida [%1]").arg(section));
            i = end;
        }
        // The section has to be present but may be empty; the Template's own defaults then stand.
        if (!sawReport) error(1, QStringLiteral("falta a seção [report]"));
        check(t);
        return t;
    }

private:
    // Expects trimmed text. "[]" is no header because of the size test. A line inside a query or
    // letter that starts with '[' and ends with ']' does count as one and ends that section.
    static bool isHeader(const QString& s) { return s.startsWith('[') && s.endsWith(']') && s.size() > 2; }

    // Does not return, which is why the callers need no 'return' after it and formula() may end in
    // its catch block. 'line' counts from 1 in the whole file.
    [[noreturn]] void error(int line, const QString& message) const {
        fail(kTemplateSyntax, QStringLiteral("Modelo de relatório inválido: %1, linha %2: %3")
                                  .arg(QFileInfo(file_).fileName()).arg(line).arg(message));
    }

    Formula formula(const QString& text, int line) const {
        try {
            return Formula::parse(text, line);
        } catch (const FormulaError& e) {
            // The line is taken from the exception and not from the argument, because a text such
            // as the selection can span several lines.
            error(e.line, QStringLiteral("%1 (coluna %2)").arg(e.message).arg(e.column));
        }
    }

    // "key = value" lines of a section; comments and blank lines skipped.
    template <class F> void keyValues(F&& f) const {
        for (int k = 0; k < body_.size(); ++k) {
            const QString s = body_[k].trimmed();
            if (s.isEmpty() || s.startsWith('#')) continue;
            const int eq = s.indexOf('=');
            // Refuses a line without '=' and also one with nothing before it (eq is 0 then, as the
            // line is trimmed).
            if (eq <= 0) error(bodyStart_ + k, QStringLiteral("'chave = valor' esperado"));
            // The first '=' splits, so the value may hold more of them: "details = {a} = 1" gives
            // "details" and "{a} = 1". The key arrives in lower case, the value as written; it may
            // be empty.
            f(s.left(eq).trimmed().toLower(), s.mid(eq + 1).trimmed(), bodyStart_ + k);
        }
    }

    // Joins a body into one text. Blank lines ahead of the text are left out, and a comment
    // between text lines becomes an empty line, so that the lines after it keep their distance
    // from the first. With nothing but blanks and comments the result is empty and *firstLine is
    // 0.
    QString rawBody(int* firstLine) const {
        QStringList kept;
        int first = 0;
        for (int k = 0; k < body_.size(); ++k) {
            if (body_[k].trimmed().startsWith('#')) { kept << QString(); continue; }
            if (!first && !body_[k].trimmed().isEmpty()) first = bodyStart_ + k;
            if (first) kept << body_[k];
        }
        while (!kept.isEmpty() && kept.last().trimmed().isEmpty()) kept.removeLast();
        *firstLine = first;
        return kept.join('\n');
    }

    // A key left out keeps the Template's default. Of a repeated key the last one wins, except
    // "sort", which adds its formulas to those already there.
    void readReport(Template& t) {
        keyValues([&](const QString& key, const QString& v, int line) {
            if (key == "kind") {
                const QString k = v.toLower();
                if (k == "bands") t.kind = Template::Kind::Bands;
                else if (k == "crosstab") t.kind = Template::Kind::CrossTab;
                else if (k == "letter") t.kind = Template::Kind::Letter;
                else error(line, QStringLiteral("tipo '%1' desconhecido (bands, crosstab, letter)").arg(v));
            } else if (key == "title") t.title = v;
            else if (key == "details") t.details = formula(v, line);
            else if (key == "page") readPage(t, v, line);
            else if (key == "sort") {
                // Splits at each comma, so a single sort formula cannot contain one. The order of
                // the list is the order in the file.
                for (const QString& part : v.split(',', Qt::SkipEmptyParts)) t.sort << formula(part.trimmed(), line);
            } else error(line, QStringLiteral("chave '%1' desconhecida em [report]").arg(key));
        });
    }

    // Size and orientation may come in either order, as in "A4 landscape". Whatever is not named
    // stays as it was, and a later word overrides an earlier one of the same sort.
    void readPage(Template& t, const QString& v, int line) {
        for (const QString& w : v.split(' ', Qt::SkipEmptyParts)) {
            const QString x = w.toLower();
            if (x == "a4") t.pageSize = QPageSize::A4;
            else if (x == "a3") t.pageSize = QPageSize::A3;
            else if (x == "letter") t.pageSize = QPageSize::Letter;
            else if (x == "legal") t.pageSize = QPageSize::Legal;
            else if (x == "portrait") t.orientation = QPageLayout::Portrait;
            else if (x == "landscape") t.orientation = QPageLayout::Landscape;
            else error(line, QStringLiteral("página '%1' desconhecida").arg(w));
        }
    }

    void readSource(Template& t) {
        keyValues([&](const QString& key, const QString& v, int line) {
            if (key == "procedure") {
                // Admits letters, digits, '_' and '.', and no digit or dot in first place:
                // "dbo.vendas_mes" passes, while a name with a space, quote or semicolon is
                // refused.
                if (!QRegularExpression("^[A-Za-z_][A-Za-z0-9_.]*$").match(v).hasMatch())
                    error(line, QStringLiteral("nome de procedimento inválido '%1'").arg(v));
                t.procedure = v;
                // The procedure is also entered among the tables, next to those listed under
                // "tables".
                t.tables << v;
            } else if (key == "tables" || key == "table") {
                for (const QString& n : v.split(',', Qt::SkipEmptyParts)) t.tables << n.trimmed();
            } else error(line, QStringLiteral("chave '%1' desconhecida em [source]").arg(key));
        });
    }

    void readQuery(Template& t) {
        t.query = rawBody(&t.queryLine);
        // Points at the header, one line above the body, because an empty body has no text line of
        // its own to name.
        if (t.query.isEmpty()) error(bodyStart_ - 1, QStringLiteral("consulta vazia"));
    }

    void readParameters(Template& t) {
        static const QStringList types = {"integer", "number", "text", "date", "datetime", "label", "cursor"};
        keyValues([&](const QString&, const QString&, int line) {
            // The key from keyValues is already in lower case, so the line is read again from the
            // file to keep the name as written. keyValues has made sure that it holds an '='.
            const QString s = lines_[line - 1].trimmed();
            const int eq = s.indexOf('=');
            ParameterDef p;
            p.name = s.left(eq).trimmed();
            p.line = line;
            const QString rest = s.mid(eq + 1).trimmed();
            // Only the first comma separates, so the label may contain commas. "Cod = integer,
            // 'Cliente, loja'" gives the type "integer" and the label "Cliente, loja".
            const int comma = rest.indexOf(',');
            p.type = (comma < 0 ? rest : rest.left(comma)).trimmed().toLower();
            if (comma >= 0) p.label = unquote(rest.mid(comma + 1).trimmed());
            if (!types.contains(p.type))
                error(line, QStringLiteral("tipo de parâmetro '%1' desconhecido").arg(p.type));
            // The comparison ignores case and a leading '@', so "@Cod" after "cod" is a repeat. It
            // must run before the append, or the parameter would find itself.
            if (t.findParameter(p.name)) error(line, QStringLiteral("parâmetro '%1' repetido").arg(p.name));
            t.parameters << p;
        });
    }

    static QString unquote(const QString& s) {
        // Takes off one pair of equal quotes. The size test keeps a lone quote, which both starts
        // and ends the text, from passing as a pair.
        if (s.size() >= 2 && (s.startsWith('"') || s.startsWith('\'')) && s.endsWith(s[0])) return s.mid(1, s.size() - 2);
        return s;
    }

    void readFormulas(Template& t) {
        keyValues([&](const QString&, const QString& v, int line) {
            // Read again from the file for the name's case, as in readParameters; the value v has
            // kept its case already.
            const QString s = lines_[line - 1].trimmed();
            FormulaDef f;
            f.name = s.left(s.indexOf('=')).trimmed();
            f.line = line;
            f.formula = formula(v, line);
            if (t.findFormula(f.name) >= 0) error(line, QStringLiteral("fórmula '%1' repetida").arg(f.name));
            t.formulas << f;
        });
    }

    QList<TextLine> textLines() const {
        QList<TextLine> out;
        for (int k = 0; k < body_.size(); ++k) {
            const QString s = body_[k].trimmed();
            if (s.startsWith('#')) continue;
            // Blank lines carry no spacing in a page header or footer, unlike in a letter, where
            // readLetter keeps them.
            if (s.isEmpty()) continue;
            out << textLine(s, bodyStart_ + k, true);
        }
        return out;
    }

    // "[left|center|right] [bold]: text" or plain text.
    TextLine textLine(const QString& s, int line, bool allowStyle) const {
        // parseTextLine is also usable outside the parser and therefore throws FormulaError; here
        // it becomes a template error that names the file.
        try {
            return parseTextLine(s, line);
        } catch (const FormulaError& e) {
            error(e.line, e.message);
        }
    }

    void readColumns(Template& t) {
        for (int k = 0; k < body_.size(); ++k) {
            const QString s = body_[k].trimmed();
            if (s.isEmpty() || s.startsWith('#')) continue;
            const int line = bodyStart_ + k;
            // Splits at each '|', so no part can contain one, formulas included. Empty parts still
            // count towards the five.
            const QStringList p = s.split('|');
            if (p.size() < 5)
                error(line, QStringLiteral("coluna: 'título | largura | alinhamento | formato | valor [| sum]' esperado"));
            ColumnDef c;
            c.caption = p[0].trimmed();
            bool ok = false;
            c.widthMm = p[1].trimmed().toDouble(&ok);
            if (!ok || c.widthMm <= 0) error(line, QStringLiteral("largura inválida '%1'").arg(p[1].trimmed()));
            const QString a = p[2].trimmed().toLower();
            if (a == "left") c.align = Qt::AlignLeft;
            else if (a == "right") c.align = Qt::AlignRight;
            else if (a == "center") c.align = Qt::AlignHCenter;
            else error(line, QStringLiteral("alinhamento '%1' desconhecido").arg(p[2].trimmed()));
            c.format = p[3].trimmed();
            if (!isKnownFormat(c.format)) error(line, QStringLiteral("formato '%1' desconhecido").arg(c.format));
            c.value = formula(p[4].trimmed(), line);
            if (c.value.isEmpty()) error(line, QStringLiteral("coluna sem valor"));
            // Options: sum | last | running [opening] | ratio <divisor> | when <condition> | wrap
            for (int o = 5; o < p.size(); ++o) {
                const QString opt = p[o].trimmed();
                // The first word names the option and the remainder is its argument: "when {a} =
                // 1" gives "when" and "{a} = 1".
                const QString word = opt.section(' ', 0, 0).toLower();
                const QString rest = opt.section(' ', 1).trimmed();
                const bool total = word == "sum" || word == "last" || word == "running" || word == "ratio";
                // A column has at most one total: "sum | last" is refused, even "sum | sum".
                // "when" and "wrap" are not totals and go with any of them.
                if (total && c.total != ColumnDef::Total::None) error(line, QStringLiteral("coluna com dois totais"));
                // Each branch also tests whether an argument is there. "sum {a}" or a bare "ratio"
                // therefore matches none and ends in the error below.
                if (word == "sum" && rest.isEmpty()) c.total = ColumnDef::Total::Sum;
                else if (word == "last" && rest.isEmpty()) c.total = ColumnDef::Total::Last;
                else if (word == "running") {
                    c.total = ColumnDef::Total::Running;
                    if (!rest.isEmpty()) c.opening = formula(rest, line);
                } else if (word == "ratio" && !rest.isEmpty()) {
                    c.total = ColumnDef::Total::Ratio;
                    c.divisor = formula(rest, line);
                } else if (word == "when" && !rest.isEmpty()) c.when = formula(rest, line);
                else if (word == "wrap" && rest.isEmpty()) c.wrap = true;
                else error(line, QStringLiteral("opção de coluna '%1' desconhecida (sum, last, running, ratio, when, wrap)").arg(opt));
            }
            // True for each kind of total, so "last", "running" and "ratio" set it as well as
            // "sum".
            c.sum = c.total != ColumnDef::Total::None;
            t.columns << c;
        }
    }

    void readGroup(Template& t) {
        GroupDef g;
        keyValues([&](const QString& key, const QString& v, int line) {
            if (key == "key") g.key = formula(v, line);
            else if (key == "header") g.header = textLine(v, line, true);
            else if (key == "footer") g.footer = textLine(v, line, true);
            else error(line, QStringLiteral("chave '%1' desconhecida em [group]").arg(key));
        });
        // The key is the one required entry; header and footer may be missing. The line reported
        // is that of the [group] header.
        if (g.key.isEmpty()) error(bodyStart_ - 1, QStringLiteral("grupo sem 'key'"));
        t.groups << g;
    }

    void readTotals(Template& t) {
        // The presence of the section is what turns totals on; the label is optional.
        t.hasTotals = true;
        keyValues([&](const QString& key, const QString& v, int line) {
            if (key == "label") t.totals = textLine(v, line, true);
            else error(line, QStringLiteral("chave '%1' desconhecida em [totals]").arg(key));
        });
    }

    void readCrossTab(Template& t) {
        CrossTabDef& c = t.crosstab;
        keyValues([&](const QString& key, const QString& v, int line) {
            // Stays true for keys that are not numbers, so only the two widths can trigger the
            // error after the chain.
            bool ok = true;
            if (key == "rows") c.rows = formula(v, line);
            else if (key == "columns") c.columns = formula(v, line);
            else if (key == "value") c.value = formula(v, line);
            else if (key == "rows caption") c.rowsCaption = v;
            else if (key == "format") {
                c.format = v;
                if (!isKnownFormat(v)) error(line, QStringLiteral("formato '%1' desconhecido").arg(v));
            } else if (key == "width") c.widthMm = v.toDouble(&ok);
            else if (key == "rows width") c.rowWidthMm = v.toDouble(&ok);
            else error(line, QStringLiteral("chave '%1' desconhecida em [crosstab]").arg(key));
            if (!ok) error(line, QStringLiteral("largura inválida '%1'").arg(v));
        });
        // Since a section lacking one of the three is refused here, check() need only look at
        // 'rows' to know whether there was a [crosstab].
        if (c.rows.isEmpty() || c.columns.isEmpty() || c.value.isEmpty())
            error(bodyStart_ - 1, QStringLiteral("[crosstab] precisa de rows, columns e value"));
    }

    void readLetter(Template& t) {
        for (int k = 0; k < body_.size(); ++k) {
            const QString s = body_[k];
            if (s.trimmed().startsWith('#')) continue;
            // A blank line becomes an empty TextLine and so keeps the space between paragraphs.
            // Comments vanish without leaving a line, and blank lines at the end are removed
            // afterwards.
            t.letter << (s.trimmed().isEmpty() ? TextLine{} : textLine(s.trimmed(), bodyStart_ + k, true));
        }
        while (!t.letter.isEmpty() && t.letter.last().isEmpty()) t.letter.removeLast();
    }

    void check(const Template& t) const {
        if (t.kind == Template::Kind::Letter) {
            if (t.letter.isEmpty()) error(1, QStringLiteral("carta sem a seção [letter]"));
            // A letter may do without a data source and columns, so the tests below must not be
            // reached for it.
            return;
        }
        if (!t.hasDataSource()) error(1, QStringLiteral("falta a origem dos dados ([source] procedure ou [query])"));
        // The rows have a single origin: a procedure or a query, not both.
        if (!t.procedure.isEmpty() && !t.query.isEmpty())
            error(t.queryLine, QStringLiteral("procedimento e consulta ao mesmo tempo"));
        if (t.kind == Template::Kind::Bands && t.columns.isEmpty()) error(1, QStringLiteral("falta a seção [columns]"));
        if (t.kind == Template::Kind::CrossTab && t.crosstab.rows.isEmpty())
            error(1, QStringLiteral("falta a seção [crosstab]"));
    }

    QString file_;
    // The whole file; line n is lines_[n - 1].
    QStringList lines_;
    QStringList body_;
    // Line number in the file of body_[0], counted from 1. It changes together with body_.
    int bodyStart_ = 1;
};

}  // namespace

// Splits a text into literal, special and formula pieces: "Folha {#page} de {#pages}" gives "Folha
// ", the special "page", " de " and the special "pages". Throws FormulaError on a missing '}', an
// unknown special or a bad formula.
TextLine parseTextLine(const QString& text, int line) {
    TextLine out;
    QString s = text;
    // A prefix counts only if it consists of style words: "bold center: Total" has one, "Total: 5"
    // does not. One space after the colon is swallowed; further ones stay in the text.
    static const QRegularExpression style(
        "^\\s*((?:left|center|right|bold)(?:\\s+(?:left|center|right|bold))*)\\s*:\\s?",
        QRegularExpression::CaseInsensitiveOption);
    const auto m = style.match(s);
    if (m.hasMatch()) {
        for (const QString& w : m.captured(1).toLower().split(' ', Qt::SkipEmptyParts)) {
            if (w == "bold") out.bold = true;
            else if (w == "center") out.align = Qt::AlignHCenter;
            else if (w == "right") out.align = Qt::AlignRight;
            else out.align = Qt::AlignLeft;
        }
        s = s.mid(m.capturedLength());
    }
    int i = 0;
    while (i < s.size()) {
        const int open = s.indexOf('{', i);
        if (open < 0) { out.pieces << TextPiece{s.mid(i), {}, {}, {}}; break; }
        if (open > i) out.pieces << TextPiece{s.mid(i, open - i), {}, {}, {}};
        // The first '}' closes the piece, so braces cannot be nested.
        const int close = s.indexOf('}', open);
        if (close < 0) throw FormulaError{QStringLiteral("'}' esperado"), line, open + 1};
        QString inner = s.mid(open + 1, close - open - 1).trimmed();
        TextPiece p;
        const int colon = inner.lastIndexOf(':');
        // The part after the last colon is split off only when it is a known format; otherwise the
        // colon stays in the expression. This comes before the test for '#', so a special value
        // can have a format too.
        if (colon > 0 && isKnownFormat(inner.mid(colon + 1))) {
            p.format = inner.mid(colon + 1).trimmed();
            inner = inner.left(colon).trimmed();
        }
        if (inner.startsWith('#')) {
            p.special = inner.mid(1).toLower();
            static const QStringList specials = {"page", "pages", "today", "title"};
            if (!specials.contains(p.special))
                throw FormulaError{QStringLiteral("valor especial '%1' desconhecido").arg(inner), line, open + 1};
        } else {
            // The braces are put back because the formula parser is to see a field reference, now
            // without its format.
            p.value = Formula::parse('{' + inner + '}', line);
        }
        out.pieces << p;
        i = close + 1;
    }
    return out;
}

// Ignores case, outer spaces and one leading '@'. The pointer goes into 'parameters' and must not
// be kept across a change to that list; nullptr means no match.
const ParameterDef* Template::findParameter(const QString& name) const {
    const QString n = normalName(name);
    for (const auto& p : parameters)
        if (normalName(p.name) == n) return &p;
    return nullptr;
}

// Returns an index, or -1 for no match. Case is ignored, but unlike in findParameter a leading '@'
// counts as part of the name.
int Template::findFormula(const QString& name) const {
    for (int i = 0; i < formulas.size(); ++i)
        if (formulas[i].name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// The file name is not opened here; it supplies the dialect and the name shown in messages.
Template Template::parse(const QString& text, const QString& fileName) {
    return TemplateParser(text, fileName).run();
}

Template Template::load(const QString& path) {
    const QString resolved = resolveTemplatePath(path);
    QFile f(resolved);
    // A path that could not be resolved comes back as a path all the same, so a missing file is
    // noticed here.
    if (!f.open(QIODevice::ReadOnly))
        fail(kTemplateMissing, QStringLiteral("Arquivo de relatório não encontrado: %1").arg(resolved));
    return parse(QString::fromUtf8(f.readAll()), resolved);
}

QString resolveTemplatePath(const QString& path) {
    QString p = QString(path).replace('\\', '/');
    while (p.contains("//")) p.replace("//", "/");
    // A path that exists as written is used at once; the walk over the directories is for those
    // that do not.
    if (QFileInfo::exists(p)) return p;
    // Walk the path part by part, taking the first entry that matches without regard to case.
    const QStringList parts = p.split('/');
    // An absolute path is walked from the root, any other from the current directory.
    QString current = p.startsWith('/') ? QStringLiteral("/") : QStringLiteral(".");
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part.isEmpty() || part == ".") continue;
        QString next = QDir(current).filePath(part);
        // The exact spelling is tried first at each level, so it wins over entries that differ
        // only in case. With "reports/vendas.txt" on disk, "Reports\Vendas.txt" resolves to
        // "reports/vendas.txt".
        if (!QFileInfo::exists(next)) {
            const QStringList entries = QDir(current).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            auto it = std::find_if(entries.begin(), entries.end(),
                                   [&](const QString& e) { return e.compare(part, Qt::CaseInsensitive) == 0; });
            // Gives up with the whole path, slashes normalised, so that load() can name it in its
            // message.
            if (it == entries.end()) return p;
            next = QDir(current).filePath(*it);
        }
        current = next;
    }
    return QDir::cleanPath(current);
}

}  // namespace report
