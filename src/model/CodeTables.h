// The fixed CTCSS and DCS code lists and the signalling types.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace corvane {

enum SignallingType : int { kCtcss = 0, kDcs = 1, kNxdn = 2, kDmr = 3, kP25 = 4 };

const std::array<std::string_view, 5>& SignallingTypeNames();  // "CTCSS" .. "P25"
const std::array<std::string_view, 39>& CtcssTones();          // "067.0" .. "250.3"
const std::array<std::string_view, 83>& DcsCodes();            // "023" .. "754"

// The code list of an analogue type; empty for the digital types.
std::span<const std::string_view> CodeList(int type);

// Position of the first entry equal to text (exact comparison); 0 when none.
int FindCode(std::span<const std::string_view> list, std::string_view text);

}  // namespace corvane
