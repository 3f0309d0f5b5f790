#pragma once
// A laid-out report: pages of positioned text (band and cross-tab reports) or a flowing text
// document (letters). It paints onto a printer or a PDF, and gives each page's text to tests.
#include <QList>
#include <QPageLayout>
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
    QString text() const;     // the cells' texts joined by tabs, trailing empty cells dropped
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
