#pragma once
// Where the suite's sessions record what they send to the stand-in (platform/odbc/SentTexts.h):
// this build's tests/textos_enviados, emptied before the suite and read after it by the check of
// the name reader against PostgreSQL's parser (tests/parser).
#include <QString>

QString pastaDosTextosEnviados();
// Every program of the suite, and those it starts, records there (ZEL_TEXTOS_ENVIADOS), unless
// the environment names another folder.
void gravarTextosEnviados();
