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

// Applies the rows of `csv` to the channel records of `image`. Every cell is
// checked with the channel window's rules for the image's band; each bad cell
// adds one error naming its row and column. Channels without a row, and
// fields whose text equals what the record already holds, stay untouched, so
// an export imported again changes nothing. On any error the image is left
// exactly as it was.
bool Import(Image& image, const QString& csv, QStringList& errors);

}  // namespace corvane::ChannelCsv
