/*
 * Holds the fixed CTCSS tone and DCS code texts as function-local constant arrays and looks code
 * texts up in them. CodeList picks a signalling type's list through SignallingTypeOf, and FindCode
 * turns a text into its position in such a list.
 */
#include "model/CodeTables.h"

#include <algorithm>

namespace corvane {

const std::array<std::string_view, 39>& CtcssTones()
{
    // A function-local static array lives for the whole program, so the returned reference stays
    // valid. Entries are zero-padded to a fixed width, and matching is exact, so "67.0" finds
    // nothing.
    static constexpr std::array<std::string_view, 39> tones{
        "067.0", "069.3", "071.9", "074.4", "077.0", "079.7", "082.5", "085.4", "088.5", "091.5",
        "094.8", "097.4", "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3",
        "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "162.2", "167.9", "173.8", "179.9",
        "186.2", "192.8", "203.5", "210.7", "218.1", "225.7", "233.6", "241.8", "250.3"};
    return tones;
}

const std::array<std::string_view, 83>& DcsCodes()
{
    static constexpr std::array<std::string_view, 83> codes{
        "023", "025", "026", "031", "032", "043", "047", "051", "054", "065", "071", "072", "073",
        "074", "114", "115", "116", "125", "131", "132", "134", "143", "152", "155", "156", "162",
        "165", "172", "174", "205", "223", "226", "243", "244", "245", "251", "261", "263", "265",
        "271", "306", "311", "315", "331", "343", "346", "351", "364", "365", "371", "411", "412",
        "413", "423", "431", "432", "445", "464", "465", "466", "503", "506", "516", "532", "546",
        "565", "606", "612", "624", "627", "631", "632", "654", "662", "664", "703", "712", "723",
        "731", "732", "734", "743", "754"};
    return codes;
}

std::span<const std::string_view> CodeList(int type)
{
    const SignallingTypeInfo* info = SignallingTypeOf(type);
    // An unknown type gives an empty span, on which FindCode returns 0.
    return info ? info->codes : std::span<const std::string_view>{};
}

int FindCode(std::span<const std::string_view> list, std::string_view text)
{
    const auto it = std::find(list.begin(), list.end(), text);
    // A miss returns 0, the same as a match on the first entry: "999" in the DCS list gives 0, as
    // "023" does.
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

}  // namespace corvane
