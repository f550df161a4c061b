// The columns of the channel table: one description for each control of a
// channel row, read by the channel window (headers, placement, tab order,
// accessible names, help keys), by the CSV export and import and by the
// reports (field names, texts, accepted values).
//
// Adding a column takes its description here, the record accessor in
// ChannelRecord and the window's handler.
#pragma once

#include "ChannelRecord.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace corvane {

// The controls of a channel row, in the window's tab order. The value is the
// column's place in ChannelColumns().
enum class ChannelControl : int {
    lblNum,
    mbRxChan,
    mbTxChan,
    Label1,
    cmbSquelch,
    mskRX1Code,
    cmbRX1Code,
    mskTXCode,
    cmbTXCode,
    cmbTimeSlot,
    cmbLockTone,
    cmbKey,
    cbEncrypt,
    cbEmg,
    cbNarrow,
    cbCourtesy,
    cmbPwr,
};
inline constexpr std::size_t kChannelControls = 17;

enum class ControlKind { Label, FrequencyBox, CodeBox, List, CheckBox };

// What a column edits in the channel record, and so how its text is read
// and written.
enum class FieldKind {
    None,         // a label
    RxFrequency,
    TxFrequency,
    Type,         // the signalling type, by its name
    RxCode,       // a code of the channel's signalling type
    TxCode,
    LockTone,     // an entry of the signalling type's lock tones
    Choice,       // an entry of the column's own list
    Switch,       // yes or no
};

// Where a column is shown in the 764-870 MHz band, which has one frequency.
enum class Simplex { Always, Hidden, Only };

struct ChannelColumn {
    std::string_view control;  // object name of the row's control, before "_r"
    ControlKind kind;
    std::string_view caption = {};     // a label's text; lblNum shows the channel number
    std::string_view headerName = {};  // the header label; empty: shares the header of its place
    std::string_view header = {};
    int left = 0;                      // twips
    int width = 0;
    std::string_view spoken = {};      // accessible name after "Channel N "
    std::string_view helpKey = {};     // empty: focusing the control keeps the help topic
    Simplex simplex = Simplex::Always;
    std::string_view simplexHeader = {};  // header and spoken name in the 764-870 MHz band
    std::string_view simplexSpoken = {};

    FieldKind field = FieldKind::None;
    // Position among the channel fields of the CSV and the reports; -1 when
    // the column edits no field or another column names it.
    int fieldOrder = -1;
    std::string_view csvName = {};     // also the name in `diff`
    std::string_view reportLabel = {}; // column title of `show`

    // Choice: the entry texts, value = first + position; what a value outside
    // them shows as. Switch and Choice: the accessors.
    std::span<const std::string_view> entries = {};
    int first = 0;
    std::string_view refusal = {};     // why an import cell is refused
    int (ChannelRecord::*choice)() const = nullptr;
    void (ChannelRecord::*setChoice)(int) = nullptr;
    bool (ChannelRecord::*on)() const = nullptr;
    void (ChannelRecord::*setOn)(bool) = nullptr;
};

const std::array<ChannelColumn, kChannelControls>& ChannelColumns();
const ChannelColumn& Column(ChannelControl control);

// The columns that name the record's fields, in CSV order.
inline constexpr std::size_t kChannelFields = 13;
const std::array<const ChannelColumn*, kChannelFields>& ChannelFields();

// A field's text as the channel window shows it: a code out of its list
// shows as the list's first entry, a typed code as its box holds it, a value
// no entry names as "none".
std::string FieldText(const ChannelRecord& record, const ChannelColumn& column);

}  // namespace corvane
