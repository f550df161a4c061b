/*
 * Supplies the band table, the image checksum and the default channel records. Both record
 * builders share the fixed CTCSS and option tail and differ only in the band 4 transmit field. A
 * band index outside 0..4 gives an all-zero record.
 */
#include "model/Image.h"

#include <algorithm>
#include <numeric>

namespace corvane {

namespace {

bool IsBandIndex(int bandIndex) { return bandIndex >= 0 && bandIndex < kBandCount; }

// Bytes 8..15 of every default record: CTCSS codes 069.3 (TX) and 067.0 (RX),
// byte 12 = 1, wide band, no options.
constexpr std::array<std::uint8_t, 8> kDefaultRecordTail{0x06, 0x93, 0x06, 0x70, 0x01, 0x00, 0x00, 0x00};

// The transmit field goes in bytes 0..3, the receive field in 4..7, then the fixed tail.
RecordBytes MakeRecord(std::array<std::uint8_t, 4> tx, std::array<std::uint8_t, 4> rx)
{
    RecordBytes record{};
    std::copy(tx.begin(), tx.end(), record.begin());
    std::copy(rx.begin(), rx.end(), record.begin() + 4);
    std::copy(kDefaultRecordTail.begin(), kDefaultRecordTail.end(), record.begin() + 8);
    return record;
}

// Transmit and receive frequency fields of the start-up record per band.
constexpr std::array<std::array<std::uint8_t, 4>, kBandCount> kStartupTx{{
    {0x16, 0x06, 0x10, 0x00},
    {0x38, 0x06, 0x12, 0x50},
    {0x41, 0x06, 0x12, 0x50},
    {0x46, 0x06, 0x12, 0x50},
    {0x81, 0x42, 0x12, 0x50},
}};
constexpr std::array<std::array<std::uint8_t, 4>, kBandCount> kStartupRx{{
    {0x16, 0x06, 0x10, 0x00},
    {0x38, 0x06, 0x12, 0x50},
    {0x41, 0x06, 0x12, 0x50},
    {0x46, 0x06, 0x12, 0x50},
    {0x86, 0x06, 0x12, 0x50},
}};
// The band reset's band 4 record transmits on 815.61250 MHz instead.
constexpr std::array<std::uint8_t, 4> kBandResetTx800{0x81, 0x56, 0x12, 0x50};

}  // namespace

const std::array<Band, kBandCount>& Bands()
{
    static constexpr std::array<Band, kBandCount> bands{{
        {0, 1, 136.0f, 174.0f, "VHF: 136-174 MHz"},
        {1, 2, 350.0f, 400.0f, "UHF: 350-400 MHz"},
        {2, 4, 400.0f, 470.0f, "UHF: 400-470 MHz"},
        {3, 8, 450.0f, 530.0f, "UHF: 450-530 MHz"},
        {4, 16, 764.0f, 870.0f, "800:  764-870 MHz"},
    }};
    return bands;
}

// Bands are tried in index order, so the lowest set bit wins: code 0x06 gives band 1.
std::optional<int> BandIndexFromCode(std::uint8_t code)
{
    for (const Band& band : Bands())
        if (code & band.code)
            return band.index;
    return std::nullopt;
}

std::uint8_t BandCode(int bandIndex)
{
    // The index is range-checked before the cast, so -1 or 5 give 0 instead of reading past the
    // array.
    return IsBandIndex(bandIndex) ? Bands()[static_cast<std::size_t>(bandIndex)].code : 0;
}

// Bytes 1, 14 and 15 lie inside the summed range 0..382, so subtracting them cannot take the
// unsigned sum below zero before the modulo.
std::uint8_t ImageChecksum(const Image& image)
{
    // Bytes 1, 14 and 15 (home channel, firmware version) are left out.
    const unsigned sum = std::accumulate(image.begin(), image.begin() + kChecksumIndex, 0u)
                         - image[1] - image[14] - image[15];
    return static_cast<std::uint8_t>(sum % 256);
}

RecordBytes StartupChannelRecord(int bandIndex)
{
    if (!IsBandIndex(bandIndex))
        return {};
    const auto k = static_cast<std::size_t>(bandIndex);
    return MakeRecord(kStartupTx[k], kStartupRx[k]);
}

RecordBytes BandResetChannelRecord(int bandIndex)
{
    if (!IsBandIndex(bandIndex))
        return {};
    const auto k = static_cast<std::size_t>(bandIndex);
    // Only band 4 swaps its transmit field; every other band gets its start-up record.
    return MakeRecord(bandIndex == 4 ? kBandResetTx800 : kStartupTx[k], kStartupRx[k]);
}

}  // namespace corvane
