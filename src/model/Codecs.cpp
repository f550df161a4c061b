#include "model/Codecs.h"

#include "model/SignallingTypes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cfloat>
#include <cmath>

namespace corvane::modPublics {

namespace {

constexpr std::string_view kDigits = "0123456789ABCDEF";
constexpr std::string_view kZeroFrequency = "000.00000";
// Widths are 16-bit integers in the editors; a larger one only wastes memory.
constexpr int kMaxWidth = 32767;

int ClampWidth(int width) { return std::clamp(width, 0, kMaxWidth); }

// Position of c in the digit alphabet; characters outside it count as 0.
int DigitValue(char c)
{
    const auto pos = kDigits.find(c);
    return pos == std::string_view::npos ? 0 : static_cast<int>(pos);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Characters from 1-based position `from` on, at most `count`, empty beyond the end.
std::string_view Mid(std::string_view text, std::size_t from, std::size_t count)
{
    if (from == 0 || from > text.size())
        return {};
    return text.substr(from - 1, count);
}

std::string_view Right(std::string_view text, std::size_t count)
{
    return text.substr(text.size() - std::min(count, text.size()));
}

std::string FieldHex(std::span<const std::uint8_t> bytes)
{
    std::string s(2 * bytes.size(), '0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        s[2 * i] = kDigits[bytes[i] / 16];
        s[2 * i + 1] = kDigits[bytes[i] % 16];
    }
    return s;
}

// The number a hex text starts with, read as decimal digits up to its first
// letter: what NumericValue reads there, without going through floating
// point, which decoding a field (done for every row an editor shows) has no
// need of.
std::uint32_t LeadingNumber(std::string_view hex)
{
    std::uint32_t number = 0;
    for (char c : hex) {
        if (!IsDigit(c))
            break;
        number = number * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return number;
}

}  // namespace

double NumericValue(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The number is the run of digits, point and fraction digits after the sign.
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    const bool integerDigits = i > start;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
    }
    const std::string_view number = text.substr(start, i - start);
    if (number.empty() || number == ".")
        return 0.0;

    double value = 0.0;
    const auto ec = std::from_chars(number.data(), number.data() + number.size(), value,
                                    std::chars_format::fixed).ec;
    if (ec == std::errc::result_out_of_range) {
        // Too many digits for a double: a big number saturates, a tiny fraction is 0.
        const bool big = integerDigits && number.find_first_not_of("0.") < number.find('.');
        value = big ? DBL_MAX : 0.0;
    } else if (ec != std::errc{}) {
        value = 0.0;
    }
    return negative ? -value : value;
}

std::string ShortestDecimal(double value)
{
    if (!std::isfinite(value) || value == 0.0)
        return "0";
    // Large enough for the longest fixed-notation double (DBL_MAX, the least denormal).
    std::array<char, 400> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed);
    std::string text(buffer.data(), result.ptr);
    // A fraction has no leading zero: ".5", "-.25", as the frequency formatting expects.
    const std::size_t sign = text[0] == '-' ? 1 : 0;
    if (text.compare(sign, 2, "0.") == 0)
        text.erase(sign, 1);
    return text;
}

std::string ByteToHex(std::uint8_t value)
{
    return {kDigits[value / 16], kDigits[value % 16]};
}

std::uint8_t HexToByte(std::string_view text)
{
    if (text.empty())
        return 0;
    // A blank in front counts as 0; DigitValue already gives 0 for it.
    const int high = DigitValue(text.front());
    const int low = DigitValue(text.back());
    return static_cast<std::uint8_t>(high * 16 + low);
}

std::string PadZeros(std::string_view text, int width)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        text = {};
    else
        text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    const auto n = static_cast<std::size_t>(ClampWidth(width));
    std::string result(n > text.size() ? n - text.size() : 0, '0');
    result += text;
    return result;
}

std::string FormatFrequency(std::string_view text, int width)
{
    const auto n = static_cast<std::size_t>(ClampWidth(width));
    std::string t(NumericValue(text) == 0.0 ? kZeroFrequency : text);
    if (t.size() < n) {
        if (NumericValue(t) < 1.0)
            t.insert(0, "000");
        else if (t.find('.') == std::string::npos)
            t += '.';
        const auto point = t.find('.');
        const std::size_t position = point == std::string::npos ? 0 : point + 1;
        if (position < 4)
            t.insert(0, 4 - position, '0');
        if (t.size() < n)
            t.append(n - t.size(), '0');
    }
    // The result is always exactly one frequency text wide, also when the
    // padding above overshoots; cut, never rounded.
    t.resize(n);
    return t;
}

bool IsHexText(std::string_view text, int count)
{
    const auto n = std::min(text.size(), static_cast<std::size_t>(ClampWidth(count)));
    return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n),
                       [](char c) { return kDigits.find(c) != std::string_view::npos; });
}

std::string DecodeFrequency(std::span<const std::uint8_t, 4> field)
{
    // The field's hex text counts 10 Hz units. In whole numbers this gives
    // the same text as formatting the shortest decimal of units / 100000.
    const std::uint32_t units = LeadingNumber(FieldHex(field));
    std::string text(kZeroFrequency);
    std::uint32_t mhz = units / 100000;
    std::uint32_t fraction = units % 100000;
    for (std::size_t k = 3; k-- > 0; mhz /= 10)
        text[k] = static_cast<char>('0' + mhz % 10);
    for (std::size_t k = 9; k-- > 4; fraction /= 10)
        text[k] = static_cast<char>('0' + fraction % 10);
    return text;
}

std::array<std::uint8_t, 4> EncodeFrequency(std::string_view text)
{
    double units = std::fabs(NumericValue(text) * 100000.0);
    if (!std::isfinite(units))
        units = DBL_MAX;

    // Round to 15 significant digits, so that an inexact product such as
    // 128.01993 * 100000 = 12801992.999999998 reads as 12801993.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), units,
                                      std::chars_format::scientific, 14);
    const std::string_view scientific(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const auto e = scientific.find('e');
    std::string mantissa{scientific.substr(0, e)};
    mantissa.erase(1, 1);  // the point after the first digit
    // The exponent is written with a sign, which from_chars does not take when it is '+'.
    int exponent = 0;
    const std::size_t exponentDigits = e + (scientific[e + 1] == '+' ? 2 : 1);
    std::from_chars(scientific.data() + exponentDigits, scientific.data() + scientific.size(), exponent);

    // The whole part of the rounded value as digits. Only the first eight are
    // stored, so the trailing zeros of a value above 15 digits are left off.
    std::string digits = "0";
    if (exponent >= 0)
        digits = mantissa.substr(0, static_cast<std::size_t>(exponent) + 1);

    std::array<std::uint8_t, 4> field{};
    for (std::size_t k = 0; k < field.size(); ++k)
        field[k] = HexToByte(Mid(digits, 2 * k + 1, 2));
    return field;
}

std::string DecodeCode(int type, std::uint8_t first, std::uint8_t second)
{
    const SignallingTypeInfo* info = SignallingTypeOf(type);
    if (!info)
        return {};
    const std::string s = ByteToHex(first) + ByteToHex(second);
    switch (info->form) {
    case CodeForm::Tone:
        return s.substr(0, 3) + "." + s.substr(3, 1);
    case CodeForm::ThreeDigits:
        return PadZeros(std::to_string(LeadingNumber(s)), 3);
    case CodeForm::TwoDigits:
        return PadZeros(std::to_string(LeadingNumber(s)), 2);
    case CodeForm::ThreeHex:
        return s.substr(1);
    }
    return {};
}

std::array<std::uint8_t, 2> EncodeCode(int type, std::string_view text)
{
    const SignallingTypeInfo* info = SignallingTypeOf(type);
    if (!info)
        return {0, 0};
    switch (info->form) {
    case CodeForm::Tone:
        return {HexToByte(Mid(text, 1, 2)), HexToByte(std::string(Mid(text, 3, 1)) + std::string(Mid(text, 5, 1)))};
    case CodeForm::ThreeDigits:
    case CodeForm::ThreeHex:
        return {HexToByte("0" + std::string(Mid(text, 1, 1))), HexToByte(Right(text, 2))};
    case CodeForm::TwoDigits:
        return {HexToByte("00"), HexToByte(Right(text, 2))};
    }
    return {0, 0};
}

}  // namespace corvane::modPublics
