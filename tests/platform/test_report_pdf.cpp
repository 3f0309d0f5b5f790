// The PDF of band pages: one page object per page, texts in the Windows Latin encoding with
// PDF's own escapes, right-aligned texts ending at their cell's edge, texts wider than their
// cell narrowed into it, and a file that cannot be written reported as such, the file it would
// have replaced kept as it was.
#include "platform/report/Document.h"
#include "platform/report/Errors.h"
#include "platform/report/PdfPages.h"

#include <QFile>
#include <QPageSize>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

// The page contents of a file written by writePdf, inflated, in page order.
QList<QByteArray> contents(const QByteArray& pdf) {
    QList<QByteArray> out;
    static const QRegularExpression stream(QStringLiteral("/Length (\\d+) /Filter /FlateDecode >>\nstream\n"));
    auto it = stream.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        const auto m = it.next();
        const int length = m.captured(1).toInt();
        QByteArray packed = pdf.mid(m.capturedEnd(), length);
        const quint32 big = 1 << 24;   // qUncompress wants the size first; an upper bound will do
        packed.prepend(char(big & 0xFF)).prepend(char((big >> 8) & 0xFF)).prepend(char((big >> 16) & 0xFF)).prepend(char(big >> 24));
        out << qUncompress(packed);
    }
    return out;
}

Document twoPages() {
    Document d;
    d.title = QStringLiteral("Transações (teste)");
    d.pageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(20, 20, 20, 20));
    Page p1;
    Line caption;
    caption.cells = {Cell{0, 100, QStringLiteral("Administração"), Qt::AlignLeft, true},
                     Cell{100, 60, QStringLiteral("Valor"), Qt::AlignRight, true}};
    Line row;
    row.y = 12;
    row.ruleAbove = true;
    row.cells = {Cell{0, 100, QStringLiteral("Pão (R$) \\ “citação” 中"), Qt::AlignLeft, false},
                 Cell{100, 60, QStringLiteral("1.234,56"), Qt::AlignRight, false},
                 Cell{160, 20, QStringLiteral("WWWWWWWWWW"), Qt::AlignLeft, false}};
    p1.lines = {caption, row};
    Page p2;
    Line total;
    total.cells = {Cell{0, 100, QStringLiteral("Total geral"), Qt::AlignLeft, false}};
    p2.lines = {total};
    d.pages = {p1, p2};
    return d;
}

}  // namespace

TEST(ReportPdf, WritesEveryPageWithItsTexts) {
    const Document d = twoPages();
    QTemporaryDir dir;
    const QString path = dir.path() + "/rel.pdf";
    d.writePdf(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-1.4"));
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(bytes.count("/Type /Page "), 2);
    EXPECT_TRUE(bytes.contains("/MediaBox [0 0 842 595]")) << "A4 landscape, in points";
    EXPECT_TRUE(bytes.contains("/Title <FEFF"));

    const QList<QByteArray> pages = contents(bytes);
    ASSERT_EQ(pages.size(), 2);
    // Letters outside the Latin encoding become '?'; quotes take their Windows codes.
    EXPECT_TRUE(pages[0].contains("(Administra\xE7\xE3o)Tj")) << pages[0].constData();
    EXPECT_TRUE(pages[0].contains("(P\xE3o \\(R$\\) \\\\ \x93" "cita\xE7\xE3o\x94 ?)Tj")) << pages[0].constData();
    EXPECT_TRUE(pages[0].contains("/F2 9 Tf")) << "the caption is bold";
    EXPECT_TRUE(pages[0].contains(" l S")) << "the rule over the row";
    // Ten W at 9 points are 84.96 points wide; the cell's 13 points of room narrow them to 15.3%.
    EXPECT_TRUE(pages[0].contains("\n15.3 Tz\n")) << pages[0].constData();
    EXPECT_TRUE(pages[1].contains("(Total geral)Tj"));

    // A right-aligned text ends its padding before its cell's right edge: its start is found
    // back from the Td moves of the page.
    double x = 0;
    double valorX = -1;
    for (const QByteArray& l : pages[0].split('\n')) {
        if (l == "BT") x = 0;
        const int td = l.indexOf(" Td(");
        if (td < 0) continue;
        x += l.left(td).split(' ').first().toDouble();
        if (l.contains("(1.234,56)")) valorX = x;
    }
    const double left = 20;   // the margin, in points
    EXPECT_NEAR(valorX + pdfTextWidth(QStringLiteral("1.234,56"), false, 9), left + 160 - Document::kCellPadding, 0.02);
}

TEST(ReportPdf, UnwritableFileIsReported) {
    const Document d = twoPages();
    try {
        d.writePdf(QStringLiteral("/nonexistent-folder/rel.pdf"));
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, kExportFailed);
    }
}

namespace {

// A device that takes so many bytes and fails every write after them, as a disk that fills up.
class DispositivoCheio : public QIODevice {
public:
    explicit DispositivoCheio(qint64 cabe) : cabe_(cabe) { open(QIODevice::WriteOnly); }
    QByteArray recebido;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override {
        if (recebido.size() + len > cabe_) return -1;
        recebido.append(data, len);
        return len;
    }

private:
    qint64 cabe_;
};

Document carta() {
    Document d;
    d.title = QStringLiteral("Carta");
    d.pageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20));
    d.text = std::make_shared<QTextDocument>();
    d.text->setPlainText(QStringLiteral("Prezados senhores,"));
    return d;
}

}  // namespace

// Many pages onto a device that fills up after 64 KiB: the writer says it failed.
TEST(ReportPdf, DeviceThatFillsUpIsReported) {
    Document d = twoPages();
    const QList<Page> dois = d.pages;
    for (int i = 0; i < 200; ++i) d.pages += dois;
    DispositivoCheio cheio(65536);
    EXPECT_FALSE(writePagesPdf(d, cheio));
    DispositivoCheio folgado(1 << 26);
    EXPECT_TRUE(writePagesPdf(d, folgado));
    EXPECT_TRUE(folgado.recebido.trimmed().endsWith("%%EOF"));
}

// An export over an existing file that cannot be completed (the new file cannot be made beside
// it: its name with the temporary's ending is longer than any file system takes) is reported,
// and the old file stays byte for byte, for pages and letters alike.
TEST(ReportPdf, FailedExportKeepsTheFileItWouldReplace) {
    const QByteArray antigo = "%PDF-1.4\nrelatorio anterior\n%%EOF\n";
    for (const Document& d : {twoPages(), carta()}) {
        SCOPED_TRACE(d.title.toStdString());
        QTemporaryDir dir;
        const QString path = dir.path() + "/" + QString(246, u'r') + ".pdf";
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(antigo);
        }
        try {
            d.writePdf(path);
            ADD_FAILURE() << "no error";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number, kExportFailed);
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), antigo);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        // The same document to a name that can be written goes through.
        const QString outro = dir.path() + "/rel.pdf";
        d.writePdf(outro);
        QFile g(outro);
        ASSERT_TRUE(g.open(QIODevice::ReadOnly));
        EXPECT_TRUE(g.readAll().trimmed().endsWith("%%EOF"));
    }
}
