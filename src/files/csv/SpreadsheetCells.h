// What a spreadsheet makes of an exported channel table, read back: cells
// turned into numbers (067.0 saved as 67, 023 as 23), check marks as
// TRUE/FALSE, words in any case and decimal commas. Each cell that names one
// entry unambiguously becomes that entry's text, before the channel rules
// check it; anything else is left as it was for them to refuse.
#pragma once

#include <QString>
#include <QStringList>

namespace corvane::SpreadsheetCells {

// The row with each cell in the text the export writes; `header` holds the
// column names of the export in the order of the row's cells, `shown` what
// the channel shows now in the same order. A cell that reads what the channel
// shows stays as it is.
QStringList Normalised(const QStringList& header, const QStringList& cells, const QStringList& shown);

// A code cell of a signalling type (0..4) in the channel window's form:
// CTCSS 67, 67.0, 067.0 and 67,0 are "067.0"; DCS and NXDN 23 is "023"; DMR
// 5 is "05"; a P25 NAC in upper case with its leading zeros.
QString Code(int type, const QString& cell);

// A switch cell: yes/no, TRUE/FALSE (also as a German spreadsheet writes
// them), 1/0, x/empty, in any case; other text unchanged.
QString Switch(const QString& cell);

// Why a header row is not the export's header: the separator found, and the
// columns missing or unknown by name. Empty when it is the header.
QString HeaderProblem(const QStringList& header, const QStringList& found, QChar separator);

}  // namespace corvane::SpreadsheetCells
