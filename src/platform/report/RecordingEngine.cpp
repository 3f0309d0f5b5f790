/*
 * Keeps a list of the calls made to a report engine and passes each one on to a second engine when
 * there is one. Every call is recorded before it is forwarded, so the list still shows a call
 * whose forwarding raises an error. Without a second engine the calls are only recorded, and no
 * report is produced.
 */
#include "platform/report/Engine.h"

namespace report {

// A null log is replaced by a new list, so record() can append without a check. A list given by
// the caller is shared, so its holder sees the entries as they come.
RecordingEngine::RecordingEngine(std::shared_ptr<QList<Operation>> log, std::unique_ptr<Engine> next)
    : log(log ? std::move(log) : std::make_shared<QList<Operation>>()), next_(std::move(next)) {}

void RecordingEngine::record(const QString& name, int position, const QString& text) {
    log->append(Operation{name, position, text});
}

void RecordingEngine::reset() {
    // Only recorded: the entries already in the log stay. Position -1 marks a call that has none.
    record("reset", -1, {});
    if (next_) next_->reset();
}
void RecordingEngine::setWindowTitle(const QString& title) {
    record("windowTitle", -1, title);
    if (next_) next_->setWindowTitle(title);
}
void RecordingEngine::setReportFileName(const QString& path) {
    record("reportFileName", -1, path);
    if (next_) next_->setReportFileName(path);
}
void RecordingEngine::setParameterField(int position, const QString& text) {
    record("parameter", position, text);
    if (next_) next_->setParameterField(position, text);
}
void RecordingEngine::setFormula(int position, const QString& text) {
    record("formula", position, text);
    if (next_) next_->setFormula(position, text);
}
void RecordingEngine::setSelectionFormula(const QString& text) {
    record("selection", -1, text);
    if (next_) next_->setSelectionFormula(text);
}
void RecordingEngine::setSqlQuery(const Consulta& consulta) {
    record("sqlQuery", -1, consulta.texto());
    if (next_) next_->setSqlQuery(consulta);
}
void RecordingEngine::setWindowState(WindowState state) {
    record("windowState", -1, state == WindowState::Maximized ? "maximized" : "normal");
    if (next_) next_->setWindowState(state);
}
void RecordingEngine::setConnect(const QString& connectText) {
    record("connect", -1, connectText);
    if (next_) next_->setConnect(connectText);
}
void RecordingEngine::useConnection(odbc::LentConnection connection) {
    // No text describes the connection in the log; the connection itself moves on to the next
    // engine.
    record("useConnection", -1, {});
    if (next_) next_->useConnection(std::move(connection));
}
void RecordingEngine::run() {
    record("run", -1, {});
    if (next_) next_->run();
}
void RecordingEngine::exportPdf(const QString& path) {
    record("exportPdf", -1, path);
    if (next_) next_->exportPdf(path);
}

}  // namespace report
