/*
 * Brings cells read back from a spreadsheet into the text the export writes, and explains a header
 * row that does not match. Normalised first finds the row's signalling type through TypeOf. It
 * then walks cells and column names in step and skips each cell that already reads what the
 * channel shows. Every other cell goes, by its column's name, to decimal-point fixing, Code, a
 * lock-tone lookup, upper-casing or Switch. HeaderProblem compares names trimmed and without
 * regard to case, and it checks their order only once the two sets agree.
 */
#include "files/csv/SpreadsheetCells.h"

#include "model/SignallingTypes.h"

#include <QRegularExpression>

#include <algorithm>

namespace corvane::SpreadsheetCells {

namespace {

// A number with at most `before` digits before the point and `after` after
// it, the point written as "." or ",".
bool IsNumber(const QString& text, int before, int after)
{
    // The pattern is built on each call from the two limits, and the point may stand with no
    // digits after it: with before 3 and after 1, "67", "67." and "67,0" match, but "0670" and
    // "67.05" do not.
    const QRegularExpression number(
        QStringLiteral("^[0-9]{1,%1}([.,][0-9]{0,%2})?$").arg(before).arg(after));
    return number.match(text).hasMatch();
}

int TypeOf(const QString& cell)
{
    const QString name = cell.trimmed().toUpper();
    const auto& types = SignallingTypes();
    for (std::size_t t = 0; t < types.size(); ++t) {
        if (name == QLatin1String(types[t].name.data(), static_cast<qsizetype>(types[t].name.size()))) {
            return static_cast<int>(t);
        }
    }
    return -1;
}

// A whole number of at most `digits` digits, with its leading zeros.
QString Padded(const QString& text, int digits)
{
    // IsNumber with no digits after the point still accepts "5." or "5,", so the point is refused
    // here. With 2 digits, "5" becomes "05", and "1234" with 3 digits stays as typed.
    return IsNumber(text, digits, 0) && !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char(','))
               ? text.rightJustified(digits, QLatin1Char('0'))
               : text;
}

QString Describe(QChar separator)
{
    return separator == QLatin1Char('\t')   ? QStringLiteral("tabs")
           : separator == QLatin1Char(';') ? QStringLiteral("\";\"")
                                            : QStringLiteral("\",\"");
}

}  // namespace

// A type that SignallingTypeOf does not know leaves only the trimmed text. For a tone, "67,0"
// becomes "67.0", reads as 67 and is written five wide with one decimal and zero fill, giving
// "067.0"; "682.5" stays "682.5".
QString Code(int type, const QString& cell)
{
    const QString text = cell.trimmed();
    const SignallingTypeInfo* info = SignallingTypeOf(type);
    if (!info) {
        return text;
    }
    switch (info->form) {
    case CodeForm::Tone:
        if (IsNumber(text, 3, 1)) {
            QString tone = text;
            tone.replace(QLatin1Char(','), QLatin1Char('.'));
            return QStringLiteral("%1").arg(tone.toDouble(), 5, 'f', 1, QLatin1Char('0'));
        }
        return text;
    case CodeForm::ThreeDigits:
        return Padded(text, 3);
    case CodeForm::TwoDigits:
        return Padded(text, 2);
    case CodeForm::ThreeHex:
        // Only one to three hex digits, in either case, are padded: "a" becomes "00A", and longer
        // or non-hex text is left for the channel rules to refuse.
        if (QRegularExpression(QStringLiteral("^[0-9A-Fa-f]{1,3}$")).match(text).hasMatch()) {
            return text.toUpper().rightJustified(3, QLatin1Char('0'));
        }
        return text;
    }
    return text;
}

// The cell is compared trimmed and lower-cased, so " TRUE " gives "yes" and a blank cell gives
// "no". Unknown text comes back untouched, spaces included.
QString Switch(const QString& cell)
{
    const QString word = cell.trimmed().toLower();
    for (const char* yes : {"yes", "true", "wahr", "1", "x"}) {
        if (word == QLatin1String(yes)) {
            return QStringLiteral("yes");
        }
    }
    for (const char* no : {"no", "false", "falsch", "0", ""}) {
        if (word == QLatin1String(no)) {
            return QStringLiteral("no");
        }
    }
    return cell;
}

QStringList Normalised(const QStringList& header, const QStringList& cells, const QStringList& shown)
{
    QStringList row = cells;
    // The type is read from the raw cell. Without a "signalling type" column, indexOf gives -1 and
    // value() an empty cell, so the type is -1 and the lock-tone match below is skipped.
    const int type = TypeOf(cells.value(header.indexOf(QStringLiteral("signalling type"))));
    for (qsizetype c = 0; c < row.size() && c < header.size(); ++c) {
        const QString& column = header[c];
        QString& cell = row[c];
        if (cell.trimmed() == shown.value(c)) {
            continue;
        }
        if (column.endsWith(QLatin1String("frequency"))) {
            cell = cell.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
        } else if (column.endsWith(QLatin1String("code"))) {
            cell = Code(type, cell);
        } else if (column == QLatin1String("lock tone")) {
            cell = cell.trimmed().toUpper().replace(QLatin1Char(','), QLatin1Char('.'));
            // A lock tone saved as a number (682.5 as 682.50) is the tone it names.
            if (IsNumber(cell, 3, 2) && type >= 0) {
                // IsNumber(cell, 3, 2) lets "682.50" through, which prints as "682.5", and "67"
                // prints as "067.0". The printed text replaces the cell only when the type lists
                // it among its lock tones.
                const QString tone = QStringLiteral("%1").arg(cell.toDouble(), 5, 'f', 1, QLatin1Char('0'));
                const auto& tones = *SignallingTypeOf(type)->lockTones;
                if (std::find(tones.begin(), tones.end(), tone.toStdString()) != tones.end()) {
                    cell = tone;
                }
            }
        } else if (column == QLatin1String("signalling type") || column == QLatin1String("power")) {
            cell = cell.trimmed().toUpper();
        } else if (column == QLatin1String("encryption") || column == QLatin1String("emergency")
                   || column == QLatin1String("narrow") || column == QLatin1String("courtesy")) {
            cell = Switch(cell);
        }
    }
    return row;
}

// Expecting a, b and finding " B", "A" gives no missing or unknown name, so the order message is
// returned. Finding the single name "a;b" gives missing "a" and "b" and unknown "a;b"; that is the
// shape a header split on the wrong separator takes, and the message names the separator first.
QString HeaderProblem(const QStringList& header, const QStringList& found, QChar separator)
{
    QStringList names;
    for (const QString& name : found) {
        names << name.trimmed().toLower();
    }
    QStringList missing;
    QStringList unknown;
    for (const QString& name : header) {
        if (!names.contains(name.toLower())) {
            missing << QLatin1Char('"') + name + QLatin1Char('"');
        }
    }
    for (qsizetype c = 0; c < found.size(); ++c) {
        if (!header.contains(names[c], Qt::CaseInsensitive)) {
            unknown << QLatin1Char('"') + found[c].trimmed() + QLatin1Char('"');
        }
    }
    if (missing.isEmpty() && unknown.isEmpty()) {
        for (qsizetype c = 0; c < header.size(); ++c) {
            if (names.value(c) != header[c].toLower()) {
                return QStringLiteral("the columns must stand in the order: %1").arg(header.join(QStringLiteral(", ")));
            }
        }
        return {};
    }
    QStringList parts{QStringLiteral("fields separated by %1").arg(Describe(separator))};
    if (!missing.isEmpty()) {
        parts << QStringLiteral("missing column%1 %2").arg(missing.size() == 1 ? "" : "s", missing.join(QStringLiteral(", ")));
    }
    if (!unknown.isEmpty()) {
        parts << QStringLiteral("unknown column%1 %2").arg(unknown.size() == 1 ? "" : "s", unknown.join(QStringLiteral(", ")));
    }
    return parts.join(QStringLiteral("; ")) + QStringLiteral("; the header must be: ") + header.join(QLatin1Char(','));
}

}  // namespace corvane::SpreadsheetCells
