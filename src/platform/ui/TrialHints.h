#pragma once
// What a window tells the hostile-input trial that tries every window (tests/robot) about its
// controls. Nothing else is skipped, so each call says beside it why.
class QWidget;

namespace ui {

// The trial leaves this control alone (one that starts an outside program, say).
void leaveAloneInTrial(QWidget& control);
bool leftAloneInTrial(const QWidget& control);

}  // namespace ui
