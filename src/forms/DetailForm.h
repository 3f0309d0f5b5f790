#pragma once
// The base of the detail windows: read-only boxes described by a table (box, column, format),
// laid out by the window and filled from one row; each box is as wide as what it shows.
//
//   const CaixaDetalhe kCaixas[] = {{"Loja:", "txtLoja", "LOJ_NOME_LOJA"},
//                                   {"Valor Bruto:", "txtValorBruto", "PRec_Valor_Bruto", FormatoCaixa::Moeda}};
//   Column { DetailForm::formulario(kCaixas), Row { st, Button("cmdSair", "Sai&r").isCancel() } }.attachTo(this);
//   ...at the load: preencher(kCaixas, rs);
#include "forms/Layout.h"
#include "platform/odbc/Recordset.h"
#include <QDialog>
#include <span>

class FormHelper;
class QLineEdit;

namespace inquiry {

enum class FormatoCaixa {
    Texto,   // as the key variables show values: dates in the short form, Null empty
    Moeda,   // "R$ 1.234,56"
};

struct CaixaDetalhe {
    const char* rotulo;   // the caption beside it; null: none
    const char* nome;
    const char* campo;
    FormatoCaixa formato = FormatoCaixa::Texto;
    int caracteres = 0;   // the width it asks for before it is filled; 0: from its format
};

class DetailForm : public QDialog {
    Q_OBJECT
protected:
    DetailForm(const QString& nome, const QString& legenda, QWidget* parent);

    // A read-only box of the table.
    static forms::layout::Item caixa(const CaixaDetalhe& c);
    // The boxes with their captions, as a label/field form.
    static forms::layout::Form formulario(std::span<const CaixaDetalhe> caixas);
    // The boxes with their captions in a grid, 'porLinha' caption and box pairs to a row.
    static forms::layout::Grid grade(std::span<const CaixaDetalhe> caixas, int porLinha);
    // Fills the boxes that have a column from the current row (a Null value leaves its box as
    // it is) and widens each to its text.
    void preencher(std::span<const CaixaDetalhe> caixas, const odbc::Recordset& rs);
    // Writes a box and widens it to its text.
    void escrever(const char* nome, const QString& texto);
    // The window's own box of that name, never one of a window opened over it.
    QLineEdit* caixa(const char* nome) const;
    // The window's own controls of a kind: a window opened over it (a detail of a detail) is
    // its child and has boxes of the same names, which are not this window's to write.
    template <class T>
    QList<T*> controles() const {
        QList<T*> r;
        for (T* c : findChildren<T*>())
            if (c->window() == this) r << c;
        return r;
    }
    // A value in a box's format.
    static QString texto(const QVariant& v, FormatoCaixa formato);

    // Form_Load: runs before the first show; the window then takes the size its boxes ask.
    virtual void carregar() = 0;
    FormHelper& base() const { return *base_; }
    static QString conexao();   // the system's base

private:
    FormHelper* base_;
};

}  // namespace inquiry
