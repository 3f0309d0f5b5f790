#include "platform/report/Document.h"
#include "platform/report/Errors.h"
#include "platform/core/WholeFile.h"
#include "platform/report/PdfPages.h"
#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <QFile>

namespace report {

QString Line::text() const {
    QStringList parts;
    for (const Cell& c : cells) parts << c.text;
    while (!parts.isEmpty() && parts.last().isEmpty()) parts.removeLast();
    return parts.join('\t');
}

double Line::height() const { return Document::kLineHeight + (ruleAbove ? Document::kRuleGap : 0); }
double Line::textTop() const { return y + (ruleAbove ? Document::kRuleGap : 0); }
double Line::ruleY() const { return y + Document::kRuleGap / 2; }

double Document::baseline() {
    // A row's text is centred on its height, as its capitals and descenders stand.
    const double ascent = 0.718 * kFontSize, descent = 0.207 * kFontSize;
    return (kLineHeight - ascent - descent) / 2 + ascent;
}

PlacedText Document::place(const Cell& c) {
    PlacedText t;
    const double width = pdfTextWidth(c.text, c.bold, kFontSize);
    const double room = c.width - 2 * kCellPadding;
    // Layout shortens or wraps the texts that do not fit; what still does not (an amount,
    // which is never cut) is narrowed into its cell, never drawn over the next one.
    if (width > room && width > 0) t.scale = std::max(0.0, std::floor(100 * room / width * 100) / 100);
    t.width = width * t.scale / 100;
    t.x = c.x + kCellPadding;
    if (c.align & Qt::AlignRight) t.x += room - t.width;
    else if (c.align & Qt::AlignHCenter) t.x += (room - t.width) / 2;
    return t;
}

QList<DrawnBox> Document::drawnBoxes(int index) const {
    QList<DrawnBox> out;
    if (text || index < 0 || index >= pages.size()) return out;
    for (const Line& line : pages[index].lines) {
        if (line.ruleAbove && !line.cells.isEmpty()) {
            const double x0 = line.cells.first().x, x1 = line.cells.last().x + line.cells.last().width;
            out << DrawnBox{QRectF(x0, line.ruleY() - 0.25, x1 - x0, 0.5), QString(), true};
        }
        const double base = line.textTop() + baseline();
        for (const Cell& c : line.cells) {
            if (c.text.trimmed().isEmpty()) continue;
            const PlacedText t = place(c);
            out << DrawnBox{QRectF(t.x, base - kInkAscent, t.width, kInkAscent + kInkDescent), c.text, false, t.scale};
        }
    }
    return out;
}

Document::Document() = default;
Document::~Document() = default;

int Document::pageCount() const {
    if (text) return text->pageCount();
    return int(pages.size());
}

QString Document::pageText(int index) const {
    if (text) {
        // Each block lies on the page its top falls on.
        const double pageHeight = text->pageSize().height();
        QStringList out;
        for (QTextBlock b = text->begin(); b.isValid(); b = b.next()) {
            const QRectF r = text->documentLayout()->blockBoundingRect(b);
            if (int(r.top() / pageHeight) == index)
                out << b.text().replace(QChar::LineSeparator, QLatin1Char('\n'));
        }
        return out.join('\n');
    }
    if (index < 0 || index >= pages.size()) return QString();
    QStringList out;
    for (const Line& l : pages[index].lines) out << l.text();
    return out.join('\n');
}

void Document::paintPage(QPainter& p, const Page& page) const {
    QFont normal(QStringLiteral("Sans Serif"));
    normal.setPixelSize(kFontSize);   // the painter works in points: one pixel is one point
    QFont bold = normal;
    bold.setBold(true);
    // The metrics of both fonts are looked up once a page, not once a cell.
    const QFontMetricsF normalMetrics(normal, p.device()), boldMetrics(bold, p.device());
    // Most texts are far narrower than their cells: the sum of their letters' own widths, with
    // room to spare, tells so without shaping them; only the others are measured whole.
    struct Letters {
        double width[256];
        explicit Letters(const QFontMetricsF& m) {
            for (int i = 0; i < 256; ++i) width[i] = m.horizontalAdvance(QChar(char16_t(i)));
        }
        bool surelyFits(const QString& t, double room) const {
            double sum = 0;
            for (const QChar ch : t) {
                if (ch.unicode() > 0xFF) return false;
                sum += width[ch.unicode()];
            }
            return sum * 1.05 + 1 < room;
        }
    };
    const Letters normalLetters(normalMetrics), boldLetters(boldMetrics);
    const QFont* current = nullptr;
    QFont narrowed;
    p.setPen(Qt::black);
    for (const Line& line : page.lines) {
        if (line.ruleAbove && !line.cells.isEmpty()) {
            const double x0 = line.cells.first().x;
            const double x1 = line.cells.last().x + line.cells.last().width;
            p.setPen(QPen(Qt::black, 0.5));
            p.drawLine(QPointF(x0, line.ruleY()), QPointF(x1, line.ruleY()));
            p.setPen(Qt::black);
        }
        const double y = line.textTop();
        for (const Cell& c : line.cells) {
            if (c.text.isEmpty()) continue;
            const QFont& font = c.bold ? bold : normal;
            const QRectF r(c.x + kCellPadding, y, c.width - 2 * kCellPadding, kLineHeight);
            // A text wider than its cell is narrowed to fit, never drawn over the next column.
            const bool cabe = (c.bold ? boldLetters : normalLetters).surelyFits(c.text, r.width());
            const double largura = cabe ? 0 : (c.bold ? boldMetrics : normalMetrics).horizontalAdvance(c.text);
            if (largura > r.width() && largura > 0) {
                narrowed = font;
                narrowed.setStretch(std::max(50, int(100 * r.width() / largura) - 1));
                p.setFont(narrowed);
                current = &narrowed;
            } else if (current != &font) {
                p.setFont(font);
                current = &font;
            }
            p.drawText(r, int(c.align | Qt::AlignVCenter) | Qt::TextSingleLine | Qt::TextDontClip, c.text);
        }
    }
}

void Document::paint(QPagedPaintDevice& device) const {
    device.setPageLayout(pageLayout);
    if (text) {
        text->print(&device);
        return;
    }
    QPainter p;
    if (!p.begin(&device)) fail(kExportFailed, QStringLiteral("Não foi possível iniciar a impressão do relatório."));
    const double scale = device.logicalDpiX() / 72.0;
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0) device.newPage();
        p.save();
        p.scale(scale, scale);
        paintPage(p, pages[i]);
        p.restore();
    }
    p.end();
}

void Document::writePdf(const QString& path) const {
    if (!text) {
        // Pages of rows are written by our own writer: QPdfWriter shapes and embeds every text,
        // several times slower for reports of thousands of pages.
        files::Cause cause = files::Cause::None;
        if (!writePagesPdf(*this, path, &cause)) fail(kExportFailed, files::failureSentence(path, cause));
        return;
    }
    files::Cause cause = files::Cause::None;
    const bool whole = files::writeWhole(path, [&](QIODevice& device) {
        QPdfWriter writer(&device);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("ZEL - Conciliação Eletrônica"));
        writer.setResolution(300);
        paint(writer);
        return true;   // the device's own error is looked at when the file is put in place
    }, nullptr, &cause);
    if (!whole) fail(kExportFailed, files::failureSentence(path, cause));
}

}  // namespace report
