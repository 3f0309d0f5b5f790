#pragma once
// The windows of this subsystem that the menu shows: the open-balance inquiry.
namespace receivables {
void addMenuWindows();
}
