#pragma once
// A double-click anywhere on a list, also on its empty part: the row under the pointer (if
// any) becomes current, then the action runs. For lists whose double-click must answer even
// when there is no row to stand on (it then says so), where QAbstractItemView::doubleClicked
// stays silent. The list's own gestures are left off with it: a header click sorts nothing and
// Enter selects nothing, as these lists want.
#include <functional>

class ResultGrid;

namespace forms {

void aoDuploClique(ResultGrid& lista, std::function<void()> acao);
// Only the empty part: a double-click where no row stands runs the action (on the current row,
// if any); the list keeps its own gestures (a double-click on a row, Enter, the header's sort).
void aoDuploCliqueNoVazio(ResultGrid& lista, std::function<void()> acao);

}  // namespace forms
