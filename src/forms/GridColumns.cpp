/*
 * Builds the column descriptions and the small named grids that the windows use. Each specialised
 * column starts from coluna() and then changes one property of it: the pattern, the grouping or
 * the formatter.
 */
#include "forms/GridColumns.h"
#include "platform/core/Format.h"
#include "forms/InquiryResult.h"
#include "forms/ResultGrid.h"

namespace inquiry {

using odbc::ColumnFormat;
using odbc::ModelColumn;

ModelColumn coluna(const char* campo, const char* legenda, ColumnFormat formato, const char* padrao) {
    // The caption is read as UTF-8, so its literal may carry accents.
    ModelColumn c(QString::fromLatin1(campo), QString::fromUtf8(legenda), formato);
    if (padrao) c.pattern = QString::fromLatin1(padrao);
    return c;
}

ModelColumn colunaData(const char* campo, const char* legenda, const char* padrao) {
    ModelColumn c = coluna(campo, legenda, ColumnFormat::Date, padrao);
    // coluna() leaves the pattern alone when it is given none, so the program's date form is put
    // in here.
    if (!padrao) c.pattern = fmt::datePattern();
    return c;
}

ModelColumn colunaMilhar(const char* campo, const char* legenda, ColumnFormat formato) {
    ModelColumn c = coluna(campo, legenda, formato);
    c.grouping = true;
    return c;
}

ModelColumn colunaMoeda(const char* campo, const char* legenda) {
    ModelColumn c = coluna(campo, legenda, ColumnFormat::Custom);
    c.formatter = [](const QVariant& v) { return textoMoeda(v); };
    return c;
}

ResultGrid* lista(const char* nome, const QList<ModelColumn>& colunas) {
    auto* g = new ResultGrid(QString::fromLatin1(nome), QString::fromLatin1(nome) + QStringLiteral("Status"));
    g->statusBar()->hide();
    g->model()->setColumns(colunas);
    return g;
}

}  // namespace inquiry
