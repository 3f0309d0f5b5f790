/*
 * Turns a recordset into a delimited Windows-1252 text file and wraps that export in what the user
 * sees. exportList() sets the pointer and the menu option, logs, calls writeFile() and turns an
 * exception into a message. writeFile() resolves the columns, checks the target, then streams rows
 * through one Writer inside files::writeWhole(). Plain cells take a short path from the held cell
 * to bytes; computed, formatted or unusual ones go through a QVariant. File failures travel as
 * error numbers, raised by raiseFailure() or checkTarget() and worded by fileErrorText().
 */
#include "forms/ListExport.h"

#include "data_access/LogAtividade.h"
#include "data_access/globals.h"
#include "data_access/xdaSQL.h"
#include "platform/core/Amount.h"
#include "platform/core/Format.h"
#include "platform/core/WholeFile.h"
#include "platform/odbc/Columns.h"
#include "platform/odbc/RecordsetModel.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "forms/ErrorBoxes.h"
#include "session/funcs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressDialog>
#include <charconv>
#include <cmath>
#include <memory>

namespace ListExport {

namespace {

constexpr qint64 kRowsPerStep = 4096;          // rows between progress reports at most
constexpr qint64 kMsPerStep = 100;             // and time between them at most, when rows are slow
                                               // (a lookup per row): the window repaints meanwhile
constexpr qint64 kFlushBytes = 1 << 20;        // bytes gathered before each write
// Below this many rows no window is made. writeFile() also passes 0 to stay under it when the
// caller shows progress itself.
constexpr qint64 kRowsForProgressWindow = 20000;

[[noreturn]] void raiseFile(qint32 number) { throw xdaSQL::erroDeExecucao(number, QStringLiteral("ListExport")); }

// Windows-1252 bytes of the characters 0x80-0x9F, in the order of their code points.
constexpr struct { char16_t unicode; unsigned char byte; } kCp1252High[] = {
    {0x0152, 0x8C}, {0x0153, 0x9C}, {0x0160, 0x8A}, {0x0161, 0x9A}, {0x0178, 0x9F}, {0x017D, 0x8E},
    {0x017E, 0x9E}, {0x0192, 0x83}, {0x02C6, 0x88}, {0x02DC, 0x98}, {0x2013, 0x96}, {0x2014, 0x97},
    {0x2018, 0x91}, {0x2019, 0x92}, {0x201A, 0x82}, {0x201C, 0x93}, {0x201D, 0x94}, {0x201E, 0x84},
    {0x2020, 0x86}, {0x2021, 0x87}, {0x2022, 0x95}, {0x2026, 0x85}, {0x2030, 0x89}, {0x2039, 0x8B},
    {0x203A, 0x9B}, {0x20AC, 0x80}, {0x2122, 0x99}};

// Code points below 0x80 and from 0xA0 to 0xFF have the same number in Windows-1252, so the table
// is searched for the others alone: U+20AC is found there and gives 0x80. One UTF-16 unit gives
// one byte.
char cp1252(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
    for (const auto& m : kCp1252High)
        if (m.unicode == c) return char(m.byte);
    return '?';
}

// One file's bytes, gathered and written in large pieces.
class Writer {
public:
    // The size is checked at the end of a line, so a line may run past kFlushBytes; the extra 4096
    // bytes leave room for it.
    Writer(QIODevice& file, bool trim, bool quoted = true) : file_(file), trim_(trim), quoted_(quoted) {
        buf_.reserve(kFlushBytes + 4096);
    }

    // With quotes, the values a and b come out as "a";"b": the opening quote here, the middle from
    // separator(), the closing quote from endLine(). Without them the line is a;b.
    void beginLine() {
        if (quoted_) buf_.append('"');
        first_ = true;
    }
    void endLine() {
        if (quoted_) buf_.append("\"\r\n", 3);
        else buf_.append("\r\n", 2);
        // The result is not looked at here: a failure stays in failed_, which writeFile() tests
        // after each row.
        if (buf_.size() >= kFlushBytes) flush();
    }
    void setTrim(bool trim) { trim_ = trim; }
    // Must run exactly once per value, before its bytes. Called alone it writes an empty value,
    // which is how Null keeps its place in the line.
    void separator() {
        if (!first_) {
            if (quoted_) buf_.append("\";\"", 3);
            else buf_.append(';');
        }
        first_ = false;
    }
    // A value between quotes of its own, as stored.
    void quotedText(QStringView s) {
        separator();
        buf_.append('"');
        for (const QChar c : s) buf_.append(cp1252(c.unicode()));
        buf_.append('"');
    }
    // Trims by moving two indexes, without a copy. The space character alone counts as a blank,
    // and a value of nothing but spaces becomes empty.
    void text(QStringView s) {
        separator();
        qsizetype b = 0, e = s.size();
        if (trim_) {
            while (b < e && s[b] == u' ') ++b;
            while (e > b && s[e - 1] == u' ') --e;
        }
        for (qsizetype i = b; i < e; ++i) buf_.append(cp1252(s[i].unicode()));
    }
    // The bytes skip the code page conversion, so callers may pass ASCII alone, as the number
    // writers do.
    void ascii(const char* p, qsizetype n) {
        separator();
        buf_.append(p, n);
    }
    // "dd/MM/yyyy" and "dd/MM/yyyy HH:mm:ss" written digit by digit: an export writes millions.
    void date(const QDate& d) {
        int y, m, dd;
        d.getDate(&y, &m, &dd);
        // Four digits cannot hold other years, and an invalid QDate, whose parts are 0, comes here
        // too. This must stay before separator(), because text() writes its own.
        if (y < 1 || y > 9999) return text(fmt::date(d));
        separator();
        char s[10] = {char('0' + dd / 10), char('0' + dd % 10), '/', char('0' + m / 10), char('0' + m % 10), '/',
                      char('0' + y / 1000), char('0' + y / 100 % 10), char('0' + y / 10 % 10), char('0' + y % 10)};
        buf_.append(s, sizeof s);
    }
    // date() has already written the separator, so the time is appended straight to the buffer.
    // Milliseconds are dropped: 45296789 gives 45296 seconds, written as 12:34:56.
    void dateTime(const QDate& d, int msOfDay) {
        date(d);
        const int secs = msOfDay / 1000;
        const int h = secs / 3600, mi = secs / 60 % 60, se = secs % 60;
        const char s[9] = {' ', char('0' + h / 10), char('0' + h % 10), ':', char('0' + mi / 10), char('0' + mi % 10), ':',
                           char('0' + se / 10), char('0' + se % 10)};
        buf_.append(s, sizeof s);
    }
    // False once a write failed: the file is given up, its cause left to the file's writer.
    bool flush() {
        // After a failure nothing more is written, but the buffer is still emptied so that it does
        // not grow. failed_ is not reset.
        if (!failed_ && !buf_.isEmpty() && file_.write(buf_) != buf_.size()) failed_ = true;
        buf_.clear();
        return !failed_;
    }
    bool failed() const { return failed_; }

private:
    QIODevice& file_;
    bool failed_ = false;
    bool trim_;
    bool quoted_;
    bool first_ = true;
    QByteArray buf_;
};

// A decimal as the workstation writes it: up to 15 significant digits, "," before the
// decimals, no grouping, exponents as "1E+20".
void rawDouble(Writer& w, double d) {
    char s[40];
    if (d == 0) d = 0;   // no "-0"
    // to_chars ignores the locale, so the decimal mark is a point until the loop below changes it.
    // Fifteen digits hide binary residue: 0.1 + 0.2 is written 0,3, and 1234.5 becomes 1234,5.
    auto r = std::to_chars(s, s + sizeof s, d, std::chars_format::general, 15);
    for (char* p = s; p != r.ptr; ++p) {
        if (*p == '.') *p = ',';
        else if (*p == 'e') *p = 'E';
    }
    w.ascii(s, r.ptr - s);
}

void rawInteger(Writer& w, qlonglong n) {
    char s[24];
    auto r = std::to_chars(s, s + sizeof s, n);
    w.ascii(s, r.ptr - s);
}

// writeRawCell() repeats this midnight rule for held cells; change both together or the same
// column would differ by the path its cells take.
QString rawDateTime(const QDateTime& dt) {
    if (dt.time() == QTime(0, 0)) return fmt::date(dt.date());
    return fmt::dateTime(dt);
}

void writeRaw(Writer& w, const QVariant& v) {
    // The type number of Amount is known only at run time, so it cannot be a case of the switch.
    if (v.typeId() == qMetaTypeId<Amount>()) {
        // Exact, in the workstation's form: "1234,5".
        w.text(v.value<Amount>().toDecimalText().replace(u'.', u','));
        return;
    }
    switch (v.typeId()) {
        // Reads the string inside the QVariant without copying it, which is valid because the type
        // has just been matched.
        case QMetaType::QString: w.text(*static_cast<const QString*>(v.constData())); return;
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::Char:
        case QMetaType::SChar: case QMetaType::UChar: case QMetaType::UShort: case QMetaType::UInt:
            rawInteger(w, v.toLongLong()); return;
        // Goes as text because the upper half of the unsigned range does not fit the signed number
        // rawInteger() takes.
        case QMetaType::ULongLong: w.text(v.toString()); return;
        case QMetaType::Double: case QMetaType::Float: rawDouble(w, v.toDouble()); return;
        case QMetaType::QDateTime: w.text(rawDateTime(v.toDateTime())); return;
        case QMetaType::QDate: w.text(fmt::date(v.toDate())); return;
        case QMetaType::QTime: w.text(v.toTime().toString(QStringLiteral("HH:mm:ss"))); return;
        case QMetaType::Bool: w.text(v.toBool() ? QStringLiteral("True") : QStringLiteral("False")); return;
        default: w.text(v.toString());
    }
}

bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

// A held cell in the raw form, as writeRaw writes its QVariant, without making one. False for
// the cells it leaves to writeRaw.
bool writeRawCell(Writer& w, const odbc::HeldCell& c) {
    switch (c.type) {
        case odbc::CellType::Empty: w.separator(); return true;
        case odbc::CellType::Int32: case odbc::CellType::Int64: rawInteger(w, c.integer); return true;
        case odbc::CellType::Double: rawDouble(w, c.real); return true;
        case odbc::CellType::Text: w.text(c.text); return true;
        case odbc::CellType::Date: w.date(QDate::fromJulianDay(c.integer)); return true;
        case odbc::CellType::DateTime: {
            // As rawDateTime: midnight is the date alone.
            const odbc::DayAndMs t = odbc::splitDateTime(c.integer);
            if (t.ms == 0) w.date(QDate::fromJulianDay(t.day));
            else w.dateTime(QDate::fromJulianDay(t.day), t.ms);
            return true;
        }
        // Nothing has been written at this point, not even the separator. The caller relies on
        // that when it writes the value again through writeValue().
        default: return false;
    }
}

void writeValue(Writer& w, const QVariant& v, ValueFormat format) {
    // Comes before the Null test because the two differ: Null here is a pair of quotes, while in
    // the other formats it is an empty value.
    if (format == ValueFormat::Quoted) {
        w.quotedText(isNull(v) ? QString() : v.toString());
        return;
    }
    if (isNull(v)) { w.separator(); return; }
    switch (format) {
        case ValueFormat::Raw: writeRaw(w, v); return;
        case ValueFormat::Money:
            // Exact; a number beyond an amount's range is still written as the number it is.
            try {
                // An empty answer and an AppError both fall through to the double below; a value
                // that fits returns here.
                if (const auto a = Amount::fromVariant(v)) return w.text(fmt::money(*a));
            } catch (const AppError&) {
            }
            w.text(fmt::money(v.toDouble()));
            return;
        case ValueFormat::Date:
            w.text(fmt::date(v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate()));
            return;
        case ValueFormat::DateTime: w.text(fmt::dateTime(v.toDateTime())); return;
        case ValueFormat::Card: w.text(funcs::FC_Mascara_Cartao(v.toString(), 6, 4)); return;
        // Handled at the top; the case stays so that the switch names all the formats.
        case ValueFormat::Quoted: return;
    }
}

// The index of a field; one the recordset does not have raises its own error (3265).
int fieldIndex(const odbc::Recordset& rs, const QString& name) {
    const int i = rs.indexOf(name);
    if (i < 0) rs.field(i);
    return i;
}

// The error number of a file the disk did not take whole, by its cause.
[[noreturn]] void raiseFailure(files::Cause cause) {
    // raiseFile() does not return, so the cases need no break. A cause without a case of its own
    // ends as the path access error.
    switch (cause) {
        case files::Cause::DiskFull: raiseFile(errnum::kDiskFull);
        case files::Cause::InUse: raiseFile(errnum::kPermissionDenied);
        case files::Cause::NoFolder: raiseFile(errnum::kPathNotFound);
        default: raiseFile(errnum::kPathFileAccess);
    }
}

// The checks Open ... For Output made, in its order: the folder, the name, the file (a file
// another program holds is refused by the file's writer, files::writeWhole, as "in use").
void checkTarget(const QString& path) {
    const QFileInfo target(path);
    // A path ending in a slash has no file name and is refused here, before the folder is looked
    // at.
    if (path.isEmpty() || target.fileName().isEmpty()) raiseFile(errnum::kPathFileAccess);
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists()) raiseFile(errnum::kPathNotFound);
    if (!folder.isDir()) raiseFile(errnum::kPathNotFound);
    if (target.exists()) {
        if (target.isDir() || !target.isWritable()) raiseFile(errnum::kPathFileAccess);
    }
}

// The progress window of long exports; the rest of the program waits behind it.
class ProgressWindow {
public:
    explicit ProgressWindow(qint64 total) {
        // A widget needs a QApplication, so a program without one exports with no window. dlg_
        // then stays null and step() does nothing.
        if (total < kRowsForProgressWindow || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
        dlg_ = std::make_unique<QProgressDialog>(QStringLiteral("Exportando dados..."), QString(), 0, 1000);
        dlg_->setWindowModality(Qt::ApplicationModal);
        // Nothing in the writing asks whether the user cancelled, so no button is offered.
        dlg_->setCancelButton(nullptr);
        dlg_->setMinimumDuration(500);
        // Reaching the maximum does not hide the dialog; it goes when this object is destroyed.
        dlg_->setAutoClose(false);
        dlg_->setValue(0);
        total_ = total;
    }
    void step(qint64 done) {
        if (!dlg_) return;
        // The scale is thousandths: 4096 rows of 20000 give 204. The product is taken in 64 bits
        // and narrowed only after the division.
        dlg_->setValue(int(done * 1000 / total_));
        // Only with the window up may the user's events run: it keeps them from the forms.
        QCoreApplication::processEvents(dlg_->isVisible() ? QEventLoop::AllEvents
                                                          : QEventLoop::ExcludeUserInputEvents);
    }
private:
    std::unique_ptr<QProgressDialog> dlg_;
    qint64 total_ = 1;
};

// A column with its field looked up once, so the row loop does no search by name. index stays -1
// when compute is set, and compute points into the column list of writeFile(), which must outlive
// it unchanged.
struct ResolvedColumn {
    int index = -1;
    bool trim = true;
    ValueFormat format = ValueFormat::Raw;
    const std::function<QVariant(const Row&)>* compute = nullptr;
};

}  // namespace

// The name is looked up on each call, so a computed column that reads several fields pays for that
// search in every row.
QVariant Row::value(const QString& field) const {
    return rs_.valueAt(row_, fieldIndex(rs_, field));
}

QString Row::text(const QString& field) const {
    const QVariant v = value(field);
    return isNull(v) ? QString() : v.toString();
}

void writeFile(const QString& path, const odbc::Recordset& rs, const Options& options) {
    // A copy, because an empty list is filled in below and the resolved columns point into it. Do
    // not add to it after they are built.
    QList<Column> columns = options.columns;
    if (columns.isEmpty())
        for (int i = 0; i < rs.fieldCount(); ++i) columns.append(Column(rs.field(i).name, rs.field(i).name));

    std::vector<ResolvedColumn> resolved;
    resolved.reserve(size_t(columns.size()));
    for (const Column& c : columns) {
        ResolvedColumn r;
        r.format = c.format;
        // asStored wins over the option: with trimValues on, such a column still keeps its blanks.
        r.trim = options.trimValues && !c.asStored;
        if (c.compute) {
            r.compute = &c.compute;
        } else {
            r.index = fieldIndex(rs, c.field);
        }
        resolved.push_back(r);
    }
    // A recordset that is not open counts as zero rows, so the row loop is skipped.
    const qint64 total = rs.isOpen() ? rs.recordCount() : 0;

    checkTarget(path);
    // The finished file takes the place of the old one only once the disk holds all of it.
    files::Cause cause = files::Cause::None;
    const bool whole = files::writeWhole(path, [&](QIODevice& file) {
        Writer w(file, options.trimValues, options.quotedLines);
        w.beginLine();
        for (const Column& c : columns) w.text(c.header);
        w.endLine();

        // A caller with its own progress function gets no second window: 0 is below the threshold.
        ProgressWindow window(options.progress ? 0 : total);
        QElapsedTimer sinceStep;
        sinceStep.start();
        // The clock restarts after the report, so time spent repainting does not count towards the
        // next one.
        const auto step = [&](qint64 done) {
            if (options.progress) options.progress(done, total);
            else window.step(done);
            sinceStep.restart();
        };
        // The bar shows before the first row, however long that row takes.
        if (options.progress) options.progress(0, total);
        for (qint64 row = 0; row < total; ++row) {
            w.beginLine();
            for (const ResolvedColumn& c : resolved) {
                // One Writer serves all the columns, so the setting of the previous column must be
                // replaced before each value.
                w.setTrim(c.trim);
                // A computed column has no cell to read. The others try the held cell first when
                // the format is Raw and build a QVariant only if that is declined.
                if (c.compute) writeValue(w, (*c.compute)(Row(rs, int(row))), c.format);
                else if (c.format != ValueFormat::Raw || !writeRawCell(w, rs.cellAt(int(row), c.index)))
                    writeValue(w, rs.valueAt(int(row), c.index), c.format);
            }
            w.endLine();
            // A failed write shows up at the flush that made it, which can be many rows after the
            // bytes were gathered. Returning false ends the writing.
            if (w.failed()) return false;
            // The clock is read on every fourth row to keep its cost down. At 30 ms a row, four
            // rows take 120 ms, past the 100 ms limit, so a report follows each fourth row.
            if ((row + 1) % kRowsPerStep == 0 || ((row & 3) == 3 && sinceStep.elapsed() >= kMsPerStep)) step(row + 1);
        }
        // Writer has no destructor that writes, so the last piece must be flushed here. For a file
        // under kFlushBytes this is the only write.
        if (!w.flush()) return false;
        if (options.progress) options.progress(total, total);
        return true;
    }, nullptr, &cause);
    if (!whole) raiseFailure(cause);
}

// The old value is taken before the body sets 0. Nested guards work: the inner one keeps and
// restores 0, the outer one the original.
OpcaoMenuGuardada::OpcaoMenuGuardada() : kept_(globals::glOpcaoMenuAtual) { globals::glOpcaoMenuAtual = 0; }
OpcaoMenuGuardada::~OpcaoMenuGuardada() { globals::glOpcaoMenuAtual = kept_; }

// Unlike Writer::text(), nothing is trimmed. Each UTF-16 unit gives one byte, so the reserved size
// is exact.
QByteArray toCp1252(const QString& text) {
    QByteArray r;
    r.reserve(text.size());
    for (const QChar c : text) r.append(cp1252(c.unicode()));
    return r;
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    checkTarget(path);
    files::Cause cause = files::Cause::None;
    // A short write counts as a failure. An empty array passes the comparison and makes an empty
    // file.
    if (!files::writeWhole(path, [&](QIODevice& file) { return file.write(bytes) == bytes.size(); }, nullptr, &cause))
        raiseFailure(cause);
}

QString fileErrorText(qint32 number) {
    QString text;
    switch (number) {
        case errnum::kPermissionDenied: text = QStringLiteral("Arquivo está sendo usado."); break;
        case errnum::kPathFileAccess: text = QStringLiteral("Erro de acesso ao diretório\\arquivo."); break;
        case errnum::kPathNotFound: text = QStringLiteral("Diretório\\arquivo não disponível."); break;
        case errnum::kDiskFull: text = QStringLiteral("Não há espaço livre no disco."); break;
        // Leaves before the closing sentence is added, so the result is truly empty and
        // exportList() can turn to the general error box.
        default: return QString();
    }
    return text + QStringLiteral("\r\rArquivo não foi gerado!");
}

bool exportList(const QString& path, const odbc::Recordset& rs, const Options& options) {
    // Statements run meanwhile (a lookup per row) are not written to the activity log.
    const OpcaoMenuGuardada opcao;
    ui::Hourglass ampulheta;
    // Called at one of two places, before or after the writing, by logBeforeOpening. A code of 0
    // writes nothing.
    const auto logRow = [&] {
        if (options.logCode != 0)
            sbGravaLogAtividade(globals::gsUsuario, options.logCode, options.what + QStringLiteral(" p/ ") + path);
    };
    const auto terminar = [&] {
        if (options.finished) options.finished();
    };
    try {
        if (options.logBeforeOpening) logRow();
        writeFile(path, rs, options);
        if (!options.logBeforeOpening) logRow();
    } catch (const AppError& e) {
        terminar();
        // The hourglass object lives until the function returns, so the pointer is put back by
        // hand before a message waits for the user.
        ui::restorePointer();
        const QString text = fileErrorText(e.number);
        // The four known file errors get their own wording; another number, such as 3265 for a
        // missing field, goes to the general box.
        if (!text.isEmpty()) ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Atenção"));
        else sbErroExportacao(e);
        return false;
    } catch (const std::exception& e) {
        terminar();
        sbErroExportacao(ErrorBoxes::comoAppError(e));
        return false;
    }
    terminar();
    ui::restorePointer();
    ui::MsgBox(QStringLiteral("Exportação concluída!"), ui::vbOKOnly | ui::vbInformation, QStringLiteral("Sucesso"));
    return true;
}

QList<Column> columnsOf(const odbc::RecordsetModel& model) {
    QList<Column> columns;
    // The tick column, when there is one, is column 0 and holds no data to export.
    const int first = model.hasTickColumn() ? 1 : 0;
    for (int c = first; c < model.columnCount(); ++c) {
        Column col;
        col.header = model.headerData(c, Qt::Horizontal).toString();
        // The model is held by reference, so the columns must not outlive it. The recordset's row
        // number is used as the model's row, so export the recordset that the model shows.
        col.compute = [&model, c](const Row& row) { return QVariant(model.displayText(row.index(), c)); };
        columns.append(col);
    }
    return columns;
}

}  // namespace ListExport
