#pragma once
// The real report engine: opens the template, logs on, fetches the rows, lays them out and
// shows the preview (or writes a PDF).
#include "platform/report/Document.h"
#include "platform/report/Engine.h"
#include "platform/report/Layout.h"
#include <QMap>

namespace report {

// Where the rows come from. The real one runs the text on an ODBC connection; tests may feed
// rows held in memory.
class DataSource {
public:
    virtual ~DataSource() = default;
    // 'values' are bound to the "?" markers in order. Raises AppError kDatabaseError.
    virtual DataTable fetch(const QString& sql, const QList<QVariant>& values) = 0;
};

class OdbcDataSource : public DataSource {
public:
    explicit OdbcDataSource(odbc::ConnectionPtr connection) : connection_(std::move(connection)) {}
    // Read-only on PostgreSQL, on a lent connection inside its transaction as well
    // (odbc::ReadOnlyScope); elsewhere only texts that cannot write reach it (checkSingleSelect).
    DataTable fetch(const QString& sql, const QList<QVariant>& values) override;
private:
    odbc::ConnectionPtr connection_;
};

// The preview window, or in tests a handler that receives the document instead.
using PreviewHandler = std::function<void(std::shared_ptr<const Document> document, bool maximized)>;
void setPreviewHandler(PreviewHandler handler);   // nullptr restores the window
void showPreview(std::shared_ptr<const Document> document, bool maximized);
// Asks where to save the PDF ("" = cancelled), through the file-dialog seam of platform/ui
// (which tests script).
QString askPdfPath(const QString& suggestedName);
// The preview's "export to PDF": asks the path and writes the file; a failure shows its box.
void exportFromPreview(const Document& document);

// Progress of a long run: the stage's text and the rows done of the total (total 0 while the
// rows are read): a progress window that appears when laying out takes a while.
void reportProgress(const QString& stage, qint64 done, qint64 total);

class ReportEngine : public Engine {
public:
    void reset() override;
    void setWindowTitle(const QString& title) override { title_ = title; }
    void setReportFileName(const QString& path) override { fileName_ = path; }
    void setParameterField(int position, const QString& text) override { parameters_[position] = text; }
    void setFormula(int position, const QString& text) override { formulas_[position] = text; }
    void setSelectionFormula(const QString& text) override { selection_ = text; hasSelection_ = true; }
    void setSqlQuery(const Consulta& consulta) override { sqlQuery_ = consulta.texto(); }
    void setWindowState(WindowState state) override { state_ = state; }
    void setConnect(const QString& connectText) override { connect_ = connectText; }
    void useConnection(odbc::LentConnection connection) override { connection_ = std::move(connection); }
    void run() override;
    void exportPdf(const QString& path) override;

    // Rows from here instead of a connection (tests of layout without a database).
    void useDataSource(std::shared_ptr<DataSource> source) { source_ = std::move(source); }
    // Runs everything up to the preview and returns the laid-out document.
    std::shared_ptr<Document> produce();

private:
    QString title_, fileName_, selection_, sqlQuery_, connect_;
    bool hasSelection_ = false;
    QMap<int, QString> parameters_, formulas_;
    WindowState state_ = WindowState::Normal;
    odbc::LentConnection connection_;
    std::shared_ptr<DataSource> source_;
};

// The pieces of the run, public for their tests.
struct ParameterText { QString name; QString value; };
ParameterText parseParameterText(const QString& text);   // "NAME;value;true"
// "name = 'value'" (the value runs from the first quote to the last) or "name = expression".
struct FormulaText { QString name; Formula formula; };
FormulaText parseFormulaText(const QString& text);        // raises kUnknownFormula on no "="
QVariant convertParameter(const ParameterDef& def, const QString& value);   // raises kBadValue
// The text without a trailing ";" when it is one SELECT statement that changes nothing of the
// session on the kind 'dialect' names ("SQL", "ORA", "PG"; empty: every kind); raises kQueryRefused.
QString checkSingleSelect(const QString& sql, const QString& dialect = {});

}  // namespace report
