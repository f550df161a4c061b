// Whether an image can be a configuration the repeater works with: the checks
// a write runs before anything goes down the line, so that a damaged or
// foreign 384-byte file never reaches a repeater by mistake.
#pragma once

#include "Image.h"

#include <string>
#include <vector>

namespace corvane {

// Every reason the image cannot be a valid configuration, one line each,
// naming the field and, for a channel, its number:
// - the channel count (byte 0) outside 1 to 20;
// - a band code (byte 2) that is none of 1, 2, 4, 8, 16;
// - for each channel in use: a frequency that is not eight BCD digits, or one
//   the channel window would not store in the band;
// - for each channel in use: a code that is not a valid, canonically stored
//   code of the channel's signalling type.
// Empty when the image passes.
std::vector<std::string> ImageProblems(const Image& image);

}  // namespace corvane
