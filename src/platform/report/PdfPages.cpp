/*
 * Turns a laid-out document into the bytes of a PDF, without a printer or a PDF library. Each
 * page's lines and cells become drawing commands, compressed on up to four threads; the calling
 * thread then writes the numbered objects in order through a small buffered writer. That writer
 * notes where each object starts, because the cross-reference table at the end needs those byte
 * offsets. Measuring and drawing use the same letter encoding and width tables, so the code given
 * for a letter must agree with both the tables and the encoding named in the font objects.
 */
#include "platform/report/PdfPages.h"
#include "platform/core/WholeFile.h"
#include "platform/report/Document.h"
#include <QDateTime>
#include <QIODevice>
#include <QRectF>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace report {

namespace {

// Advance widths in thousandths of the font size of the codes 32 to 255 in the Windows Latin
// encoding, for Helvetica and Helvetica-Bold (the standard fonts every PDF reader has).
const short kHelvetica[224] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584, 350,
    556, 350, 222, 556, 333, 1000, 556, 556, 333, 1000, 667, 333, 1000, 350, 611, 350,
    350, 222, 222, 333, 333, 350, 556, 1000, 333, 1000, 500, 333, 944, 350, 500, 667,
    278, 333, 556, 556, 556, 556, 260, 556, 333, 737, 370, 556, 584, 333, 737, 333,
    400, 584, 333, 333, 333, 556, 537, 278, 333, 333, 365, 556, 834, 834, 834, 611,
    667, 667, 667, 667, 667, 667, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
    556, 556, 556, 556, 556, 556, 889, 500, 556, 556, 556, 556, 278, 278, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 584, 611, 556, 556, 556, 556, 500, 556, 500,
};
const short kHelveticaBold[224] = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584, 350,
    556, 350, 278, 556, 500, 1000, 556, 556, 333, 1000, 667, 333, 1000, 350, 611, 350,
    350, 278, 278, 500, 500, 350, 556, 1000, 333, 1000, 556, 333, 944, 350, 500, 667,
    278, 333, 556, 556, 556, 556, 280, 556, 333, 737, 370, 556, 584, 333, 737, 333,
    400, 584, 333, 333, 333, 611, 556, 278, 333, 333, 365, 556, 834, 834, 834, 611,
    722, 722, 722, 722, 722, 722, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
    556, 556, 556, 556, 556, 556, 889, 556, 556, 556, 556, 556, 278, 278, 278, 278,
    611, 611, 611, 611, 611, 611, 611, 584, 611, 611, 611, 611, 611, 556, 611, 556,
};

// The Windows Latin code of a letter, or '?' when the encoding has none.
unsigned char winAnsi(char16_t u) {
    // Printable ASCII and the range from 0xA0 to 0xFF have the same number in Unicode and in the
    // encoding, so they pass straight through; 0x7F falls to the default.
    if (u >= 0x20 && u < 0x7F) return static_cast<unsigned char>(u);
    if (u >= 0xA0 && u <= 0xFF) return static_cast<unsigned char>(u);
    // The codes 0x80 to 0x9F are where the two differ, so their letters are listed one by one. A
    // letter outside the 16-bit range arrives as two halves and gives two question marks.
    switch (u) {
    case 0x20AC: return 0x80; case 0x201A: return 0x82; case 0x0192: return 0x83;
    case 0x201E: return 0x84; case 0x2026: return 0x85; case 0x2020: return 0x86;
    case 0x2021: return 0x87; case 0x02C6: return 0x88; case 0x2030: return 0x89;
    case 0x0160: return 0x8A; case 0x2039: return 0x8B; case 0x0152: return 0x8C;
    case 0x017D: return 0x8E; case 0x2018: return 0x91; case 0x2019: return 0x92;
    case 0x201C: return 0x93; case 0x201D: return 0x94; case 0x2022: return 0x95;
    case 0x2013: return 0x96; case 0x2014: return 0x97; case 0x02DC: return 0x98;
    case 0x2122: return 0x99; case 0x0161: return 0x9A; case 0x203A: return 0x9B;
    case 0x0153: return 0x9C; case 0x017E: return 0x9E; case 0x0178: return 0x9F;
    case u'\t': return ' ';
    default: return '?';
    }
}

int widthOf(unsigned char code, bool bold) {
    // Keeps the index below from going negative: both tables start at code 32.
    if (code < 32) return 278;
    return (bold ? kHelveticaBold : kHelvetica)[code - 32];
}

// Numbers as PDF wants them: up to two decimals, no exponent, no trailing zeros.
void number(std::string& out, double v) {
    // Half away from zero, as llround, without its call.
    const double scaled = v * 100;
    // The cast cuts towards zero, so the half is added away from zero first. A value such as
    // -0.004 becomes 0 here, and as the sign is read afterwards it prints "0", not "-0".
    long long centi = static_cast<long long>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    const bool negative = centi < 0;
    if (negative) centi = -centi;
    char buf[32];
    char* const end = buf + sizeof buf;
    // The digits are set from the end of the buffer backwards. For 12.5 centi is 1250 and frac 50:
    // the last zero is skipped, then come 5, the point, 2 and 1. For 3.07 frac is 7, and the zero
    // after the point is kept.
    char* p = end;
    const int frac = int(centi % 100);
    if (frac) {
        if (frac % 10) *--p = char('0' + frac % 10);
        *--p = char('0' + frac / 10);
        *--p = '.';
    }
    long long whole = centi / 100;
    // Runs at least once, so 0.25 gets its leading zero.
    do {
        *--p = char('0' + whole % 10);
        whole /= 10;
    } while (whole);
    if (negative) *--p = '-';
    out.append(p, size_t(end - p));
}

// A text string of the Info dictionary: ASCII as it is, anything else in UTF-16 with its mark.
QByteArray infoString(const QString& s) {
    bool ascii = true;
    for (QChar c : s) ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7F;
    if (ascii) {
        QByteArray out = "(";
        for (QChar c : s) {
            // Parentheses delimit a PDF string and the backslash escapes, so each of the three
            // needs a backslash before it.
            if (c == '(' || c == ')' || c == '\\') out += '\\';
            out += char(c.unicode());
        }
        return out + ')';
    }
    // FEFF is the byte order mark that tells a reader the string is UTF-16. Each 16-bit unit takes
    // exactly four hex digits: "ç" gives 00E7.
    QByteArray out = "<FEFF";
    for (QChar c : s) out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + '>';
}

// Buffers the output and keeps the offset of each object. The device must outlive it, and the
// caller must end with flush(), since nothing is written on destruction.
class PdfFile {
public:
    explicit PdfFile(QIODevice& f) : file_(f) {}
    // Starts object n (numbered from 1 in the order they are written).
    void begin(int n) {
        if (int(offsets_.size()) < n) offsets_.resize(n, 0);
        // written_ counts the bytes still in the buffer too, so the offset is right whether or not
        // they have reached the device.
        offsets_[n - 1] = written_;
        put(QByteArray::number(n) + " 0 obj\n");
    }
    void put(const QByteArray& b) { put(b.constData(), b.size()); }
    void put(const char* data, qint64 size) {
        buffer_.append(data, size);
        written_ += size;
        // Passes data on once more than 1 MiB is held. The result can be ignored here because ok_
        // remembers a failure until the last flush().
        if (buffer_.size() > (1 << 20)) flush();
    }
    bool flush() {
        const bool ok = file_.write(buffer_) == buffer_.size();
        // Emptied even after a failed write, so the buffer does not grow while the remaining
        // objects are still being put.
        buffer_.clear();
        ok_ = ok_ && ok;
        return ok_;
    }
    const std::vector<qint64>& offsets() const { return offsets_; }
    qint64 written() const { return written_; }

private:
    QIODevice& file_;
    QByteArray buffer_;
    std::vector<qint64> offsets_;
    qint64 written_ = 0;
    bool ok_ = true;
};

// The drawing of one page, compressed at the fastest level (a tenth larger than the default, a
// third of its time); the four bytes of length qCompress puts before the zlib stream are kept.
QByteArray packedContents(const Page& page, double left, double top, double baseline) {
    std::string content, text;
    content.reserve(16384);
    content += "0 g\n";
    // The variables from here to ly mirror the state a PDF reader will have at this point of the
    // stream, so that font and scale are written only on a change. They must be updated with each
    // command emitted.
    bool inText = false;
    int font = 0;           // 1 normal, 2 bold
    double scale = 100;     // horizontal scaling of the letters, in percent
    double lx = 0, ly = 0;  // where the last text line began, in the text space
    for (const Line& line : page.lines) {
        if (line.ruleAbove && !line.cells.isEmpty()) {
            // Paths may not be drawn inside a text object, so an open one is closed before the
            // rule; the next cell opens another.
            if (inText) {
                content += "ET\n";
                inText = false;
            }
            const double x0 = left + line.cells.first().x;
            const double x1 = left + line.cells.last().x + line.cells.last().width;
            const double y = top - line.ruleY();
            content += "0.5 w ";
            number(content, x0);
            content += ' ';
            number(content, y);
            content += " m ";
            number(content, x1);
            content += ' ';
            number(content, y);
            content += " l S\n";
        }
        // PDF heights grow upwards from the foot of the page while the layout measures downwards,
        // hence the subtractions from top. The baseline offset is taken off because Td places the
        // foot of the letters, not their top.
        const double y = top - line.textTop() - baseline;
        for (const Cell& c : line.cells) {
            if (c.text.isEmpty()) continue;
            text.clear();
            for (QChar ch : c.text) {
                const unsigned char code = winAnsi(ch.unicode());
                // The escape is added to the drawn bytes only; placing the cell works from the
                // unescaped c.text.
                if (code == '(' || code == ')' || code == '\\') text += '\\';
                text += char(code);
            }
            // A text on the left of its cell whose widest letters would fit needs no measuring.
            constexpr double kWidestLetter = 1015.0 * Document::kFontSize / 1000;
            // 1015 is the largest entry of both width tables, so the product is an upper bound:
            // ten letters count as 10.15 times the font size. Cells that might not fit, or are not
            // on the left, go through Document::place.
            const bool plain = !(c.align & (Qt::AlignRight | Qt::AlignHCenter)) &&
                               double(c.text.size()) * kWidestLetter <= c.width - 2 * Document::kCellPadding;
            const PlacedText placed = plain ? PlacedText{c.x + Document::kCellPadding, 0, 100} : Document::place(c);
            const double wantScale = placed.scale;
            const double x = left + placed.x;
            if (!inText) {
                content += "BT\n";
                inText = true;
                // BT puts the text position back at the origin, so the next Td must be counted
                // from 0, 0. The scale is not reset, because Tz stays in force from one text
                // object to the next.
                lx = ly = 0;
                font = 0;
            }
            const int wantFont = c.bold ? 2 : 1;
            if (wantFont != font) {
                content += wantFont == 2 ? "/F2 9 Tf\n" : "/F1 9 Tf\n";
                font = wantFont;
            }
            if (wantScale != scale) {
                number(content, wantScale);
                content += " Tz\n";
                scale = wantScale;
            }
            // Td moves relative to the start of the previous text, not to the page: after a text
            // at x 40, one at x 100 on the same line is written as "60 0 Td".
            number(content, x - lx);
            content += ' ';
            number(content, y - ly);
            content += " Td(";
            content += text;
            content += ")Tj\n";
            lx = x;
            ly = y;
        }
    }
    if (inText) content += "ET\n";
    return qCompress(reinterpret_cast<const uchar*>(content.data()), qsizetype(content.size()), 1);
}

}  // namespace

// Sums whole thousandths and scales once, with no kerning, as the pages are drawn. "AV" in normal
// type at size 9 is (667 + 667) * 9 / 1000 = 12.006 points.
double pdfTextWidth(const QString& text, bool bold, double size) {
    int units = 0;
    for (QChar c : text) units += widthOf(winAnsi(c.unicode()), bold);
    return units * size / 1000.0;
}

bool writePagesPdf(const Document& document, const QString& path, files::Cause* cause) {
    return files::writeWhole(path, [&](QIODevice& f) { return writePagesPdf(document, f); }, nullptr, cause);
}

bool writePagesPdf(const Document& document, QIODevice& f) {
    PdfFile pdf(f);
    const QRectF full = document.pageLayout.fullRect(QPageLayout::Point);
    const QRectF paint = document.pageLayout.paintRect(QPageLayout::Point);
    const double baseline = Document::baseline();
    // The upper left corner of the printable area, with the height counted from the foot of the
    // page: a page 842 points high with a top margin of 28 gives 814.
    const double left = paint.left(), top = full.height() - paint.top();

    // Objects: 1 catalogue, 2 page tree, 3 and 4 the fonts, 5 the information, then for each
    // page its dictionary and its contents.
    const int pageCount = int(document.pages.size());
    // Page 0 takes objects 6 and 7, page 1 takes 8 and 9. The fixed rule lets the page tree name
    // pages that are not written yet.
    auto pageObject = [](int i) { return 6 + 2 * i; };

    // The four bytes above 127 in the second line are a comment that marks the file as binary for
    // programs that would otherwise treat it as text.
    pdf.put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    pdf.begin(1);
    pdf.put("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    {
        pdf.begin(2);
        std::string kids = "<< /Type /Pages /Count " + std::to_string(pageCount) + " /Kids [";
        for (int i = 0; i < pageCount; ++i) kids += std::to_string(pageObject(i)) + " 0 R ";
        kids += "] >>\nendobj\n";
        pdf.put(kids.data(), qint64(kids.size()));
    }
    pdf.begin(3);
    // This encoding must be the one winAnsi() produces, or accented letters would show as others.
    // Objects 3 and 4 are what the pages call F1 and F2.
    pdf.put("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>\nendobj\n");
    pdf.begin(4);
    pdf.put("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>\nendobj\n");
    pdf.begin(5);
    pdf.put("<< /Title " + infoString(document.title) + " /Creator "
            + infoString(QStringLiteral("ZEL - Conciliação Eletrônica")) + " /Producer "
            + infoString(QStringLiteral("ZEL")) + " /CreationDate (D:"
            + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1()
            + "Z) >>\nendobj\n");

    QByteArray mediaBox = "[0 0 ";
    {
        std::string box;
        number(box, full.width());
        box += ' ';
        number(box, full.height());
        mediaBox += QByteArray::fromStdString(box) + ']';
    }

    // The pages are drawn and compressed on a few threads at once, then written in order.
    std::vector<QByteArray> packedPages(static_cast<size_t>(pageCount));
    {
        // Threads take pages in batches of 16 from this counter, so each index belongs to one
        // thread. The vector already has its full size, which lets them fill separate elements
        // without a lock.
        std::atomic<int> next{0};
        constexpr int kBatch = 16;
        const auto work = [&] {
            for (int from; (from = next.fetch_add(kBatch)) < pageCount;)
                for (int i = from; i < std::min(pageCount, from + kBatch); ++i)
                    packedPages[size_t(i)] = packedContents(document.pages[i], left, top, baseline);
        };
        // hardware_concurrency() may return 0 when the number is unknown; the clamp makes that 1.
        const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, 4);
        std::vector<std::thread> pool;
        // The calling thread works as well, so helpers start only if there are batches for them:
        // 16 pages start none, 20 pages start one.
        for (int t = 1; t < threads && t * kBatch < pageCount; ++t) pool.emplace_back(work);
        work();
        // Must come before the block ends: the threads use next and work by reference, and the
        // loop below reads their results.
        for (std::thread& t : pool) t.join();
    }
    for (int i = 0; i < pageCount; ++i) {
        // Moved out so that each page's compressed data is released once it is written.
        const QByteArray packed = std::move(packedPages[size_t(i)]);
        const int contentsObject = pageObject(i) + 1;
        pdf.begin(pageObject(i));
        pdf.put("<< /Type /Page /Parent 2 0 R /MediaBox " + mediaBox
                + " /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> /Contents "
                + QByteArray::number(contentsObject) + " 0 R >>\nendobj\n");
        pdf.begin(contentsObject);
        // qCompress puts a four-byte length first, which is not part of the zlib stream
        // FlateDecode expects. Both the declared length and the data leave it out.
        pdf.put("<< /Length " + QByteArray::number(packed.size() - 4) + " /Filter /FlateDecode >>\nstream\n");
        pdf.put(packed.constData() + 4, packed.size() - 4);
        pdf.put("\nendstream\nendobj\n");
    }

    // Taken before the table is put, as startxref must point at the word "xref" itself.
    const qint64 xref = pdf.written();
    const int objects = 5 + 2 * pageCount;
    // Entry 0 is the head of the free list and has no object, hence the one added: a single page
    // has 7 objects and 8 entries.
    pdf.put("xref\n0 " + QByteArray::number(objects + 1) + "\n0000000000 65535 f \n");
    std::string table;
    table.reserve(size_t(objects) * 20);
    char entry[32];
    for (qint64 off : pdf.offsets()) {
        // Readers find an entry by multiplication, so each must be exactly 20 bytes; the space
        // before the line break is part of that.
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(off));
        table += entry;
    }
    pdf.put(table.data(), qint64(table.size()));
    pdf.put("trailer\n<< /Size " + QByteArray::number(objects + 1) + " /Root 1 0 R /Info 5 0 R >>\nstartxref\n"
            + QByteArray::number(xref) + "\n%%EOF\n");
    // Sends what is left and also reports a failure of any earlier write.
    return pdf.flush();
}

}  // namespace report
