/*
 * Builds a flat tick list on a tree widget, fills it from a recordset and reads the ticked codes
 * back; the functions share one column layout, with text and tick box in column 0 and the code in
 * hidden column 1.
 */
#include "forms_registry/ListaMarcada.h"
#include <QTreeWidget>

namespace registries {

QTreeWidget* novaListaMarcada(const QString& nome, const QString& titulo, const QString& tituloCodigo) {
    auto* l = new QTreeWidget;
    l->setObjectName(nome);
    l->setRootIsDecorated(false);
    l->setHeaderLabels({titulo, tituloCodigo});
    l->setColumnHidden(1, true);
    return l;
}

void adicionarMarcados(QTreeWidget& lista, odbc::Recordset rs, const QString& texto, const QString& codigo,
                       const std::function<bool(const odbc::Recordset&)>& marcado) {
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        auto* item = new QTreeWidgetItem(&lista, {rs.text(texto).trimmed(), rs.text(codigo).trimmed()});
        // 'marcado' is tested before it is called, because calling an empty std::function throws.
        item->setCheckState(0, marcado && marcado(rs) ? Qt::Checked : Qt::Unchecked);
    }
}

QStringList codigosMarcados(const QTreeWidget& lista) {
    QStringList r;
    for (int i = 0; i < lista.topLevelItemCount(); ++i)
        if (lista.topLevelItem(i)->checkState(0) == Qt::Checked) r << lista.topLevelItem(i)->text(1).trimmed();
    return r;
}

}  // namespace registries
