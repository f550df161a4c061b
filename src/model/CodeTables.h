// The fixed CTCSS and DCS code lists.
#pragma once

#include "SignallingTypes.h"

#include <array>
#include <span>
#include <string_view>

namespace corvane {

const std::array<std::string_view, 39>& CtcssTones();          // "067.0" .. "250.3"
const std::array<std::string_view, 83>& DcsCodes();            // "023" .. "754"

// The code list of a type; empty for the types whose codes are typed.
std::span<const std::string_view> CodeList(int type);

// Position of the first entry equal to text (exact comparison); 0 when none.
int FindCode(std::span<const std::string_view> list, std::string_view text);

}  // namespace corvane
