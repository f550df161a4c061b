/*
 * Lists readable problems in an image without changing it: the channel count, the band code, then
 * the RX and TX frequency and code fields of each counted channel. Frequencies must be BCD and lie
 * in the band. Codes must be accepted by ChannelRules and encode back to the same bytes. The band
 * found from byte 2 feeds every frequency check.
 */
#include "ImageCheck.h"

#include "ChannelRecord.h"
#include "ChannelRules.h"
#include "SignallingTypes.h"
#include "Codecs.h"

#include <algorithm>
#include <span>

namespace corvane {

namespace {

std::string Hex(std::span<const std::uint8_t> bytes)
{
    std::string text;
    for (const std::uint8_t byte : bytes) {
        text += (text.empty() ? "" : " ") + modPublics::ByteToHex(byte);
    }
    return text;
}

bool IsBcd(std::span<const std::uint8_t> bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return (b >> 4) <= 9 && (b & 0x0F) <= 9; });
}

// An empty result means no problem. The BCD test comes first, because DecodeFrequency reads
// decimal digits only up to the first letter. Without a band, only the BCD test applies.
std::string FrequencyProblem(std::span<const std::uint8_t, 4> field, const std::optional<int>& band)
{
    if (!IsBcd(field)) {
        return Hex(field) + " is not eight BCD digits";
    }
    const std::string text = modPublics::DecodeFrequency(field);
    if (!band) {
        return {};  // the band code is told on its own line
    }
    const Band& b = Bands()[static_cast<std::size_t>(*band)];
    const double lower = static_cast<double>(b.lower);
    const double upper = static_cast<double>(b.upper);
    if (!ChannelRules::FrequencyAccepted(modPublics::NumericValue(text), *band, lower, upper)) {
        return text + " MHz lies outside the band " + std::string(b.listText);
    }
    return {};
}

std::string CodeProblem(int type, std::span<const std::uint8_t, 2> field)
{
    const std::string text = modPublics::DecodeCode(type, field[0], field[1]);
    const std::array<std::uint8_t, 2> again = modPublics::EncodeCode(type, text);
    // The round trip catches bytes that decode to an accepted text but are not how that text is
    // stored. One example is a ThreeHex code whose first nibble is not 0, which DecodeCode drops.
    if (ChannelRules::CodeAccepted(type, text) && again[0] == field[0] && again[1] == field[1]) {
        return {};
    }
    return Hex(field) + " is not a valid " + std::string(SignallingTypeOf(type)->name)
           + " code";
}

}  // namespace

std::vector<std::string> ImageProblems(const Image& image)
{
    std::vector<std::string> problems;
    const int count = image[0];
    if (count < 1 || count > kChannelSlots) {
        problems.push_back("channel count: " + std::to_string(count) + " is not 1 to 20");
    }
    const std::uint8_t code = image[2];
    std::optional<int> band;
    // The match is exact, unlike BandIndexFromCode's bit test: 0x06 names no band here and is
    // reported.
    for (const Band& b : Bands()) {
        if (b.code == code) {
            band = b.index;
        }
    }
    if (!band) {
        problems.push_back("band code: " + modPublics::ByteToHex(code) + " is none of 01, 02, 04, 08, 10");
    }
    Image copy = image;
    // Only the first count records are checked, capped at 20; a count of 0 checks none.
    for (int k = 0; k < std::min(count, kChannelSlots); ++k) {
        const std::size_t at = RecordOffset(k);
        const std::string channel = "channel " + std::to_string(k + 1) + " ";
        struct Field {
            const char* name;
            std::size_t offset;
        };
        for (const Field f : {Field{"RX frequency", 4}, Field{"TX frequency", 0}}) {
            const std::string why = FrequencyProblem(std::span<const std::uint8_t, 4>(&image[at + f.offset], 4), band);
            if (!why.empty()) {
                problems.push_back(channel + f.name + ": " + why);
            }
        }
        // The record's signalling type decides how both of its code fields are read.
        const int type = ChannelRecord(copy, k).SignallingType();
        for (const Field f : {Field{"RX code", 10}, Field{"TX code", 8}}) {
            const std::string why = CodeProblem(type, std::span<const std::uint8_t, 2>(&image[at + f.offset], 2));
            if (!why.empty()) {
                problems.push_back(channel + f.name + ": " + why);
            }
        }
    }
    return problems;
}

}  // namespace corvane
