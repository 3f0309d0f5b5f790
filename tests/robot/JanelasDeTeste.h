#pragma once
// Windows that exist only in these tests, each with a fault a pass must catch: one splices what is
// typed into its statement without quoting it, one whose list handles a double-click twice (the
// second time on an item that is gone), one whose print writes, and so on.
void registrarJanelasDeTeste();
