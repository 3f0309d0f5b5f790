#include "forms/JanelaMdi.h"

#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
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
    sub->move(qBound(0, sub->x(), qMax(0, vista.width() - sub->width())),
              qBound(0, sub->y(), qMax(0, vista.height() - sub->height())));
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
    if (auto* sub = qobject_cast<QMdiSubWindow*>(janela.parentWidget())) sub->move(px, px);
    else janela.move(px, px);
}

}  // namespace forms
