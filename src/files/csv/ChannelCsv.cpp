/*
 * Converts the channel records to and from delimited text. Export and CopyRows write the header
 * and each channel's field texts. Import, PasteRows and FillDown all pass their rows through
 * ApplyRow, which checks each cell with the channel rules and writes the accepted ones into a copy
 * of the image. The copy replaces the image only when no error was added, so a single refused cell
 * leaves every channel as it was. Import names errors by the line of the file; paste and fill name
 * them by channel.
 */
#include "files/csv/ChannelCsv.h"

#include "files/csv/Csv.h"
#include "files/csv/SpreadsheetCells.h"
#include "model/ChannelColumns.h"
#include "model/ChannelRecord.h"
#include "model/ChannelRules.h"
#include "model/ImageReport.h"
#include "model/SignallingTypes.h"

#include <QSet>

#include <algorithm>
#include <functional>
#include <optional>

namespace corvane::ChannelCsv {

namespace {

// Built from the size, because a string_view need not end in a null character.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string Std(const QString& text) { return text.toStdString(); }

// Only "yes" or "no" are accepted, in any letter case and with blanks around them ignored: " YES "
// gives true, "1" gives no value.
std::optional<bool> YesNo(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("yes")) {
        return true;
    }
    if (t == QLatin1String("no")) {
        return false;
    }
    return std::nullopt;
}

// Position of the entry the text names, letter case and blanks aside; -1 when none.
int EntryOf(std::span<const std::string_view> entries, const QString& text)
{
    // Only the entry is trimmed; the text is compared as given, and callers pass cells that are
    // already trimmed.
    const auto at = std::find_if(entries.begin(), entries.end(), [&](std::string_view entry) {
        return Q(entry).trimmed().compare(text, Qt::CaseInsensitive) == 0;
    });
    return at == entries.end() ? -1 : static_cast<int>(at - entries.begin());
}

QString TypeNames()
{
    QStringList names;
    for (const SignallingTypeInfo& type : SignallingTypes()) {
        names << Q(type.name);
    }
    return names.join(QStringLiteral(", "));
}

// Why a code was refused: the channel window's message for the typed codes;
// the listed ones are named with the cell, as the window never refuses them.
QString CodeRefusal(int type, const QString& text)
{
    const SignallingTypeInfo& info = *SignallingTypeOf(type);
    if (info.Listed()) {
        // For listed types the cell text is quoted in front of the type's refusal text.
        return QStringLiteral("\"%1\" %2").arg(text, Q(info.refused));
    }
    return Q(info.refused).trimmed();
}

// The table without its blank lines.
Csv::Table Filled(const Csv::Table& table)
{
    // The parse error is carried over, so callers still see it after the filtering. The lines stay
    // parallel to the records.
    Csv::Table filled{.records = {}, .lines = {}, .error = table.error};
    for (qsizetype i = 0; i < table.records.size(); ++i) {
        const QStringList& record = table.records[i];
        // A blank line parses as one record holding a single field with no text in it.
        if (!(record.size() == 1 && record.first().trimmed().isEmpty())) {
            filled.records << record;
            filled.lines << table.lines[i];
        }
    }
    return filled;
}

using Refuse = std::function<void(const ChannelColumn*, const QString&)>;
// A lock tone that does not fit a changed type and became the type's first.
using Note = std::function<void(const ChannelColumn&, const QString&, const SignallingTypeInfo&)>;

}  // namespace

QStringList Header()
{
    QStringList header{QStringLiteral("channel")};
    for (const ChannelColumn* column : ChannelFields()) {
        header << Q(column->csvName);
    }
    return header;
}

namespace {

// Checks the cells of one row (the channel cell first, then the fields in the
// export's order) against channel k of `result` and writes the accepted ones
// into it; each refused cell goes to `bad`. `typeBefore` is the channel's
// type before the change. A cell that reads what the channel
// shows now is left alone, whatever the record holds, so an export imports
// unchanged.
void ApplyRow(Image& result, int typeBefore, int k, QStringList cells, std::optional<int> band, const Refuse& bad,
              const Note& note)
{
    // `cells` is taken by value because it is replaced by its normalised form. The shown row is
    // built from the same texts that Export writes.
    const QStringList header = Header();
    const auto current = ChannelFieldTexts(result, k);
    QStringList shown{cells[0]};
    for (const std::string& text : current) {
        shown << QString::fromStdString(text);
    }
    cells = SpreadsheetCells::Normalised(header, cells, shown);
    ChannelRecord record(result, k);
    // Index 0 is the channel cell, so field n sits at n + 1.
    auto cell = [&](const ChannelColumn& column) { return cells[column.fieldOrder + 1].trimmed(); };
    auto unchanged = [&](const ChannelColumn& column) {
        // The trimmed cell is compared exactly, letter case included, with the text the channel
        // shows now.
        return Std(cell(column)) == current[static_cast<std::size_t>(column.fieldOrder)];
    };

    // The type is settled first, so that the codes and the lock tone are checked against the type
    // the row asks for.
    const ChannelColumn& typeColumn = Column(ChannelControl::cmbSquelch);
    int type = record.SignallingType();
    if (!unchanged(typeColumn)) {
        const auto& types = SignallingTypes();
        const auto named = std::find_if(types.begin(), types.end(), [&](const SignallingTypeInfo& t) {
            return Q(t.name).compare(cell(typeColumn), Qt::CaseInsensitive) == 0;
        });
        // An unknown type refuses the whole row with one error; none of its other cells are
        // checked.
        if (named == types.end()) {
            bad(&typeColumn, QStringLiteral("\"%1\" is not one of %2").arg(cell(typeColumn), TypeNames()));
            return;
        }
        type = static_cast<int>(named - types.begin());
    }
    // A cell that differs only in letter case, such as "dcs" against "DCS", finds the current type
    // again, so typeChanged stays false.
    const bool typeChanged = type != record.SignallingType();
    if (typeChanged) {
        // The type is written before the codes, so the code setters and checks see the new type.
        record.SetSignallingType(type);
    }

    std::optional<double> enteredTx;
    for (const ChannelColumn* column : ChannelFields()) {
        const QString text = cell(*column);
        const bool dependsOnType = column->field == FieldKind::RxCode || column->field == FieldKind::TxCode
            || column->field == FieldKind::LockTone;
        // After a type change, the codes and the lock tone are checked again even when their text
        // is unchanged.
        if (unchanged(*column) && !(typeChanged && dependsOnType)) {
            continue;
        }
        switch (column->field) {
        // The type was handled above; a None field has nothing to write.
        case FieldKind::None:
        case FieldKind::Type:
            break;
        case FieldKind::RxFrequency:
        case FieldKind::TxFrequency: {
            const ChannelRules::Frequency entry = ChannelRules::ReadFrequency(Std(text));
            if (!entry.wellFormed) {
                bad(column, QStringLiteral("\"%1\" is not a frequency in MHz (up to five decimals)").arg(text));
                break;
            }
            // Without a band, every changed frequency cell is refused.
            if (!band) {
                bad(column, QStringLiteral("the configuration has no band to check the frequency against"));
                break;
            }
            const Band& b = Bands()[static_cast<std::size_t>(*band)];
            const double lower = static_cast<double>(b.lower);
            const double upper = static_cast<double>(b.upper);
            const bool rx = column->field == FieldKind::RxFrequency;
            if (!rx) {
                // The transmit value is kept before the range check, so the narrow-band rule below
                // also sees a refused frequency.
                enteredTx = entry.value;
            }
            if (!ChannelRules::FrequencyAccepted(entry.value, *band, lower, upper)) {
                bad(column, QString::fromStdString(ChannelRules::RangeMessage(lower, upper)));
            } else if (rx) {
                // The stored text is the form that ReadFrequency produced, not the raw cell.
                record.SetRxFrequency(entry.text);
            } else {
                record.SetTxFrequency(entry.text);
            }
            break;
        }
        case FieldKind::RxCode:
        case FieldKind::TxCode:
            if (!ChannelRules::CodeAccepted(type, Std(text))) {
                bad(column, CodeRefusal(type, text));
            } else if (column->field == FieldKind::RxCode) {
                record.SetRxCode(type, Std(text));
            } else {
                record.SetTxCode(type, Std(text));
            }
            break;
        case FieldKind::LockTone: {
            const SignallingTypeInfo& info = *SignallingTypeOf(type);
            const int tone = EntryOf(*info.lockTones, text);
            const SignallingTypeInfo& before = *SignallingTypeOf(typeBefore);
            // A tone that fits only the old type does not count as an error: it gets index 0 and a
            // note. A tone that fits neither type is an error.
            if (tone < 0 && typeChanged && EntryOf(*before.lockTones, text) >= 0) {
                // The channel window selects the first lock tone on a type change.
                record.SetLockToneIndex(0);
                note(*column, text, info);
            } else if (tone < 0) {
                QStringList entries;
                for (const std::string_view entry : *info.lockTones) {
                    entries << Q(entry);
                }
                bad(column, QStringLiteral("\"%1\" is not a lock tone of %2 (%3)")
                                .arg(text, Q(info.name), entries.join(QStringLiteral(", "))));
            } else {
                record.SetLockToneIndex(tone);
            }
            break;
        }
        case FieldKind::Choice: {
            const int entry = EntryOf(column->entries, text);
            if (entry < 0) {
                bad(column, QStringLiteral("\"%1\" %2").arg(text, Q(column->refusal)));
            } else {
                (record.*column->setChoice)(column->first + entry);
            }
            break;
        }
        case FieldKind::Switch:
            if (const std::optional<bool> on = YesNo(text)) {
                (record.*column->setOn)(*on);
            } else {
                bad(column, QStringLiteral("\"%1\" is not yes or no (nor TRUE/FALSE, 1/0, x/empty)").arg(text));
            }
            break;
        }
    }
    // The narrow-band rule of the channel window for an entered transmit
    // frequency: up to 470 MHz in the 450-530 MHz band the channel must be
    // narrow band, also where the frequency itself was refused.
    const ChannelColumn& narrow = Column(ChannelControl::cbNarrow);
    // Compares an optional with false, so only a cell that reads "no" is refused here; a cell that
    // is not yes or no is left to the Switch case. enteredTx is set only when the transmit cell
    // changed, was well formed and a band exists.
    if (band && enteredTx
        && ChannelRules::NarrowBandRule(*band, *enteredTx) == ChannelRules::NarrowRule::ForceNarrow
        && YesNo(cell(narrow)) == false) {
        bad(&narrow, QStringLiteral("a transmit frequency up to 470 MHz must be narrow band"));
    }
}

}  // namespace

// Writes one row for each of the kChannelSlots channels, numbered from 1, with commas as
// separators.
QString Export(const Image& image)
{
    QString csv = Csv::FormatRecord(Header());
    for (int k = 0; k < kChannelSlots; ++k) {
        QStringList row{QString::number(k + 1)};
        for (const std::string& text : ChannelFieldTexts(image, k)) {
            row << QString::fromStdString(text);
        }
        csv += Csv::FormatRecord(row);
    }
    return csv;
}

bool Import(Image& image, const QString& csv, QStringList& errors, QStringList* notes)
{
    // The separator is detected from the first line of the text.
    const QChar separator = Csv::DetectSeparator(csv);
    const Csv::Table table = Filled(Csv::Parse(csv, separator));
    if (!table.error.isEmpty()) {
        errors << table.error;
        return false;
    }
    const QList<QStringList>& records = table.records;
    const QList<int>& lines = table.lines;
    const QStringList header = Header();
    const qsizetype columns = header.size();
    const QString headerProblem = SpreadsheetCells::HeaderProblem(header, records.value(0), separator);
    if (!headerProblem.isEmpty()) {
        errors << QStringLiteral("line %1: %2").arg(lines.value(0, 1)).arg(headerProblem);
        return false;
    }
    // The band is read once from the original image; a channel row never changes it.
    const std::optional<int> band = BandIndexFromCode(image[2]);
    // Only errors added from here on count, so a list that already holds errors when passed in
    // does not make the import fail.
    const std::size_t errorsBefore = static_cast<std::size_t>(errors.size());
    Image result = image;
    QSet<int> seen;
    for (qsizetype r = 1; r < records.size(); ++r) {
        QStringList cells = records[r];
        auto bad = [&](const ChannelColumn* column, const QString& why) {
            errors << QStringLiteral("line %1, column \"%2\": %3").arg(lines[r]).arg(column ? Q(column->csvName) : header[0], why);
        };
        // A row with the wrong number of cells adds one error and is skipped.
        if (cells.size() != columns) {
            errors << QStringLiteral("line %1: %2 cells, expected %3").arg(lines[r]).arg(cells.size()).arg(columns);
            continue;
        }
        bool ok = false;
        const int channel = cells[0].trimmed().toInt(&ok);
        if (!ok || channel < 1 || channel > kChannelSlots) {
            bad(nullptr, QStringLiteral("\"%1\" is not a channel from 1 to 20").arg(cells[0]));
            continue;
        }
        // A second row for the same channel is refused; the import then fails as a whole.
        if (seen.contains(channel)) {
            bad(nullptr, QStringLiteral("channel %1 has a row already").arg(channel));
            continue;
        }
        seen.insert(channel);
        const auto note = [&](const ChannelColumn& column, const QString& text, const SignallingTypeInfo& info) {
            if (notes) {
                *notes << QStringLiteral("line %1, column \"%2\": %3 does not fit %4; channel %5 gets %6, as "
                                         "the channel window gives it on a change of type")
                              .arg(lines[r])
                              .arg(Q(column.csvName), text, Q(info.name))
                              .arg(channel)
                              .arg(Q(info.lockTones->front()));
            }
        };
        // The type before the change comes from the original image; each channel is applied at
        // most once, so this is also its type in `result`.
        ApplyRow(result, ChannelRecord(image, channel - 1).SignallingType(), channel - 1, cells, band, bad, note);
    }
    // Any added error discards `result` and leaves `image` untouched.
    if (static_cast<std::size_t>(errors.size()) != errorsBefore) {
        return false;
    }
    image = result;
    return true;
}

namespace {

// Applies each (channel, cells) row to the image, all or none; refusals name
// the channel and the column.
bool ApplyRows(Image& image, const QList<std::pair<int, QStringList>>& rows, QStringList& errors)
{
    // Works like the end of Import, with errors named by channel instead of by file line.
    const std::optional<int> band = BandIndexFromCode(image[2]);
    const qsizetype errorsBefore = errors.size();
    Image result = image;
    for (const auto& row : rows) {
        const int k = row.first;
        const QStringList& cells = row.second;
        const auto bad = [&](const ChannelColumn* column, const QString& why) {
            errors << QStringLiteral("channel %1, column \"%2\": %3")
                          .arg(k + 1)
                          .arg(column ? Q(column->csvName) : Header().first(), why);
        };
        // The note callback does nothing here, so a lock tone replaced after a type change is not
        // reported.
        ApplyRow(result, ChannelRecord(image, k).SignallingType(), k, cells, band, bad,
                 [](const ChannelColumn&, const QString&, const SignallingTypeInfo&) {});
    }
    if (errors.size() != errorsBefore) {
        return false;
    }
    image = result;
    return true;
}

// A row as Export writes it: the channel number from 1, then the field texts.
QStringList Texts(const Image& image, int k)
{
    QStringList texts{QString::number(k + 1)};
    for (const std::string& text : ChannelFieldTexts(image, k)) {
        texts << QString::fromStdString(text);
    }
    return texts;
}

}  // namespace

QString CopyRows(const Image& image, const QList<int>& channels)
{
    // Cells are joined by tabs without quoting, and each line ends in CRLF.
    const auto line = [](const QStringList& cells) { return cells.join(QLatin1Char('\t')) + QStringLiteral("\r\n"); };
    QString text = line(Header());
    for (const int k : channels) {
        text += line(Texts(image, k));
    }
    return text;
}

bool PasteRows(Image& image, const QString& text, const QList<int>& channels, int shownChannels, QStringList& errors)
{
    const QChar separator = Csv::DetectSeparator(text);
    Csv::Table table = Filled(Csv::Parse(text, separator));
    if (!table.error.isEmpty()) {
        errors << table.error;
        return false;
    }
    const QStringList header = Header();
    // The first record is dropped only when it passes as the header; otherwise it is treated as
    // data.
    if (!table.records.isEmpty()
        && SpreadsheetCells::HeaderProblem(header, table.records.first(), separator).isEmpty()) {
        table.records.removeFirst();
    }
    const qsizetype count = table.records.size();
    if (count == 0 || channels.isEmpty()) {
        errors << QStringLiteral("There are no channel rows on the clipboard.");
        return false;
    }
    // One row fills every selected row; rows onto one selected row go on
    // from it, as in a spreadsheet; otherwise the counts must agree.
    QList<int> targets;
    // For example, 3 rows onto channels {4} with 20 shown go to 4, 5 and 6. Onto {18}, 18 + 3
    // exceeds 20 and 1 channel is not 3, so the paste fails. A single row onto {2, 5} fills both
    // channels.
    if (count == 1) {
        targets = channels;
    } else if (channels.size() == 1 && channels.first() + count <= shownChannels) {
        for (int k = channels.first(); k < channels.first() + count; ++k) {
            targets << k;
        }
    } else if (channels.size() == count) {
        targets = channels;
    } else {
        errors << QStringLiteral("%1 rows on the clipboard do not fit %2 selected rows.")
                      .arg(count)
                      .arg(channels.size());
        return false;
    }
    const qsizetype errorsBefore = errors.size();
    QList<std::pair<int, QStringList>> rows;
    for (const int k : targets) {
        // In the consecutive case, the position of k among the targets equals its row number.
        QStringList cells = table.records[count == 1 ? 0 : targets.indexOf(k)];
        // The channel cell is optional and never moves a row elsewhere.
        if (cells.size() == header.size()) {
            cells[0] = QString::number(k + 1);
        } else if (cells.size() == header.size() - 1) {
            cells.prepend(QString::number(k + 1));
        } else {
            // The expected count leaves out the channel cell.
            errors << QStringLiteral("channel %1: %2 cells, expected %3")
                          .arg(k + 1)
                          .arg(cells.size())
                          .arg(header.size() - 1);
            // The remaining rows are still collected and checked, so one paste reports every
            // refusal at once.
            continue;
        }
        rows.append({k, cells});
    }
    Image result = image;
    // ApplyRows runs even after cell-count errors, and any error of either kind leaves `image`
    // unchanged.
    if (!ApplyRows(result, rows, errors) || errors.size() != errorsBefore) {
        return false;
    }
    image = result;
    return true;
}

bool FillDown(Image& image, const QList<int>& channels, int fieldOrder, QStringList& errors)
{
    // With fewer than two channels, or a field outside the list, there is nothing to fill, and
    // this counts as success.
    if (channels.size() < 2 || fieldOrder < 0 || fieldOrder >= static_cast<int>(ChannelFields().size())) {
        return true;
    }
    // The value is the text shown in the first channel.
    const QString value = Texts(image, channels.first())[fieldOrder + 1];
    const bool isType = ChannelFields()[static_cast<std::size_t>(fieldOrder)]->field == FieldKind::Type;
    QList<std::pair<int, QStringList>> rows;
    for (const int k : channels.mid(1)) {
        // A new type brings its own codes and lock tone, as in the window.
        Image scratch = image;
        if (isType) {
            ChannelRecord(scratch, k).SetSignallingType(ChannelRecord(image, channels.first()).SignallingType());
        }
        QStringList cells = Texts(scratch, k);
        cells[fieldOrder + 1] = value;
        rows.append({k, cells});
    }
    // ApplyRows is all or none, so `image` changes only when every channel accepts the value.
    return ApplyRows(image, rows, errors);
}

}  // namespace corvane::ChannelCsv
