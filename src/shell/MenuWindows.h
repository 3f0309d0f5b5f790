#pragma once
// The windows of the shell that the menu shows: the password change and the about box.
namespace shell {
// A window whose factory is set already (a test's stand-in) keeps it.
void addMenuWindows();
}
