/*
 * Turns the channel records of an image into CSV text and back. Export writes the header from
 * Header, then one row per channel slot, numbered from 1, holding the texts ChannelFieldTexts
 * gives. Import parses the text with Csv::Parse and checks the header, then works row by row on a
 * copy of the image. Each cell is checked against ChannelRules and the band read from byte 2 of
 * the image, and a ChannelRecord setter runs only where the trimmed cell differs from the record's
 * current text. Each refused cell adds one error, and the copy replaces the image only when the
 * import added none.
 */
#include "cli/ChannelCsv.h"

#include "cli/Csv.h"
#include "model/ChannelRecord.h"
#include "model/ChannelRules.h"
#include "model/CodeTables.h"
#include "model/Codecs.h"
#include "model/ImageReport.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <optional>

namespace corvane::ChannelCsv {

namespace {

// Column positions in a row. The order must match Header, because cells are read by these indexes
// and the header check compares names in the same order. kColumns is the number of cells every row
// must have.
enum Column { kChannel, kRxFreq, kTxFreq, kType, kRxCode, kTxCode, kLockTone, kPower, kSlot, kEncryption, kKey,
              kEmergency, kNarrow, kCourtesy, kColumns };

// A power cell is looked up here, so its index is the level passed to SetPowerLevel: LOW is 0, MID
// 1, HIGH 2.
const QStringList kPowerNames = {QStringLiteral("LOW"), QStringLiteral("MID"), QStringLiteral("HIGH")};

std::string Std(const QString& text) { return text.toStdString(); }

// Three-way parse of a switch cell: yes or no, in any case and with surrounding blanks, give true
// or false. Anything else, the empty cell too, gives no value, so the caller can report it.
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

// Why a code was refused: the channel window's message for the digital
// types, whose code boxes refuse entries; the analogue types pick from lists.
QString CodeRule(int type)
{
    switch (type) {
    case kCtcss: return QStringLiteral("not a CTCSS tone of the list");
    case kDcs: return QStringLiteral("not a DCS code of the list");
    default: {
        const std::string_view message = ChannelRules::CodeRefusedMessage(type);
        return QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())).trimmed();
    }
    }
}

}  // namespace

QStringList Header()
{
    // The first column is the channel number, which ChannelFieldTexts does not include; this is
    // why import reads current texts at column - 1.
    QStringList header{QStringLiteral("channel")};
    for (std::string_view name : ChannelFieldNames()) {
        header << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    }
    return header;
}

QString Export(const Image& image)
{
    // Every record, the header too, ends in CRLF from FormatRecord, so the result has
    // kChannelSlots + 1 lines.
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

bool Import(Image& image, const QString& csv, QStringList& errors)
{
    // A syntax error in the CSV stops the import before any row is looked at, with the parser's
    // single message.
    const Csv::Table table = Csv::Parse(csv);
    if (!table.error.isEmpty()) {
        errors << table.error;
        return false;
    }
    QList<QStringList> records;
    for (const QStringList& record : table.records) {
        // A record of one blank field is an empty or whitespace-only line. Such lines are dropped,
        // so row numbers in messages count only the remaining records, with the header as row 1.
        if (!(record.size() == 1 && record.first().trimmed().isEmpty())) {
            records << record;
        }
    }
    const QStringList header = Header();
    // The header must have exactly kColumns cells, and each trimmed cell must equal the expected
    // name ignoring case; for example " Channel " passes for "channel".
    if (records.isEmpty() || records.first().size() != kColumns
        || std::mismatch(header.begin(), header.end(), records.first().begin(), [](const QString& a, const QString& b) {
               return a.compare(b.trimmed(), Qt::CaseInsensitive) == 0;
           }).first != header.end()) {
        errors << QStringLiteral("row 1: the header must be: %1").arg(header.join(QLatin1Char(',')));
        return false;
    }
    // With no band from byte 2, every frequency cell is refused below, but the other cells are
    // still checked.
    const std::optional<int> band = BandIndexFromCode(image[2]);
    // Only errors added by this call count, so a caller may pass a list that already holds
    // messages.
    const std::size_t errorsBefore = static_cast<std::size_t>(errors.size());
    // All changes go to this copy; the image is assigned it only at the end, when no error was
    // added.
    Image result = image;
    // Channels that already have a row; a second row for the same channel is refused and skipped.
    QSet<int> seen;
    for (qsizetype r = 1; r < records.size(); ++r) {
        const QStringList& cells = records[r];
        auto bad = [&](int column, const QString& why) {
            errors << QStringLiteral("row %1, column \"%2\": %3").arg(r + 1).arg(header[column], why);
        };
        // A row of the wrong width is skipped whole, as its cells cannot be matched to columns.
        if (cells.size() != kColumns) {
            errors << QStringLiteral("row %1: %2 cells, expected %3").arg(r + 1).arg(cells.size()).arg(kColumns);
            continue;
        }
        bool ok = false;
        // Example: the cell " 3 " gives channel 3 and record index k = 2.
        const int channel = cells[kChannel].trimmed().toInt(&ok);
        if (!ok || channel < 1 || channel > kChannelSlots) {
            bad(kChannel, QStringLiteral("\"%1\" is not a channel from 1 to 20").arg(cells[kChannel]));
            continue;
        }
        if (seen.contains(channel)) {
            bad(kChannel, QStringLiteral("channel %1 has a row already").arg(channel));
            continue;
        }
        seen.insert(channel);
        const int k = channel - 1;
        // The texts of the record before this row's changes, without the channel column. The
        // changed lambda compares a trimmed cell with current[column - 1]; for example the power
        // column, 7, reads current[6].
        const auto current = ChannelFieldTexts(result, k);
        ChannelRecord record(result, k);
        auto changed = [&](int column) { return Std(cells[column].trimmed()) != current[static_cast<std::size_t>(column - 1)]; };

        // Frequencies: a plain number of MHz inside the band.
        static const QRegularExpression kNumber(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{0,5})?$"));
        // Set only when the transmit cell is accepted and differs from the record, so the
        // narrow-band check at the end runs only for a changed transmit frequency.
        std::optional<double> newTx;
        for (const int column : {kRxFreq, kTxFreq}) {
            const QString text = cells[column].trimmed();
            // The pattern allows one to three digits, then optionally a point and up to five
            // decimals. "145.5" and "145." match; "1450" and "145,5" do not. A refused cell only
            // moves on to the other frequency column.
            if (!kNumber.match(text).hasMatch()) {
                bad(column, QStringLiteral("\"%1\" is not a frequency in MHz (up to five decimals)").arg(text));
                continue;
            }
            const double mhz = text.toDouble();
            if (!band) {
                bad(column, QStringLiteral("the configuration has no band to check the frequency against"));
                continue;
            }
            const Band& b = Bands()[static_cast<std::size_t>(*band)];
            const double lower = static_cast<double>(b.lower);
            const double upper = static_cast<double>(b.upper);
            // The band's limits are converted to double before the check, and the same limits
            // build the range message.
            if (!ChannelRules::FrequencyAccepted(mhz, *band, lower, upper)) {
                bad(column, QString::fromStdString(ChannelRules::RangeMessage(lower, upper)));
                continue;
            }
            // Unlike the other columns, which compare the trimmed cell itself, the accepted value
            // is passed through ShortestDecimal and FormatFrequency before it is compared with the
            // record's text.
            const std::string normal = modPublics::FormatFrequency(modPublics::ShortestDecimal(mhz));
            if (normal != current[static_cast<std::size_t>(column - 1)]) {
                column == kRxFreq ? record.SetRxFrequency(normal) : record.SetTxFrequency(normal);
                if (column == kTxFreq) {
                    newTx = mhz;
                }
            }
        }

        const auto& names = SignallingTypeNames();
        // The type is matched in upper case against SignallingTypeNames, and its position in that
        // list is the type number passed on. An unknown type skips the rest of the row, because
        // codes and lock tones are checked by type.
        const auto typeAt = std::find(names.begin(), names.end(), Std(cells[kType].trimmed().toUpper()));
        if (typeAt == names.end()) {
            bad(kType, QStringLiteral("\"%1\" is not one of CTCSS, DCS, NXDN, DMR, P25").arg(cells[kType]));
            continue;
        }
        const int type = static_cast<int>(typeAt - names.begin());
        if (type != record.SignallingType()) {
            record.SetSignallingType(type);
        }
        for (const int column : {kRxCode, kTxCode}) {
            const QString text = cells[column].trimmed();
            if (!ChannelRules::CodeAccepted(type, Std(text))) {
                bad(column, QStringLiteral("\"%1\": %2").arg(text, CodeRule(type)));
            } else if (changed(column) || changed(kType)) {
                column == kRxCode ? record.SetRxCode(type, Std(text)) : record.SetTxCode(type, Std(text));
            }
        }

        // The lock tone list depends on the type chosen in this row. The cell is matched in upper
        // case, and its position in LockToneEntries(type) becomes the index.
        const auto& tones = LockToneEntries(type);
        const auto tone = std::find(tones.begin(), tones.end(), Std(cells[kLockTone].trimmed().toUpper()));
        if (tone == tones.end()) {
            bad(kLockTone, QStringLiteral("\"%1\" is not a lock tone of %2").arg(cells[kLockTone], cells[kType].trimmed()));
        } else if (changed(kLockTone)) {
            record.SetLockToneIndex(static_cast<int>(tone - tones.begin()));
        }

        const qsizetype power = kPowerNames.indexOf(cells[kPower].trimmed().toUpper());
        if (power < 0) {
            bad(kPower, QStringLiteral("\"%1\" is not LOW, MID or HIGH").arg(cells[kPower]));
        } else if (changed(kPower)) {
            record.SetPowerLevel(static_cast<int>(power));
        }

        // Time slot cells 1 and 2 are stored as 0 and 1.
        const QString slot = cells[kSlot].trimmed();
        if (slot != QLatin1String("1") && slot != QLatin1String("2")) {
            bad(kSlot, QStringLiteral("\"%1\" is not time slot 1 or 2").arg(slot));
        } else if (changed(kSlot)) {
            record.SetTimeSlot(slot.toInt() - 1);
        }

        // Keys run from 1 to 16. The ok flag from the channel parse is reused and set again by
        // toInt.
        const int key = cells[kKey].trimmed().toInt(&ok);
        if (!ok || key < 1 || key > 16) {
            bad(kKey, QStringLiteral("\"%1\" is not a key from 1 to 16").arg(cells[kKey]));
        } else if (changed(kKey)) {
            record.SetKey(key);
        }

        // The four yes/no columns share one check: each entry pairs a column with the
        // ChannelRecord setter it drives, called through the member pointer.
        struct Switch {
            int column;
            void (ChannelRecord::*set)(bool);
        };
        for (const Switch s : {Switch{kEncryption, &ChannelRecord::SetEncryption},
                               Switch{kEmergency, &ChannelRecord::SetEmergency},
                               Switch{kNarrow, &ChannelRecord::SetNarrow},
                               Switch{kCourtesy, &ChannelRecord::SetCourtesy}}) {
            const std::optional<bool> on = YesNo(cells[s.column]);
            if (!on) {
                bad(s.column, QStringLiteral("\"%1\" is not yes or no").arg(cells[s.column]));
            } else if (changed(s.column)) {
                (record.*s.set)(*on);
            }
        }
        // In the 450 to 530 MHz band a transmit frequency entered up to
        // 470 MHz must be narrow band, as the channel window makes it.
        if (band && newTx && ChannelRules::NarrowBandRule(*band, *newTx) == ChannelRules::NarrowRule::ForceNarrow
            && YesNo(cells[kNarrow]) == false) {
            // This is reported only when this row changed the transmit frequency and the narrow
            // cell reads no. A narrow cell that is neither yes nor no was already reported above.
            bad(kNarrow, QStringLiteral("a transmit frequency up to 470 MHz must be narrow band"));
        }
    }
    // Any new error leaves the image as passed in, even when other rows were valid.
    if (static_cast<std::size_t>(errors.size()) != errorsBefore) {
        return false;
    }
    image = result;
    return true;
}

}  // namespace corvane::ChannelCsv
