#pragma once
// The columns of a result grid as the windows declare them, and the small grids of a detail's
// pages (exports, proposals, instalments) that have no status bar of their own.
#include "platform/odbc/RecordsetModel.h"
#include <QList>

class ResultGrid;

namespace inquiry {

// A column: field, caption (the system's own text) and format; 'padrao' is a date or number pattern.
odbc::ModelColumn coluna(const char* campo, const char* legenda, odbc::ColumnFormat formato = odbc::ColumnFormat::Text,
                         const char* padrao = nullptr);
// A day, in the program's form (fmt::datePattern) unless the column has a pattern of its own ("dd/MM/yy").
odbc::ModelColumn colunaData(const char* campo, const char* legenda, const char* padrao = nullptr);
// A number with "." between thousands ("1.234,56"; Integer: "1.234").
odbc::ModelColumn colunaMilhar(const char* campo, const char* legenda,
                               odbc::ColumnFormat formato = odbc::ColumnFormat::Decimal);
// A money value as the screens show it ("R$ 1.234,56"; Null empty).
odbc::ModelColumn colunaMoeda(const char* campo, const char* legenda);

// A grid with its columns, named 'nome', whose status bar ('nome' + "Status") stays hidden.
ResultGrid* lista(const char* nome, const QList<odbc::ModelColumn>& colunas);

}  // namespace inquiry
