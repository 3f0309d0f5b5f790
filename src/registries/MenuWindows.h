#pragma once
// The windows of this subsystem that the menu shows: the registry windows (cadastros).
namespace registries {
void addMenuWindows();
}
