#include "forms/JanelaMdi.h"

#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

namespace forms {

void trazerAFrente(QWidget& janela) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(janela.parentWidget())) {
        if (sub->isMinimized()) sub->showNormal();
        if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
        return;
    }
    janela.raise();
    janela.activateWindow();
}

namespace {
// The frame moved to 'onde', or as near as keeps it whole inside its workspace.
void moverDentro(QMdiSubWindow& sub, QPoint onde) {
    QMdiArea* area = sub.mdiArea();
    if (!area) {
        sub.move(onde);
        return;
    }
    const QRect vista = area->viewport()->rect();
    sub.move(qBound(0, onde.x(), qMax(0, vista.width() - sub.width())), qBound(0, onde.y(), qMax(0, vista.height() - sub.height())));
}
}  // namespace

QMdiSubWindow* mostrarNaArea(QMdiArea& area, QWidget& janela) {
    // Measured before the frame's layout takes the window over.
    janela.ensurePolished();
    if (QLayout* l = janela.layout()) l->activate();
    const QSize tamanho = (janela.testAttribute(Qt::WA_Resized) ? janela.size() : janela.sizeHint())
                              .expandedTo(janela.minimumSizeHint());
    QMdiSubWindow* sub = area.addSubWindow(&janela);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A window that closes itself takes its frame along.
    QObject::connect(&janela, &QObject::destroyed, sub, &QWidget::close);
    janela.show();
    sub->show();
    const QRect vista = area.viewport()->rect();
    sub->resize((tamanho + (sub->size() - janela.size())).expandedTo(sub->minimumSizeHint()).boundedTo(vista.size()));
    moverDentro(*sub, sub->pos());
    area.setActiveSubWindow(sub);
    return sub;
}

QMdiArea* areaDe(const QWidget* janela) {
    for (const QWidget* w = janela; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<const QMdiSubWindow*>(w)) return sub->mdiArea();
    return nullptr;
}

void posicionar(QWidget& janela, int twips) {
    const int px = twips / 15;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(janela.parentWidget())) {
        moverDentro(*sub, {px, px});
        return;
    }
    // A window of its own: as near that place as keeps it whole on its screen.
    const QScreen* tela = janela.screen();
    const QRect livre = tela ? tela->availableGeometry() : QRect();
    if (!livre.isValid()) {
        janela.move(px, px);
        return;
    }
    const QSize moldura = janela.frameGeometry().size().expandedTo(janela.size());
    janela.move(qBound(livre.left(), livre.left() + px, qMax(livre.left(), livre.left() + livre.width() - moldura.width())),
                qBound(livre.top(), livre.top() + px, qMax(livre.top(), livre.top() + livre.height() - moldura.height())));
}

}  // namespace forms
