/*
 * Turns a table widget into a typing grid whose row 0 and column 0 act as headers: keys are
 * written straight into the current cell, with no cell editor opened. A key press passes the
 * aceita test, is applied by digitar according to the cell kind in celulas_, and is then reported
 * through the optional callbacks aoAlterar and aoDigitar. Enter goes to moverAbaixo instead, which
 * reports through aoMover. Keyboard moves and mouse presses are kept off row 0.
 */
#include "forms/KeyGrid.h"
#include "forms/MoneyBox.h"
#include <QKeyEvent>
#include <QMouseEvent>

KeyGrid::KeyGrid(QWidget* parent) : QTableWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
}

// Works out the new text without touching the grid, so the caller can compare before and after. In
// a code cell a tamanho of zero or less means no limit; with 3, "12" and "A" give "12A", and a
// further "B" leaves it unchanged.
QString KeyGrid::digitar(Celulas tipo, const QString& texto, QChar tecla, int tamanho) {
    switch (tipo) {
        case Celulas::Livres:
            return texto;
        case Celulas::Centavos:
            if (tecla == u'.') return MoneyBox::centsText(0);
            return MoneyBox::centsText(MoneyBox::centsAfterKey(MoneyBox::centsOf(texto), tecla));
        case Celulas::Codigos: {
            const ushort u = tecla.unicode();
            const bool alfanumerico = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
            if (alfanumerico) return tamanho <= 0 || texto.size() < tamanho ? texto + tecla : texto;
            if (tecla == u'.') return QString();
            if (tecla == u'\b' && !texto.trimmed().isEmpty()) return texto.chopped(1);
            return texto;
        }
    }
    return texto;
}

QString KeyGrid::texto(int linha, int coluna) const {
    const QTableWidgetItem* i = item(linha, coluna);
    return i ? i->text() : QString();
}

void KeyGrid::definirTexto(int linha, int coluna, const QString& t) {
    if (QTableWidgetItem* i = item(linha, coluna)) i->setText(t);
    else setItem(linha, coluna, new QTableWidgetItem(t));
}

// Goes down the column, then to row 1 of the next one: with 4 rows and 3 columns, (3,1) leads to
// (1,2), while (3,2) stays put and aoMover is not called.
void KeyGrid::moverAbaixo() {
    const int r = currentRow(), c = currentColumn();
    if (r < 0 || c < 0) return;
    const int primeira = 1;   // the header row is fixed
    if (r + 1 < rowCount()) setCurrentCell(r + 1, c);
    else if (c + 1 < columnCount()) setCurrentCell(primeira, c + 1);
    else return;
    // The cell just entered is put in the cents format without calling aoAlterar.
    if (celulas_ == Celulas::Centavos)
        definirTexto(currentRow(), currentColumn(), MoneyBox::centsText(MoneyBox::centsOf(texto(currentRow(), currentColumn()))));
    if (aoMover) aoMover(currentRow(), currentColumn());
}

void KeyGrid::keyPressEvent(QKeyEvent* e) {
    const int r = currentRow(), c = currentColumn();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool backspace = e->key() == Qt::Key_Backspace;
    const QString t = e->text();
    const bool caractere = backspace || enter || (!t.isEmpty() && t.at(0).isPrint());
    if (!caractere || r < 1 || c < 1) {
        QTableWidget::keyPressEvent(e);   // arrows, Tab, paging
        return;
    }
    e->accept();
    // A refusal also stops Enter, so the current cell stays where it is.
    if (aceita && !aceita(r, c)) return;
    if (enter) {
        moverAbaixo();
        return;
    }
    const QChar tecla = backspace ? QChar(u'\b') : t.at(0);
    if (celulas_ != Celulas::Livres) {
        const QString antes = texto(r, c);
        const QString depois = digitar(celulas_, antes, tecla, tamanho_);
        if (depois != antes) {
            definirTexto(r, c, depois);
            if (aoAlterar) aoAlterar(r, c);
        }
    }
    // Called even when the text did not change, and for free cells, whose text the grid leaves
    // alone.
    if (aoDigitar) aoDigitar(r, c, tecla);
}

void KeyGrid::keyReleaseEvent(QKeyEvent* e) {
    // Auto-repeat releases are skipped, so holding the key down reports once.
    if (!e->isAutoRepeat() && aoSoltar && (e->key() == Qt::Key_Delete || e->key() == Qt::Key_Insert))
        aoSoltar(currentRow(), currentColumn(), e->key(), e->modifiers());
    QTableWidget::keyReleaseEvent(e);
}

QModelIndex KeyGrid::moveCursor(CursorAction acao, Qt::KeyboardModifiers mods) {
    const QModelIndex i = QTableWidget::moveCursor(acao, mods);
    if (i.isValid() && i.row() == 0 && rowCount() > 1) return model()->index(1, i.column());
    return i;
}

void KeyGrid::mousePressEvent(QMouseEvent* e) {
    const QModelIndex i = indexAt(e->position().toPoint());
    if (i.isValid() && i.row() == 0) {
        e->accept();
        return;
    }
    QTableWidget::mousePressEvent(e);
}
