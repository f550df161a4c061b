// The channel table as CSV: a header row, then one row per channel record
// with the texts the channel window shows.
#pragma once

#include "model/Image.h"

#include <QList>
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

// The header and the rows of `channels` (from 0) as tab-separated lines, in
// the texts of Export, so that a spreadsheet pastes them into cells.
QString CopyRows(const Image& image, const QList<int>& channels);

// Pastes rows of this program or a spreadsheet (tab-, comma- or
// semicolon-separated, with or without the header line and the channel cell)
// onto `channels`: one row onto every channel, several rows onto one channel
// from it on (within the first `shownChannels`), or as many rows as channels.
// Every cell is checked as Import checks it; each refused cell adds one error
// naming its channel and column, and then the image is left as it was.
bool PasteRows(Image& image, const QString& text, const QList<int>& channels, int shownChannels, QStringList& errors);

// Writes field `fieldOrder` of the first of `channels` into the others, with
// the same checks and all or none.
bool FillDown(Image& image, const QList<int>& channels, int fieldOrder, QStringList& errors);

}  // namespace corvane::ChannelCsv
