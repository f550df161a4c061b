/*
 * Holds stateless checks and texts that decide whether a channel entry may be stored.
 * ReadFrequency normalises a typed frequency, and FrequencyAccepted and RangeMessage check it
 * against the band limits and word a refusal. NarrowBandRule applies band 3's rule to the transmit
 * frequency. CodeAccepted, CodeRefusedMessage and DefaultCodes cover the codes of each signalling
 * type.
 */
#include "model/ChannelRules.h"

#include "model/CodeTables.h"
#include "model/Codecs.h"

#include <algorithm>

namespace corvane::ChannelRules {

namespace {

constexpr double kNarrowUpTo = 470.0;

bool AllDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool DigitsUpTo(std::string_view text, std::size_t length, int highest)
{
    // The length and digit checks run before std::stoi, so stoi only sees digits. For NXDN, "050"
    // passes, "051" is over the highest value and "50" is too short.
    return text.size() == length && AllDigits(text) && std::stoi(std::string(text)) <= highest;
}

// A leading blank is added before the limit, as in the range message " 136- 174".
std::string Limit(double limit) { return " " + modPublics::ShortestDecimal(limit); }

}  // namespace

Frequency ReadFrequency(std::string_view entry)
{
    std::string packed;
    std::copy_if(entry.begin(), entry.end(), std::back_inserter(packed), [](char c) { return c != ' '; });
    const double value = modPublics::NumericValue(packed);
    // For example, " 450.125" becomes "450.125", with value 450.125 and text "450.12500".
    return {value, modPublics::FormatFrequency(modPublics::ShortestDecimal(value), 9)};
}

bool FrequencyAccepted(double mhz, int bandIndex, double lower, double upper)
{
    if (bandIndex < 0 || bandIndex > 4)
        return false;
    return mhz >= lower && mhz <= upper;
}

std::string RangeMessage(double lower, double upper)
{
    return "Data must be in the range of " + Limit(lower) + "-" + Limit(upper);
}

NarrowRule NarrowBandRule(int bandIndex, double txMHz)
{
    if (bandIndex != 3)
        return NarrowRule::None;
    // The test is strictly greater than, so exactly 470 MHz must still be narrow band.
    return txMHz > kNarrowUpTo ? NarrowRule::WidebandWarning : NarrowRule::ForceNarrow;
}

bool CodeAccepted(int type, std::string_view text)
{
    switch (type) {
    case kCtcss:
    case kDcs: {
        const auto list = CodeList(type);
        return std::find(list.begin(), list.end(), text) != list.end();
    }
    case kNxdn: return DigitsUpTo(text, 3, 50);
    case kDmr: return DigitsUpTo(text, 2, 15);
    // The length is checked first, and IsHexText then checks all three characters.
    case kP25: return text.size() == 3 && modPublics::IsHexText(text, 3);
    default: return false;
    }
}

std::string_view CodeRefusedMessage(int type)
{
    switch (type) {
    case kNxdn: return "Illegal RAN Code...Must be 001-050   ";
    case kDmr: return "Illegal DMR Color Code...Must be 00-15   ";
    case kP25: return "Illegal NAC Code...Must be 0-9,A-F   ";
    default: return {};
    }
}

CodeDefaults DefaultCodes(int type)
{
    switch (type) {
    case kNxdn: return {"001", "050"};
    case kDmr: return {"00", "00"};
    case kP25: return {"293", "296"};
    default: return {};
    }
}

}  // namespace corvane::ChannelRules
