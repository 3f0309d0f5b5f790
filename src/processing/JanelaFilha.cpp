#include "processing/JanelaFilha.h"

#include "forms/FormHelper.h"
#include "shell/MDIMain.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace processing {

QWidget* janelaAberta(const QString& nome) { return FormHelper::aberta(nome); }

void mostrarFilha(QWidget& janela, QWidget* chamador) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(janela.parentWidget())) {
        if (sub->isMinimized()) sub->showNormal();
        sub->mdiArea()->setActiveSubWindow(sub);
        return;
    }
    if (janela.isVisible()) {
        janela.raise();
        janela.activateWindow();
        return;
    }
    janela.setAttribute(Qt::WA_DeleteOnClose);
    MDIMain* principal = MDIMain::instancia();
    if (principal && principal->mdiArea()) {
        const QSize tamanho = janela.size().expandedTo(janela.minimumSizeHint());
        QMdiSubWindow* sub = principal->mdiArea()->addSubWindow(&janela);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(&janela, &QObject::destroyed, sub, &QWidget::close);
        janela.show();
        sub->show();
        // The window's own size with the frame around it, whole inside the workspace.
        const QRect area = principal->mdiArea()->viewport()->rect();
        sub->resize((tamanho + (sub->size() - janela.size())).boundedTo(area.size()));
        sub->move(qBound(0, sub->x(), qMax(0, area.width() - sub->width())),
                  qBound(0, sub->y(), qMax(0, area.height() - sub->height())));
        principal->mdiArea()->setActiveSubWindow(sub);
        return;
    }
    // Owned by the outermost window of the caller, so that closing another pop-up leaves it open.
    QWidget* dono = chamador ? chamador->window() : nullptr;
    while (dono && dono->parentWidget()) dono = dono->parentWidget()->window();
    janela.setParent(dono, Qt::Window);
    janela.show();
    janela.raise();
}

}  // namespace processing
