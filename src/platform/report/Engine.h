#pragma once
// The report engine every printing form holds: the operations of the report control it
// replaces. Forms get theirs from createEngine(); tests put a RecordingEngine in its place.
#include "platform/odbc/Connection.h"
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace report {

enum class WindowState { Normal, Maximized };

// A report's statement as a form hands it over: made by the layer that says under which rule its
// rows are read (the session's send kinds), never a form's bare text. The engine reads it once
// more as it goes (lerConsulta).
class Consulta {
public:
    const QString& texto() const { return texto_; }

protected:
    explicit Consulta(QString texto) : texto_(std::move(texto)) {}

private:
    QString texto_;
};

class Engine {
public:
    virtual ~Engine() = default;

    virtual void reset() = 0;
    virtual void setWindowTitle(const QString& title) = 0;
    virtual void setReportFileName(const QString& path) = 0;
    // "NAME;value;true" at a position; a later text at the same position replaces the earlier.
    virtual void setParameterField(int position, const QString& text) = 0;
    // "name = 'value'" (or "name = expression") at a position.
    virtual void setFormula(int position, const QString& text) = 0;
    virtual void setSelectionFormula(const QString& text) = 0;
    virtual void setSqlQuery(const Consulta& consulta) = 0;
    virtual void setWindowState(WindowState state) = 0;
    virtual void setConnect(const QString& connectText) = 0;
    // Reads rows the form wrote in its own open transaction: the run uses this connection
    // instead of logging on with the connect text.
    virtual void useConnection(odbc::LentConnection connection) = 0;

    // Produces the report in the preview window. Failures raise AppError (see Errors.h).
    virtual void run() = 0;
    // Produces the report straight into a PDF file, without a window.
    virtual void exportPdf(const QString& path) = 0;
};

// The last reading of a report's statement before it goes (its form's text, the template's own
// query or its procedure's call, with the selection's condition round it), with the template's
// dialect ("PG", "SQL", "ORA"): the session installs it (session/LeituraDoParser.h) and a refusal
// is raised, nothing read.
using LeitorDeConsulta = void (*)(const QString& sql, const QString& dialeto);
void definirLeitorDeConsulta(LeitorDeConsulta leitor);
void lerConsulta(const QString& sql, const QString& dialeto);

using EngineFactory = std::function<std::unique_ptr<Engine>()>;
std::unique_ptr<Engine> createEngine();
void setEngineFactory(EngineFactory factory);   // nullptr restores the real engine

// One operation as a RecordingEngine saw it: position -1 where the operation has none.
struct Operation {
    QString name;   // reset, windowTitle, reportFileName, parameter, formula, selection,
                    // sqlQuery, windowState, connect, useConnection, run, exportPdf
    int position = -1;
    QString text;
    bool operator==(const Operation&) const = default;
};

// Keeps every operation in order; when given a next engine, passes each one on to it.
class RecordingEngine : public Engine {
public:
    explicit RecordingEngine(std::shared_ptr<QList<Operation>> log = nullptr,
                             std::unique_ptr<Engine> next = nullptr);
    std::shared_ptr<QList<Operation>> log;

    void reset() override;
    void setWindowTitle(const QString& title) override;
    void setReportFileName(const QString& path) override;
    void setParameterField(int position, const QString& text) override;
    void setFormula(int position, const QString& text) override;
    void setSelectionFormula(const QString& text) override;
    void setSqlQuery(const Consulta& consulta) override;
    void setWindowState(WindowState state) override;
    void setConnect(const QString& connectText) override;
    void useConnection(odbc::LentConnection connection) override;
    void run() override;
    void exportPdf(const QString& path) override;

private:
    void record(const QString& name, int position, const QString& text);
    std::unique_ptr<Engine> next_;
};

}  // namespace report
