// The signalling types of a channel, each described once: how the record
// codes it, how its codes are written and checked, what it starts with, and
// which of the row's controls it shows and enables. The channel window, the
// CSV and the reports read these descriptions; nothing else decides by type.
//
// Adding a type takes one entry here (and a code form in the codecs, if its
// codes are written in a new way).
#pragma once

#include "ChannelColumns.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace corvane {

// A type's number is its position in the list of types.
enum SignallingType : int { kCtcss = 0, kDcs = 1, kNxdn = 2, kDmr = 3, kP25 = 4 };
inline constexpr int kSignallingTypes = 5;

// How a code's four stored digits and its text correspond (value codecs).
enum class CodeForm {
    Tone,         // "067.0": digits 0670
    ThreeDigits,  // "023": digits 0023, decimal
    TwoDigits,    // "15": digits 0015, decimal
    ThreeHex,     // "293": digits 0293, hexadecimal
};

// A control's state for a type: shown or hidden, on or off, or left as it was.
enum class Turn : std::uint8_t { Keep, Off, On };
struct ControlState {
    ChannelControl control;
    Turn shown;
    Turn enabled;
};

struct SignallingTypeInfo {
    std::string_view name;   // the list text
    std::uint8_t bits;       // bits A (0x01), B (0x02) and 3 (0x08) of the signalling byte
    CodeForm form;
    // Codes chosen from a list; empty: typed into the code boxes, with the
    // mask, checked by `radix` digits up to `highest`.
    std::span<const std::string_view> codes;
    std::string_view mask;
    int radix;
    int highest;
    // Why a code is refused: the window's message for a typed code; for a
    // listed one, what follows the refused text ("\"066.0\" is not ...").
    std::string_view refused;
    std::string_view defaultRx;
    std::string_view defaultTx;
    const std::array<std::string_view, 4>* lockTones;
    std::array<ControlState, 9> controls;

    bool Listed() const { return !codes.empty(); }
};

const std::array<SignallingTypeInfo, kSignallingTypes>& SignallingTypes();

// The description of type 0..4; nullptr for any other number.
const SignallingTypeInfo* SignallingTypeOf(int type);

// The type whose bits the signalling byte holds; bit 3 counts only when
// bits A and B are both 0.
int TypeFromSignallingByte(std::uint8_t byte);
inline constexpr std::uint8_t kTypeBits = 0x0B;

}  // namespace corvane
