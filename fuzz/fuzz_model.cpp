// Feeds arbitrary bytes to the configuration model: as an image (checksum,
// adoption, system block and channel record accessors, list conversions), as
// numbers and codes, and as texts to every codec, checking the invariants the
// model promises.
#include "model/ChannelRecord.h"
#include "model/ChannelRules.h"
#include "model/CodeTables.h"
#include "model/Codecs.h"
#include "model/RunState.h"
#include "model/SystemBlock.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

using namespace corvane;
using namespace corvane::modPublics;

namespace {

// Prints the file, the line and the failed condition, then aborts so the fuzzer records the input
// as a crash. The do/while(false) wrapper makes the macro one statement, so an unbraced if/else
// around it, as in CheckImage's firmware test, pairs correctly.
#define CHECK(condition)                                                                \
    do {                                                                                \
        if (!(condition)) {                                                             \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                               \
        }                                                                               \
    } while (false)

// Both nibbles must be 0–9: 0x47 passes, 0x4A and 0xA0 fail.
bool IsBcd(std::uint8_t b) { return (b >> 4) <= 9 && (b & 0x0F) <= 9; }

// Every byte of after equals before except the bits of mask at index.
bool OnlyChanged(const Image& after, const Image& before, std::size_t index, std::uint8_t mask)
{
    Image expected = before;
    // Copies only the masked bits of after into before. With mask 0x0B, before 0xF0 and after
    // 0xFB, the expected byte is 0xF0 | 0x0B = 0xFB; any change outside those bits, or in another
    // byte, makes the comparison fail.
    expected[index] = static_cast<std::uint8_t>((before[index] & ~mask) | (after[index] & mask));
    return after == expected;
}

// One channel record: its decoded texts, and every setter writing its own
// bits of its own record and nothing else in the image.
void CheckChannel(Image& image, int k, FuzzedDataProvider& in)
{
    // The record writes through to image, which is why each setter below is checked by comparing
    // whole images.
    ChannelRecord channel(image, k);
    const std::size_t at = RecordOffset(k);
    // Both frequency texts are nine characters for any byte content, including garbage.
    CHECK(channel.TxFrequency().size() == 9 && channel.RxFrequency().size() == 9);
    const std::span<const std::uint8_t, 4> tx(&image[at], 4);
    // The bytes must give themselves back after decode and encode only for a field of the valid
    // form: four BCD bytes with a first byte of at least 0x10.
    if (std::all_of(tx.begin(), tx.end(), IsBcd) && tx[0] >= 0x10) {
        const std::array<std::uint8_t, 4> field{tx[0], tx[1], tx[2], tx[3]};
        CHECK(EncodeFrequency(DecodeFrequency(tx)) == field);
    }
    const int type = channel.SignallingType();
    CHECK(type >= kCtcss && type <= kP25);
    CHECK(channel.PowerLevel() >= 0 && channel.PowerLevel() <= 3);
    CHECK(channel.LockToneIndex() >= 0 && channel.LockToneIndex() <= 3);
    // The key is held in bits 1–4 of the record's byte 14, stored one less. For example, byte 0x1E
    // gives 15 + 1 = 16, and 0x00 gives 1, so the key is always 1–16.
    CHECK(channel.Key() == ((image[at + 14] >> 1) & 0x0F) + 1);
    // The results are discarded; these calls only run the decoders over arbitrary bytes under the
    // sanitizers.
    channel.TxCode(type);
    channel.RxCode(type);

    const Image before = image;
    // The drawn range lets the value fall outside the accepted types. Only an accepted type must
    // read back, but any value may touch nothing beyond bits 0x0B of byte 13.
    const int newType = in.ConsumeIntegralInRange(-1, 5);
    channel.SetSignallingType(newType);
    if (newType >= kCtcss && newType <= kP25)
        CHECK(channel.SignallingType() == newType);
    CHECK(OnlyChanged(image, before, at + 13, 0x0B));
    const Image beforeOptions = image;
    channel.SetNarrow(in.ConsumeBool());
    channel.SetEmergency(in.ConsumeBool());
    channel.SetCourtesy(in.ConsumeBool());
    channel.SetLockToneIndex(in.ConsumeIntegralInRange(-1, 4));
    // Mask 0xF4 is the complement of the signalling bits 0x0B, so byte 13 is split between the two
    // groups with no overlap.
    CHECK(OnlyChanged(image, beforeOptions, at + 13, 0xF4));
    const Image beforeKeys = image;
    channel.SetEncryption(in.ConsumeBool());
    channel.SetPowerLevel(in.ConsumeIntegralInRange(-1, 4));
    // Values 0 and 17 lie just outside the stored 1–16, so out-of-range keys are also checked to
    // stay within byte 14's 0x7F.
    channel.SetKey(in.ConsumeIntegralInRange(0, 17));
    CHECK(OnlyChanged(image, beforeKeys, at + 14, 0x7F));
    const Image beforeSlot = image;
    channel.SetTimeSlot(in.ConsumeIntegralInRange(-1, 2));
    // The time slot owns only bit 1 of byte 15; -1 and 2 check that out-of-range values stay
    // confined to it.
    CHECK(OnlyChanged(image, beforeSlot, at + 15, 0x02));
}

// The lists never change; building them on every run cost more than the
// checks that use their lengths.
struct ListSizes {
    std::size_t channelCount = SystemLists::ChannelCountEntries().size();
    std::size_t sample = SystemLists::SampleEntries().size();
    std::size_t timeOut = SystemLists::TimeOutEntries().size();
    std::size_t revert = SystemLists::RevertEntries().size();
    // Indexed by the channel count byte, image[0], since the home channel list depends on it; all
    // 256 possible counts get an entry.
    std::array<std::size_t, 256> homeChannel{};

    ListSizes()
    {
        for (int count = 0; count < 256; ++count)
            homeChannel[std::size_t(count)] = SystemLists::HomeChannelEntries(count).size();
    }
};

const ListSizes& Sizes()
{
    // Built on the first call and then reused by every later run in the same process.
    static const ListSizes sizes;
    return sizes;
}

void CheckImage(const Image& original, FuzzedDataProvider& in)
{
    // A working copy, because the setters below write into it while original stays const.
    Image image = original;

    unsigned sum = 0;
    for (std::size_t i = 0; i < kChecksumIndex; ++i)
        if (i != 1 && i != 14 && i != 15)
            sum += image[i];
    CHECK(ImageChecksum(image) == sum % 256);
    // Only the excluded bytes are changed, so the checksum must stay the same.
    Image skipped = image;
    skipped[1] ^= 0xFF;
    skipped[14] += 7;
    skipped[15] = in.ConsumeIntegral<std::uint8_t>();
    CHECK(ImageChecksum(skipped) == ImageChecksum(image));

    RunState state;
    state.image = image;
    // A band is set before adoption so that an image that names no band can show that the previous
    // band is kept.
    SetBand(state, in.ConsumeIntegralInRange(0, kBandCount - 1));
    const int previousBand = state.bandIndex;
    AdoptImage(state);
    CHECK(state.image == image);
    CHECK(state.channelCount == image[0]);
    // If any of byte 2's low five bits is set, the band is the lowest set bit's index, 0–4; 0x0C
    // gives 2. Otherwise the previous band stays: 0x20 keeps it.
    const int expectedBand = (image[2] & 0x1F) ? std::countr_zero(unsigned(image[2])) : previousBand;
    CHECK(state.bandIndex == expectedBand);
    CHECK(state.bandLower == Bands()[std::size_t(expectedBand)].lower);
    CHECK(state.bandUpper == Bands()[std::size_t(expectedBand)].upper);

    SystemBlock block(image);
    const std::string name = block.FileName();
    // A stored name is 14 or 15 characters; anything else must have come out as the default name.
    CHECK(name == kDefaultFileName || name.size() == 14 || name.size() == 15);
    for (char c : name)
        CHECK(static_cast<unsigned char>(c) >= 30 && static_cast<unsigned char>(c) <= 96);
    // Firmware text is present exactly when byte 14 is non-zero, and then it starts with the
    // prefix; rfind at position 0 is a starts-with test.
    if (const auto firmware = block.FirmwareText())
        CHECK(image[14] != 0 && firmware->rfind("Firmware Version: ", 0) == 0);
    else
        CHECK(image[14] == 0);
    // Bit 0 of byte 6 selects Third and takes precedence over bit 4 of byte 5, which selects
    // Trunked.
    CHECK(block.Radio() == ((image[6] & 1) ? RadioType::Third : (image[5] & 0x10) ? RadioType::Trunked : RadioType::Conventional));

    using namespace SystemLists;
    const ListSizes& sizes = Sizes();
    const std::pair<int, std::size_t> positions[] = {
        {ChannelCountPosition(image[0]), sizes.channelCount},
        {HomeChannelPosition(image[1], image[0]), sizes.homeChannel[image[0]]},
        {SamplePosition(image[3]), sizes.sample},
        {TimeOutPosition(image[4]), sizes.timeOut},
        {RevertPosition(image[16]), sizes.revert},
    };
    // Each position is either -1 for a byte value missing from its list, or a valid index into
    // that list.
    for (const auto& [position, entries] : positions)
        CHECK(position >= -1 && position < static_cast<int>(entries));
    // Channel count and revert map back exactly. Sample may round down to a list value no greater
    // than the byte, and time-out may land within 2 of it.
    if (ChannelCountPosition(image[0]) >= 0)
        CHECK(ChannelCountValue(ChannelCountPosition(image[0])) == image[0]);
    if (RevertPosition(image[16]) >= 0)
        CHECK(RevertValue(RevertPosition(image[16])) == image[16]);
    if (SamplePosition(image[3]) >= 0)
        CHECK(SampleValue(SamplePosition(image[3])) <= image[3]);
    if (TimeOutPosition(image[4]) >= 0)
        CHECK(std::abs(TimeOutValue(TimeOutPosition(image[4])) - image[4]) <= 2);

    // Every single-bit setter writes its own bit and nothing else.
    struct Flag {
        std::size_t byte;
        int bit;
        void (SystemBlock::*set)(bool);
        bool (SystemBlock::*get)() const;
    };
    // The bits that hold the radio type, bit 4 of byte 5 and bit 0 of byte 6, are not listed here;
    // the SetRadio block below checks them.
    static constexpr Flag flags[] = {
        {5, 0, &SystemBlock::SetCorHigh, &SystemBlock::CorHigh},
        {5, 1, &SystemBlock::SetOnAirHigh, &SystemBlock::OnAirHigh},
        {5, 2, &SystemBlock::SetTxPreEmphasis, &SystemBlock::TxPreEmphasis},
        {5, 3, &SystemBlock::SetRxDeEmphasis, &SystemBlock::RxDeEmphasis},
        {5, 6, &SystemBlock::SetPrioritySampling, &SystemBlock::PrioritySampling},
        {5, 7, &SystemBlock::SetLocalMicRepeat, &SystemBlock::LocalMicRepeat},
        {6, 1, &SystemBlock::SetPowerUpHome, &SystemBlock::PowerUpHome},
        {6, 2, &SystemBlock::SetEmergencyWithVoice, &SystemBlock::EmergencyWithVoice},
        {6, 3, &SystemBlock::SetOvixPriority, &SystemBlock::OvixPriority},
        {6, 4, &SystemBlock::SetAudibleOvixP25, &SystemBlock::AudibleOvixP25},
        {6, 5, &SystemBlock::SetEnableActiveHigh, &SystemBlock::EnableActiveHigh},
        {6, 6, &SystemBlock::SetFrontSwitch, &SystemBlock::FrontSwitch},
    };
    for (const Flag& flag : flags) {
        const bool on = in.ConsumeBool();
        // The flags are set one after another on the same image, so each is compared with the
        // image left by the previous flag.
        const Image before = image;
        (block.*flag.set)(on);
        CHECK((block.*flag.get)() == on);
        CHECK(OnlyChanged(image, before, flag.byte, static_cast<std::uint8_t>(1u << flag.bit)));
    }
    {
        const Image before = image;
        const auto type = in.ConsumeBool() ? RadioType::Trunked : RadioType::Conventional;
        block.SetRadio(type);
        CHECK(block.Radio() == type);
        Image expected = before;
        expected[5] = static_cast<std::uint8_t>((before[5] & ~0x10) | (type == RadioType::Trunked ? 0x10 : 0));
        // SetRadio always clears the Third bit, otherwise that bit would override the chosen type
        // in Radio().
        expected[6] = static_cast<std::uint8_t>(before[6] & ~0x01);
        CHECK(image == expected);
    }
    {
        const std::string text = in.ConsumeRandomLengthString(32);
        const Image before = image;
        block.SetFileName(text);
        // The name setter may write only the name's field; every other byte must stay as it was.
        for (std::size_t i = 0; i < image.size(); ++i)
            if (i < kFileNameStart || i >= kFileNameStart + kFileNameLength)
                CHECK(image[i] == before[i]);
        std::string stored(text.substr(0, kFileNameLength));
        // The expected stored form is the text cut to the field length and padded with spaces.
        stored.resize(kFileNameLength, ' ');
        const bool qualifies = std::all_of(stored.begin(), stored.end(), [](char c) {
            return static_cast<unsigned char>(c) >= 30 && static_cast<unsigned char>(c) <= 96;
        });
        // A read-back is required only for a name whose characters are all in 30–96 and which is
        // not blank; other names are only checked to stay inside their field.
        if (qualifies && stored.find_first_not_of(' ') != std::string::npos)
            CHECK(block.FileName() == stored);
    }

    CheckChannel(image, in.ConsumeIntegralInRange(0, kChannelSlots - 1), in);
}

// Decode then encode gives the field back for every field of its type's form,
// and encode then decode gives the text back for every text of the form.
void CheckCodes(FuzzedDataProvider& in)
{
    static constexpr std::string_view kHex = "0123456789ABCDEF";
    const int type = in.ConsumeIntegralInRange(0, 4);
    // Picks a character from the first base characters of kHex: base 8 gives 0–7, 10 gives 0–9,
    // and 16 adds A–F.
    auto digit = [&](int base) { return kHex[in.ConsumeIntegralInRange(0, base - 1)]; };
    std::string text;
    switch (type) {
    // Builds a text of the type's form, for example "123.5" for type 0 or "7F0" for the hex form.
    case 0: text = {digit(10), digit(10), digit(10), '.', digit(10)}; break;
    case 1: text = {digit(8), digit(8), digit(8)}; break;
    case 2: text = {digit(10), digit(10), digit(10)}; break;
    case 3: text = {digit(10), digit(10)}; break;
    default: text = {digit(16), digit(16), digit(16)}; break;
    }
    const auto field = EncodeCode(type, text);
    CHECK(DecodeCode(type, field[0], field[1]) == text);
    const auto back = EncodeCode(type, DecodeCode(type, field[0], field[1]));
    CHECK(back == field);

    const auto first = in.ConsumeIntegral<std::uint8_t>();
    const auto second = in.ConsumeIntegral<std::uint8_t>();
    for (int t = -1; t <= 5; ++t) {
        const std::string decoded = DecodeCode(t, first, second);
        const auto again = EncodeCode(t, decoded);
        // Arbitrary bytes must come back only when they have the type's form. Type 0 takes any
        // pair; types 1 and 2 need a first byte of at most 0x09 and a BCD second byte; type 3
        // needs a zero first byte; type 4 needs a first byte of at most 0x0F. Types -1 and 5 are
        // only exercised.
        const bool ofItsForm = t == 0 || ((t == 1 || t == 2) && first <= 0x09 && IsBcd(second))
                               || (t == 3 && first == 0 && IsBcd(second)) || (t == 4 && first <= 0x0F);
        if (ofItsForm)
            CHECK(again[0] == first && again[1] == second);
    }
}

void CheckNumbers(FuzzedDataProvider& in)
{
    const auto b = in.ConsumeIntegral<std::uint8_t>();
    // Every byte survives conversion to hex text and back.
    CHECK(HexToByte(ByteToHex(b)) == b);
    CheckCodes(in);

    const double any = in.ConsumeFloatingPoint<double>();
    const std::string anyText = ShortestDecimal(any);
    // The shortest text never uses an exponent, so 1e-7 must be written out as digits, and a
    // finite value must read back bit for bit.
    CHECK(anyText.find('e') == std::string::npos);
    if (std::isfinite(any))
        CHECK(NumericValue(anyText) == any);
    // NaN is turned into text that reads back as zero.
    CHECK(NumericValue(ShortestDecimal(std::nan(""))) == 0.0);
}

void CheckText(const std::string& text, FuzzedDataProvider& in)
{
    const double value = NumericValue(text);
    CHECK(std::isfinite(value));
    const std::string shortest = ShortestDecimal(value);
    // Even arbitrary text reads as a finite number, and its shortest form holds only sign, point
    // and digits.
    CHECK(shortest.find_first_not_of("-.0123456789") == std::string::npos);
    CHECK(NumericValue(shortest) == value);

    CHECK(FormatFrequency(text, 9).size() == 9);
    const int width = in.ConsumeIntegralInRange(-2, 40);
    const std::string padded = PadZeros(text, width);
    CHECK(width <= 0 || padded.size() >= std::size_t(width));

    HexToByte(text);
    const int count = in.ConsumeIntegralInRange(-1, 20);
    // When IsHexText holds, each of the first count characters is an upper-case hex digit; a
    // negative count checks nothing.
    if (IsHexText(text, count))
        for (std::size_t i = 0; i < text.size() && int(i) < count; ++i)
            CHECK(std::string_view("0123456789ABCDEF").find(text[i]) != std::string_view::npos);

    // Results are discarded; these calls only run every codec and code list lookup on arbitrary
    // text.
    EncodeFrequency(text);
    DecodeFrequency(EncodeFrequency(FormatFrequency(text, 9)));
    for (int type = -1; type <= 5; ++type) {
        const auto field = EncodeCode(type, text);
        DecodeCode(type, field[0], field[1]);
    }
    for (int type = 0; type < 5; ++type)
        FindCode(CodeList(type), text);

    // The channel table's entry rules: what they accept is stored exactly.
    const ChannelRules::Frequency entry = ChannelRules::ReadFrequency(text);
    CHECK(entry.text.size() == 9);
    const int band = in.ConsumeIntegralInRange(0, kBandCount - 1);
    const Band& limits = Bands()[std::size_t(band)];
    // A frequency accepted for a band must encode to valid BCD, with a first byte of at least
    // 0x10, and decode to the same nine-character text.
    if (ChannelRules::FrequencyAccepted(entry.value, band, limits.lower, limits.upper)) {
        const auto field = EncodeFrequency(entry.text);
        CHECK(std::all_of(field.begin(), field.end(), IsBcd) && field[0] >= 0x10);
        CHECK(DecodeFrequency(field) == entry.text);
    }
    for (int type = -1; type <= 5; ++type) {
        // Any code text the entry rules accept must come back unchanged after encode and decode.
        if (ChannelRules::CodeAccepted(type, text)) {
            const auto field = EncodeCode(type, text);
            CHECK(DecodeCode(type, field[0], field[1]) == text);
        }
    }
}

}  // namespace

// Each run checks one part of the model, chosen by the first byte: an image
// (system block, adoption and one channel record), the code and number
// conversions, or a text through every codec. Short runs that each touch one
// part let the fuzzer try many times more inputs per second than runs that
// check the whole model at once.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    FuzzedDataProvider in(data + 1, size - 1);
    // The first byte picks the part and is not passed on: remainder 0 gives an image, 1 gives
    // numbers and codes, 2 gives text.
    switch (data[0] % 3) {
    case 0: {
        Image image{};
        // At most kImageSize bytes are taken, and a shorter input leaves the rest of the image
        // zero; the remaining bytes then drive the checks' choices.
        const auto bytes = in.ConsumeBytes<std::uint8_t>(kImageSize);
        std::copy(bytes.begin(), bytes.end(), image.begin());
        CheckImage(image, in);
        break;
    }
    case 1:
        CheckNumbers(in);
        break;
    default:
        // Up to 64 characters become the text, and whatever is left drives the widths, counts and
        // bands in CheckText.
        CheckText(in.ConsumeRandomLengthString(64), in);
        break;
    }
    return 0;
}
