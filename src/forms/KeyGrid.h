#pragma once
// A grid the user types into without a cell editor: each typed key goes to the rule of its kind
// of cells or to one the window gives, which acts on the current cell; Enter moves one row down, and from the last row to
// the first data row of the next column (nothing from the last cell). Used by the grids of
// rates, account lists, document types and origin codes.
#include <QTableWidget>
#include <functional>

class KeyGrid : public QTableWidget {
public:
    explicit KeyGrid(QWidget* parent = nullptr);

    // What a typed key does to a data cell, the same in every grid that holds that kind of value:
    //   Livres    nothing: the window's aoDigitar does it all;
    //   Centavos  an amount typed as whole cents, as a MoneyBox in its Cents mode takes them
    //             (digits enter from the right, Backspace takes the last one off); "." empties
    //             the cell to "0,00", and the cell Enter reaches is shown in that form;
    //   Codigos   a code of unaccented letters and digits, up to 'tamanho' signs (0: any);
    //             "." empties the cell, Backspace takes the last sign off a cell not blank.
    // A key that changed a cell's text runs aoAlterar; aoDigitar, when given, runs after the rule.
    enum class Celulas { Livres, Centavos, Codigos };
    void definirCelulas(Celulas tipo, int tamanho = 0) {
        celulas_ = tipo;
        tamanho_ = tamanho;
    }
    // A cell's text after a key under a kind's rule ("\b" for Backspace).
    static QString digitar(Celulas tipo, const QString& texto, QChar tecla, int tamanho = 0);

    // A typed character (its text, one character; "\b" for Backspace) for the current cell.
    // The rule changes the cell as it likes; returns nothing.
    std::function<void(int linha, int coluna, QChar tecla)> aoDigitar;
    // A key released (Delete, Insert) with its modifiers.
    std::function<void(int linha, int coluna, int tecla, Qt::KeyboardModifiers mods)> aoSoltar;
    // Before any key: false stops it (the cash row's refusal).
    std::function<bool(int linha, int coluna)> aceita;
    // After Enter has moved (the cell reached may be rewritten).
    std::function<void(int linha, int coluna)> aoMover;
    // After a key changed a cell's text under the cells' rule.
    std::function<void(int linha, int coluna)> aoAlterar;

    // The text of a cell, "" for none; setting creates the item when there is none.
    QString texto(int linha, int coluna) const;
    void definirTexto(int linha, int coluna, const QString& t);
    // Enter: down, or to the first data row of the next column.
    void moverAbaixo();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    // The header row is fixed: neither the keys nor the mouse make it the current row.
    QModelIndex moveCursor(CursorAction acao, Qt::KeyboardModifiers mods) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    Celulas celulas_ = Celulas::Livres;
    int tamanho_ = 0;
};
