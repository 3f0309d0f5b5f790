// A window that puts a driver of its own under every session of the program: it holds no key.
#include "platform/odbc/Driver.h"

void janela() { odbc::setDriverFactory(nullptr, {}); }
