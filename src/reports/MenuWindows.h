#pragma once
// The windows of this subsystem that the menu shows: the report window.
namespace reports {
void addMenuWindows();
}
