// A configuration as a site holds it, for the tests of the site report: the
// channels go through every signalling type, each with codes, a lock tone,
// switches and a power level of its own; the system settings differ from the
// start-up image; the File Name holds characters that HTML must escape.
#pragma once

#include "model/ChannelRecord.h"
#include "model/CodeTables.h"
#include "model/RunState.h"
#include "model/SystemBlock.h"

#include <array>
#include <string>

namespace corvane::test {

inline constexpr std::string_view kSiteFileName = "SITE<12> & CO  ";

inline Image SiteImage(int band, int channels)
{
    RunState state;
    state.bandIndex = band;
    BuildDefaultImage(state);
    Image& image = state.image;
    SystemBlock system(image);
    system.SetFileName(kSiteFileName);
    system.SetChannelCount(static_cast<std::uint8_t>(channels));
    system.SetHomeChannel(static_cast<std::uint8_t>(channels));
    system.SetPowerUpHome(true);
    system.SetTimeOutTimer(120);
    system.SetRevertDelay(20);
    system.SetPrioritySampling(true);
    system.SetSampleInterval(150);
    system.SetOvixPriority(true);
    system.SetAudibleOvixP25(true);
    system.SetCorHigh(true);
    system.SetRxDeEmphasis(true);
    system.SetFrontSwitch(true);
    system.SetRadio(RadioType::Trunked);
    image[14] = 0x02;
    image[15] = 0x05;

    // RX and TX code of each type, two pairs so that neighbouring channels differ.
    static const std::array<std::array<const char*, 4>, 5> kCodes{{
        {"100.0", "123.0", "088.5", "151.4"},
        {"023", "754", "411", "025"},
        {"025", "001", "050", "007"},
        {"07", "07", "15", "15"},
        {"293", "F7E", "A0C", "001"},
    }};
    const std::string_view frequencies[5] = {"150.00000", "380.12500", "440.55000", "500.00000", "851.01250"};
    for (int k = 0; k < kChannelSlots; ++k) {
        ChannelRecord record(image, k);
        const int type = k % 5;
        const auto& codes = kCodes[static_cast<std::size_t>(type)];
        const std::size_t pair = (k / 5) % 2 * 2;
        record.SetSignallingType(type);
        record.SetRxCode(type, codes[pair]);
        record.SetTxCode(type, codes[pair + 1]);
        // Each channel its own frequency, so that a missing row shows.
        std::string frequency(frequencies[band]);
        frequency[5] = static_cast<char>('0' + k / 10);
        frequency[6] = static_cast<char>('0' + k % 10);
        record.SetRxFrequency(frequency);
        frequency[2] = static_cast<char>(frequency[2] + 1);
        record.SetTxFrequency(frequency);
        record.SetLockToneIndex(k % 4);
        record.SetPowerLevel(k % 3);
        record.SetTimeSlot(k % 2);
        record.SetCourtesy(k % 2 == 0);
        record.SetNarrow(type == kNxdn);
        if (type >= kNxdn) {
            record.SetEncryption(k % 3 == 0);
            record.SetKey(k % 16 + 1);
            record.SetEmergency(k % 4 == 1);
        }
    }
    return image;
}

}  // namespace corvane::test
