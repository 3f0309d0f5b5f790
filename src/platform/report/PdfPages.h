#pragma once
// The PDF of a report's laid-out pages, written directly: the pages hold only text in two fonts and
// thin rules, so the file uses the standard Helvetica fonts with the Windows Latin encoding,
// and texts are measured with those fonts' own widths.
#include "platform/core/WholeFile.h"

#include <QString>

class QIODevice;

namespace report {

class Document;

// The width in points of a text at the given size, as the PDF draws it.
double pdfTextWidth(const QString& text, bool bold, double size);

// Writes the report's pages to the file, replacing one that was there only once the new one is
// whole; false when it cannot be written (the old file then stays as it was).
bool writePagesPdf(const Document& document, const QString& path, files::Cause* cause = nullptr);
// The same onto an open device; false when a write to it failed.
bool writePagesPdf(const Document& document, QIODevice& device);

}  // namespace report
