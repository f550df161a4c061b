/*
 * Writes and reads delimited records. FormatRecord always joins fields with commas; it quotes any
 * field holding a comma, quote, CR or LF, doubles the quotes inside it, and ends the record with
 * CRLF. Parse reads in a single pass and keeps the line each record started on. It stops with an
 * error message at text after a closing quote or at an unclosed quote. DetectSeparator chooses the
 * separator from the first line.
 */
#include "files/csv/Csv.h"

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

Table Parse(const QString& input, QChar separator)
{
    Table table;
    QString text = input;
    // A leading byte order mark is dropped.
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    QStringList record;
    QString field;
    bool quoted = false;      // inside a quoted field
    bool wasQuoted = false;   // the current field was quoted and has closed
    bool recordOpen = false;  // something of the current record has been read
    int line = 1;             // of the character being read
    int recordLine = 1;       // where the current record started
    auto endField = [&] {
        record << field;
        field.clear();
        wasQuoted = false;
    };
    auto endRecord = [&] {
        endField();
        table.records << record;
        table.lines << recordLine;
        record.clear();
        recordOpen = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Each line break counts once: an LF, or a CR not followed by LF. For CRLF the count is
        // made at the LF.
        if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && (i + 1 == text.size() || text.at(i + 1) != QLatin1Char('\n')))) {
            ++line;
        }
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside a quoted field stands for one quote.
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
        if (c == separator) {
            endField();
            recordOpen = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
                ++i;
                ++line;
            }
            endRecord();
            // The next record starts on the line after the break.
            recordLine = line;
        } else if (wasQuoted) {
            // A closing quote must be followed by a separator or a line end. The table returns
            // with the records read so far and the error.
            table.error = QStringLiteral("line %1: text after a closing quote").arg(line);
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
        // An unclosed quote is reported at the line where its record began.
        table.error = QStringLiteral("line %1: a quote is not closed").arg(recordLine);
        return table;
    }
    // Reads a last record that has no line break after it; a trailing line break adds no empty
    // record.
    if (recordOpen || wasQuoted) {
        endRecord();
    }
    return table;
}

QChar DetectSeparator(const QString& text)
{
    int commas = 0;
    int semicolons = 0;
    int tabs = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (!quoted && (c == QLatin1Char('\r') || c == QLatin1Char('\n'))) {
            break;
        } else if (!quoted) {
            commas += c == QLatin1Char(',') ? 1 : 0;
            semicolons += c == QLatin1Char(';') ? 1 : 0;
            tabs += c == QLatin1Char('\t') ? 1 : 0;
        }
    }
    // A tie with commas goes to the comma. For example, "a;b\tc" counts 1 semicolon, 0 commas and
    // 1 tab, which gives ';'. Each quote flips the quoted state, and counting stops at the first
    // unquoted line break.
    if (semicolons > commas && semicolons >= tabs) {
        return QLatin1Char(';');
    }
    return tabs > commas ? QLatin1Char('\t') : QLatin1Char(',');
}

}  // namespace corvane::Csv
