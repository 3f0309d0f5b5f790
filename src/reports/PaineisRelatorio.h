#pragma once
// The pieces the filter panels of the report window share, one widget each: the period frame
// (box, two pickers and its handler) and the data combos of administrators, stores, products
// and the other lists, named per panel.
#include <QDateEdit>
#include <QGroupBox>
#include <QString>

class QCheckBox;
class QComboBox;
class QGridLayout;

namespace PaineisRelatorio {

// A frame with a box and the pickers "de:" and "até:". Without a box name the frame has none
// and its pickers are always enabled.
class PainelPeriodo : public QGroupBox {
public:
    PainelPeriodo(QWidget* pai, const QString& titulo, const QString& chk, const QString& ini,
                  const QString& fim, const QString& formato = QStringLiteral("dd/MM/yyyy"));
    QCheckBox* chk = nullptr;
    QDateEdit* ini;
    QDateEdit* fim;
    bool marcado() const;
    // The box's handler: ticked enables both pickers and gives the start one the focus.
    void aplicarMarca();
};

QDateEdit* novaData(QWidget* pai, const QString& nome, const QString& formato = QStringLiteral("dd/MM/yyyy"));
// A data combo (list column and bound column) with its caption, on a new row of the grid.
QComboBox* novaLista(QWidget* pai, QGridLayout& grade, const QString& rotulo, const QString& nome,
                     const char* colunaLista, const char* colunaVinculo);

}  // namespace PaineisRelatorio
