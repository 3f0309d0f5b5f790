#pragma once
// The windows of the shell that the menu shows: the password change and the about box.
namespace shell {
void addMenuWindows();
}
