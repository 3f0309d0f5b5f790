/*
 * Keeps the mark as a dynamic property on the widget itself; a control never marked reads as
 * false.
 */
#include "platform/ui/TrialHints.h"
#include <QWidget>

namespace ui {
namespace {
constexpr const char* kLeaveAlone = "zelTrialLeaveAlone";
}  // namespace

void leaveAloneInTrial(QWidget& control) { control.setProperty(kLeaveAlone, true); }
bool leftAloneInTrial(const QWidget& control) { return control.property(kLeaveAlone).toBool(); }

}  // namespace ui
