#pragma once
// The Driver over libpq, PostgreSQL's own client library: the stand-in base read without
// psqlODBC in between, with the same behaviour at the seam.
#include "platform/odbc/ConnectionKey.h"
#include "platform/odbc/Driver.h"

namespace odbc {
// A session runs any text: made only with the key (odbc/ConnectionKey.h).
std::shared_ptr<Driver> createPqDriver(const ConnectionKey&);
}
