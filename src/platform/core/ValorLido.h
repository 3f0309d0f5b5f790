#pragma once
// A value read from a recordset as its text in the regional form, the form the statements send
// it back in whatever type the driver gave it: a date "DD/MM/YYYY", a date and time
// "DD/MM/YYYY HH:MM:SS" (a time of midnight left out, as a date's text leaves it), Null "",
// anything else its own text.
#include <QString>
#include <QVariant>

namespace fmt {
QString asRead(const QVariant& value);
}  // namespace fmt
