#include "processing/JanelaFilha.h"

#include "forms/FormHelper.h"
#include "shell/MDIMain.h"

#include <QLayout>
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
        QMdiSubWindow* sub = principal->mdiArea()->addSubWindow(&janela);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        janela.ensurePolished();
        if (QLayout* l = janela.layout()) l->activate();
        sub->resize(sub->sizeHint());
        QObject::connect(&janela, &QObject::destroyed, sub, &QWidget::close);
        janela.show();
        sub->show();
        principal->mdiArea()->setActiveSubWindow(sub);
        return;
    }
    janela.setParent(chamador ? chamador->window() : nullptr, Qt::Window);
    janela.show();
    janela.raise();
}

}  // namespace processing
