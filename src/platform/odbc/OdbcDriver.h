#pragma once
// The Driver over unixODBC (wide-character API).
#include "platform/odbc/ConnectionKey.h"
#include "platform/odbc/Driver.h"

namespace odbc {
// A session runs any text: made only with the key (odbc/ConnectionKey.h).
std::shared_ptr<Driver> createOdbcDriver(const ConnectionKey&);
// For tests: sessions opened from now on read every text as wide characters (true), as they do
// on a driver whose narrow text is not the server's UTF-8, or as their driver allows (false).
void setTextsReadWide(bool wide);
}
