// The printed report: windows printed as pictures, one page each.
#pragma once

#include <QList>

class QPrinter;
class QWidget;

namespace corvane::ReportPrinter {

// Prints each window on a page of its own, in order: its caption as a heading,
// then the picture of the whole window with all its controls, drawn at the
// printer's resolution and scaled down to fit inside the page margins (never
// beyond its size on screen). The windows need not be shown. The printer's
// document is ended on every path. False when the printer cannot start or
// take a page.
bool PrintWindows(QPrinter& printer, const QList<QWidget*>& windows);

}  // namespace corvane::ReportPrinter
