#pragma once
// The windows of this subsystem that the menu shows: the management views.
namespace management {
void addMenuWindows();
}
