/*
 * Runs a caller's action on a left double-click in a list's viewport, through an event filter that
 * is a child of the list and is destroyed with it; one flag decides whether a click on a row is
 * taken over or left to the list.
 */
#include "forms/DuploClique.h"
#include "forms/ResultGrid.h"

#include <QMouseEvent>

namespace forms {

namespace {
class Vigia : public QObject {
public:
    Vigia(ResultGrid& lista, std::function<void()> acao, bool soNoVazio)
        : QObject(&lista), lista_(lista), acao_(std::move(acao)), soNoVazio_(soNoVazio) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonDblClick && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            const QModelIndex i = lista_.grid()->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
            if (i.isValid() && soNoVazio_) return false;   // the list's own double-click
            // The row becomes current before the action runs, so an action that reads the current
            // row gets the clicked one.
            if (i.isValid()) lista_.setCurrentRow(i.row());
            acao_();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    ResultGrid& lista_;
    std::function<void()> acao_;
    bool soNoVazio_;
};
}  // namespace

void aoDuploClique(ResultGrid& lista, std::function<void()> acao) {
    lista.leaveGesturesToOwner();
    lista.grid()->viewport()->installEventFilter(new Vigia(lista, std::move(acao), false));
}

void aoDuploCliqueNoVazio(ResultGrid& lista, std::function<void()> acao) {
    lista.grid()->viewport()->installEventFilter(new Vigia(lista, std::move(acao), true));
}

}  // namespace forms
