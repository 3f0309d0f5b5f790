#pragma once
// Two windows that exist only in these tests, each with a fault the trial must catch: one splices
// what is typed into its statement without quoting it, one whose list handles a double-click
// twice, the second time on an item that is gone.
void registrarJanelasDeTeste();
