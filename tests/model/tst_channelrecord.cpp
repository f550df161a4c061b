/*
 * Checks ChannelRecord, a view of one channel's record inside an Image that reads and writes bit
 * fields, packed frequencies and code fields in place. Each test builds an image, often from
 * test::PatternedImage so untouched bytes are not all zero, and opens a record at an index. It
 * then checks both the value read back and, through CompareOutside, that an edit changed no byte
 * or bit outside its field. The record reads the image on each call, so tests also write raw bytes
 * after constructing it and then check the decoded values.
 */
#include "model/ChannelRecord.h"
#include "model/CodeTables.h"

#include "ImageFixtures.h"

#include <QtTest>

#include <functional>

using namespace corvane;

namespace {

// Bytes of the image that an edit may change: the listed record bytes and bits.
void CompareOutside(const Image& after, const Image& before, std::size_t record, std::size_t byte, std::uint8_t mask)
{
    // Every byte of the whole image is compared, not just the record, so a write at the wrong
    // offset fails too.
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Only the byte at record + byte gets a partial mask: its bits in mask are left out of the
        // comparison, and all other bytes are compared in full; e.g. mask 0x0B gives keep 0xF4.
        const std::uint8_t keep = i == record + byte ? static_cast<std::uint8_t>(~mask) : 0xFF;
        QCOMPARE(after[i] & keep, before[i] & keep);
    }
}

}  // namespace

// Each name_data / name slot pair is a QtTest data-driven test: the _data slot declares columns
// and rows, and the test slot runs once per row.
class TestChannelRecord : public QObject {
    Q_OBJECT
private slots:
    void signallingTypeRead_data();
    void signallingTypeRead();
    void signallingTypeWrite_data();
    void signallingTypeWrite();
    void optionEditsTouchOnlyTheirBits_data();
    void optionEditsTouchOnlyTheirBits();
    void powerAndLockToneAndSlot();
    void frequenciesAndCodes();
    void outOfRangeArguments();
};

void TestChannelRecord::signallingTypeRead_data()
{
    // Byte 13 holds the signalling type in bits 0, 1 and 3 (mask 0x0B); bit 3 marks DCS only when
    // bits 0 and 1 are both clear, as the three "ignores bit 3" rows show.
    QTest::addColumn<int>("byte13");
    QTest::addColumn<int>("type");
    QTest::newRow("CTCSS") << 0x00 << int(kCtcss);
    QTest::newRow("DCS") << 0x08 << int(kDcs);
    QTest::newRow("NXDN") << 0x01 << int(kNxdn);
    QTest::newRow("DMR") << 0x03 << int(kDmr);
    QTest::newRow("P25") << 0x02 << int(kP25);
    QTest::newRow("P25 ignores bit 3") << 0x0A << int(kP25);
    QTest::newRow("NXDN ignores bit 3") << 0x09 << int(kNxdn);
    QTest::newRow("DMR ignores bit 3") << 0x0B << int(kDmr);
    // 0xF4 sets every bit except 0, 1 and 3, so the type reads as CTCSS, the value for all three
    // clear.
    QTest::newRow("other bits do not count") << 0xF4 << int(kCtcss);
}

void TestChannelRecord::signallingTypeRead()
{
    QFETCH(int, byte13);
    QFETCH(int, type);
    Image image{};
    image[RecordOffset(7) + 13] = static_cast<std::uint8_t>(byte13);
    QCOMPARE(ChannelRecord(image, 7).SignallingType(), type);
    // Record 6 of the same image still reads CTCSS, which shows that the byte written for record 7
    // lies outside record 6.
    QCOMPARE(ChannelRecord(image, 6).SignallingType(), int(kCtcss));
}

void TestChannelRecord::signallingTypeWrite_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("bits");  // bits A, B and 3
    QTest::newRow("CTCSS") << int(kCtcss) << 0x00;
    QTest::newRow("DCS") << int(kDcs) << 0x08;
    QTest::newRow("NXDN") << int(kNxdn) << 0x01;
    QTest::newRow("DMR") << int(kDmr) << 0x03;
    QTest::newRow("P25") << int(kP25) << 0x02;
}

void TestChannelRecord::signallingTypeWrite()
{
    QFETCH(int, type);
    QFETCH(int, bits);
    // Starting from 0x00 and from 0xFF makes each write both set and clear type bits.
    for (std::uint8_t start : {0x00, 0xFF, 0x09}) {  // 0x09: NXDN with a stray bit 3
        Image image = test::PatternedImage(start);
        const std::size_t record = RecordOffset(19);
        // The record's byte 13 gets the start value itself so the prior type is known, while
        // PatternedImage fills everything else.
        image[record + 13] = start;
        const Image before = image;
        ChannelRecord channel(image, 19);
        channel.SetSignallingType(type);
        QCOMPARE(channel.SignallingType(), type);
        // Only the three type bits are checked here; the other five bits of byte 13 are covered by
        // CompareOutside with the same mask.
        QCOMPARE(image[record + 13] & 0x0B, bits);
        CompareOutside(image, before, record, 13, 0x0B);
    }
}

void TestChannelRecord::optionEditsTouchOnlyTheirBits_data()
{
    using Edit = std::function<void(ChannelRecord&)>;
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("mask");
    // Each edit moves its field to a value other than the current one, so the byte must change
    // whatever the seed: booleans are negated, lock tone index i becomes 3 - i (never equal for an
    // integer), the key swaps between 9 and 16, power goes to 1 from 2 and to 2 otherwise, and the
    // slot flips.
    QTest::newRow("narrow") << Edit([](ChannelRecord& c) { c.SetNarrow(!c.Narrow()); }) << 13 << 0x04;
    QTest::newRow("emergency") << Edit([](ChannelRecord& c) { c.SetEmergency(!c.Emergency()); }) << 13 << 0x10;
    QTest::newRow("courtesy") << Edit([](ChannelRecord& c) { c.SetCourtesy(!c.Courtesy()); }) << 13 << 0x20;
    QTest::newRow("lock tone") << Edit([](ChannelRecord& c) { c.SetLockToneIndex(3 - c.LockToneIndex()); }) << 13 << 0xC0;
    QTest::newRow("encryption") << Edit([](ChannelRecord& c) { c.SetEncryption(!c.Encryption()); }) << 14 << 0x01;
    QTest::newRow("key") << Edit([](ChannelRecord& c) { c.SetKey(c.Key() == 9 ? 16 : 9); }) << 14 << 0x1E;
    QTest::newRow("power") << Edit([](ChannelRecord& c) { c.SetPowerLevel(c.PowerLevel() == 2 ? 1 : 2); }) << 14 << 0x60;
    QTest::newRow("time slot") << Edit([](ChannelRecord& c) { c.SetTimeSlot(1 - c.TimeSlot()); }) << 15 << 0x02;
}

void TestChannelRecord::optionEditsTouchOnlyTheirBits()
{
    using Edit = std::function<void(ChannelRecord&)>;
    QFETCH(Edit, edit);
    QFETCH(int, byte);
    QFETCH(int, mask);
    // Seeds 0x00, 0xFF and 0x5A give an all-clear, an all-set and a mixed starting byte, so each
    // field is tested from both states.
    for (std::uint8_t seed : {0x00, 0xFF, 0x5A}) {
        Image image = test::PatternedImage(seed);
        const std::size_t record = RecordOffset(3);
        image[record + std::size_t(byte)] = seed;
        const Image before = image;
        ChannelRecord channel(image, 3);
        edit(channel);
        // XOR of the edited byte with its old value leaves exactly the bits that flipped.
        const std::uint8_t changed = image[record + std::size_t(byte)] ^ before[record + std::size_t(byte)];
        QVERIFY2(changed != 0, "the edit must change its field");
        CompareOutside(image, before, record, std::size_t(byte), std::uint8_t(mask));
    }
}

void TestChannelRecord::powerAndLockToneAndSlot()
{
    Image image{};
    const std::size_t record = RecordOffset(0);
    // The record is opened before any byte is written, and later raw writes to image still show in
    // its getters.
    ChannelRecord channel(image, 0);

    image[record + 14] = 0x60;
    QCOMPARE(channel.PowerLevel(), 3);  // both bits: no entry in the list
    // 0x2B puts 01 in bits 5–6 (power 1), sets bit 0 (encryption) and puts 0101 = 5 in bits 1–4,
    // which reads as key 6, so the key is stored minus one.
    image[record + 14] = 0x20 | 0x0B;
    QCOMPARE(channel.PowerLevel(), 1);
    QVERIFY(channel.Encryption());
    QCOMPARE(channel.Key(), 6);
    // Key 16 stores 15 in bits 1–4 (0x1E) and keeps 0x21 from before, giving 0x3F; key 1 then
    // stores 0, giving 0x21.
    channel.SetKey(16);
    QCOMPARE(image[record + 14], std::uint8_t{0x3F});
    channel.SetKey(1);
    QCOMPARE(image[record + 14], std::uint8_t{0x21});
    QCOMPARE(channel.Key(), 1);

    // 0x80 sets bits 6–7 to 10, lock tone index 2; LockToneEntries maps that index to a name for
    // each signalling type.
    image[record + 13] = 0x80;
    QCOMPARE(channel.LockToneIndex(), 2);
    QCOMPARE(LockToneEntries(kCtcss)[2], "832.5");
    QCOMPARE(LockToneEntries(kDcs)[0], "682.5");
    QCOMPARE(LockToneEntries(kDmr)[2], "LOCK3");
    QCOMPARE(LockToneEntries(kP25)[3], "LOCK4");

    // 0xFD has every bit but bit 1 set and still reads slot 0, so only bit 1 (0x02) holds the time
    // slot.
    image[record + 15] = 0xFD;
    QCOMPARE(channel.TimeSlot(), 0);
    image[record + 15] = 0x02;
    QCOMPARE(channel.TimeSlot(), 1);
}

void TestChannelRecord::frequenciesAndCodes()
{
    Image image = test::PatternedImage(3);
    const Image before = image;
    const std::size_t record = RecordOffset(5);
    ChannelRecord channel(image, 5);

    // Record bytes 0–3 take the Tx frequency, 4–7 the Rx frequency, 8–9 the Tx code and 10–11 the
    // Rx code, each in the packed form tst_codecs covers.
    channel.SetTxFrequency("806.01250");
    channel.SetRxFrequency("450.125");
    channel.SetTxCode(kCtcss, "088.5");
    channel.SetRxCode(kP25, "F7E");
    // E.g. "450.125" becomes 45 01 25 00, and the CTCSS code "088.5" becomes 08 85.
    const std::array<std::uint8_t, 12> expected{0x80, 0x60, 0x12, 0x50, 0x45, 0x01, 0x25, 0x00, 0x08, 0x85, 0x0F, 0x7E};
    for (std::size_t i = 0; i < expected.size(); ++i)
        QCOMPARE(image[record + i], expected[i]);
    // Every byte outside those twelve, including bytes 12 onward of the same record, must keep its
    // pattern.
    for (std::size_t i = 0; i < image.size(); ++i)
        if (i < record || i >= record + 12)
            QCOMPARE(image[i], before[i]);

    QCOMPARE(channel.TxFrequency(), "806.01250");
    // The Rx frequency was set as "450.125" but reads back as nine characters with five decimals.
    QCOMPARE(channel.RxFrequency(), "450.12500");
    QCOMPARE(channel.TxCode(kCtcss), "088.5");
    QCOMPARE(channel.RxCode(kP25), "F7E");
    QCOMPARE(channel.RxCode(kDmr), "00");  // read as decimal, the number stops at the F
}

void TestChannelRecord::outOfRangeArguments()
{
    Image image = test::PatternedImage(7);
    const Image before = image;
    ChannelRecord channel(image, 0);
    // Signalling types 5 and -1, lock tone 4, power -1, slot 2, keys 0 and 17, and code types 5
    // and -1 must each leave the image unchanged byte for byte.
    channel.SetSignallingType(5);
    channel.SetSignallingType(-1);
    channel.SetLockToneIndex(4);
    channel.SetPowerLevel(-1);
    channel.SetTimeSlot(2);
    channel.SetKey(0);
    channel.SetKey(17);
    channel.SetTxCode(5, "123");
    channel.SetRxCode(-1, "123");
    QVERIFY(image == before);

    // Index 19 opens a record in signallingTypeWrite, while 20 and -1 make the constructor throw
    // std::out_of_range.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, ChannelRecord(image, 20));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, ChannelRecord(image, -1));
}

QTEST_APPLESS_MAIN(TestChannelRecord)
#include "tst_channelrecord.moc"
