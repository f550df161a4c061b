// The configuration image: the repeater's whole configuration as one block of
// bytes, its regions, the image checksum, the bands and the default images.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace corvane {

constexpr std::size_t kImageSize = 385;   // index 384 is spare, never saved or sent
constexpr std::size_t kConfigSize = 384;  // bytes 0..383 are the repeater's configuration
constexpr int kChannelSlots = 20;
constexpr std::size_t kChannelTableStart = 32;
constexpr std::size_t kRecordSize = 16;
constexpr std::size_t kFileNameStart = 368;
constexpr std::size_t kFileNameLength = 15;
constexpr std::size_t kChecksumIndex = 383;
constexpr std::string_view kDefaultFileName = "VESTANE COMMS  ";

using Image = std::array<std::uint8_t, kImageSize>;
using RecordBytes = std::array<std::uint8_t, kRecordSize>;

struct Band {
    int index;
    std::uint8_t code;  // the band's bit in image byte 2
    float lower;        // MHz
    float upper;        // MHz
    std::string_view listText;
};

constexpr int kBandCount = 5;
const std::array<Band, kBandCount>& Bands();

// Lowest set bit of bits 0..4 of the band code; nothing when none is set.
std::optional<int> BandIndexFromCode(std::uint8_t code);
// The band's bit for image byte 2; 0 for a band index outside 0..4.
std::uint8_t BandCode(int bandIndex);

// Sum of bytes 0..382 without 1, 14 and 15, modulo 256.
std::uint8_t ImageChecksum(const Image& image);

// Start-up record (band 4 transmits on 814.21250 MHz) and the record the
// common data editor's band reset writes (band 4 transmits on 815.61250 MHz).
// Both are all zero for a band index outside 0..4.
RecordBytes StartupChannelRecord(int bandIndex);
RecordBytes BandResetChannelRecord(int bandIndex);

// Byte offset of channel record k (0..19) in the image.
constexpr std::size_t RecordOffset(int k) { return kChannelTableStart + kRecordSize * static_cast<std::size_t>(k); }

}  // namespace corvane
