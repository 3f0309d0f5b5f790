#pragma once
// The windows of this subsystem that the menu shows: the open-balance inquiry and the forecast inquiry by administrator.
namespace receivables {
void addMenuWindows();
}
