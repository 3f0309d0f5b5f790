#pragma once
// A report template: our own plain-text format (Relatorios/README.md describes it).
#include "platform/report/Formula.h"
#include <QPageLayout>
#include <QPageSize>
#include <QString>

namespace report {

// A piece of a printed text: literal text, or a placeholder {Field}, {@Formula}, {?Param} or
// {#Page} / {#Pages} / {#Today} / {#Title}, optionally with ":format".
struct TextPiece {
    QString literal;
    Formula value;       // empty for literal text and special values
    QString special;     // "page", "pages", "today", "title"
    QString format;
};

struct TextLine {
    Qt::Alignment align = Qt::AlignLeft;
    bool bold = false;
    QList<TextPiece> pieces;
    bool isEmpty() const { return pieces.isEmpty(); }
};

struct ParameterDef {
    QString name;    // as declared, "@NOME_ADMIN" or "LOJA"
    QString type;    // integer, number, text, date, datetime, label, cursor
    QString label;
    int line = 0;
    bool isArgument() const { return type != "label" && type != "cursor"; }
};

struct FormulaDef {
    QString name;
    Formula formula;
    int line = 0;
};

struct ColumnDef {
    // What the subtotal and total rows print under the column: nothing, the sum of its rows,
    // the value of the group's last row, a running sum (printed on every row as well), or a
    // ratio: the sum of the values over the sum of the divisor, each line over its own rows
    // (an average is never the sum of averages).
    enum class Total { None, Sum, Last, Running, Ratio };

    QString caption;
    double widthMm = 30;
    Qt::Alignment align = Qt::AlignLeft;
    QString format;
    Formula value;
    bool sum = false;           // any total at all
    Total total = Total::None;
    Formula opening;            // Running: the value before the first row (0 when empty)
    Formula divisor;            // Ratio: what the summed values are divided by
    Formula when;               // of formulas and parameters: the column prints only while true
    bool wrap = false;          // a text wider than the column goes on under itself (else shortened)
};

struct GroupDef {
    Formula key;
    TextLine header;
    TextLine footer;   // label of the subtotal line; the summed columns print beside it
};

struct CrossTabDef {
    Formula rows, columns, value;
    QString rowsCaption;
    QString format = "money";
    double widthMm = 25;
    double rowWidthMm = 50;
};

struct Template {
    enum class Kind { Bands, CrossTab, Letter };

    QString fileName;
    QString dialect;   // "PG", "SQL" or "ORA", from the file name ("PG" when it has none)
    Kind kind = Kind::Bands;
    QString title;
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;

    QString procedure;      // data from a stored procedure / function, fed by the arguments
    QString query;          // or from a query (which the SQL-query operation replaces)
    int queryLine = 0;
    QStringList tables;     // tables the record selection may name

    QList<ParameterDef> parameters;
    QList<FormulaDef> formulas;
    QString selection;      // default record selection, formula language
    int selectionLine = 0;
    QList<Formula> sort;
    Formula details;        // False (of formulas and parameters): a summary, without detail lines

    QList<TextLine> pageHeader, pageFooter;
    QList<ColumnDef> columns;
    QList<GroupDef> groups;
    bool hasTotals = false;
    TextLine totals;
    CrossTabDef crosstab;
    QList<TextLine> letter;   // paragraphs; an empty line separates them

    bool hasDataSource() const { return !procedure.isEmpty() || !query.isEmpty(); }
    const ParameterDef* findParameter(const QString& name) const;   // case and one "@" ignored
    int findFormula(const QString& name) const;                     // -1 when absent

    // Raise AppError: kTemplateMissing (naming the file) or kTemplateSyntax (file and line).
    static Template parse(const QString& text, const QString& fileName);
    static Template load(const QString& path);
};

// "\Relatorios\X_PG.rpt" -> "/Relatorios/X_PG.rpt"; when that exact file is absent, the same
// path found without regard to letter case. Returns the mapped path even when nothing matches.
QString resolveTemplatePath(const QString& path);

// Parses one line of printed text with its placeholders (also the letter's lines).
TextLine parseTextLine(const QString& text, int line);

}  // namespace report
