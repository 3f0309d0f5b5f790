#pragma once

namespace reconciliation {
// The reconciliation windows the menu opens.
void addMenuWindows();
}  // namespace reconciliation
