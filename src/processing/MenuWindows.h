#pragma once
// The windows of this subsystem that the menu shows: the exported-file inquiry and its detail.
namespace processing {
void addMenuWindows();
}
