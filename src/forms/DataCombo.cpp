/*
 * Fills combo boxes from recordsets and reads back the code behind the text shown. definirColunas
 * stores the column names as properties on the combo and definirOrigem reads them, so the columns
 * must be set first; carregarListas keeps that order for each list.
 */
#include "forms/DataCombo.h"

#include "data_access/Database.h"
#include "session/Envio.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include <QLineEdit>

namespace DataCombo {

void definirColunas(QComboBox& combo, const QString& listField, const QString& boundColumn) {
    combo.setProperty("ListField", listField);
    combo.setProperty("BoundColumn", boundColumn);
}

void definirOrigem(QComboBox& combo, const odbc::Recordset& rs) {
    const QString lista = combo.property("ListField").toString();
    const QString vinculo = combo.property("BoundColumn").toString();
    const QString texto = combo.currentText();
    combo.clear();
    odbc::Recordset r = rs.clone();
    if (r.isOpen() && r.recordCount() > 0)
        for (r.moveFirst(); !r.isEOF(); r.moveNext())
            combo.addItem(r.text(lista).trimmed(), r.text(vinculo));
    // Adding the first item to an empty combo makes it current, so that choice is undone; the text
    // saved before clear() goes back last.
    combo.setCurrentIndex(-1);
    if (combo.isEditable()) combo.setEditText(texto);
}

void carregarListas(std::initializer_list<Lista> listas) {
    for (const Lista& l : listas) {
        definirColunas(*l.combo, l.campoLista, l.campoCodigo);
        definirOrigem(*l.combo, database::onData(l.daEmpresa ? database::Envio::daEmpresa(l.daEmpresa, l.chamada)
                                                              : database::Envio::semLoja(l.chamada)));
    }
}

QString valor(const QComboBox& combo) {
    const int i = combo.currentIndex();
    return i < 0 ? QString() : combo.itemData(i, Qt::UserRole).toString();
}

// Searches by text, ignoring case, instead of using the index. Right after definirOrigem the index
// is -1 even if the kept text names an item: valor then returns an empty string, this the item's
// code.
QString valorDoTexto(const QComboBox& combo) {
    const int i = combo.findText(combo.currentText(), Qt::MatchFixedString);
    return i >= 0 ? combo.itemData(i, Qt::UserRole).toString() : combo.currentText();
}

bool textoNaLista(const QComboBox& combo) {
    return combo.findText(combo.currentText(), Qt::MatchFixedString) >= 0;
}

bool aceitarTexto(QComboBox& combo, const QString& mensagem) {
    // Empty text passes without needing a blank item in the list.
    if (combo.currentText().isEmpty() || textoNaLista(combo)) return true;
    ui::restorePointer();
    ui::MsgBox(mensagem, ui::vbInformation);
    combo.setFocus();
    return false;
}

void limpar(QComboBox& combo) {
    combo.setCurrentIndex(-1);
    if (combo.isEditable()) combo.setEditText(QString());
}

}  // namespace DataCombo
