#include "model/SignallingTypes.h"

#include "model/CodeTables.h"

namespace corvane {

namespace {

constexpr std::array<std::string_view, 4> kAnalogueLockTones{"682.5", "757.5", "832.5", "847.5"};
constexpr std::array<std::string_view, 4> kDigitalLockTones{"LOCK1", "LOCK2", "LOCK3", "LOCK4"};

using C = ChannelControl;
constexpr Turn K = Turn::Keep;
constexpr Turn Off = Turn::Off;
constexpr Turn On = Turn::On;

// The row of an analogue type: codes from the lists, no digital options.
constexpr std::array<ControlState, 9> kAnalogueControls{{
    {C::cmbRX1Code, On, K},
    {C::cmbTXCode, On, On},
    {C::mskRX1Code, Off, On},
    {C::mskTXCode, Off, K},
    {C::cmbTimeSlot, Off, Off},
    {C::cbNarrow, K, Off},
    {C::cbEncrypt, K, Off},
    {C::cbEmg, K, Off},
    {C::cmbKey, K, Off},
}};

// A digital row: codes typed into the boxes; `tx` and `slot` for the TX box
// and the time slot list, `narrow` for the narrow-band box.
constexpr std::array<ControlState, 9> DigitalControls(Turn rx, Turn tx, Turn slot, Turn narrow)
{
    return {{
        {C::cmbRX1Code, Off, K},
        {C::cmbTXCode, Off, K},
        {C::mskRX1Code, On, rx},
        {C::mskTXCode, tx, tx},
        {C::cmbTimeSlot, slot, slot},
        {C::cbNarrow, K, narrow},
        {C::cbEncrypt, K, On},
        {C::cbEmg, K, On},
        {C::cmbKey, K, On},
    }};
}

}  // namespace

const std::array<SignallingTypeInfo, kSignallingTypes>& SignallingTypes()
{
    static const std::array<SignallingTypeInfo, kSignallingTypes> types{{
        {"CTCSS", 0x00, CodeForm::Tone, CtcssTones(), {}, 0, 0, "is not a CTCSS tone of the list", "067.0", "071.9",
         &kAnalogueLockTones, kAnalogueControls},
        {"DCS", 0x08, CodeForm::ThreeDigits, DcsCodes(), {}, 0, 0, "is not a DCS code of the list", "023", "026",
         &kAnalogueLockTones, kAnalogueControls},
        {"NXDN", 0x01, CodeForm::ThreeDigits, {}, "999", 10, 50, "Illegal RAN Code...Must be 001-050   ", "001",
         "050", &kDigitalLockTones, DigitalControls(On, On, Off, On)},
        // The colour code is shown, not edited, and only in the RX box.
        {"DMR", 0x03, CodeForm::TwoDigits, {}, "99", 10, 15, "Illegal DMR Color Code...Must be 00-15   ", "00", "00",
         &kDigitalLockTones, DigitalControls(Off, Off, On, Off)},
        {"P25", 0x02, CodeForm::ThreeHex, {}, "AAA", 16, 0xFFF, "Illegal NAC Code...Must be 0-9,A-F   ", "293", "296",
         &kDigitalLockTones, DigitalControls(On, On, Off, Off)},
    }};
    return types;
}

const SignallingTypeInfo* SignallingTypeOf(int type)
{
    if (type < 0 || type >= kSignallingTypes)
        return nullptr;
    return &SignallingTypes()[static_cast<std::size_t>(type)];
}

int TypeFromSignallingByte(std::uint8_t byte)
{
    const auto& types = SignallingTypes();
    for (std::size_t t = 0; t < types.size(); ++t) {
        // Bit 3 tells the analogue types apart only.
        const std::uint8_t consulted = (types[t].bits & 0x03) != 0 || (byte & 0x03) != 0 ? 0x03 : kTypeBits;
        if ((byte & consulted) == (types[t].bits & consulted))
            return static_cast<int>(t);
    }
    return kCtcss;
}

}  // namespace corvane
