#pragma once
// The child windows a window opens without waiting (the monitors' pop-up lists): one instance
// each, in the workspace the caller sits in (else a window of its own over the caller), brought
// forward when shown again.
#include <QString>

class QWidget;

namespace processing {

// The open instance of the window of that name, or null.
QWidget* janelaAberta(const QString& nome);
// Shows a new window (owned by the caller's workspace, or by the caller's window) and
// brings it forward; an open one is only brought forward.
void mostrarFilha(QWidget& janela, QWidget* chamador);

}  // namespace processing
