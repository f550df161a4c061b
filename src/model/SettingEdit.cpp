/*
 * Resolves a setting name and a value text against a table that mirrors the Common Data window,
 * then writes through SystemBlock. Names and values are compared in their Key form, and Choose
 * turns a value into a list position after Switches maps on/off style words for yes/no lists. Each
 * store works on a copy of the image and may refuse the choice or add notes for knock-on changes;
 * the caller's image is replaced only when no error comes back. Dependent settings check the
 * copy's current state, so a prerequisite must be stored by an earlier call.
 */
#include "SettingEdit.h"

#include "SystemBlock.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace corvane {

namespace {

// Lower-case letters and digits only.
std::string Key(std::string_view text)
{
    // Bytes of 128 and up are skipped, so non-ASCII characters never take part in a match: "Num of
    // Channels" and "num-of-channels" both give "numofchannels".
    std::string key;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 128 && std::isalnum(u)) {
            key += static_cast<char>(std::tolower(u));
        }
    }
    return key;
}

// Without the unit: "60sec" -> "60", "800ms" -> "800"; a key that is all
// letters stays as it is.
std::string WithoutUnit(const std::string& key)
{
    const auto end = key.find_last_of("0123456789");
    return end == std::string::npos ? key : key.substr(0, end + 1);
}

std::string Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Entries are joined with ", ", each trimmed of blanks, for the lists that error texts name.
std::string Joined(const std::vector<std::string>& entries)
{
    std::string text;
    for (const std::string& entry : entries) {
        text += (text.empty() ? "" : ", ") + Trimmed(entry);
    }
    return text;
}

// The position of the entry the value names: its text or its number alone,
// else the one entry that begins with it. -1 when none or several do.
int Choose(const std::vector<std::string>& entries, std::string_view value)
{
    // A value with no letters or digits matches nothing.
    const std::string key = Key(value);
    if (key.empty()) {
        return -1;
    }
    // An exact match, with or without the unit, is looked for across all entries before any
    // prefix, so it wins even when another entry also begins with the value.
    for (std::size_t p = 0; p < entries.size(); ++p) {
        const std::string entry = Key(entries[p]);
        if (entry == key || WithoutUnit(entry) == key) {
            return static_cast<int>(p);
        }
    }
    int found = -1;
    // Prefix pass: "tamsel" begins only "tamselovixpriority" and gives position 1 of the Priority
    // Format list, while "active" begins both Remote Enable Polarity entries and gives -1.
    for (std::size_t p = 0; p < entries.size(); ++p) {
        if (Key(entries[p]).rfind(key, 0) == 0) {
            if (found >= 0) {
                return -1;
            }
            found = static_cast<int>(p);
        }
    }
    return found;
}

// A setting with no entries function takes free text; only File Name is stored that way.
struct Setting {
    std::string name;
    // The texts offered, in the order of the list or option group.
    std::function<std::vector<std::string>(const Image&)> entries;
    // Stores the entry at a position; an error text when the window would not
    // let it be chosen now.
    std::function<std::string(Image&, int, std::vector<std::string>&)> store;
};

// No comes first and yes second, so position 1 means on.
std::vector<std::string> Switch() { return {"no", "yes"}; }

// A setting of two options stored in one bit: `off` first, then `on`.
Setting Bit(std::string name, std::string off, std::string on, void (SystemBlock::*set)(bool))
{
    // Position 1 sets the bit and any other position clears it; a bit setting never refuses.
    return {std::move(name), [off, on](const Image&) { return std::vector<std::string>{off, on}; },
            [set](Image& image, int p, std::vector<std::string>&) {
                (SystemBlock(image).*set)(p == 1);
                return std::string();
            }};
}

// A yes/no check box.
Setting Check(std::string name, void (SystemBlock::*set)(bool))
{
    return Bit(std::move(name), "no", "yes", set);
}

const std::vector<Setting>& Settings()
{
    using namespace SystemLists;
    // Built once. The order matches SystemFields without Firmware Version, and it is the order in
    // which the unknown-name error lists the settings.
    static const std::vector<Setting> kSettings = {
        {"File Name", {}, {}},
        {"Band", [](const Image&) { return BandEntries(); },
         [](Image& image, int p, std::vector<std::string>& notes) {
             // Choosing the band already stored, with its exact code, changes nothing; any other
             // choice, including one where byte 2 only decodes to the same band, resets every
             // channel slot.
             if (BandIndexFromCode(image[2]) == p && image[2] == BandCode(p)) {
                 return std::string();
             }
             const RecordBytes record = BandResetChannelRecord(p);
             for (int k = 0; k < kChannelSlots; ++k) {
                 std::copy(record.begin(), record.end(), image.begin() + static_cast<std::ptrdiff_t>(RecordOffset(k)));
             }
             SystemBlock(image).SetBandCode(BandCode(p));
             notes.push_back("Changing Frequency Band Reset All Frequency Data: all 20 channels hold the band's "
                             "default channel");
             return std::string();
         }},
        {"Num of Channels", [](const Image&) { return ChannelCountEntries(); },
         [](Image& image, int p, std::vector<std::string>& notes) {
             SystemBlock block(image);
             // Lowering the count below the home channel moves home to 1; raising the count leaves
             // the home channel alone.
             block.SetChannelCount(ChannelCountValue(p));
             if (block.ChannelCount() < block.HomeChannel()) {
                 block.SetHomeChannel(1);
                 notes.push_back("Home Channel: 1, since the home channel lay beyond the channel count");
             }
             return std::string();
         }},
        {"Time Out Timer", [](const Image&) { return TimeOutEntries(); },
         [](Image& image, int p, std::vector<std::string>&) {
             SystemBlock(image).SetTimeOutTimer(TimeOutValue(p));
             return std::string();
         }},
        {"Priority Revert Delay", [](const Image&) { return RevertEntries(); },
         [](Image& image, int p, std::vector<std::string>&) {
             SystemBlock(image).SetRevertDelay(RevertValue(p));
             return std::string();
         }},
        Check("Priority Sampling", &SystemBlock::SetPrioritySampling),
        {"Interval", [](const Image&) { return SampleEntries(); },
         [](Image& image, int p, std::vector<std::string>&) {
             SystemBlock block(image);
             // Checked against the working copy as it stands, so Priority Sampling=yes must come
             // from an earlier call; Audible Ovix in P25 and Home Channel follow the same pattern.
             if (!block.PrioritySampling()) {
                 return std::string("can be chosen only with Priority Sampling=yes");
             }
             block.SetSampleInterval(SampleValue(p));
             return std::string();
         }},
        Check("Local Mic Repeat", &SystemBlock::SetLocalMicRepeat),
        {"Audible Ovix in P25", [](const Image&) { return Switch(); },
         [](Image& image, int p, std::vector<std::string>&) {
             SystemBlock block(image);
             if (!block.OvixPriority()) {
                 return std::string("can be chosen only with Priority Format=Tamsel Ovix\u00ae Priority");
             }
             block.SetAudibleOvixP25(p == 1);
             return std::string();
         }},
        Check("Enable Front Switch", &SystemBlock::SetFrontSwitch),
        Bit("COR Polarity", "Low", "High", &SystemBlock::SetCorHigh),
        Bit("On-Air Polarity", "Low", "High", &SystemBlock::SetOnAirHigh),
        Bit("Remote Enable Polarity", "Active Low", "Active High", &SystemBlock::SetEnableActiveHigh),
        Bit("Mob Tx Audio", "Flat", "Pre-Emp", &SystemBlock::SetTxPreEmphasis),
        Bit("Mob Rx Audio", "Flat", "De-Emp", &SystemBlock::SetRxDeEmphasis),
        {"Radio Type", [](const Image&) { return std::vector<std::string>{"Conv.", "Trunked"}; },
         [](Image& image, int p, std::vector<std::string>&) {
             // Only the first two radio types are offered; position 0 stores conventional, any
             // other trunked.
             SystemBlock(image).SetRadio(p == 0 ? RadioType::Conventional : RadioType::Trunked);
             return std::string();
         }},
        Bit("Power Up Chan", "Last Ch", "Home Ch", &SystemBlock::SetPowerUpHome),
        {"Home Channel", [](const Image& image) { return HomeChannelEntries(image[0]); },
         [](Image& image, int p, std::vector<std::string>&) {
             // The entries come from byte 0 of the working copy, so the current channel count
             // limits which home channels can be named.
             SystemBlock block(image);
             if (!block.PowerUpHome()) {
                 return std::string("can be chosen only with Power Up Chan=Home Ch");
             }
             block.SetHomeChannel(HomeChannelValue(p));
             return std::string();
         }},
        Bit("Emergency Format", "EMG Out Only", "EMG Out /w Voice Rpt", &SystemBlock::SetEmergencyWithVoice),
        {"Priority Format",
         [](const Image&) { return std::vector<std::string>{"Brisko Legacy", "Tamsel Ovix\u00ae Priority"}; },
         [](Image& image, int p, std::vector<std::string>& notes) {
             SystemBlock block(image);
             // Switching to the legacy format also clears the audible Ovix option, with a note;
             // switching to Ovix leaves that option as it was.
             block.SetOvixPriority(p == 1);
             if (p == 0 && block.AudibleOvixP25()) {
                 block.SetAudibleOvixP25(false);
                 notes.push_back("Audible Ovix in P25: no, since it needs the Ovix priority format");
             }
             return std::string();
         }},
    };
    return kSettings;
}

// The window's file name box: 15 positions, letters in upper case, and only
// characters the file name text can hold.
std::string SetFileName(Image& image, std::string_view value)
{
    std::string name;
    for (const char c : value) {
        // Upper-casing happens before both checks, so lower-case letters pass the 32..96 range as
        // their capitals: "site-a" is stored as "SITE-A".
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (name.size() > kFileNameLength) {
        return "\"" + std::string(value) + "\" is longer than 15 characters";
    }
    // A char above 127 is negative here and fails the lower bound.
    if (!std::all_of(name.begin(), name.end(), [](char c) { return c >= 32 && c <= 96; })) {
        return "\"" + std::string(value) + "\" holds a character a file name cannot (letters, digits, blanks and "
               "punctuation up to ` only)";
    }
    SystemBlock(image).SetFileName(name);
    return {};
}

std::vector<std::string> Switches(const std::vector<std::string>& entries, std::string_view value)
{
    // Only lists exactly equal to no/yes accept the switch words; Bit settings such as COR
    // Polarity take only their own texts.
    if (entries != Switch()) {
        return {};
    }
    static const std::vector<std::pair<std::string, int>> kWords = {
        {"on", 1}, {"off", 0}, {"true", 1}, {"false", 0}, {"1", 1}, {"0", 0}};
    // The matched word becomes the entry text, which Choose then finds by its exact key; "yes" and
    // "no" themselves need no mapping.
    for (const auto& [word, p] : kWords) {
        if (Key(value) == word) {
            return {entries[static_cast<std::size_t>(p)]};
        }
    }
    return {};
}

}  // namespace

SettingOutcome SetSystemSetting(Image& image, std::string_view name, std::string_view value)
{
    SettingOutcome outcome;
    const std::string key = Key(name);
    // Firmware Version is refused before the table search, since the table holds no entry for it.
    if (key == Key("Firmware Version")) {
        outcome.error = "Firmware Version is shown only; the repeater sets it";
        return outcome;
    }
    const auto& settings = Settings();
    const auto setting = std::find_if(settings.begin(), settings.end(), [&](const Setting& s) { return Key(s.name) == key; });
    if (setting == settings.end()) {
        std::vector<std::string> names;
        for (const Setting& s : settings) {
            names.push_back(s.name);
        }
        outcome.error = "\"" + std::string(name) + "\" is not a setting; the settings are " + Joined(names);
        return outcome;
    }
    // All changes go to this copy; anything a store wrote before returning an error is discarded
    // with it.
    Image result = image;
    if (!setting->entries) {
        outcome.error = SetFileName(result, value);
    } else {
        const std::vector<std::string> entries = setting->entries(result);
        const std::vector<std::string> word = Switches(entries, value);
        const int position = Choose(entries, word.empty() ? value : std::string_view(word.front()));
        if (position < 0) {
            outcome.error = "\"" + std::string(value) + "\" is not one of " + Joined(entries);
        } else {
            outcome.error = setting->store(result, position, outcome.notes);
        }
    }
    // An error carries the setting's table name and drops any notes, since none of the change is
    // kept.
    if (!outcome.error.empty()) {
        outcome.error = setting->name + ": " + outcome.error;
        outcome.notes.clear();
        return outcome;
    }
    image = result;
    return outcome;
}

}  // namespace corvane
