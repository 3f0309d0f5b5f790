#pragma once
// The windows of this subsystem that the menu shows: the adjustment inquiry.
namespace adjustments {
void addMenuWindows();
}
