#include "forms/RecusaAoSair.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

namespace forms {

namespace {
// A check under way, of any control: the focus it moves checks nothing more.
bool emCurso = false;

class Recusa : public QObject {
public:
    Recusa(QWidget& controle, std::function<bool()> aceita)
        : QObject(&controle), controle_(&controle), aceita_(std::move(aceita)) {
        controle.installEventFilter(this);
    }
    ~Recusa() override { soltarClique(); }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == controle_ && e->type() == QEvent::FocusOut) {
            const Qt::FocusReason razao = static_cast<QFocusEvent*>(e)->reason();
            // Another window, a menu or a list opened by the control is no leaving; nor is a
            // button's access key or Escape (the button acts, as it does without a focus to
            // leave), nor the window closing.
            QWidget* para = QApplication::focusWidget();
            const bool saida = razao == Qt::TabFocusReason || razao == Qt::BacktabFocusReason ||
                               razao == Qt::MouseFocusReason ||
                               (razao == Qt::ShortcutFocusReason && !qobject_cast<QAbstractButton*>(para));
            if (!emCurso && saida && para && para->window() == controle_->window() && controle_->isVisible())
                checar(razao);
            return false;
        }
        if (comendoClique_ && o->isWidgetType()) {
            switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                // The press that left the control goes nowhere; a later one is a new click.
                if (!pressaoComida_) {
                    pressaoComida_ = true;
                    return true;
                }
                soltarClique();
                return false;
            case QEvent::MouseButtonRelease:
                soltarClique();
                return true;
            default:
                break;
            }
        }
        return false;
    }

private:
    void checar(Qt::FocusReason razao) {
        emCurso = true;
        const bool aceito = aceita_();
        emCurso = false;
        if (aceito || !controle_) return;
        // The click under way is held back before it reaches what was clicked. Its release may
        // never come here (the message's window took it): a new press ends the wait.
        if (razao == Qt::MouseFocusReason && !comendoClique_) {
            comendoClique_ = true;
            pressaoComida_ = false;
            qApp->installEventFilter(this);
        }
        // The message's window may have left this one inactive: its controls would then hear
        // no more leaving.
        if (!controle_->isActiveWindow()) {
            controle_->activateWindow();
            QApplication::setActiveWindow(controle_->window());
        }
        // Given back as no leaving of the control that took it: two refusing controls would
        // otherwise hand the focus to each other for ever.
        controle_->setFocus(Qt::OtherFocusReason);
    }
    void soltarClique() {
        if (!comendoClique_) return;
        comendoClique_ = false;
        qApp->removeEventFilter(this);
    }

    QPointer<QWidget> controle_;
    std::function<bool()> aceita_;
    bool comendoClique_ = false;
    bool pressaoComida_ = false;
};
}  // namespace

void recusaAoSair(QWidget& controle, std::function<bool()> aceita) { new Recusa(controle, std::move(aceita)); }

}  // namespace forms
