#pragma once
// The condition that keeps no row, in every dialect: the one text the rule writes for a user who
// sees nothing of a list and a formula writes for an empty list.
#include <QString>

namespace sql {
inline QString noRow() { return QStringLiteral("1 = 0"); }
}  // namespace sql
