/*
 * Shows a window modally, either in a real event loop or, with a handler installed, by running the
 * handler once and closing what it left open.
 */
#include "platform/ui/Modal.h"
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace ui {
namespace {
ModalHandler gModal;

// Ends a local loop when the watched window is hidden or destroyed.
class FimDaJanela : public QObject {
public:
    FimDaJanela(QWidget& w, QEventLoop& loop) : loop_(loop) {
        w.installEventFilter(this);
        connect(&w, &QObject::destroyed, &loop, [this] { loop_.quit(); });
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        // Spontaneous hides come from the window system, as when minimising, and must not end the
        // wait.
        if (e->type() == QEvent::Hide && !e->spontaneous()) loop_.quit();
        return QObject::eventFilter(o, e);
    }
private:
    QEventLoop& loop_;
};

void fecharSeAberta(const QPointer<QWidget>& w) {
    if (w && w->isVisible()) w->close();
}
}  // namespace

bool scripted() { return static_cast<bool>(gModal); }

void setModalHandler(ModalHandler handler) { gModal = std::move(handler); }

int showModal(QDialog& dialog) {
    if (!gModal) return dialog.exec();
    // The handler may delete the dialog; the pointer then reads null and the result is Rejected.
    QPointer<QDialog> d(&dialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    gModal(dialog);
    if (d && d->isVisible()) d->reject();
    return d ? d->result() : QDialog::Rejected;
}

void ShowModal(QWidget& form) {
    if (auto* d = qobject_cast<QDialog*>(&form)) {
        showModal(*d);
        return;
    }
    QPointer<QWidget> w(&form);
    form.setWindowModality(Qt::ApplicationModal);
    // Modality affects only windows, so an embedded widget becomes one before it is shown.
    if (!form.isWindow()) form.setWindowFlag(Qt::Window, true);
    if (gModal) {
        form.show();
        gModal(form);
        fecharSeAberta(w);
        return;
    }
    QEventLoop loop;
    FimDaJanela fim(form, loop);
    form.show();
    // A form closed while being shown has already called quit(), which a loop not yet running
    // ignores; exec() would then never return.
    if (w && w->isVisible()) loop.exec(QEventLoop::DialogExec);
}

}  // namespace ui
