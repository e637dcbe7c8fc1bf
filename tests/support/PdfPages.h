#pragma once
// Reads a written PDF back the way a person would look at it: its page count, and a page as
// pixels, rasterised by poppler at 72 pixels an inch (one pixel a point).
#include <QImage>
#include <QString>

namespace testing_support {

// The number of pages, or -1 when the file is no readable PDF.
int pdfPageCount(const QString& pdf);
// Page `page` (from 1) as an RGB image; null when it cannot be rasterised.
QImage rasterisePdfPage(const QString& pdf, int page = 1);

} // namespace testing_support
