#pragma once
// The Driver over libpq, PostgreSQL's own client library: the stand-in base read without
// psqlODBC in between, with the same behaviour at the seam.
#include "platform/odbc/Driver.h"

namespace odbc {
std::shared_ptr<Driver> createPqDriver();
}
