/*
 * Reads and writes the system block and the file name text directly in the shared image, and
 * converts stored setting values to and from drop-down list positions. SystemBlock holds only a
 * reference to the image, so each getter reads the current bytes and each setter changes them at
 * once; nothing is cached. Whole-byte settings are plain stores, flags go through Bit and SetBit,
 * and the radio type spans two bytes. Except for the band list, each list builds its entry texts
 * from the same values its conversions store, so the text at position N shows the value that
 * position N writes.
 */
#include "model/SystemBlock.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace corvane {

namespace {

// Bit 0 is the lowest bit, so bit 7 of 0x80 reads as true.
bool Bit(const Image& image, std::size_t byte, int bit) { return (image[byte] >> bit) & 1; }

void SetBit(Image& image, std::size_t byte, int bit, bool on)
{
    const auto mask = static_cast<std::uint8_t>(1u << bit);
    // Only the chosen bit changes: 0x35 with bit 1 set gives 0x37, and with bit 0 cleared gives
    // 0x34.
    image[byte] = static_cast<std::uint8_t>(on ? image[byte] | mask : image[byte] & ~mask);
}

// System block bytes and bits.
constexpr std::size_t kChannelCountByte = 0;
constexpr std::size_t kHomeChannelByte = 1;
constexpr std::size_t kBandByte = 2;
constexpr std::size_t kSampleByte = 3;
constexpr std::size_t kTimeOutByte = 4;
constexpr std::size_t kSignalByte = 5;
constexpr std::size_t kModeByte = 6;
constexpr std::size_t kFirmwareMajorByte = 14;
constexpr std::size_t kFirmwareMinorByte = 15;
constexpr std::size_t kRevertByte = 16;
constexpr int kRadioFirstBit = 4;   // of byte 5
constexpr int kRadioSecondBit = 0;  // of byte 6

// The file name text holds the space, digits, upper-case letters and punctuation up to '`'.
bool IsFileNameCharacter(std::uint8_t c) { return c >= 30 && c <= 96; }

// Revert delays are in units of 100 ms; a stored byte equal to none of them has no list position.
constexpr std::array<std::uint8_t, 6> kRevertValues{8, 12, 15, 18, 20, 25};
constexpr int kChannelCountEntries = 20;
constexpr int kSampleEntries = 10;
constexpr int kTimeOutEntries = 47;
// Home channel numbers stop at 255, the largest a byte holds, whatever channel count is passed.
constexpr int kMaxChannelCount = 255;

// Position from a stored value: -1 when the list has no such entry.
int InList(int position, int entries) { return position >= 0 && position < entries ? position : -1; }

// Stored value from a position: a position outside the list takes its nearest entry.
int Clamped(int position, int entries) { return std::clamp(position, 0, entries - 1); }

// Right-aligns the number: SpacePadded(5, 3) gives "  5", and a number as wide as the width or
// wider comes back unpadded.
std::string SpacePadded(int number, std::size_t width)
{
    std::string text = std::to_string(number);
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

}  // namespace

std::uint8_t SystemBlock::ChannelCount() const { return image_[kChannelCountByte]; }
void SystemBlock::SetChannelCount(std::uint8_t value) { image_[kChannelCountByte] = value; }
std::uint8_t SystemBlock::HomeChannel() const { return image_[kHomeChannelByte]; }
void SystemBlock::SetHomeChannel(std::uint8_t value) { image_[kHomeChannelByte] = value; }
std::uint8_t SystemBlock::BandCode() const { return image_[kBandByte]; }
void SystemBlock::SetBandCode(std::uint8_t value) { image_[kBandByte] = value; }
std::uint8_t SystemBlock::SampleInterval() const { return image_[kSampleByte]; }
void SystemBlock::SetSampleInterval(std::uint8_t value) { image_[kSampleByte] = value; }
std::uint8_t SystemBlock::TimeOutTimer() const { return image_[kTimeOutByte]; }
void SystemBlock::SetTimeOutTimer(std::uint8_t value) { image_[kTimeOutByte] = value; }
std::uint8_t SystemBlock::RevertDelay() const { return image_[kRevertByte]; }
void SystemBlock::SetRevertDelay(std::uint8_t value) { image_[kRevertByte] = value; }

bool SystemBlock::CorHigh() const { return Bit(image_, kSignalByte, 0); }
void SystemBlock::SetCorHigh(bool on) { SetBit(image_, kSignalByte, 0, on); }
bool SystemBlock::OnAirHigh() const { return Bit(image_, kSignalByte, 1); }
void SystemBlock::SetOnAirHigh(bool on) { SetBit(image_, kSignalByte, 1, on); }
bool SystemBlock::TxPreEmphasis() const { return Bit(image_, kSignalByte, 2); }
void SystemBlock::SetTxPreEmphasis(bool on) { SetBit(image_, kSignalByte, 2, on); }
bool SystemBlock::RxDeEmphasis() const { return Bit(image_, kSignalByte, 3); }
void SystemBlock::SetRxDeEmphasis(bool on) { SetBit(image_, kSignalByte, 3, on); }
bool SystemBlock::PrioritySampling() const { return Bit(image_, kSignalByte, 6); }
void SystemBlock::SetPrioritySampling(bool on) { SetBit(image_, kSignalByte, 6, on); }
bool SystemBlock::LocalMicRepeat() const { return Bit(image_, kSignalByte, 7); }
void SystemBlock::SetLocalMicRepeat(bool on) { SetBit(image_, kSignalByte, 7, on); }
bool SystemBlock::PowerUpHome() const { return Bit(image_, kModeByte, 1); }
void SystemBlock::SetPowerUpHome(bool on) { SetBit(image_, kModeByte, 1, on); }
bool SystemBlock::EmergencyWithVoice() const { return Bit(image_, kModeByte, 2); }
void SystemBlock::SetEmergencyWithVoice(bool on) { SetBit(image_, kModeByte, 2, on); }
bool SystemBlock::OvixPriority() const { return Bit(image_, kModeByte, 3); }
void SystemBlock::SetOvixPriority(bool on) { SetBit(image_, kModeByte, 3, on); }
bool SystemBlock::AudibleOvixP25() const { return Bit(image_, kModeByte, 4); }
void SystemBlock::SetAudibleOvixP25(bool on) { SetBit(image_, kModeByte, 4, on); }
bool SystemBlock::EnableActiveHigh() const { return Bit(image_, kModeByte, 5); }
void SystemBlock::SetEnableActiveHigh(bool on) { SetBit(image_, kModeByte, 5, on); }
bool SystemBlock::FrontSwitch() const { return Bit(image_, kModeByte, 6); }
void SystemBlock::SetFrontSwitch(bool on) { SetBit(image_, kModeByte, 6, on); }

RadioType SystemBlock::Radio() const
{
    if (Bit(image_, kModeByte, kRadioSecondBit))
        return RadioType::Third;
    return Bit(image_, kSignalByte, kRadioFirstBit) ? RadioType::Trunked : RadioType::Conventional;
}

// Both bits are written on every call, so going from Third to Trunked clears byte 6 bit 0 and
// leaves byte 5 bit 4 set.
void SystemBlock::SetRadio(RadioType type)
{
    SetBit(image_, kSignalByte, kRadioFirstBit, type != RadioType::Conventional);
    SetBit(image_, kModeByte, kRadioSecondBit, type == RadioType::Third);
}

std::optional<std::string> SystemBlock::FirmwareText() const
{
    const std::uint8_t major = image_[kFirmwareMajorByte];
    const std::uint8_t minor = image_[kFirmwareMinorByte];
    if (major == 0)
        return std::nullopt;
    // Only the low nibble of byte 14 is shown, and byte 15 gives one digit per nibble: bytes 0x01
    // and 0x23 give "1.23".
    return "Firmware Version: " + std::to_string(major & 0x0F) + "." + std::to_string(minor >> 4)
           + std::to_string(minor & 0x0F);
}

std::string SystemBlock::FileName() const
{
    std::string name;
    // Copying stops at the first byte outside 30..96, or after kFileNameLength bytes, whichever
    // comes first.
    for (std::size_t i = kFileNameStart; i < kFileNameStart + kFileNameLength && IsFileNameCharacter(image_[i]); ++i)
        name += static_cast<char>(image_[i]);
    // The last byte may end the name early; the 14 before it must all be characters.
    return name.size() >= kFileNameLength - 1 ? name : std::string(kDefaultFileName);
}

void SystemBlock::SetFileName(std::string_view text)
{
    // A longer text is cut and a shorter one is filled with spaces, so every byte of the field is
    // written and none keeps an old character.
    std::string name(text.substr(0, kFileNameLength));
    name.resize(kFileNameLength, ' ');
    // A text of spaces only, including an empty one, would read back as spaces, so the default
    // name is stored instead.
    if (name.find_first_not_of(' ') == std::string::npos)
        name = kDefaultFileName;
    std::copy(name.begin(), name.end(), image_.begin() + kFileNameStart);
}

namespace SystemLists {

std::vector<std::string> ChannelCountEntries()
{
    std::vector<std::string> entries;
    for (int n = 1; n <= kChannelCountEntries; ++n)
        entries.push_back(SpacePadded(n, 2));
    return entries;
}

std::vector<std::string> HomeChannelEntries(int channelCount)
{
    std::vector<std::string> entries;
    for (int n = 1; n <= std::min(channelCount, kMaxChannelCount); ++n)
        entries.push_back(std::to_string(n));
    return entries;
}

std::vector<std::string> SampleEntries()
{
    std::vector<std::string> entries;
    for (int p = 0; p < kSampleEntries; ++p) {
        const int centiseconds = SampleValue(p);
        // The centiseconds split into whole seconds and a two-digit fraction: 25 gives "0.25 Sec",
        // and 100 gives "1.00 Sec" through the added leading zero.
        std::string fraction = std::to_string(centiseconds % 100);
        if (fraction.size() < 2)
            fraction.insert(0, "0");
        entries.push_back(std::to_string(centiseconds / 100) + "." + fraction + " Sec");
    }
    return entries;
}

std::vector<std::string> TimeOutEntries()
{
    std::vector<std::string> entries;
    for (int p = 0; p < kTimeOutEntries; ++p)
        entries.push_back(SpacePadded(TimeOutValue(p), 3) + " Sec");
    return entries;
}

std::vector<std::string> RevertEntries()
{
    std::vector<std::string> entries;
    for (std::uint8_t value : kRevertValues)
        entries.push_back(std::to_string(value * 100) + "mS");
    return entries;
}

std::vector<std::string> BandEntries()
{
    std::vector<std::string> entries;
    for (const Band& band : Bands())
        entries.emplace_back(band.listText);
    return entries;
}

// The byte is widened to int before the subtraction, so a stored 0 gives -1 rather than wrapping;
// 21 or more also gives -1.
int ChannelCountPosition(std::uint8_t value) { return InList(value - 1, kChannelCountEntries); }

std::uint8_t ChannelCountValue(int position)
{
    return static_cast<std::uint8_t>(Clamped(position, kChannelCountEntries) + 1);
}

int HomeChannelPosition(std::uint8_t value, int channelCount)
{
    // The position is checked against the current channel count, so a home channel of 5 with 3
    // channels gives -1.
    return InList(value - 1, std::min(channelCount, kMaxChannelCount));
}

std::uint8_t HomeChannelValue(int position)
{
    // Clamped to the 255 possible channels rather than to the channel count, so the result is
    // always 1..255.
    return static_cast<std::uint8_t>(Clamped(position, kMaxChannelCount) + 1);
}

// Integer division drops the remainder, so a value between entries takes the lower one: 60 gives
// 60/25 - 1 = 1, the "0.50 Sec" entry. Values 0..24 give -1.
int SamplePosition(std::uint8_t value) { return InList(value / 25 - 1, kSampleEntries); }

std::uint8_t SampleValue(int position)
{
    // Position 0 stores 25 and position 9 stores 250; positions beyond these clamp to them.
    return static_cast<std::uint8_t>(25 * (Clamped(position, kSampleEntries) + 1));
}

// Rounds to the nearest step, so 12 gives 0.4, position 0 (10 s), and 13 gives 0.6, position 1 (15
// s). Values below 8 and above 242 fall outside the 47 entries and give -1.
int TimeOutPosition(std::uint8_t value)
{
    // (v - 10) / 5 never ends in .5, so the rounding direction of halves does not matter.
    return InList(static_cast<int>(std::lround((value - 10) / 5.0)), kTimeOutEntries);
}

std::uint8_t TimeOutValue(int position)
{
    // Position 46 stores 10 + 5 * 46 = 240, the highest; clamping first keeps the result within a
    // byte.
    return static_cast<std::uint8_t>(10 + 5 * Clamped(position, kTimeOutEntries));
}

int RevertPosition(std::uint8_t value)
{
    const auto it = std::find(kRevertValues.begin(), kRevertValues.end(), value);
    // Only an exact match has a position: 10, which lies between 8 and 12, gives -1.
    return it == kRevertValues.end() ? -1 : static_cast<int>(it - kRevertValues.begin());
}

std::uint8_t RevertValue(int position)
{
    return kRevertValues[static_cast<std::size_t>(Clamped(position, static_cast<int>(kRevertValues.size())))];
}

}  // namespace SystemLists

}  // namespace corvane
