#pragma once
// A list of report style with a tick box per item and a hidden code column: the options
// granted to a profile, the administrators and stores a user sees.
#include "platform/odbc/Recordset.h"
#include <QStringList>
#include <functional>

class QTreeWidget;

namespace registries {

QTreeWidget* novaListaMarcada(const QString& nome, const QString& titulo, const QString& tituloCodigo);
// One item per row, in the order read: the text column trimmed, the code hidden; ticked where
// 'marcado' says so (none without it).
void adicionarMarcados(QTreeWidget& lista, odbc::Recordset rs, const QString& texto, const QString& codigo,
                       const std::function<bool(const odbc::Recordset&)>& marcado);
// The codes of the ticked items, first to last.
QStringList codigosMarcados(const QTreeWidget& lista);

}  // namespace registries
