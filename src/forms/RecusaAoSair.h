#pragma once
// The check of a box or combo made as the user leaves it for another control of its window (Tab,
// Shift+Tab, a click, an access key). It runs at every leaving, whatever it refused before and
// whether the text changed since or not. A refusal (the check shows its own message and answers
// false) keeps the focus in the control, and the click that left it does nothing: the button
// clicked is not pressed, the box clicked does not take the focus.
//
// A box's editingFinished is no such check: it is not emitted again for a text left unchanged
// since the last time, so a text refused once would leave the box silently the second time.
#include <functional>

class QWidget;

namespace forms {

// Runs 'aceita' whenever the user leaves 'controle'; false is a refusal. The watcher lives as
// long as the control.
void recusaAoSair(QWidget& controle, std::function<bool()> aceita);

}  // namespace forms
