#pragma once
// The list export every inquiry, list and registry window uses: a header line of column
// names, then one line per row of a recordset, each line a double quote, the values joined by
// double quote-semicolon-double quote and a closing double quote, CR LF at the end. A double
// quote inside a value is written as it is: the programs that read these files rely on it.
//
// Files are written in Windows-1252, the code page of the peers that read them; a character
// outside it becomes "?". The file is written beside the target and replaces it only when
// complete, so a failure leaves any earlier file as it was: other programs read these files
// and must never find half of one.
//
// The activity-log row, by contrast, is written before the file is opened: it records that
// the user asked for an export to that path, not that it succeeded, so an audit sees the
// failed attempts as well.
#include "platform/core/AppError.h"
#include "platform/odbc/Recordset.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace odbc { class RecordsetModel; }

namespace ListExport {

// How a value becomes text in the file.
enum class ValueFormat {
    Raw,        // as the workstation writes the value: decimals with ",", no grouping;
                // dates DD/MM/YYYY, with HH:MM:SS when the time is not midnight
    Money,      // "#,##0.00" in the Brazilian form
    Date,       // DD/MM/YYYY
    DateTime,   // DD/MM/YYYY HH:MM:SS
    Card,       // the card number masked (first 6, "*"s, last 4)
    Quoted      // between double quotes, as stored (Null: ""); for files whose lines carry no quotes
};

// The row being written, for columns computed per row.
class Row {
public:
    Row(const odbc::Recordset& rs, int row) : rs_(rs), row_(row) {}
    QVariant value(const QString& field) const;   // Null is an invalid QVariant
    QString text(const QString& field) const;      // Null gives ""
    int index() const { return row_; }             // 0-based, in the recordset's visible order
private:
    const odbc::Recordset& rs_;
    int row_;
};

struct Column {
    Column(QString header = {}, QString field = {}, ValueFormat format = ValueFormat::Raw)
        : header(std::move(header)), field(std::move(field)), format(format) {}
    Column(QString header, std::function<QVariant(const Row&)> compute, ValueFormat format = ValueFormat::Raw)
        : header(std::move(header)), format(format), compute(std::move(compute)) {}
    QString header;
    QString field;                                  // recordset field, any letter case
    ValueFormat format = ValueFormat::Raw;
    std::function<QVariant(const Row&)> compute;    // in place of 'field'
    bool asStored = false;                          // written with its blanks, whatever trimValues says
};

struct Options {
    QList<Column> columns;       // none: every field of the recordset under its own name, raw
    bool trimValues = true;      // blanks at both ends of every value removed
    // false: lines without the enclosing quotes, values and header names joined by ";" alone
    // (each value quoted only by its own format).
    bool quotedLines = true;
    qint32 logCode = 0;          // activity-log code of the export (601001...); 0 writes no row
    QString what;                // log text before " p/ " and the path
    bool logBeforeOpening = true; // false: the row only once the file is complete
    // Rows written so far and the total: 0 before the first row, then every few thousand rows
    // or every tenth of a second, whichever comes first; none shows a progress window while
    // long exports run.
    std::function<void(qint64 done, qint64 total)> progress;
    // Once the writing has ended, well or not, before the message: a window shows again what
    // it hid while writing.
    std::function<void()> finished;
};

// Writes the file and nothing else: no pointer, no message, no log. Raises AppError 70 (the
// file is in use), 75 (no access to the folder or file), 76 (the folder does not exist) or 61
// (the disk is full; the old file stays as it was),
// and any error of the recordset (a field that is not there: 3265) before the file is touched.
void writeFile(const QString& path, const odbc::Recordset& rs, const Options& options);

// The whole export as the windows do it: hourglass and glOpcaoMenuAtual at 0 while writing
// (both restored, also on failure), the activity-log row before the file is opened, then
// "Exportação concluída!" or the file error message. True when the file was written.
bool exportList(const QString& path, const odbc::Recordset& rs, const Options& options);

// The columns of a grid as it shows them: its captions and its displayed texts.
QList<Column> columnsOf(const odbc::RecordsetModel& model);

// While an export writes: glOpcaoMenuAtual at 0, so that its statements are not written to the
// command log, and back to its value on every way out.
class OpcaoMenuGuardada {
public:
    OpcaoMenuGuardada();
    ~OpcaoMenuGuardada();
    OpcaoMenuGuardada(const OpcaoMenuGuardada&) = delete;
    OpcaoMenuGuardada& operator=(const OpcaoMenuGuardada&) = delete;
private:
    qint32 kept_;
};

// For files of a format of their own: the text in the peers' code page (Windows-1252, "?" for a
// character outside it), and the bytes written as writeFile writes (beside the target, which
// they replace only when complete; the same errors 70, 75, 76 and 61).
QByteArray toCp1252(const QString& text);
void writeBytes(const QString& path, const QByteArray& bytes);

// The text of a file error, with the line that says no file was made; empty for other numbers.
QString fileErrorText(qint32 number);

}  // namespace ListExport
