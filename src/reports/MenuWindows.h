#pragma once
// The windows of this subsystem that the menu shows: the report window and
// every report it lists.
namespace reports {
void addMenuWindows();
}
