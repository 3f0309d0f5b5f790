#pragma once
// The folders the tests reach outside their own: the checkout's, for the files they read from it
// (report templates, data checks), and the build folder's tests/, where the trials leave their
// reports for a reader. The build writes both into one generated source (tests/Pastas.cpp in the
// build folder) rather than into every test's compile line, so that no other object depends on
// the folder a checkout lives in and a clone elsewhere reuses the compiler cache's objects.
// Its callers build paths and read files from these folders.
#include <QDir>
#include <QFileInfo>
#include <QString>

QString pastaDoCheckout();
QString pastaDeSaidaDosTestes();
