#pragma once
#include <QString>

namespace fmt {

// A connection string with its password's value ("PWD=", "Password=") written as "****", a
// braced value whole ("PWD={se;gredo}", a "}}" inside it included).
QString maskConnectionPassword(const QString& connectText);

}  // namespace fmt
