// The hex dump text of the configuration image, as the hex dump window and
// corvane-cli show it.
#pragma once

#include "Image.h"

#include <string>

namespace corvane {

constexpr std::size_t kHexDumpRows = 24;     // 16 bytes each: image bytes 0..383
constexpr std::size_t kHexDumpRowWidth = 65;  // 16 × "XX ", 16 characters, one blank

// For each row of 16 bytes: every byte as two upper-case hex digits and a
// blank, then every byte as its character (0x20..0x7F) or ".", then a blank.
// The rows follow each other without line breaks.
std::string HexDumpText(const Image& image);

}  // namespace corvane
