// Named access to one 16-byte channel record of the image. Byte 12, bit 7 of
// the option byte and every slot-byte bit but bit 1 are never changed. A setter
// given a type, index, level or slot outside its field's range changes nothing.
#pragma once

#include "Image.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

class ChannelRecord {
public:
    ChannelRecord(Image& image, int index);  // index 0..19, else std::out_of_range

    std::string TxFrequency() const;  // "815.61250"
    void SetTxFrequency(std::string_view text);
    std::string RxFrequency() const;
    void SetRxFrequency(std::string_view text);

    // Codes as texts of the given signalling type.
    std::string TxCode(int type) const;
    void SetTxCode(int type, std::string_view text);
    std::string RxCode(int type) const;
    void SetRxCode(int type, std::string_view text);

    // Bits A, B and 3 of byte 13; bit 3 only counts when A = B = 0.
    int SignallingType() const;
    void SetSignallingType(int type);

    bool Narrow() const;           // byte 13 bit 2
    void SetNarrow(bool on);
    bool Emergency() const;        // byte 13 bit 4
    void SetEmergency(bool on);
    bool Courtesy() const;         // byte 13 bit 5
    void SetCourtesy(bool on);
    int LockToneIndex() const;     // byte 13 bits 6, 7: 0..3
    void SetLockToneIndex(int index);

    bool Encryption() const;       // byte 14 bit 0
    void SetEncryption(bool on);
    int Key() const;               // byte 14 bits 1..4 hold key 1..16 as 0..15
    void SetKey(int key);
    int PowerLevel() const;        // byte 14 bits 5, 6: 0 LOW, 1 MID, 2 HIGH, 3 no entry
    void SetPowerLevel(int level);

    int TimeSlot() const;          // byte 15 bit 1: 0 = slot "1", 1 = slot "2"
    void SetTimeSlot(int slot);

private:
    std::uint8_t& Byte(std::size_t offset) const;
    Image& image_;
    std::size_t offset_;
};

// Lock tone entry texts for a signalling type: "682.5".. for the analogue
// types, "LOCK1".. for the digital ones.
const std::array<std::string_view, 4>& LockToneEntries(int type);

}  // namespace corvane
