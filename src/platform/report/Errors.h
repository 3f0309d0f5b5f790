#pragma once
// How a run of the report engine fails: AppError with one of its numbers (errnum::report, in
// platform/core/ErrorNumbers.h) and a description the error box shows as it is.
#include "platform/core/AppError.h"

namespace report {

using namespace errnum::report;

[[noreturn]] inline void fail(qint32 number, const QString& description) {
    throw AppError(number, QStringLiteral("Relatório"), description);
}

// A connect text with its password hidden, for messages.
QString maskPassword(const QString& connectText);

}  // namespace report
