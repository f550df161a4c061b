/*
 * Writes and reads comma-separated records. FormatRecord quotes a field only when it holds a
 * comma, quote, CR or LF, doubles the inner quotes, and ends the record in CRLF. Parse walks the
 * text one character at a time with three flags, splitting fields at commas and records at CR, LF
 * or CRLF. It stops at the first syntax error and returns the records read so far with a message.
 */
#include "cli/Csv.h"

namespace corvane::Csv {

QString FormatRecord(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& field : fields) {
        if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) || field.contains(QLatin1Char('\r'))
            || field.contains(QLatin1Char('\n'))) {
            QString inner = field;
            inner.replace(QLatin1String("\""), QLatin1String("\"\""));
            quoted << QLatin1Char('"') + inner + QLatin1Char('"');
        } else {
            quoted << field;
        }
    }
    return quoted.join(QLatin1Char(',')) + QLatin1String("\r\n");
}

Table Parse(const QString& input)
{
    Table table;
    QString text = input;
    // A leading byte order mark is dropped so it does not become part of the first field.
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    QStringList record;
    QString field;
    bool quoted = false;      // inside a quoted field
    bool wasQuoted = false;   // the current field was quoted and has closed
    bool recordOpen = false;  // something of the current record has been read
    auto endField = [&] {
        record << field;
        field.clear();
        wasQuoted = false;
    };
    auto endRecord = [&] {
        endField();
        table.records << record;
        record.clear();
        recordOpen = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Inside quotes, two quotes make one literal quote: "b""c" gives b"c.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                    wasQuoted = true;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char(',')) {
            endField();
            recordOpen = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CRLF counts as one line end; an empty line gives a record of one empty field.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
                ++i;
            }
            endRecord();
        } else if (wasQuoted) {
            table.error = QStringLiteral("record %1: text after a closing quote").arg(table.records.size() + 1);
            return table;
        } else if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
            recordOpen = true;
        } else {
            field += c;
            recordOpen = true;
        }
    }
    if (quoted) {
        table.error = QStringLiteral("record %1: a quote is not closed").arg(table.records.size() + 1);
        return table;
    }
    // A last line without a line end is still kept, while text ending in a line break adds no
    // empty record.
    if (recordOpen || wasQuoted) {
        endRecord();
    }
    return table;
}

}  // namespace corvane::Csv
