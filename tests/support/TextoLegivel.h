#pragma once
// Readable QStrings in test failures (gtest prints them as bytes otherwise).
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
