#pragma once
// The Driver over unixODBC (wide-character API).
#include "platform/odbc/Driver.h"

namespace odbc {
std::shared_ptr<Driver> createOdbcDriver();
}
