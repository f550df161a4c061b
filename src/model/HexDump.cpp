/*
 * Builds the hex dump one 16-byte row at a time over image bytes 0..383; the spare byte 384 is
 * never reached.
 */
#include "HexDump.h"

#include "Codecs.h"

namespace corvane {

std::string HexDumpText(const Image& image)
{
    std::string text;
    text.reserve(kHexDumpRows * kHexDumpRowWidth);
    for (std::size_t row = 0; row < kHexDumpRows; ++row) {
        for (std::size_t c = 0; c < 16; ++c) {
            text += modPublics::ByteToHex(image[16 * row + c]);
            text += ' ';
        }
        for (std::size_t c = 0; c < 16; ++c) {
            const std::uint8_t byte = image[16 * row + c];
            // Any byte outside 0x20..0x7F shows as '.'.
            text += byte >= 0x20 && byte <= 0x7F ? static_cast<char>(byte) : '.';
        }
        text += ' ';
    }
    return text;
}

}  // namespace corvane
