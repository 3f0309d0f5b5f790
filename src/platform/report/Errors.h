#pragma once
// The report engine's own error numbers (listed in Relatorios/README.md). A run that fails
// raises AppError with one of them and a description the error box shows as it is.
#include "platform/core/AppError.h"

namespace report {

enum ErrorNumber : qint32 {
    kTemplateMissing = 21001,     // template file not found
    kTemplateSyntax = 21002,      // template text wrong (file and line)
    kUnknownParameter = 21003,    // parameter text names no parameter of the template
    kUnknownFormula = 21004,      // formula text names no formula of the template
    kBadValue = 21005,            // a parameter value that does not convert to its type
    kSelectionRefused = 21006,    // selection formula malformed or naming an unknown field
    kLogonFailed = 21007,         // no connection could be opened with the connect text
    kDatabaseError = 21008,       // the database refused the data source
    kQueryRefused = 21009,        // SQL query that is not one SELECT statement
    kNoTemplate = 21010,          // run without a template
    kExportFailed = 21011,        // the PDF file could not be written
};

[[noreturn]] inline void fail(qint32 number, const QString& description) {
    throw AppError(number, QStringLiteral("Relatório"), description);
}

// A connect text with its password hidden, for messages.
QString maskPassword(const QString& connectText);

}  // namespace report
