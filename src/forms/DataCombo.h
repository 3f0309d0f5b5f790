#pragma once
// A combo box bound to a recordset, as the windows' administrator and store combos are: it
// lists one column (property "ListField") and binds another ("BoundColumn"), whose value
// each item keeps in Qt::UserRole.
#include "platform/odbc/Recordset.h"
#include <QComboBox>
#include <QString>

#include <initializer_list>

namespace DataCombo {

// Sets the columns a window gives its combo at design time.
void definirColunas(QComboBox& combo, const QString& listField, const QString& boundColumn);
// Makes the recordset the combo's list (its rows in order); the text typed is kept.
void definirOrigem(QComboBox& combo, const odbc::Recordset& rs);
// A combo's list read from the data base: the call that returns it, the column listed and the
// column bound.
struct Lista {
    QComboBox* combo;
    QString chamada;
    QString campoLista;
    QString campoCodigo;
    // A list of codes that have owners (origins, their file types) read whole: why.
    const char* daEmpresa = nullptr;
};
// Gives each combo, in turn, its columns and the rows its call returns on the data base: lists of
// codes (products, statuses, events) that carry no store or administrator, or read whole for the
// reason the list names.
void carregarListas(std::initializer_list<Lista> listas);
// The bound value of the chosen item; empty when nothing is chosen.
QString valor(const QComboBox& combo);
// The bound value of the item the text shown names (typed or chosen); a text that names none
// stays as the value, as a data combo's bound text does.
QString valorDoTexto(const QComboBox& combo);
// Whether the text shown matches an item of the list.
bool textoNaLista(const QComboBox& combo);
// Whether a typed text may stand: empty or naming an item of the list; otherwise the message
// (information icon, the application's title) and the focus on the combo, and false.
bool aceitarTexto(QComboBox& combo, const QString& mensagem);
// Empties the text shown (and with it the choice).
void limpar(QComboBox& combo);

}  // namespace DataCombo
