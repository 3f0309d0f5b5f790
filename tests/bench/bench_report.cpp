// A report of 100,000 rows and 8 columns: the engine's fetch against psql copying the same
// rows, in the same run, and the whole run to the preview and to a PDF file.
#include "platform/report/ReportEngine.h"
#include "support/ChaveDosTestes.h"
#include "support/TestDb.h"
#include "SideBySide.h"

#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const char* kTabela = "zel_bench_report";

const char* kModelo = R"([report]
kind = bands
title = Transações por Administradora
page = A4 landscape

[source]
tables = zel_bench_report

[query]
SELECT * FROM zel_bench_report

[page header]
center bold: {#Title}

[columns]
NSU        | 35 | left  | text  | {nsu}
Loja       | 15 | right | 0     | {loja}
Data       | 22 | left  | date  | {data_transacao}
Parcelas   | 15 | right | 0     | {parcelas}
Status     | 12 | left  | text  | {status}
Plano      | 12 | left  | text  | {plano}
Pagamento  | 22 | left  | date  | {data_pagamento}
Valor      | 30 | right | money | {valor} | sum

[group]
key = {administradora}
header = bold: {administradora}
footer = Total {administradora}

[totals]
label = Total geral

[page footer]
right: Página {#Page} de {#Pages}
)";

void preparar() {
    static bool pronta = false;
    if (pronta) return;
    TestDb::superExec(QString(R"(
        CREATE TABLE IF NOT EXISTS %1 AS
        SELECT 'NSU' || lpad(g::text, 12, '0') AS nsu, g % 2000 AS loja, 'Administradora ' || (g % 20) AS administradora,
               timestamp '2024-01-01' + (g % 31536000) * interval '1 second' AS data_transacao,
               (g % 12) + 1 AS parcelas, CASE g % 3 WHEN 0 THEN '00' WHEN 1 THEN 'CM' ELSE '  ' END::char(2) AS status,
               lpad((g % 4)::text, 2, '0')::char(2) AS plano, date '2024-02-01' + (g % 120) AS data_pagamento,
               round((g % 100000) / 7.0, 2)::numeric(15,2) AS valor
          FROM generate_series(1, 100000) g;
        GRANT SELECT ON %1 TO zel_dados;)").arg(kTabela));
    pronta = true;
}

QString modelo() {
    static QTemporaryDir dir;
    const QString caminho = dir.path() + "/REL_BENCH_PG.rpt";
    if (!QFile::exists(caminho)) {
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(kModelo);
    }
    return caminho;
}

// The engine's fetch and psql copying the same rows to /dev/null, side by side.
void BM_ReportFetch100k(benchmark::State& state) {
    preparar();
    auto c = std::make_shared<odbc::Connection>(database::ChaveDosTestes::conexao());
    c->open(TestDb::dataConnection());
    auto fonte = std::make_shared<report::OdbcDataSource>(c);
    const QString select = QString("SELECT * FROM %1").arg(kTabela);
    sideBySide(state,
               {{"engine", [fonte, select](QString* erro) {
                     auto t = fonte->fetch(select, {});
                     benchmark::DoNotOptimize(t.rowCount());
                     if (t.rowCount() == 100000) return true;
                     *erro = QString("%1 rows").arg(t.rowCount());
                     return false;
                 }},
                {"psql", [select](QString* erro) { return psqlCopy(select, "/dev/null", erro); }}},
               7);
}
BENCHMARK(BM_ReportFetch100k)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Fetch, layout of every page and the preview seam (no window).
void BM_ReportPreview100k(benchmark::State& state) {
    preparar();
    int paginas = 0;
    report::setPreviewHandler([&](std::shared_ptr<const report::Document> d, bool) { paginas = d->pageCount(); });
    for (auto _ : state) {
        report::ReportEngine e;
        e.setReportFileName(modelo());
        e.setConnect(TestDb::dataConnection());
        e.setWindowState(report::WindowState::Maximized);
        e.run();
    }
    report::setPreviewHandler(nullptr);
    state.counters["pages"] = paginas;
}
BENCHMARK(BM_ReportPreview100k)->Unit(benchmark::kMillisecond)->Iterations(1);

// Fetch, layout and the PDF of every page.
void BM_ReportPdf100k(benchmark::State& state) {
    // Fonts need a QGuiApplication; the benchmarks' entry may hold a plain QCoreApplication.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("PDF writing needs a QGuiApplication in the benchmarks' entry");
        return;
    }
    preparar();
    QTemporaryDir dir;
    for (auto _ : state) {
        report::ReportEngine e;
        e.setReportFileName(modelo());
        e.setConnect(TestDb::dataConnection());
        e.exportPdf(dir.path() + "/rel.pdf");
    }
    state.counters["bytes"] = double(QFile(dir.path() + "/rel.pdf").size());
}
BENCHMARK(BM_ReportPdf100k)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same PDF painted through QPainter onto QPdfWriter, as the preview paints onto a printer:
// the reference the report's own PDF writer is measured against in the same run.
void BM_ReportPdfPainter100k(benchmark::State& state) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("PDF writing needs a QGuiApplication in the benchmarks' entry");
        return;
    }
    preparar();
    QTemporaryDir dir;
    std::shared_ptr<const report::Document> doc;
    report::setPreviewHandler([&](std::shared_ptr<const report::Document> d, bool) { doc = std::move(d); });
    for (auto _ : state) {
        report::ReportEngine e;
        e.setReportFileName(modelo());
        e.setConnect(TestDb::dataConnection());
        e.run();
        QPdfWriter writer(dir.path() + "/rel.pdf");
        writer.setResolution(300);
        doc->paint(writer);
    }
    report::setPreviewHandler(nullptr);
    state.counters["bytes"] = double(QFile(dir.path() + "/rel.pdf").size());
}
BENCHMARK(BM_ReportPdfPainter100k)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
