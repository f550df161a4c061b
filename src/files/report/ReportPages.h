// The site report on pages, for the printer, its preview and PDF files.
#pragma once

#include "files/report/SiteReport.h"

#include <QPageSize>

class QPagedPaintDevice;

namespace corvane::SiteReport {

// Portrait pages of the given size with the report's margins.
void SetUpPages(QPagedPaintDevice& device, QPageSize::PageSizeId size);

// Draws the report in black on white on the device's pages, the tables'
// headings repeated on every page they run onto, "page N of M" and the
// footer at the foot of each page. False when the device cannot start or
// take a page.
bool PrintPages(const Document& report, QPagedPaintDevice& device);

}  // namespace corvane::SiteReport
