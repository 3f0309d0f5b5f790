/*
 * Follows a window through its events by an event filter: the first show runs the load, fits the
 * window to the screen, enters it in the open list and counter, and then treats it as activated.
 * Hiding or destroying it undoes those entries. The open list, the counter and the last active
 * window are shared by all helpers, while flags in each helper record what it added. Errors in
 * loads and activation handlers end in trap(), which shows a box instead of letting them reach the
 * event loop.
 */
#include "forms/FormHelper.h"
#include "data_access/globals.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"
#include "session/mainmod.h"
#include "forms/JanelaMdi.h"
#include <QEvent>
#include <QHash>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

namespace {
QHash<QString, QPointer<QWidget>> gAbertas;   // key: form name in lower case
QPointer<QWidget> gAtiva;                     // the window activated last
int gContadas = 0;
const char* kPropriedade = "zelFormHelper";

// A window of its own opens whole on its screen: where its load placed it, moved back left and
// up by as much as it would reach past the screen's edge (never past the left or top edge).
void inteiraNaTela(QWidget& w) {
    QScreen* tela = w.isWindow() ? w.screen() : nullptr;
    if (!tela) return;
    const QRect area = tela->availableGeometry();
    const QRect moldura = w.frameGeometry();
    // The +1 is there because QRect::right() is left + width - 1. On a screen from 0 to 1919, a
    // frame 800 wide at 1500 moves to 1919 - 800 + 1 = 1120; one 2000 wide would get -80, and qMax
    // keeps it at 0.
    const int x = qMax(area.left(), qMin(moldura.left(), area.right() - moldura.width() + 1));
    const int y = qMax(area.top(), qMin(moldura.top(), area.bottom() - moldura.height() + 1));
    if (x != moldura.left() || y != moldura.top()) w.move(w.pos() + QPoint(x - moldura.left(), y - moldura.top()));
}

bool minimizada(const QWidget& w) {
    const auto* sub = qobject_cast<const QMdiSubWindow*>(w.parentWidget());
    return w.isMinimized() || (sub && sub->isMinimized());
}
}  // namespace

FormHelper::FormHelper(QWidget& form, Contagem contagem) : QObject(&form), form_(&form), contagem_(contagem) {
    form.setProperty(kPropriedade, QVariant::fromValue(static_cast<QObject*>(this)));
    form.installEventFilter(this);
}

FormHelper::~FormHelper() { fechada_(); }

FormHelper* FormHelper::de(const QWidget& form) {
    return qobject_cast<FormHelper*>(form.property(kPropriedade).value<QObject*>());
}

bool FormHelper::carregar() {
    // A call made while the load is still running, such as a show from inside it, returns here
    // instead of starting the load again.
    if (carregado_ || carregando_) return !fechadaNaCarga_;
    carregando_ = true;
    if (carga_) trap(ErrorBoxes::kCarga, carga_);
    carregando_ = false;
    carregado_ = true;
    return !fechadaNaCarga_;
}

void FormHelper::fechar() {
    if (carregando_ || !carregado_) {
        // Not shown yet: nothing to close; the show sees the flag and gives up.
        fechadaNaCarga_ = true;
        return;
    }
    form_->close();
}

FormHelper* FormHelper::deConsulta(QWidget& form, const QString& nome, const QString& legenda,
                                   std::function<void()> carga) {
    form.setObjectName(nome);
    form.setWindowTitle(legenda);
    auto* base = new FormHelper(form, Conta);
    base->setCarga([&form, c = std::move(carga)] {
        forms::posicionar(form, 50);
        c();
    });
    return base;
}

void FormHelper::ativada() {
    if (gAtiva == form_) return;
    // Set before the steps run, so an activation that arrives during them returns at once. Coming
    // back from a plain message box does not repeat them either, since only windows with a helper
    // change gAtiva.
    gAtiva = form_;
    // A window that does not check itself still runs its own activation steps.
    if (verifica_) mainmod::sbVerificaForm(form_->objectName());
    if (ativacao_) trap(ErrorBoxes::kOperacao, ativacao_);
}

void FormHelper::aberta_() {
    if (contagem_ == Conta && !contado_) {
        contado_ = true;
        ++globals::giFormsAbertos;
        ++gContadas;
    }
    if (!listada_) {
        // The key is kept so that fechada_() removes the same entry even if the object name
        // changes later. A second instance of the same name replaces the first in the list.
        nomeListado_ = form_->objectName().toLower();
        gAbertas.insert(nomeListado_, form_);
        listada_ = true;
    }
}

void FormHelper::fechada_() {
    // Takes off exactly what the opening added.
    if (contado_) {
        contado_ = false;
        --globals::giFormsAbertos;
        --gContadas;
    }
    if (listada_) {
        listada_ = false;
        auto it = gAbertas.find(nomeListado_);
        // The entry may by now belong to a newer instance of the same name, which must stay
        // listed; a null one is left from a window being destroyed.
        if (it != gAbertas.end() && (it->isNull() || it->data() == form_)) gAbertas.erase(it);
    }
    if (gAtiva == form_) gAtiva = nullptr;
}

bool FormHelper::eventFilter(QObject* o, QEvent* e) {
    if (o == form_) {
        switch (e->type()) {
            case QEvent::Show:
                if (!e->spontaneous()) {
                    // The filter sees the event before the window does, so the load is finished
                    // before the window handles its own show. If the load closed it, the break
                    // skips aberta_() and the window is never counted or listed.
                    if (!carregar()) {
                        // Shown without going through mostrarModal: the window closes itself.
                        QMetaObject::invokeMethod(form_, "close", Qt::QueuedConnection);
                        break;
                    }
                    inteiraNaTela(*form_);
                    aberta_();
                    ativada();
                }
                break;
            case QEvent::Hide:
                // A minimised MDI child is still open.
                if (!e->spontaneous() && !minimizada(*form_)) fechada_();
                break;
            case QEvent::WindowActivate:
                if (form_->isVisible()) ativada();
                break;
            default: break;
        }
    }
    return QObject::eventFilter(o, e);
}

void FormHelper::mostrarModal(QWidget& form) {
    if (FormHelper* b = de(form); b && !b->carregar()) {
        // A window that was never shown gets no close to trigger WA_DeleteOnClose, so it is
        // deleted here, later, once control is back in the event loop.
        if (form.testAttribute(Qt::WA_DeleteOnClose)) form.deleteLater();
        throw AppError(errnum::kObjectUnloaded, QStringLiteral("FormHelper.mostrarModal"),
                       QStringLiteral("Object was unloaded"));
    }
    ui::ShowModal(form);
}

QWidget* FormHelper::aberta(const QString& nomeForm) { return gAbertas.value(nomeForm.toLower()).data(); }

int FormHelper::contadas() { return gContadas; }

bool FormHelper::trap(const QString& frase, const std::function<void()>& acao) {
    try {
        acao();
        return true;
    } catch (const std::exception& e) {
        sbErroPadrao(frase, ErrorBoxes::comoAppError(e));
    }
    return false;
}

bool FormHelper::consulta(const QString& frase, const std::function<void()>& acao) {
    return trap(frase, [&] {
        // Created inside the trapped action, so an exception destroys the hourglass before trap()
        // shows its box.
        ui::Hourglass ampulheta;
        acao();
    });
}
