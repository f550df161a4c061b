// What the parts of the channel window share, inside the window only.
#pragma once

#include "model/SignallingTypes.h"

#include <QString>

#include <string_view>

namespace corvane::chandata {

inline QString Q(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

inline const SignallingTypeInfo& TypeInfo(int type) { return *SignallingTypeOf(type); }

// Codes typed into the code boxes rather than chosen from the lists.
inline bool Typed(int type) { return !TypeInfo(type).Listed(); }

// The number of rows shown for the channel count.
int ShownRows(int channelCount);

}  // namespace corvane::chandata
