#pragma once
// A window inside the main window's workspace: where it goes and how it is brought forward,
// the same for the menu's windows and for the pop-ups a window opens without waiting.
class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace forms {

// Brings an open window forward: its frame in the workspace restored when minimised and made
// the active one, or, for a window of its own, raised and activated.
void trazerAFrente(QWidget& janela);

// Puts a loaded window into the workspace in a frame that closes with it and shows it: the
// frame takes the window's size (the one it gave itself, else the one its layout asks for, never
// less than its layout's minimum) with the frame around it, and is moved and cut to stay whole
// inside the workspace, where the cascade would put a tall one partly below it.
QMdiSubWindow* mostrarNaArea(QMdiArea& area, QWidget& janela);

// The workspace a window sits in (its own frame's, or that of the window it was opened over),
// or null for a window outside the main window.
QMdiArea* areaDe(const QWidget* janela);

// A window's place of its own, as its load or activation sets it ('twips' from the top left,
// 15 to a pixel, as the original forms move themselves): its frame when it sits in the
// workspace, else the window itself; either as near that place as keeps it whole inside the
// workspace or on the screen.
void posicionar(QWidget& janela, int twips);

}  // namespace forms
