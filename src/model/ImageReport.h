// The configuration image as named settings with the texts the editors show:
// the system settings under the Common Data window's labels, and the fields
// of each channel. corvane-cli shows, compares and exports them.
#pragma once

#include "ChannelColumns.h"
#include "Image.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

struct Setting {
    std::string name;
    std::string value;
};

// Every system setting in the Common Data window's order; a stored value that
// no list entry holds shows as "(stored N)".
std::vector<Setting> SystemSettings(const Image& image);

// The fields of channel record k (0..19), in the order of ChannelFields():
// their CSV names, and their texts as the channel window shows them.
const std::array<std::string_view, kChannelFields>& ChannelFieldNames();
std::array<std::string, kChannelFields> ChannelFieldTexts(const Image& image, int k);

// One setting, channel field or uninterpreted byte that differs.
struct Difference {
    int channel;          // 1..20; 0 for the system settings and single bytes
    std::string setting;  // "RX frequency", "Time-out timer", "byte 20", "checksum"
    std::string from;     // as a shows it
    std::string to;       // as b shows it
};

// The differences from a to b, in the order of the settings; empty when the
// 384 bytes are the same. Without `compareChecksum` byte 383 is left out,
// which every send computes afresh.
std::vector<Difference> ListDifferences(const Image& a, const Image& b, bool compareChecksum = true);

// The differences from a to b, one line per setting, channel field or
// uninterpreted byte that differs, for example
// "channel 3 RX frequency: 450.12500 → 451.00000". Empty when the 384 bytes
// are the same; `compareChecksum` as for ListDifferences.
std::vector<std::string> DescribeDifferences(const Image& a, const Image& b, bool compareChecksum = true);

}  // namespace corvane
