#pragma once
// A grid the user types into without a cell editor: each typed key goes to a rule the window
// gives, which acts on the current cell; Enter moves one row down, and from the last row to
// the first data row of the next column (nothing from the last cell). Used by the grids of
// rates, account lists, document types and origin codes.
#include <QTableWidget>
#include <functional>

class KeyGrid : public QTableWidget {
public:
    explicit KeyGrid(QWidget* parent = nullptr);

    // A typed character (its text, one character; "\b" for Backspace) for the current cell.
    // The rule changes the cell as it likes; returns nothing.
    std::function<void(int linha, int coluna, QChar tecla)> aoDigitar;
    // A key released (Delete, Insert) with its modifiers.
    std::function<void(int linha, int coluna, int tecla, Qt::KeyboardModifiers mods)> aoSoltar;
    // Before any key: false stops it (the cash row's refusal).
    std::function<bool(int linha, int coluna)> aceita;
    // After Enter has moved (the cell reached may be rewritten).
    std::function<void(int linha, int coluna)> aoMover;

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
};
