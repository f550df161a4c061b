// The rules an entry of the channel table must pass before it is stored: the
// frequency range of the band, the codes of the digital signalling types and
// the narrow-band rule of the 450 to 530 MHz band. The channel window and any
// other front end that fills channel records use these, so both accept and
// refuse the same entries with the same texts.
#pragma once

#include <string>
#include <string_view>

namespace corvane::ChannelRules {

inline constexpr std::string_view kRangeTitle = "Data Entry Error";
inline constexpr std::string_view kWidebandTitle = "WARNING";
inline constexpr std::string_view kWidebandWarning = "Use of Wideband is Only Permitted With Proper Waiver or Grant!";

// A frequency entry as the frequency boxes read it: blanks anywhere are
// skipped, the value is the number at the start of what remains (0 when none),
// and the text is that value as the nine-character frequency text.
struct Frequency {
    double value;      // MHz
    std::string text;  // "450.12500"
};
Frequency ReadFrequency(std::string_view entry);

// Whether a frequency (MHz) may be stored in a channel record of the band:
// every band (0 to 4) accepts its own limits, both included, as the message
// of a refusal states them. Any other band index refuses everything.
bool FrequencyAccepted(double mhz, int bandIndex, double lower, double upper);

// "Data must be in the range of  136- 174": each limit as a whole number
// after the blank of its sign position.
std::string RangeMessage(double lower, double upper);

// The narrow-band rule of band 3 for a transmit frequency: up to 470 MHz the
// channel must be narrow band; above it, wide band is allowed after the
// warning. No rule in the other bands.
enum class NarrowRule { None, ForceNarrow, WidebandWarning };
NarrowRule NarrowBandRule(int bandIndex, double txMHz);

// Whether a code text is one the channel window stores for the signalling
// type: CTCSS and DCS an entry of the type's code list; NXDN RAN three
// digits up to 050; DMR colour code two digits up to 15; P25 NAC three
// characters of "0123456789ABCDEF" (upper case only). Nothing else.
bool CodeAccepted(int type, std::string_view text);

// The message the channel window shows when it refuses a code of a digital
// type (three trailing blanks included); empty for the analogue types.
std::string_view CodeRefusedMessage(int type);

// The codes a digital type starts with when a channel is switched to it:
// NXDN "001"/"050", DMR "00"/"00", P25 "293"/"296"; empty for the others.
struct CodeDefaults {
    std::string_view rx;
    std::string_view tx;
};
CodeDefaults DefaultCodes(int type);

}  // namespace corvane::ChannelRules
