// Setting the system settings by the names and texts the Common Data window
// shows (and ImageReport's SystemSettings prints), with the window's rules:
// only the entries its lists and options offer, the home channel reset when
// the channel count drops below it, the band reset of all 20 channels, the
// interval only while priority sampling is on, the audible Ovix option only
// with the Ovix priority format, the file name in upper case.
#pragma once

#include "Image.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

struct SettingOutcome {
    std::string error;               // empty when the setting was stored
    std::vector<std::string> notes;  // what the window would do beside it
};

// Stores one setting. The name is matched without regard to case, blanks and
// punctuation ("Num of Channels", "num-of-channels"); the value is a list
// entry or option text, matched the same way, with or without its unit
// ("60 Sec", "60"), or a unique beginning of one ("Tamsel"); switches take
// yes/no, on/off, true/false, 1/0. On an error the image is unchanged. The
// caller recomputes the image checksum once it is done.
SettingOutcome SetSystemSetting(Image& image, std::string_view name, std::string_view value);

}  // namespace corvane
