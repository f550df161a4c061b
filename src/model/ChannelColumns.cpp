/*
 * Holds one static description per channel-row control and turns a channel record's fields into
 * display texts. ChannelColumns builds the table once, on first call, and Column indexes it by the
 * ChannelControl value, so the array's order must match the enum. ChannelFields builds, also once,
 * pointers into that table in CSV order from each column's fieldOrder. FieldText reads a record
 * through the accessor or field kind a column names and formats the value as the channel window
 * shows it.
 */
#include "model/ChannelColumns.h"

#include "model/SignallingTypes.h"

#include <algorithm>

namespace corvane {

namespace {

// PowerLevel 0, 1 and 2 map to these entries in order, and any other level is shown as "none".
constexpr std::array<std::string_view, 3> kPowerLevels{"LOW", "MID", "HIGH"};
constexpr std::array<std::string_view, 2> kTimeSlots{"1", "2"};
// The entries are padded to two characters, and FieldText trims them, so key 5 reads "5" in texts
// and CSV.
constexpr std::array<std::string_view, 16> kKeys{" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8",
                                                  " 9", "10", "11", "12", "13", "14", "15", "16"};

// Strips leading and trailing blanks; an all-blank or empty text gives an empty view.
std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A code as the window shows it: a listed code out of its list as the list's
// first entry, a typed one cut to its box.
std::string Displayed(const SignallingTypeInfo& type, std::string code)
{
    // For a listed type, a stored code missing from the list shows as the list's first entry. For
    // a typed code, the text is cut to the length of the type's mask, so a four-character code
    // with a three-character mask keeps its first three characters.
    if (type.Listed()) {
        if (std::find(type.codes.begin(), type.codes.end(), code) == type.codes.end())
            return std::string(type.codes.front());
        return code;
    }
    code.resize(std::min(code.size(), type.mask.size()));
    return code;
}

}  // namespace

const std::array<ChannelColumn, kChannelControls>& ChannelColumns()
{
    using K = ControlKind;
    using F = FieldKind;
    // The entries follow ChannelControl order, and Column depends on that. The fieldOrder values 0
    // to 12 each appear once. The second controls of the RX and TX codes and both labels keep -1,
    // so each field is named by one column.
    static const std::array<ChannelColumn, kChannelControls> columns{{
        {.control = "lblNum", .kind = K::Label, .headerName = "lblChNum", .header = "Ch #", .left = 120,
         .width = 480, .spoken = "number"},
        {.control = "mbRxChan", .kind = K::FrequencyBox, .headerName = "lblRxFreq", .header = "Rx Frequency",
         .left = 720, .width = 1215, .spoken = "RX frequency", .helpKey = "~RX CHANNEL DATA",
         .simplexHeader = "Frequency", .simplexSpoken = "frequency", .field = F::RxFrequency, .fieldOrder = 0,
         .csvName = "RX frequency", .reportLabel = "Rx Frequency"},
        {.control = "mbTxChan", .kind = K::FrequencyBox, .headerName = "lblTxFreq", .header = "Tx Frequency",
         .left = 1980, .width = 1215, .spoken = "TX frequency", .helpKey = "~TX CHANNEL DATA",
         .simplex = Simplex::Hidden, .field = F::TxFrequency, .fieldOrder = 1, .csvName = "TX frequency",
         .reportLabel = "Tx Frequency"},
        {.control = "Label1", .kind = K::Label, .caption = "Simplex", .left = 1980, .width = 1215,
         .spoken = "simplex", .simplex = Simplex::Only},
        {.control = "cmbSquelch", .kind = K::List, .headerName = "lblSquelch", .header = "Signaling Type",
         .left = 3240, .width = 1215, .spoken = "signaling type", .helpKey = "~SQUELCH TYPE", .field = F::Type,
         .fieldOrder = 2, .csvName = "signalling type", .reportLabel = "Signaling Type"},
        {.control = "mskRX1Code", .kind = K::CodeBox, .headerName = "lblRXCode", .header = "Rx Code", .left = 4560,
         .width = 975, .spoken = "RX code", .helpKey = "~RX CODE", .field = F::RxCode, .fieldOrder = 3,
         .csvName = "RX code", .reportLabel = "Rx Code"},
        {.control = "cmbRX1Code", .kind = K::List, .left = 4560, .width = 975, .spoken = "RX code",
         .helpKey = "~RX CODE", .field = F::RxCode},
        {.control = "mskTXCode", .kind = K::CodeBox, .headerName = "lblTXCode", .header = "Tx Code", .left = 5640,
         .width = 975, .spoken = "TX code", .helpKey = "~TX CODE", .field = F::TxCode, .fieldOrder = 4,
         .csvName = "TX code", .reportLabel = "Tx Code"},
        {.control = "cmbTXCode", .kind = K::List, .left = 5640, .width = 975, .spoken = "TX code",
         .helpKey = "~TX CODE", .field = F::TxCode},
        {.control = "cmbTimeSlot", .kind = K::List, .left = 5640, .width = 975, .spoken = "time slot",
         .field = F::Choice, .fieldOrder = 7, .csvName = "time slot", .reportLabel = "Slot", .entries = kTimeSlots,
         .refusal = "is not time slot 1 or 2", .choice = &ChannelRecord::TimeSlot,
         .setChoice = &ChannelRecord::SetTimeSlot},
        {.control = "cmbLockTone", .kind = K::List, .headerName = "lblLockTone", .header = "Lock Tone", .left = 6720,
         .width = 975, .spoken = "lock tone", .helpKey = "~LOCK TONE", .field = F::LockTone, .fieldOrder = 5,
         .csvName = "lock tone", .reportLabel = "Lock Tone"},
        {.control = "cmbKey", .kind = K::List, .headerName = "lblKey", .header = "Encrypt Key", .left = 7800,
         .width = 735, .spoken = "encryption key", .field = F::Choice, .fieldOrder = 9, .csvName = "key",
         .reportLabel = "Key", .entries = kKeys, .first = 1, .refusal = "is not a key from 1 to 16",
         .choice = &ChannelRecord::Key, .setChoice = &ChannelRecord::SetKey},
        {.control = "cbEncrypt", .kind = K::CheckBox, .headerName = "lblEncrypt", .header = "Encry ption",
         .left = 8600, .width = 600, .spoken = "encryption", .helpKey = "~P25 ENCRYPTION", .field = F::Switch,
         .fieldOrder = 8, .csvName = "encryption", .reportLabel = "Encryption", .on = &ChannelRecord::Encryption,
         .setOn = &ChannelRecord::SetEncryption},
        {.control = "cbEmg", .kind = K::CheckBox, .headerName = "lblEmg", .header = "EMG", .left = 9200,
         .width = 600, .spoken = "emergency", .helpKey = "~EMERGENCY", .field = F::Switch, .fieldOrder = 10,
         .csvName = "emergency", .reportLabel = "EMG", .on = &ChannelRecord::Emergency,
         .setOn = &ChannelRecord::SetEmergency},
        {.control = "cbNarrow", .kind = K::CheckBox, .headerName = "lblWide", .header = "NB", .left = 9800,
         .width = 540, .spoken = "narrow band", .helpKey = "~NARROW BAND", .field = F::Switch, .fieldOrder = 11,
         .csvName = "narrow", .reportLabel = "NB", .on = &ChannelRecord::Narrow, .setOn = &ChannelRecord::SetNarrow},
        {.control = "cbCourtesy", .kind = K::CheckBox, .headerName = "lblCourtesy", .header = "Courtesy Beep",
         .left = 10340, .width = 900, .spoken = "courtesy beep", .helpKey = "~COURTESY", .field = F::Switch,
         .fieldOrder = 12, .csvName = "courtesy", .reportLabel = "Courtesy Beep", .on = &ChannelRecord::Courtesy,
         .setOn = &ChannelRecord::SetCourtesy},
        {.control = "cmbPwr", .kind = K::List, .headerName = "lblPwr", .header = "Tx Pwr", .left = 11300,
         .width = 875, .spoken = "TX power", .helpKey = "~TX PWR", .field = F::Choice, .fieldOrder = 6,
         .csvName = "power", .reportLabel = "Tx Pwr", .entries = kPowerLevels, .refusal = "is not LOW, MID or HIGH",
         .choice = &ChannelRecord::PowerLevel, .setChoice = &ChannelRecord::SetPowerLevel},
    }};
    return columns;
}

// The enum value is used directly as the array index.
const ChannelColumn& Column(ChannelControl control) { return ChannelColumns()[static_cast<std::size_t>(control)]; }

const std::array<const ChannelColumn*, kChannelFields>& ChannelFields()
{
    static const std::array<const ChannelColumn*, kChannelFields> fields = [] {
        std::array<const ChannelColumn*, kChannelFields> out{};
        for (const ChannelColumn& column : ChannelColumns()) {
            // Columns with -1 are skipped. Because at() is used, a fieldOrder of 13 or more throws
            // instead of writing past the array.
            if (column.fieldOrder >= 0)
                out.at(static_cast<std::size_t>(column.fieldOrder)) = &column;
        }
        return out;
    }();
    return fields;
}

std::string FieldText(const ChannelRecord& record, const ChannelColumn& column)
{
    // The signalling type is read first, because the type name, the code texts and the lock tone
    // entries all depend on it.
    const int typeNumber = record.SignallingType();
    const SignallingTypeInfo& type = SignallingTypes()[static_cast<std::size_t>(typeNumber)];
    switch (column.field) {
    case FieldKind::None: return {};
    case FieldKind::RxFrequency: return record.RxFrequency();
    case FieldKind::TxFrequency: return record.TxFrequency();
    case FieldKind::Type: return std::string(type.name);
    case FieldKind::RxCode: return Displayed(type, record.RxCode(typeNumber));
    case FieldKind::TxCode: return Displayed(type, record.TxCode(typeNumber));
    // LockToneIndex is 0..3 and indexes the type's four lock tone entries.
    case FieldKind::LockTone: return std::string((*type.lockTones)[static_cast<std::size_t>(record.LockToneIndex())]);
    case FieldKind::Choice: {
        // The stored value is shifted by the column's first value. The key uses first = 1, so key
        // 5 gives position 4 and entry " 5", shown as "5". Power level 3 gives position 3, past
        // the three entries, so it shows "none".
        const int position = (record.*column.choice)() - column.first;
        if (position < 0 || position >= static_cast<int>(column.entries.size()))
            return "none";
        return std::string(Trimmed(column.entries[static_cast<std::size_t>(position)]));
    }
    case FieldKind::Switch: return (record.*column.on)() ? "yes" : "no";
    }
    // Reached only for a field value that no case names.
    return {};
}

}  // namespace corvane
