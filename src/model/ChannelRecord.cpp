/*
 * Reads and writes the fields of one channel record directly in the image's bytes. The constructor
 * checks the index and stores the record's offset from RecordOffset, and every accessor goes
 * through Byte, which adds a field offset to it. Frequencies and codes are converted by the
 * modPublics codecs. The flags and small numbers are bit fields of bytes 13, 14 and 15, changed
 * through masks so that the other bits of the same byte are kept. The record holds a reference, so
 * the image must outlive it.
 */
#include "model/ChannelRecord.h"

#include "model/Codecs.h"
#include "model/SignallingTypes.h"

#include <algorithm>
#include <stdexcept>

namespace corvane {

namespace {

constexpr std::size_t kTxFrequency = 0;
constexpr std::size_t kRxFrequency = 4;
// Each code takes two bytes, the TX code at 8 and 9 and the RX code at 10 and 11.
constexpr std::size_t kTxCode = 8;
constexpr std::size_t kRxCode = 10;
constexpr std::size_t kSignalling = 13;
constexpr std::size_t kOptions = 14;
constexpr std::size_t kSlot = 15;

constexpr std::uint8_t kNarrowBit = 0x04;
constexpr std::uint8_t kEmergencyBit = 0x10;
constexpr std::uint8_t kCourtesyBit = 0x20;
constexpr int kLockToneShift = 6;
constexpr std::uint8_t kEncryptionBit = 0x01;
constexpr std::uint8_t kKeyBits = 0x1E;
constexpr int kPowerShift = 5;
constexpr std::uint8_t kSlotBit = 0x02;

void SetMask(std::uint8_t& byte, std::uint8_t mask, bool on)
{
    // For example, byte 0x35 with mask 0x04 turned off becomes 0x31, and the other bits are
    // unchanged.
    byte = static_cast<std::uint8_t>(on ? byte | mask : byte & ~mask);
}

// Writes a two-bit field at shift, leaving the other bits.
void SetField(std::uint8_t& byte, int shift, int value)
{
    const auto mask = static_cast<std::uint8_t>(3u << shift);
    // Shift 6 with value 2 gives mask 0xC0, and byte 0x15 becomes (0x15 & 0x3F) | 0x80 = 0x95. The
    // value is masked, so only its low two bits can land in the field.
    byte = static_cast<std::uint8_t>((byte & ~mask) | ((value << shift) & mask));
}

}  // namespace

ChannelRecord::ChannelRecord(Image& image, int index) : image_(image)
{
    if (index < 0 || index >= kChannelSlots)
        throw std::out_of_range("channel record index " + std::to_string(index));
    offset_ = RecordOffset(index);
}

// The returned reference lets getters and setters share one path into the image.
std::uint8_t& ChannelRecord::Byte(std::size_t offset) const { return image_[offset_ + offset]; }

std::string ChannelRecord::TxFrequency() const
{
    return modPublics::DecodeFrequency(std::span<const std::uint8_t, 4>(&Byte(kTxFrequency), 4));
}

void ChannelRecord::SetTxFrequency(std::string_view text)
{
    const auto field = modPublics::EncodeFrequency(text);
    std::copy(field.begin(), field.end(), &Byte(kTxFrequency));
}

std::string ChannelRecord::RxFrequency() const
{
    return modPublics::DecodeFrequency(std::span<const std::uint8_t, 4>(&Byte(kRxFrequency), 4));
}

void ChannelRecord::SetRxFrequency(std::string_view text)
{
    const auto field = modPublics::EncodeFrequency(text);
    std::copy(field.begin(), field.end(), &Byte(kRxFrequency));
}

std::string ChannelRecord::TxCode(int type) const
{
    return modPublics::DecodeCode(type, Byte(kTxCode), Byte(kTxCode + 1));
}

void ChannelRecord::SetTxCode(int type, std::string_view text)
{
    // An unknown type returns before encoding, leaving both code bytes as they were; SetRxCode
    // does the same.
    if (!SignallingTypeOf(type))
        return;
    const auto field = modPublics::EncodeCode(type, text);
    Byte(kTxCode) = field[0];
    Byte(kTxCode + 1) = field[1];
}

std::string ChannelRecord::RxCode(int type) const
{
    return modPublics::DecodeCode(type, Byte(kRxCode), Byte(kRxCode + 1));
}

void ChannelRecord::SetRxCode(int type, std::string_view text)
{
    if (!SignallingTypeOf(type))
        return;
    const auto field = modPublics::EncodeCode(type, text);
    Byte(kRxCode) = field[0];
    Byte(kRxCode + 1) = field[1];
}

int ChannelRecord::SignallingType() const { return TypeFromSignallingByte(Byte(kSignalling)); }

void ChannelRecord::SetSignallingType(int type)
{
    const SignallingTypeInfo* info = SignallingTypeOf(type);
    if (!info)
        return;
    std::uint8_t& b = Byte(kSignalling);
    // Only the type bits are replaced by the type's bits, so narrow, emergency, courtesy and lock
    // tone in the same byte are kept.
    b = static_cast<std::uint8_t>((b & ~kTypeBits) | info->bits);
}

bool ChannelRecord::Narrow() const { return Byte(kSignalling) & kNarrowBit; }
void ChannelRecord::SetNarrow(bool on) { SetMask(Byte(kSignalling), kNarrowBit, on); }
bool ChannelRecord::Emergency() const { return Byte(kSignalling) & kEmergencyBit; }
void ChannelRecord::SetEmergency(bool on) { SetMask(Byte(kSignalling), kEmergencyBit, on); }
bool ChannelRecord::Courtesy() const { return Byte(kSignalling) & kCourtesyBit; }
void ChannelRecord::SetCourtesy(bool on) { SetMask(Byte(kSignalling), kCourtesyBit, on); }
int ChannelRecord::LockToneIndex() const { return (Byte(kSignalling) >> kLockToneShift) & 3; }

void ChannelRecord::SetLockToneIndex(int index)
{
    // An index outside 0..3 is ignored rather than masked into the field.
    if (index >= 0 && index <= 3)
        SetField(Byte(kSignalling), kLockToneShift, index);
}

bool ChannelRecord::Encryption() const { return Byte(kOptions) & kEncryptionBit; }
void ChannelRecord::SetEncryption(bool on) { SetMask(Byte(kOptions), kEncryptionBit, on); }
// The key is held as 0..15 in bits 1..4, so byte 0x0A gives (0x0A & 0x1E) >> 1 = 5, which is key
// 6; the encryption bit does not affect it.
int ChannelRecord::Key() const { return ((Byte(kOptions) & kKeyBits) >> 1) + 1; }

void ChannelRecord::SetKey(int key)
{
    if (key < 1 || key > 16)
        return;
    std::uint8_t& b = Byte(kOptions);
    // Key 6 is written as 5 << 1 = 0x0A into bits 1..4 only, keeping the encryption bit and the
    // power bits.
    b = static_cast<std::uint8_t>((b & ~kKeyBits) | ((key - 1) << 1));
}
int ChannelRecord::PowerLevel() const { return (Byte(kOptions) >> kPowerShift) & 3; }

void ChannelRecord::SetPowerLevel(int level)
{
    // Level 3 is accepted and stored even though it has no entry, and FieldText then shows it as
    // "none".
    if (level >= 0 && level <= 3)
        SetField(Byte(kOptions), kPowerShift, level);
}

int ChannelRecord::TimeSlot() const { return (Byte(kSlot) & kSlotBit) ? 1 : 0; }

void ChannelRecord::SetTimeSlot(int slot)
{
    // Only 0 and 1 are accepted: 1 sets bit 1 and 0 clears it.
    if (slot == 0 || slot == 1)
        SetMask(Byte(kSlot), kSlotBit, slot == 1);
}

const std::array<std::string_view, 4>& LockToneEntries(int type)
{
    const SignallingTypeInfo* info = SignallingTypeOf(type);
    // An unknown type falls back to the CTCSS lock tone list, so callers always get four entries.
    return *(info ? info : SignallingTypeOf(kCtcss))->lockTones;
}

}  // namespace corvane
