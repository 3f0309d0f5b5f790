/*
 * Builds the error for a control that was not found and chooses the window name it reports.
 */
#include "forms/Controle.h"

namespace forms {

ControleAusente::ControleAusente(const QString& janela, const QString& controle)
    : std::logic_error((janela + QStringLiteral(": the layout lacks the control ") + controle).toStdString()),
      janela_(janela), controle_(controle) {}

QString nomeDaJanela(const QWidget& janela) {
    // An unnamed widget borrows its top-level window's name, which may be empty too.
    if (!janela.objectName().isEmpty()) return janela.objectName();
    const QWidget* w = janela.window();
    return w ? w->objectName() : QString();
}

}  // namespace forms
