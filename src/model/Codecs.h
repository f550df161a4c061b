// Conversions between the packed digits stored in the image and the texts the
// editors show. None of them fails: malformed text always yields a defined value.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace corvane::modPublics {

// The decimal number at the start of a text, read as far as it goes (leading
// blanks, optional sign, digits, optional point and fraction); 0 when none.
// Never infinite: a number too large for a double gives the largest double.
double NumericValue(std::string_view text);

// The shortest decimal text of a number: no exponent, no trailing zeros, no
// point for a whole number and no 0 before the point of a fraction
// (815.6125, 136, 0, .5). Reads back to the same number; NaN and infinities give "0".
std::string ShortestDecimal(double value);

std::string ByteToHex(std::uint8_t value);
std::uint8_t HexToByte(std::string_view text);
std::string PadZeros(std::string_view text, int width);
// Always exactly width characters.
std::string FormatFrequency(std::string_view text, int width = 9);
bool IsHexText(std::string_view text, int count);

std::string DecodeFrequency(std::span<const std::uint8_t, 4> field);
std::array<std::uint8_t, 4> EncodeFrequency(std::string_view text);

// type: signalling type 0..4 (CTCSS, DCS, NXDN, DMR, P25)
std::string DecodeCode(int type, std::uint8_t first, std::uint8_t second);
std::array<std::uint8_t, 2> EncodeCode(int type, std::string_view text);

}  // namespace corvane::modPublics
