/*
 * Brings a control's tab page forward through an event filter that watches for the control's
 * FocusIn and lets every event through.
 */
#include "forms/TabFocus.h"

#include <QEvent>
#include <QPointer>
#include <QTabWidget>
#include <QWidget>

namespace forms {

namespace {
class FocoPagina : public QObject {
public:
    FocoPagina(QWidget& controle, QTabWidget& abas, int pagina) : QObject(&controle), abas_(&abas), pagina_(pagina) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn && abas_) abas_->setCurrentIndex(pagina_);
        return false;
    }

private:
    // Becomes null when the tab widget is destroyed, so a later focus event changes no page.
    QPointer<QTabWidget> abas_;
    int pagina_;
};
}  // namespace

void paginaAoFocar(QWidget& controle, QTabWidget& abas, int pagina) {
    controle.installEventFilter(new FocoPagina(controle, abas, pagina));
}

}  // namespace forms
