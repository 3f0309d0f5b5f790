#pragma once
// Modal shows go through here so that tests never enter a real modal loop: a test installs a
// handler that acts on the shown window (fills fields, presses buttons) and the show returns
// when the window has closed, as it does for the user.
#include <functional>

class QDialog;
class QWidget;

namespace ui {

// Shows a dialog modally; returns its result (QDialog::Accepted / Rejected) once it is closed.
int showModal(QDialog& dialog);
// Shows any window modally and returns when it has been closed (hidden or destroyed).
void ShowModal(QWidget& form);

// Tests: the handler is called with the window, already shown; whatever it leaves open is
// closed afterwards, as a user closing it by its title bar.
using ModalHandler = std::function<void(QWidget&)>;
void setModalHandler(ModalHandler handler);   // nullptr restores the real modal loop
bool scripted();                              // a test script answers the seams

}  // namespace ui
