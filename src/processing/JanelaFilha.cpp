#include "processing/JanelaFilha.h"

#include "forms/FormHelper.h"
#include "forms/JanelaMdi.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace processing {

QWidget* janelaAberta(const QString& nome) { return FormHelper::aberta(nome); }

void mostrarFilha(QWidget& janela, QWidget* chamador) {
    if (qobject_cast<QMdiSubWindow*>(janela.parentWidget()) || janela.isVisible()) {
        forms::trazerAFrente(janela);
        return;
    }
    janela.setAttribute(Qt::WA_DeleteOnClose);
    if (QMdiArea* area = forms::areaDe(chamador)) {
        forms::mostrarNaArea(*area, janela);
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
