#pragma once
// A laid-out report: pages of positioned text (band and cross-tab reports) or a flowing text
// document (letters). It paints onto a printer or a PDF, and gives each page's text to tests.
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

namespace report {

struct Cell {
    double x = 0;        // points from the left margin
    double width = 0;    // points
    QString text;
    Qt::Alignment align = Qt::AlignLeft;
    bool bold = false;
};

struct Line {
    QList<Cell> cells;
    double y = 0;             // points from the top margin
    bool ruleAbove = false;   // a thin line over the row (captions, subtotals, totals)
    bool continuation = false;   // more of the row above (a wrapped field): kept on its page
    QString text() const;     // the cells' texts joined by tabs, trailing empty cells dropped
    // A row with a rule takes a little more height, so the rule stands clear of the texts
    // above and below it.
    double height() const;
    double textTop() const;   // where the row's text band begins
    double ruleY() const;
};

// What a page draws, as a reader sees it: a text's ink box or a rule, in points from the
// page's printable area.
struct DrawnBox {
    QRectF rect;
    QString text;       // empty for a rule
    bool rule = false;
    double scale = 100;   // below 100: the text narrowed into its cell
};

// Where a cell's text lands: its left edge, its drawn width and the horizontal scale (100:
// letters as they are; less only for an amount wider than its cell, never cut).
struct PlacedText {
    double x = 0;
    double width = 0;
    double scale = 100;
};

struct Page {
    QList<Line> lines;
};

class Document {
public:
    Document();
    ~Document();

    QString title;
    QPageLayout pageLayout;
    QList<Page> pages;                        // band and cross-tab reports
    std::shared_ptr<QTextDocument> text;      // letters

    static constexpr double kLineHeight = 12;   // points per printed row
    static constexpr int kFontSize = 9;         // points
    // Points kept free at each side of a cell's text: two neighbouring texts stand 7 points apart,
    // nearly three word spaces, so a code beside a name or two captions never read as one.
    static constexpr double kCellPadding = 3.5;
    static constexpr double kRuleGap = 4;       // points a rule adds above its row
    // The ink of a letter line reaches this far above its baseline and below it (the standard
    // font's bounding box).
    static constexpr double kInkAscent = 0.931 * kFontSize, kInkDescent = 0.225 * kFontSize;
    static double baseline();   // from a row's text top

    static PlacedText place(const Cell& c);
    // Every text and rule page 'index' draws.
    QList<DrawnBox> drawnBoxes(int index) const;

    int pageCount() const;
    QString pageText(int index) const;   // one line of text per printed row
    // Paints every page onto the device (a QPrinter from the preview, or a QPdfWriter).
    void paint(QPagedPaintDevice& device) const;
    // Raises AppError kExportFailed when the file cannot be written.
    void writePdf(const QString& path) const;

private:
    void paintPage(QPainter& p, const Page& page) const;
};

}  // namespace report
