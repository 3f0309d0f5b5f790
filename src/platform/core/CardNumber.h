#pragma once
// A card number as every screen, list, export and report shows it.
#include <QString>

namespace fmt {

// The first six and the last four digits, a "*" for each one between ("6363687890637004" ->
// "636368******7004"); what follows a "=" (the track data's separator) is dropped; ten
// characters or fewer stay as they are.
QString cardNumber(const QString& card);

}  // namespace fmt
