#include "platform/ui/TrialHints.h"
#include <QWidget>

namespace ui {
namespace {
constexpr const char* kLeaveAlone = "zelTrialLeaveAlone";
constexpr const char* kChecked = "zelTrialChecked";
}  // namespace

void leaveAloneInTrial(QWidget& control) { control.setProperty(kLeaveAlone, true); }
bool leftAloneInTrial(const QWidget& control) { return control.property(kLeaveAlone).toBool(); }

void checkedBeforeSending(QWidget& box) { box.setProperty(kChecked, true); }
bool isCheckedBeforeSending(const QWidget& box) { return box.property(kChecked).toBool(); }

}  // namespace ui
