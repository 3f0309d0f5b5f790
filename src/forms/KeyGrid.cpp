#include "forms/KeyGrid.h"
#include <QKeyEvent>
#include <QMouseEvent>

KeyGrid::KeyGrid(QWidget* parent) : QTableWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
}

QString KeyGrid::texto(int linha, int coluna) const {
    const QTableWidgetItem* i = item(linha, coluna);
    return i ? i->text() : QString();
}

void KeyGrid::definirTexto(int linha, int coluna, const QString& t) {
    if (QTableWidgetItem* i = item(linha, coluna)) i->setText(t);
    else setItem(linha, coluna, new QTableWidgetItem(t));
}

void KeyGrid::moverAbaixo() {
    const int r = currentRow(), c = currentColumn();
    if (r < 0 || c < 0) return;
    const int primeira = 1;   // the header row is fixed
    if (r + 1 < rowCount()) setCurrentCell(r + 1, c);
    else if (c + 1 < columnCount()) setCurrentCell(primeira, c + 1);
    else return;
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
    if (aceita && !aceita(r, c)) return;
    if (enter) {
        moverAbaixo();
        return;
    }
    if (aoDigitar) aoDigitar(r, c, backspace ? QChar('\b') : t.at(0));
}

void KeyGrid::keyReleaseEvent(QKeyEvent* e) {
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
