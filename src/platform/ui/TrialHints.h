#pragma once
// What a window tells the hostile-input trial that tries every window (tests/robot) about its
// controls. Nothing else is skipped, so each call says beside it why.
class QWidget;

namespace ui {

// The trial leaves this control alone (one that starts an outside program, say).
void leaveAloneInTrial(QWidget& control);
bool leftAloneInTrial(const QWidget& control);

// The window checks this box's value itself before sending it: a value the server cannot read
// (a data exception) that comes from this box is the window's fault, not the server's refusal.
void checkedBeforeSending(QWidget& box);
bool isCheckedBeforeSending(const QWidget& box);

}  // namespace ui
