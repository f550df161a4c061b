// Named access to the system block (image bytes 0..31), the file name text
// (368..382) and the list conversions of the common data editor. Bit fields
// are changed by read-modify-write of their byte; other bits stay as they were.
#pragma once

#include "Image.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

enum class RadioType { Conventional, Trunked, Third };

class SystemBlock {
public:
    explicit SystemBlock(Image& image) : image_(image) {}

    std::uint8_t ChannelCount() const;          // byte 0
    void SetChannelCount(std::uint8_t value);
    std::uint8_t HomeChannel() const;           // byte 1
    void SetHomeChannel(std::uint8_t value);
    std::uint8_t BandCode() const;              // byte 2
    void SetBandCode(std::uint8_t value);
    std::uint8_t SampleInterval() const;        // byte 3, units of 10 ms
    void SetSampleInterval(std::uint8_t value);
    std::uint8_t TimeOutTimer() const;          // byte 4, seconds
    void SetTimeOutTimer(std::uint8_t value);
    std::uint8_t RevertDelay() const;           // byte 16, units of 100 ms
    void SetRevertDelay(std::uint8_t value);

    bool CorHigh() const;                       // byte 5 bit 0
    void SetCorHigh(bool on);
    bool OnAirHigh() const;                     // byte 5 bit 1
    void SetOnAirHigh(bool on);
    bool TxPreEmphasis() const;                 // byte 5 bit 2
    void SetTxPreEmphasis(bool on);
    bool RxDeEmphasis() const;                  // byte 5 bit 3
    void SetRxDeEmphasis(bool on);
    bool PrioritySampling() const;              // byte 5 bit 6
    void SetPrioritySampling(bool on);
    bool LocalMicRepeat() const;                // byte 5 bit 7
    void SetLocalMicRepeat(bool on);
    bool PowerUpHome() const;                   // byte 6 bit 1
    void SetPowerUpHome(bool on);
    bool EmergencyWithVoice() const;            // byte 6 bit 2
    void SetEmergencyWithVoice(bool on);
    bool OvixPriority() const;                  // byte 6 bit 3
    void SetOvixPriority(bool on);
    bool AudibleOvixP25() const;                // byte 6 bit 4
    void SetAudibleOvixP25(bool on);
    bool EnableActiveHigh() const;              // byte 6 bit 5
    void SetEnableActiveHigh(bool on);
    bool FrontSwitch() const;                   // byte 6 bit 6
    void SetFrontSwitch(bool on);

    // Byte 6 bit 0 set means the third type, whatever byte 5 bit 4 says.
    RadioType Radio() const;
    // Conventional or Trunked: writes byte 5 bit 4 and clears byte 6 bit 0.
    // Third sets both bits.
    void SetRadio(RadioType type);

    // "Firmware Version: 1.23"; nothing when byte 14 is 0.
    std::optional<std::string> FirmwareText() const;

    // Characters 30..96 from byte 368 on; the default name unless 368..381 all qualify.
    std::string FileName() const;
    // Stores exactly 15 characters (padded or cut); a blank text stores the default name.
    void SetFileName(std::string_view text);

private:
    Image& image_;
};

// Drop-down list contents and the conversions between list positions and
// stored values. A position of -1 means the value has no entry; a position
// outside the list gives the value of the nearest entry.
namespace SystemLists {
std::vector<std::string> ChannelCountEntries();              // " 1" .. "20"
std::vector<std::string> HomeChannelEntries(int channelCount);  // "1" .. count
std::vector<std::string> SampleEntries();                    // "0.25 Sec" .. "2.50 Sec"
std::vector<std::string> TimeOutEntries();                   // " 10 Sec" .. "240 Sec"
std::vector<std::string> RevertEntries();                    // "800mS" .. "2500mS"
std::vector<std::string> BandEntries();                      // band list texts

int ChannelCountPosition(std::uint8_t value);
std::uint8_t ChannelCountValue(int position);
int HomeChannelPosition(std::uint8_t value, int channelCount);
std::uint8_t HomeChannelValue(int position);
int SamplePosition(std::uint8_t value);
std::uint8_t SampleValue(int position);
int TimeOutPosition(std::uint8_t value);
std::uint8_t TimeOutValue(int position);
int RevertPosition(std::uint8_t value);
std::uint8_t RevertValue(int position);
}  // namespace SystemLists

}  // namespace corvane
