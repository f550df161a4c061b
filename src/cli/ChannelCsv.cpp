#include "cli/ChannelCsv.h"

#include "cli/Csv.h"
#include "cli/SpreadsheetCells.h"
#include "model/ChannelColumns.h"
#include "model/ChannelRecord.h"
#include "model/ChannelRules.h"
#include "model/ImageReport.h"
#include "model/SignallingTypes.h"

#include <QSet>

#include <algorithm>
#include <optional>

namespace corvane::ChannelCsv {

namespace {

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string Std(const QString& text) { return text.toStdString(); }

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
        return QStringLiteral("\"%1\" %2").arg(text, Q(info.refused));
    }
    return Q(info.refused).trimmed();
}

}  // namespace

QStringList Header()
{
    QStringList header{QStringLiteral("channel")};
    for (const ChannelColumn* column : ChannelFields()) {
        header << Q(column->csvName);
    }
    return header;
}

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
    const QChar separator = Csv::DetectSeparator(csv);
    const Csv::Table table = Csv::Parse(csv, separator);
    if (!table.error.isEmpty()) {
        errors << table.error;
        return false;
    }
    QList<QStringList> records;
    QList<int> lines;
    for (qsizetype i = 0; i < table.records.size(); ++i) {
        const QStringList& record = table.records[i];
        if (!(record.size() == 1 && record.first().trimmed().isEmpty())) {
            records << record;
            lines << table.lines[i];
        }
    }
    const QStringList header = Header();
    const qsizetype columns = header.size();
    const QString headerProblem = SpreadsheetCells::HeaderProblem(header, records.value(0), separator);
    if (!headerProblem.isEmpty()) {
        errors << QStringLiteral("line %1: %2").arg(lines.value(0, 1)).arg(headerProblem);
        return false;
    }
    const std::optional<int> band = BandIndexFromCode(image[2]);
    const std::size_t errorsBefore = static_cast<std::size_t>(errors.size());
    Image result = image;
    QSet<int> seen;
    for (qsizetype r = 1; r < records.size(); ++r) {
        QStringList cells = records[r];
        auto bad = [&](const ChannelColumn* column, const QString& why) {
            errors << QStringLiteral("line %1, column \"%2\": %3").arg(lines[r]).arg(column ? Q(column->csvName) : header[0], why);
        };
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
        if (seen.contains(channel)) {
            bad(nullptr, QStringLiteral("channel %1 has a row already").arg(channel));
            continue;
        }
        seen.insert(channel);
        const int k = channel - 1;
        // What the record shows now: a cell that still says so is left
        // alone, whatever the record holds, so an export imports unchanged.
        const auto current = ChannelFieldTexts(result, k);
        QStringList shown{cells[0]};
        for (const std::string& text : current) {
            shown << QString::fromStdString(text);
        }
        cells = SpreadsheetCells::Normalised(header, cells, shown);
        ChannelRecord record(result, k);
        auto cell = [&](const ChannelColumn& column) { return cells[column.fieldOrder + 1].trimmed(); };
        auto unchanged = [&](const ChannelColumn& column) {
            return Std(cell(column)) == current[static_cast<std::size_t>(column.fieldOrder)];
        };

        const ChannelColumn& typeColumn = Column(ChannelControl::cmbSquelch);
        int type = record.SignallingType();
        if (!unchanged(typeColumn)) {
            const auto& types = SignallingTypes();
            const auto named = std::find_if(types.begin(), types.end(), [&](const SignallingTypeInfo& t) {
                return Q(t.name).compare(cell(typeColumn), Qt::CaseInsensitive) == 0;
            });
            if (named == types.end()) {
                bad(&typeColumn, QStringLiteral("\"%1\" is not one of %2").arg(cell(typeColumn), TypeNames()));
                continue;
            }
            type = static_cast<int>(named - types.begin());
        }
        const bool typeChanged = type != record.SignallingType();
        if (typeChanged) {
            record.SetSignallingType(type);
        }

        std::optional<double> enteredTx;
        for (const ChannelColumn* column : ChannelFields()) {
            const QString text = cell(*column);
            const bool dependsOnType = column->field == FieldKind::RxCode || column->field == FieldKind::TxCode
                || column->field == FieldKind::LockTone;
            if (unchanged(*column) && !(typeChanged && dependsOnType)) {
                continue;
            }
            switch (column->field) {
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
                if (!band) {
                    bad(column, QStringLiteral("the configuration has no band to check the frequency against"));
                    break;
                }
                const Band& b = Bands()[static_cast<std::size_t>(*band)];
                const double lower = static_cast<double>(b.lower);
                const double upper = static_cast<double>(b.upper);
                const bool rx = column->field == FieldKind::RxFrequency;
                if (!rx) {
                    enteredTx = entry.value;
                }
                if (!ChannelRules::FrequencyAccepted(entry.value, *band, lower, upper)) {
                    bad(column, QString::fromStdString(ChannelRules::RangeMessage(lower, upper)));
                } else if (rx) {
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
                const SignallingTypeInfo& before = *SignallingTypeOf(ChannelRecord(image, k).SignallingType());
                if (tone < 0 && typeChanged && EntryOf(*before.lockTones, text) >= 0) {
                    // The channel window selects the first lock tone on a type change.
                    record.SetLockToneIndex(0);
                    if (notes) {
                        *notes << QStringLiteral("line %1, column \"%2\": %3 does not fit %4; channel %5 gets %6, as "
                                                 "the channel window gives it on a change of type")
                                      .arg(lines[r])
                                      .arg(Q(column->csvName), text, Q(info.name))
                                      .arg(channel)
                                      .arg(Q(info.lockTones->front()));
                    }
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
        if (band && enteredTx
            && ChannelRules::NarrowBandRule(*band, *enteredTx) == ChannelRules::NarrowRule::ForceNarrow
            && YesNo(cell(narrow)) == false) {
            bad(&narrow, QStringLiteral("a transmit frequency up to 470 MHz must be narrow band"));
        }
    }
    if (static_cast<std::size_t>(errors.size()) != errorsBefore) {
        return false;
    }
    image = result;
    return true;
}

}  // namespace corvane::ChannelCsv
