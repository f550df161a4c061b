/*
 * Checks the system block's accessors and the SystemLists conversions against a raw configuration
 * image. A table of Field descriptors drives one data-driven test that sets each whole-byte field
 * or single-bit flag and proves that no other bit of the image moves. Other slots pin down the
 * radio type bits, the firmware text, how a file name is read and written, and the list entries.
 * They also cover how stored values map to list positions and back. Each *_data slot builds QTest
 * rows that its same-named slot fetches, and Position routes one table of rows to the five
 * position functions.
 */
#include "model/Codecs.h"
#include "model/SystemBlock.h"

#include "ImageFixtures.h"

#include <QtTest>

#include <functional>

using namespace corvane;

namespace {

// One field of the system block: its byte, the bits it owns and its accessors.
struct Field {
    const char* name;
    std::size_t byte;
    // 0xFF marks a whole-byte field and any other value is the single bit of a flag;
    // fieldWritesOnlyItsOwnBits picks its test values and expected byte by comparing with 0xFF.
    std::uint8_t mask;
    // Returns int so that a flag's bool and a byte's value compare the same way against the row's
    // value.
    std::function<int(const SystemBlock&)> get;
    std::function<void(SystemBlock&, int)> set;
};

// Builds a flag entry from member-function pointers called through .* on the block; bit 6 gives
// mask 0x40, the getter's bool becomes 0 or 1, and the setter treats any nonzero int as true.
template <typename Get, typename Set>
Field Flag(const char* name, std::size_t byte, int bit, Get get, Set set)
{
    return {name, byte, static_cast<std::uint8_t>(1u << bit), [get](const SystemBlock& s) { return int((s.*get)()); },
            [set](SystemBlock& s, int v) { (s.*set)(v != 0); }};
}

// Builds a whole-byte entry; the setter casts to uint8_t, so the test keeps its values within 0 to
// 0xFF.
template <typename Get, typename Set>
Field Whole(const char* name, std::size_t byte, Get get, Set set)
{
    return {name, byte, 0xFF, [get](const SystemBlock& s) { return int((s.*get)()); },
            [set](SystemBlock& s, int v) { (s.*set)(static_cast<std::uint8_t>(v)); }};
}

// Built once on first call, so the row indices from fieldWritesOnlyItsOwnBits_data stay valid in
// the test. Byte 5 bit 4 and byte 6 bit 0 are left out because they hold the radio type, which
// radioType checks on its own.
const std::vector<Field>& Fields()
{
    using S = SystemBlock;
    static const std::vector<Field> fields{
        Whole("channel count", 0, &S::ChannelCount, &S::SetChannelCount),
        Whole("home channel", 1, &S::HomeChannel, &S::SetHomeChannel),
        Whole("band code", 2, &S::BandCode, &S::SetBandCode),
        Whole("sample interval", 3, &S::SampleInterval, &S::SetSampleInterval),
        Whole("time-out timer", 4, &S::TimeOutTimer, &S::SetTimeOutTimer),
        Whole("revert delay", 16, &S::RevertDelay, &S::SetRevertDelay),
        Flag("COR high", 5, 0, &S::CorHigh, &S::SetCorHigh),
        Flag("on-air high", 5, 1, &S::OnAirHigh, &S::SetOnAirHigh),
        Flag("TX pre-emphasis", 5, 2, &S::TxPreEmphasis, &S::SetTxPreEmphasis),
        Flag("RX de-emphasis", 5, 3, &S::RxDeEmphasis, &S::SetRxDeEmphasis),
        Flag("priority sampling", 5, 6, &S::PrioritySampling, &S::SetPrioritySampling),
        Flag("local mic repeat", 5, 7, &S::LocalMicRepeat, &S::SetLocalMicRepeat),
        Flag("power-up home", 6, 1, &S::PowerUpHome, &S::SetPowerUpHome),
        Flag("emergency with voice", 6, 2, &S::EmergencyWithVoice, &S::SetEmergencyWithVoice),
        Flag("Ovix priority", 6, 3, &S::OvixPriority, &S::SetOvixPriority),
        Flag("audible Ovix in P25", 6, 4, &S::AudibleOvixP25, &S::SetAudibleOvixP25),
        Flag("enable active high", 6, 5, &S::EnableActiveHigh, &S::SetEnableActiveHigh),
        Flag("front switch", 6, 6, &S::FrontSwitch, &S::SetFrontSwitch),
    };
    return fields;
}

// Writes exactly bytes.size() bytes from kFileNameStart; every row supplies 15, the length of a
// name.
void SetFileNameBytes(Image& image, const QByteArray& bytes)
{
    std::copy(bytes.begin(), bytes.end(), image.begin() + kFileNameStart);
}

// Names the five SystemLists position functions; only Home also depends on a channel count.
enum class List { ChannelCount, Home, Sample, TimeOut, Revert };

int Position(List list, int value, int channelCount)
{
    using namespace SystemLists;
    // Narrows to a byte first, as a stored value would be, before asking for its position.
    const auto v = static_cast<std::uint8_t>(value);
    switch (list) {
    case List::ChannelCount: return ChannelCountPosition(v);
    case List::Home: return HomeChannelPosition(v, channelCount);
    case List::Sample: return SamplePosition(v);
    case List::TimeOut: return TimeOutPosition(v);
    case List::Revert: return RevertPosition(v);
    }
    // Reached only for a value outside the enum; -2 keeps that apart from the -1 that rows expect
    // for a value with no entry.
    return -2;
}

}  // namespace

class TestSystemBlock : public QObject {
    Q_OBJECT
private slots:
    void fieldWritesOnlyItsOwnBits_data();
    void fieldWritesOnlyItsOwnBits();
    void radioType_data();
    void radioType();
    void firmwareText_data();
    void firmwareText();
    void readFileName_data();
    void readFileName();
    void writeFileName_data();
    void writeFileName();

    void listEntries();
    void positionOfStoredValue_data();
    void positionOfStoredValue();
    void everyEntryMapsToItsValueAndBack();
};

// One row per table entry, named after the field and carrying its index.
void TestSystemBlock::fieldWritesOnlyItsOwnBits_data()
{
    QTest::addColumn<int>("field");
    for (std::size_t i = 0; i < Fields().size(); ++i)
        QTest::newRow(Fields()[i].name) << int(i);
}

void TestSystemBlock::fieldWritesOnlyItsOwnBits()
{
    QFETCH(int, field);
    const Field& f = Fields()[static_cast<std::size_t>(field)];
    // Whole bytes try 0, a mixed pattern and all ones; flags go set, clear, set so that both
    // transitions are seen.
    const std::vector<int> values = f.mask == 0xFF ? std::vector<int>{0, 0x5A, 0xFF} : std::vector<int>{1, 0, 1};
    // All-clear, all-set and alternating neighbours around the field, so a setter that disturbs
    // another bit shows up whichever way it flips it.
    for (std::uint8_t seed : {0x00, 0xFF, 0xA5}) {
        Image image = test::PatternedImage(seed);
        // The field's own byte is forced to the seed so its other bits are known.
        image[f.byte] = seed;
        SystemBlock block(image);
        for (int value : values) {
            const Image before = image;
            f.set(block, value);
            QCOMPARE(f.get(block), value);
            // For example, the TX pre-emphasis flag (byte 5, bit 2) set to 1 must leave 0x04 under
            // its mask.
            const int stored = f.mask == 0xFF ? value : (value ? f.mask : 0);
            QCOMPARE(image[f.byte] & f.mask, stored);
            QCOMPARE(image[f.byte] & ~f.mask, before[f.byte] & ~f.mask);
            // Every other byte of the image, not only the system block, must be untouched.
            for (std::size_t i = 0; i < image.size(); ++i)
                if (i != f.byte)
                    QCOMPARE(image[i], before[i]);
        }
    }
}

void TestSystemBlock::radioType_data()
{
    QTest::addColumn<int>("byte5");
    QTest::addColumn<int>("byte6");
    QTest::addColumn<int>("type");
    QTest::newRow("conventional") << 0x00 << 0x00 << int(RadioType::Conventional);
    QTest::newRow("trunked") << 0x10 << 0x00 << int(RadioType::Trunked);
    QTest::newRow("third") << 0x10 << 0x01 << int(RadioType::Third);
    // 0xEF has bit 4 clear, yet byte 6 bit 0 alone is enough to read as the third type.
    QTest::newRow("second bit alone reads as third") << 0xEF << 0x01 << int(RadioType::Third);
    // With bit 4 of byte 5 and bit 0 of byte 6 both clear, every other bit set still reads as
    // conventional.
    QTest::newRow("other bits do not count") << 0xEF << 0xFE << int(RadioType::Conventional);
}

void TestSystemBlock::radioType()
{
    QFETCH(int, byte5);
    QFETCH(int, byte6);
    QFETCH(int, type);
    Image image{};
    image[5] = static_cast<std::uint8_t>(byte5);
    image[6] = static_cast<std::uint8_t>(byte6);
    SystemBlock block(image);
    QCOMPARE(int(block.Radio()), type);

    // From each starting pattern, SetRadio must change only byte 5 bit 4 and byte 6 bit 0 and keep
    // the row's other bits.
    block.SetRadio(RadioType::Trunked);
    QCOMPARE(block.Radio(), RadioType::Trunked);
    QCOMPARE(image[5], std::uint8_t(byte5 | 0x10));
    QCOMPARE(image[6], std::uint8_t(byte6 & ~0x01));
    block.SetRadio(RadioType::Conventional);
    QCOMPARE(block.Radio(), RadioType::Conventional);
    QCOMPARE(image[5], std::uint8_t(byte5 & ~0x10));
    block.SetRadio(RadioType::Third);
    QCOMPARE(block.Radio(), RadioType::Third);
    QCOMPARE(image[5], std::uint8_t(byte5 | 0x10));
    QCOMPARE(image[6], std::uint8_t(byte6 | 0x01));
}

void TestSystemBlock::firmwareText_data()
{
    QTest::addColumn<int>("byte14");
    QTest::addColumn<int>("byte15");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.23") << 0x01 << 0x23 << "Firmware Version: 1.23";
    QTest::newRow("2.05") << 0x02 << 0x05 << "Firmware Version: 2.05";
    // Byte 14 of zero hides the text whatever byte 15 holds.
    QTest::newRow("hidden when byte 14 is 0") << 0x00 << 0x23 << QString();
    // Only the low nibble of byte 14 is printed, yet a nonzero high nibble alone still makes the
    // text appear.
    QTest::newRow("high nibble only shows 0") << 0x10 << 0x45 << "Firmware Version: 0.45";
    // Nibbles above 9 print as decimal numbers: 0x0C shows 12, and 0xAB shows 10 then 11.
    QTest::newRow("nibbles above 9") << 0x0C << 0xAB << "Firmware Version: 12.1011";
}

void TestSystemBlock::firmwareText()
{
    QFETCH(int, byte14);
    QFETCH(int, byte15);
    QFETCH(QString, text);
    Image image{};
    image[14] = static_cast<std::uint8_t>(byte14);
    image[15] = static_cast<std::uint8_t>(byte15);
    const auto shown = SystemBlock(image).FirmwareText();
    // A null QString in a row stands for no text at all, so the optional must be empty.
    QCOMPARE(shown.has_value(), !text.isNull());
    if (shown)
        QCOMPARE(QString::fromStdString(*shown), text);
}

void TestSystemBlock::readFileName_data()
{
    QTest::addColumn<QByteArray>("bytes");  // from byte 368 on
    QTest::addColumn<QString>("name");
    // Fifteen bytes from 30 to 96 are kept as they are; a fifteenth byte of 0 or lower case is
    // dropped and the first fourteen kept. Any other fault, or a name that ends early, gives the
    // default name.
    QTest::newRow("fifteen characters") << QByteArray("REPEATER SITE 7") << "REPEATER SITE 7";
    QTest::newRow("fourteen, then byte 0") << QByteArray("ABCDEFGHIJKLMN\0", 15) << "ABCDEFGHIJKLMN";
    QTest::newRow("fourteen, then lower-case") << QByteArray("ABCDEFGHIJKLMNz") << "ABCDEFGHIJKLMN";
    QTest::newRow("lower-case inside") << QByteArray("ABCDEfGHIJKLMNO") << "VESTANE COMMS  ";
    QTest::newRow("ends early") << QByteArray("SHORT\0\0\0\0\0\0\0\0\0\0", 15) << "VESTANE COMMS  ";
    QTest::newRow("all zero") << QByteArray(15, '\0') << "VESTANE COMMS  ";
    QTest::newRow("range ends 30 and 96") << QByteArray("\x1E`ZZZZZZZZZZZZZ") << "\x1E`ZZZZZZZZZZZZZ";
    QTest::newRow("29 is outside") << QByteArray("\x1DZZZZZZZZZZZZZZ") << "VESTANE COMMS  ";
    QTest::newRow("high byte outside") << QByteArray("ZZZZZZZ\xC4ZZZZZZZ") << "VESTANE COMMS  ";
}

void TestSystemBlock::readFileName()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    Image image = test::PatternedImage(1);
    // 'A' lies inside the accepted range, so a read that ran into the checksum byte would show an
    // extra character.
    image[kChecksumIndex] = 'A';  // the checksum byte is never part of the name
    SetFileNameBytes(image, bytes);
    QCOMPARE(QString::fromStdString(SystemBlock(image).FileName()), name);
}

void TestSystemBlock::writeFileName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored");
    // Writing pads with blanks to fifteen bytes and cuts at fifteen; blank or empty text stores
    // the default name instead.
    QTest::newRow("padded") << "SITE 4" << QByteArray("SITE 4         ");
    QTest::newRow("exact") << "REPEATER SITE 7" << QByteArray("REPEATER SITE 7");
    QTest::newRow("cut") << "A NAME THAT IS TOO LONG" << QByteArray("A NAME THAT IS ");
    QTest::newRow("blank") << "               " << QByteArray("VESTANE COMMS  ");
    QTest::newRow("empty") << "" << QByteArray("VESTANE COMMS  ");
}

void TestSystemBlock::writeFileName()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);
    Image image = test::PatternedImage(9);
    const Image before = image;
    SystemBlock(image).SetFileName(text.toStdString());
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(image.data() + kFileNameStart), kFileNameLength), stored);
    // The byte just before the name and the checksum byte must keep their values.
    QCOMPARE(image[kFileNameStart - 1], before[kFileNameStart - 1]);
    QCOMPARE(image[kChecksumIndex], before[kChecksumIndex]);
}

void TestSystemBlock::listEntries()
{
    using namespace SystemLists;
    const auto counts = ChannelCountEntries();
    // Counts are right-aligned to two characters, hence " 9" then "10".
    QCOMPARE(counts.size(), std::size_t{20});
    QCOMPARE(counts[0], " 1");
    QCOMPARE(counts[8], " 9");
    QCOMPARE(counts[9], "10");
    QCOMPARE(counts[19], "20");
    QCOMPARE(HomeChannelEntries(3), (std::vector<std::string>{"1", "2", "3"}));
    // A channel count of zero gives an empty home list rather than a list holding channel 1.
    QVERIFY(HomeChannelEntries(0).empty());
    QCOMPARE(SampleEntries(), (std::vector<std::string>{"0.25 Sec", "0.50 Sec", "0.75 Sec", "1.00 Sec", "1.25 Sec",
                                                         "1.50 Sec", "1.75 Sec", "2.00 Sec", "2.25 Sec", "2.50 Sec"}));
    const auto timeOuts = TimeOutEntries();
    // 47 time-outs from 10 to 240 seconds in steps of 5: index 17 is 10 + 17*5 = 95, and index 18
    // is the first three-digit entry.
    QCOMPARE(timeOuts.size(), std::size_t{47});
    QCOMPARE(timeOuts[0], " 10 Sec");
    QCOMPARE(timeOuts[17], " 95 Sec");
    QCOMPARE(timeOuts[18], "100 Sec");
    QCOMPARE(timeOuts[46], "240 Sec");
    QCOMPARE(RevertEntries(), (std::vector<std::string>{"800mS", "1200mS", "1500mS", "1800mS", "2000mS", "2500mS"}));
    QCOMPARE(BandEntries(), (std::vector<std::string>{"VHF: 136-174 MHz", "UHF: 350-400 MHz", "UHF: 400-470 MHz",
                                                       "UHF: 450-530 MHz", "800:  764-870 MHz"}));
}

void TestSystemBlock::positionOfStoredValue_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("channelCount");
    QTest::addColumn<int>("position");
    // QTest columns hold ints, so the list kind travels as int and is cast back in the test.
    const int cc = int(List::ChannelCount), home = int(List::Home), sample = int(List::Sample),
              tot = int(List::TimeOut), revert = int(List::Revert);
    // Counts 1 to 20 take positions 0 to 19; 0 and 21 have none.
    QTest::newRow("channel count 0") << cc << 0 << 0 << -1;
    QTest::newRow("channel count 1") << cc << 1 << 0 << 0;
    QTest::newRow("channel count 20") << cc << 20 << 0 << 19;
    QTest::newRow("channel count 21") << cc << 21 << 0 << -1;
    // A home channel is valid from 1 up to the channel count.
    QTest::newRow("home 2 of 2") << home << 2 << 2 << 1;
    QTest::newRow("home above count") << home << 3 << 2 << -1;
    QTest::newRow("home 0") << home << 0 << 20 << -1;
    // Samples are stored in hundredths of a second; a value between entries takes the lower one
    // (49 gives 0.25 s), and values above 250 stay on the last entry.
    QTest::newRow("sample 24") << sample << 24 << 0 << -1;
    QTest::newRow("sample 25") << sample << 25 << 0 << 0;
    QTest::newRow("sample 49") << sample << 49 << 0 << 0;
    QTest::newRow("sample 75") << sample << 75 << 0 << 2;
    QTest::newRow("sample 250") << sample << 250 << 0 << 9;
    QTest::newRow("sample 255") << sample << 255 << 0 << 9;
    // Time-outs go to the nearest 5 seconds: 62 goes to 60 (position 10) and 63 to 65. Values only
    // up to 2 outside the range still map to an end entry.
    QTest::newRow("time-out 62 rounds down") << tot << 62 << 0 << 10;
    QTest::newRow("time-out 63 rounds up") << tot << 63 << 0 << 11;
    QTest::newRow("time-out 7") << tot << 7 << 0 << -1;
    QTest::newRow("time-out 8") << tot << 8 << 0 << 0;
    QTest::newRow("time-out 242") << tot << 242 << 0 << 46;
    QTest::newRow("time-out 243") << tot << 243 << 0 << -1;
    // Revert delays are stored in hundreds of milliseconds and match exactly: 8 is 800 ms, 25 is
    // 2500 ms, and 10 has no entry.
    QTest::newRow("revert 8") << revert << 8 << 0 << 0;
    QTest::newRow("revert 10") << revert << 10 << 0 << -1;
    QTest::newRow("revert 25") << revert << 25 << 0 << 5;
}

void TestSystemBlock::positionOfStoredValue()
{
    QFETCH(int, list);
    QFETCH(int, value);
    QFETCH(int, channelCount);
    QFETCH(int, position);
    QCOMPARE(Position(List(list), value, channelCount), position);
}

// Samples show seconds but store hundredths, hence the factor of 100. Reverts show milliseconds
// but store hundreds of them, hence 100 times the value. Home entries have no fixed text, so only
// their round trip at 20 channels is checked.
void TestSystemBlock::everyEntryMapsToItsValueAndBack()
{
    using namespace SystemLists;
    // The number in an entry text is the stored value in the entry's unit.
    auto shown = [](const std::string& entry) { return modPublics::NumericValue(entry); };
    const auto counts = ChannelCountEntries();
    for (int p = 0; p < int(counts.size()); ++p) {
        QCOMPARE(shown(counts[std::size_t(p)]), double(ChannelCountValue(p)));
        QCOMPARE(ChannelCountPosition(ChannelCountValue(p)), p);
    }
    for (int p = 0; p < 20; ++p)
        QCOMPARE(HomeChannelPosition(HomeChannelValue(p), 20), p);
    const auto samples = SampleEntries();
    for (int p = 0; p < int(samples.size()); ++p) {
        QCOMPARE(shown(samples[std::size_t(p)]) * 100, double(SampleValue(p)));
        QCOMPARE(SamplePosition(SampleValue(p)), p);
    }
    const auto timeOuts = TimeOutEntries();
    for (int p = 0; p < int(timeOuts.size()); ++p) {
        QCOMPARE(shown(timeOuts[std::size_t(p)]), double(TimeOutValue(p)));
        QCOMPARE(TimeOutPosition(TimeOutValue(p)), p);
    }
    const auto reverts = RevertEntries();
    for (int p = 0; p < int(reverts.size()); ++p) {
        QCOMPARE(shown(reverts[std::size_t(p)]), 100.0 * RevertValue(p));
        QCOMPARE(RevertPosition(RevertValue(p)), p);
    }
    // No selection (-1) and positions past the end never produce a value outside the list.
    QCOMPARE(int(ChannelCountValue(-1)), 1);
    // Positions past the end give the last value: TimeOutValue(47), one past the 47 entries, gives
    // 240.
    QCOMPARE(int(ChannelCountValue(99)), 20);
    QCOMPARE(int(SampleValue(-1)), 25);
    QCOMPARE(int(TimeOutValue(47)), 240);
    QCOMPARE(int(RevertValue(-1)), 8);
    QCOMPARE(int(RevertValue(6)), 25);
}

// The test shows no window, so no application object is created.
QTEST_APPLESS_MAIN(TestSystemBlock)
#include "tst_systemblock.moc"
