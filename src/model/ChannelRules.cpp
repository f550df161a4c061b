#include "model/ChannelRules.h"

#include "model/Codecs.h"
#include "model/SignallingTypes.h"

#include <algorithm>

namespace corvane::ChannelRules {

namespace {

constexpr double kLowestStorable = 100.0;   // MHz; eight digits, the first not 0
constexpr double kFirstUnstorable = 1000.0;
constexpr double kNarrowUpTo = 470.0;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Up to three digits, then a point and up to five digits, as the box holds them.
bool FitsFrequencyMask(std::string_view packed)
{
    const auto point = packed.find('.');
    const std::string_view whole = packed.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : packed.substr(point + 1);
    return whole.size() <= 3 && fraction.size() <= 5 && std::all_of(whole.begin(), whole.end(), IsDigit)
        && std::all_of(fraction.begin(), fraction.end(), IsDigit);
}

// The code's digits in the type's radix, all of them, up to the highest value.
bool TypedCodeAccepted(const SignallingTypeInfo& type, std::string_view text)
{
    if (text.size() != type.mask.size())
        return false;
    int value = 0;
    for (char c : text) {
        const int digit = IsDigit(c) ? c - '0' : (c >= 'A' && c <= 'F' ? c - 'A' + 10 : type.radix);
        if (digit >= type.radix)
            return false;
        value = value * type.radix + digit;
    }
    return value <= type.highest;
}

std::string Limit(double limit) { return " " + modPublics::ShortestDecimal(limit); }

}  // namespace

Frequency ReadFrequency(std::string_view entry)
{
    std::string packed;
    std::copy_if(entry.begin(), entry.end(), std::back_inserter(packed), [](char c) { return c != ' '; });
    const double value = modPublics::NumericValue(packed);
    return {value, modPublics::FormatFrequency(modPublics::ShortestDecimal(value), 9), FitsFrequencyMask(packed)};
}

bool FrequencyAccepted(double mhz, int bandIndex, double lower, double upper)
{
    if (bandIndex == 4)
        return mhz >= kLowestStorable && mhz < kFirstUnstorable;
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
    return txMHz > kNarrowUpTo ? NarrowRule::WidebandWarning : NarrowRule::ForceNarrow;
}

bool CodeAccepted(int type, std::string_view text)
{
    const SignallingTypeInfo* info = SignallingTypeOf(type);
    if (!info)
        return false;
    if (info->Listed())
        return std::find(info->codes.begin(), info->codes.end(), text) != info->codes.end();
    return TypedCodeAccepted(*info, text);
}

std::string_view CodeRefusedMessage(int type)
{
    const SignallingTypeInfo* info = SignallingTypeOf(type);
    return info ? info->refused : std::string_view{};
}

CodeDefaults DefaultCodes(int type)
{
    const SignallingTypeInfo* info = SignallingTypeOf(type);
    return info ? CodeDefaults{info->defaultRx, info->defaultTx} : CodeDefaults{};
}

}  // namespace corvane::ChannelRules
