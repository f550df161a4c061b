/*
 * Keeps RunState's band index, band limits and channel count in step with the image, whether it is
 * built from scratch or taken whole from a file or repeater, and calls the changed hook on
 * request.
 */
#include "model/RunState.h"

#include <algorithm>

namespace corvane {

void SetBand(RunState& state, int bandIndex)
{
    state.bandIndex = bandIndex;
    if (bandIndex >= 0 && bandIndex < kBandCount) {
        const Band& band = Bands()[static_cast<std::size_t>(bandIndex)];
        state.bandLower = band.lower;
        state.bandUpper = band.upper;
    } else {
        state.bandLower = 0.0f;
        state.bandUpper = 0.0f;
    }
}

void BuildDefaultImage(RunState& state)
{
    Image& image = state.image;
    // Clearing first leaves every byte that no line below writes at zero.
    std::fill(image.begin(), image.begin() + kConfigSize, std::uint8_t{0});

    // One record, built for the current band, is copied into every slot.
    const RecordBytes record = StartupChannelRecord(state.bandIndex);
    for (int k = 0; k < kChannelSlots; ++k)
        std::copy(record.begin(), record.end(), image.begin() + static_cast<std::ptrdiff_t>(RecordOffset(k)));
    SetBand(state, state.bandIndex);
    image[2] = BandCode(state.bandIndex);

    image[0] = 1;   // channel count
    image[1] = 1;   // home channel
    image[3] = 75;  // priority sample interval, 0.75 s
    image[4] = 60;  // time-out timer, 60 s
    image[13] = 1;  // unit identity 00 00 00 01 in bytes 10..13
    image[16] = 8;  // priority revert delay, 800 ms
    std::copy(kDefaultFileName.begin(), kDefaultFileName.end(), image.begin() + kFileNameStart);

    state.channelCount = 1;
    // The checksum is computed last, over the finished bytes; any later byte write needs it
    // recomputed.
    image[kChecksumIndex] = ImageChecksum(image);
    state.saved = true;
}

void NotifyChanged(const RunState& state)
{
    if (state.changed)
        state.changed();
}

void AdoptImage(RunState& state)
{
    state.channelCount = state.image[0];
    if (const auto band = BandIndexFromCode(state.image[2]))
        SetBand(state, *band);
}

}  // namespace corvane
