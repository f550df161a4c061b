// Comma-separated values as RFC 4180 has them: fields separated by commas,
// records ended by CR LF, a field holding a comma, a quote or a line break
// enclosed in quotes with its quotes doubled.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::Csv {

// One record, CR LF included.
QString FormatRecord(const QStringList& fields);

struct Table {
    QList<QStringList> records;
    QList<int> lines;  // the line of the text each record starts on, from 1
    QString error;     // empty when the text is well formed
};

// Reads every record; LF alone also ends a record, a final line break is
// optional and a leading byte order mark is skipped. A quote left open, or
// text after a closing quote, makes the table an error naming its line.
Table Parse(const QString& text, QChar separator = QLatin1Char(','));

// The separator a spreadsheet wrote: ',', ';' (where the decimal point is a
// comma) or a tab, whichever the first line holds most of outside quotes.
QChar DetectSeparator(const QString& text);

}  // namespace corvane::Csv
