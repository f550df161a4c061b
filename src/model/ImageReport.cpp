/*
 * Turns a configuration image into named settings and field texts, and compares two images by
 * them. SystemFields pairs each system setting's shown text with the bytes it is read from.
 * SystemSettings keeps only the name and text, while ListDifferences uses the byte lists to mark
 * the bytes a differing field accounts for. A byte-by-byte pass with the InterpretedBits masks
 * then reports every changed byte that is left unexplained or that touches unread bits, and
 * DescribeDifferences turns each difference into one line.
 */
#include "ImageReport.h"

#include "ChannelRecord.h"
#include "Codecs.h"
#include "SystemBlock.h"

#include <algorithm>
#include <cstdint>

namespace corvane {

namespace {

// A setting together with the image bytes it is read from.
struct Field {
    std::string name;
    std::string value;
    std::vector<std::size_t> bytes;
};

// Strips blanks only, not tabs; an all-blank text gives an empty string, so the search for the
// last non-blank below always succeeds.
std::string Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string Stored(int value) { return "(stored " + std::to_string(value) + ")"; }

// The list entry at a position, or the stored value when there is none.
std::string Entry(const std::vector<std::string>& entries, int position, int value)
{
    // A position outside the list, such as -1 from a failed lookup, falls back to the raw number:
    // -1 with value 61 gives "(stored 61)".
    return position >= 0 && position < static_cast<int>(entries.size()) ? Trimmed(entries[position]) : Stored(value);
}

std::string YesNo(bool on) { return on ? "yes" : "no"; }

std::vector<Field> SystemFields(const Image& image)
{
    // SystemBlock is built over a local copy, so the const image passed in is never what it views.
    Image copy = image;
    const SystemBlock sb(copy);
    const int count = sb.ChannelCount();
    const std::optional<int> band = BandIndexFromCode(sb.BandCode());
    std::vector<std::size_t> fileBytes;
    for (std::size_t i = kFileNameStart; i < kFileNameStart + kFileNameLength; ++i) {
        fileBytes.push_back(i);
    }
    // A missing firmware text becomes empty and shows as "none"; a present one is shown without
    // its first prefix.size() characters.
    const std::string firmware = sb.FirmwareText().value_or("");
    const std::string_view prefix = "Firmware Version: ";
    static const char* const kRadio[] = {"Conv.", "Trunked", "third type"};

    // Each byte list names the bytes ListDifferences marks explained when this text changes.
    // Several settings share bytes 5 and 6, so a change in one of them explains the whole byte, as
    // far as the InterpretedBits mask reads it. A band code naming no band, and a value with no
    // list entry, show as "(stored N)".
    return {
        {"File Name", Trimmed(sb.FileName()), fileBytes},
        {"Firmware Version", firmware.empty() ? "none" : firmware.substr(prefix.size()), {14, 15}},
        {"Band", band ? std::string(Bands()[static_cast<std::size_t>(*band)].listText) : Stored(sb.BandCode()), {2}},
        {"Num of Channels",
         Entry(SystemLists::ChannelCountEntries(), SystemLists::ChannelCountPosition(sb.ChannelCount()), count), {0}},
        {"Time Out Timer",
         Entry(SystemLists::TimeOutEntries(), SystemLists::TimeOutPosition(sb.TimeOutTimer()), sb.TimeOutTimer()), {4}},
        {"Priority Revert Delay",
         Entry(SystemLists::RevertEntries(), SystemLists::RevertPosition(sb.RevertDelay()), sb.RevertDelay()), {16}},
        {"Priority Sampling", YesNo(sb.PrioritySampling()), {5}},
        {"Interval",
         Entry(SystemLists::SampleEntries(), SystemLists::SamplePosition(sb.SampleInterval()), sb.SampleInterval()), {3}},
        {"Local Mic Repeat", YesNo(sb.LocalMicRepeat()), {5}},
        {"Audible Ovix in P25", YesNo(sb.AudibleOvixP25()), {6}},
        {"Enable Front Switch", YesNo(sb.FrontSwitch()), {6}},
        {"COR Polarity", sb.CorHigh() ? "High" : "Low", {5}},
        {"On-Air Polarity", sb.OnAirHigh() ? "High" : "Low", {5}},
        {"Remote Enable Polarity", sb.EnableActiveHigh() ? "Active High" : "Active Low", {6}},
        {"Mob Tx Audio", sb.TxPreEmphasis() ? "Pre-Emp" : "Flat", {5}},
        {"Mob Rx Audio", sb.RxDeEmphasis() ? "De-Emp" : "Flat", {5}},
        {"Radio Type", kRadio[static_cast<int>(sb.Radio())], {5, 6}},
        {"Power Up Chan", sb.PowerUpHome() ? "Home Ch" : "Last Ch", {6}},
        {"Home Channel",
         Entry(SystemLists::HomeChannelEntries(count), SystemLists::HomeChannelPosition(sb.HomeChannel(), count),
               sb.HomeChannel()),
         {0, 1}},
        {"Emergency Format", sb.EmergencyWithVoice() ? "EMG Out /w Voice Rpt" : "EMG Out Only", {6}},
        {"Priority Format", sb.OvixPriority() ? "Tamsel Ovix\u00ae Priority" : "Brisko Legacy", {6}},
    };
}

// The bits of each byte that some setting or channel field reads; a change
// anywhere else is told byte by byte.
std::uint8_t InterpretedBits(std::size_t index)
{
    // All channel slots share one mask pattern, picked by the byte's offset within its record:
    // kChannelTableStart + 2 * kRecordSize + 5 uses kRecord[5].
    if (index >= kChannelTableStart && index < kChannelTableStart + kChannelSlots * kRecordSize) {
        static const std::uint8_t kRecord[kRecordSize] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                         0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0x7F, 0x02};
        return kRecord[(index - kChannelTableStart) % kRecordSize];
    }
    // Outside the table, a byte that is neither listed here nor between kFileNameStart and the
    // checksum gets mask 0, as does the checksum itself, so any change to such a byte is reported
    // on its own.
    switch (index) {
    case 0: case 1: case 2: case 3: case 4: case 14: case 15: case 16: return 0xFF;
    case 5: return 0xDF;
    case 6: return 0x7F;
    default: return index >= kFileNameStart && index < kChecksumIndex ? 0xFF : 0x00;
    }
}

}  // namespace

std::vector<Setting> SystemSettings(const Image& image)
{
    std::vector<Setting> settings;
    for (Field& field : SystemFields(image)) {
        settings.push_back({std::move(field.name), std::move(field.value)});
    }
    return settings;
}

const std::array<std::string_view, kChannelFields>& ChannelFieldNames()
{
    static const std::array<std::string_view, kChannelFields> names = [] {
        std::array<std::string_view, kChannelFields> out;
        std::transform(ChannelFields().begin(), ChannelFields().end(), out.begin(),
                       [](const ChannelColumn* column) { return column->csvName; });
        return out;
    }();
    return names;
}

std::array<std::string, kChannelFields> ChannelFieldTexts(const Image& image, int k)
{
    Image copy = image;
    const ChannelRecord record(copy, k);
    std::array<std::string, kChannelFields> texts;
    std::transform(ChannelFields().begin(), ChannelFields().end(), texts.begin(),
                   [&](const ChannelColumn* column) { return FieldText(record, *column); });
    return texts;
}

std::vector<Difference> ListDifferences(const Image& a, const Image& b, bool compareChecksum)
{
    std::vector<Difference> differences;
    // One flag per image byte, set when a differing named field lists that byte.
    std::array<bool, kConfigSize> explained{};
    // Records a difference only when the shown texts differ, and only then marks its bytes
    // explained; equal texts over changed bytes leave those bytes to the byte pass.
    auto compare = [&](int channel, const std::string& name, const std::string& from, const std::string& to,
                       const std::vector<std::size_t>& bytes) {
        if (from != to) {
            differences.push_back({channel, name, from, to});
            for (std::size_t i : bytes) {
                explained[i] = true;
            }
        }
    };

    // System settings come first, under channel 0; both lists follow the same SystemFields order,
    // so index f names the same setting in each.
    const std::vector<Field> fromSystem = SystemFields(a);
    const std::vector<Field> toSystem = SystemFields(b);
    for (std::size_t f = 0; f < fromSystem.size(); ++f) {
        compare(0, fromSystem[f].name, fromSystem[f].value, toSystem[f].value, fromSystem[f].bytes);
    }
    // All kChannelSlots records are compared, whether or not they lie within the channel count,
    // and are numbered from 1.
    for (int k = 0; k < kChannelSlots; ++k) {
        const auto from = ChannelFieldTexts(a, k);
        const auto to = ChannelFieldTexts(b, k);
        // Any differing field of a record marks the whole record explained, so other byte changes
        // inside it surface only when they touch bits the mask leaves unread.
        std::vector<std::size_t> record;
        for (std::size_t i = RecordOffset(k); i < RecordOffset(k) + kRecordSize; ++i) {
            record.push_back(i);
        }
        for (std::size_t f = 0; f < kChannelFields; ++f) {
            compare(k + 1, std::string(ChannelFieldNames()[f]), from[f], to[f], record);
        }
    }
    // What no named difference accounts for: uninterpreted bits, and fields
    // whose texts agree although their bytes do not.
    for (std::size_t i = 0; i < kConfigSize; ++i) {
        const std::uint8_t mask = InterpretedBits(i);
        const bool uninterpreted = ((a[i] ^ b[i]) & ~mask) != 0;
        if (i == kChecksumIndex && !compareChecksum) {
            continue;
        }
        // Reported when the bytes differ and either an unread bit changed or no differing field
        // covers the byte; two values with the same shown text but different bytes still appear as
        // "byte N" with both hex values.
        if (a[i] != b[i] && (uninterpreted || !explained[i])) {
            const std::string name = i == kChecksumIndex ? "checksum" : "byte " + std::to_string(i);
            differences.push_back({0, name, modPublics::ByteToHex(a[i]), modPublics::ByteToHex(b[i])});
        }
    }
    return differences;
}

std::vector<std::string> DescribeDifferences(const Image& a, const Image& b, bool compareChecksum)
{
    std::vector<std::string> lines;
    for (const Difference& d : ListDifferences(a, b, compareChecksum)) {
        // System differences keep the bare name; channel ones read like "channel 3 RX frequency".
        const std::string name = d.channel > 0 ? "channel " + std::to_string(d.channel) + " " + d.setting : d.setting;
        lines.push_back(name + ": " + d.from + " \u2192 " + d.to);
    }
    return lines;
}

}  // namespace corvane
