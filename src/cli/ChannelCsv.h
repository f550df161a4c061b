// The channel table as CSV: a header row, then one row per channel record
// with the texts the channel window shows.
#pragma once

#include "model/Image.h"

#include <QString>
#include <QStringList>

namespace corvane::ChannelCsv {

// "channel" followed by the channel field names.
QStringList Header();

// All 20 channel records, in channel order.
QString Export(const Image& image);

// Applies the rows of `csv` to the channel records of `image`. Fields may be
// separated by commas, semicolons or tabs, and cells as a spreadsheet saves
// them are read as the entries they name (SpreadsheetCells). Every cell is
// checked with the channel window's rules for the image's band; each bad cell
// adds one error naming its line of the file and its column. Channels
// without a row, and fields whose text equals what the record already holds,
// stay untouched, so an export imported again changes nothing. A lock tone
// that does not fit a changed signalling type becomes the type's first, as in
// the channel window, and adds a note. On any error the image is left exactly
// as it was.
bool Import(Image& image, const QString& csv, QStringList& errors, QStringList* notes = nullptr);

}  // namespace corvane::ChannelCsv
