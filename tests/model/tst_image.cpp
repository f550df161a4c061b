/*
 * Checks the image functions that RunState builds on: BuildDefaultImage for each band and for band
 * indexes outside the table, the 16-byte channel records used at reset and at startup,
 * ImageChecksum, band codes, and AdoptImage. Expected default images come from the fixtures as hex
 * text and are turned into an Image by ImageFromHex. Dump renders byte ranges as upper-case spaced
 * hex, so a failed compare shows readable rows. Each test builds its own RunState, so no state is
 * shared between them.
 */
#include "ImageFixtures.h"
#include "model/RunState.h"

#include <QtTest>

#include <bit>

using namespace corvane;

namespace {

QByteArray Dump(const Image& image, std::size_t from, std::size_t count)
{
    // Reads count bytes from index from onward; callers keep the range inside the image.
    return QByteArray(reinterpret_cast<const char*>(image.data() + from), static_cast<qsizetype>(count)).toHex(' ').toUpper();
}

// Always renders exactly 16 bytes, one channel record, in the same format as the row data.
QByteArray Dump(const RecordBytes& record) { return QByteArray(reinterpret_cast<const char*>(record.data()), 16).toHex(' ').toUpper(); }

Image ImageFromHex(std::string_view hex)
{
    // QByteArray::fromHex skips characters that are not hex digits, such as spaces and line breaks
    // in the fixture text.
    const QByteArray bytes = QByteArray::fromHex(QByteArray(hex.data(), static_cast<qsizetype>(hex.size())));
    // The image starts zeroed, so bytes past the end of the hex text stay 0.
    Image image{};
    std::copy(bytes.begin(), bytes.end(), image.begin());
    return image;
}

}  // namespace

class TestImage : public QObject {
    Q_OBJECT
private slots:
    void defaultImageOfEveryBand_data();
    void defaultImageOfEveryBand();
    void defaultImageOfBandOutsideTable_data();
    void defaultImageOfBandOutsideTable();
    void bandResetRecords_data();
    void bandResetRecords();

    void checksumLeavesOutBytes1And14And15();
    void checksumKeepsLowBitsOfLargeSums();

    void bandCodes();
    void adoption_data();
    void adoption();
};

void TestImage::defaultImageOfEveryBand_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<float>("lower");
    QTest::addColumn<float>("upper");
    QTest::newRow("VHF") << 0 << 136.0f << 174.0f;
    QTest::newRow("UHF 350") << 1 << 350.0f << 400.0f;
    QTest::newRow("UHF 400") << 2 << 400.0f << 470.0f;
    QTest::newRow("UHF 450") << 3 << 450.0f << 530.0f;
    QTest::newRow("800") << 4 << 764.0f << 870.0f;
}

void TestImage::defaultImageOfEveryBand()
{
    QFETCH(int, band);
    QFETCH(float, lower);
    QFETCH(float, upper);
    RunState state;
    state.image.fill(0xEE);  // leftovers of an earlier image must all go
    state.bandIndex = band;
    state.saved = false;
    state.channelCount = 7;
    BuildDefaultImage(state);

    const Image expected = ImageFromHex(test::kDefaultImageHex[static_cast<std::size_t>(band)]);
    // Comparing one 16-byte row at a time makes a failure name the row that differs.
    for (std::size_t row = 0; row < kConfigSize; row += 16)
        QCOMPARE(Dump(state.image, row, 16), Dump(expected, row, 16));
    QCOMPARE(int(state.image[kConfigSize]), 0xEE);  // the spare byte is not part of the image
    QCOMPARE(int(state.image[kChecksumIndex]), int(ImageChecksum(state.image)));
    QCOMPARE(state.bandIndex, band);
    QCOMPARE(state.bandLower, lower);
    QCOMPARE(state.bandUpper, upper);
    // Building resets the channel count from 7 to 1 and marks the state saved.
    QCOMPARE(state.channelCount, 1);
    QVERIFY(state.saved);
}

void TestImage::defaultImageOfBandOutsideTable_data()
{
    QTest::addColumn<int>("band");
    QTest::newRow("-1") << -1;
    QTest::newRow("5") << 5;
}

void TestImage::defaultImageOfBandOutsideTable()
{
    QFETCH(int, band);
    RunState state;
    // SetBand gives nonzero limits first; bandIndex is then overwritten without SetBand, so the
    // zero limits below must come from the build.
    SetBand(state, 2);
    state.bandIndex = band;
    BuildDefaultImage(state);

    const Image band0 = ImageFromHex(test::kDefaultImageHex[0]);
    // Bytes 32 to 351 hold the channel records and stay all zero; lower-case toHex is fine, since
    // zeros have no letters.
    QCOMPARE(Dump(state.image, 32, 320), QByteArray(320, '\0').toHex(' '));
    QCOMPARE(int(state.image[2]), 0);
    QCOMPARE(state.bandLower, 0.0f);
    QCOMPARE(state.bandUpper, 0.0f);
    // The fixed system bytes and the file name are still written.
    QCOMPARE(Dump(state.image, 0, 2), Dump(band0, 0, 2));
    // These ranges skip the band code at byte 2 and the record block, and stop at 382, just before
    // the checksum.
    QCOMPARE(Dump(state.image, 3, 29), Dump(band0, 3, 29));
    QCOMPARE(Dump(state.image, 352, 31), Dump(band0, 352, 31));
    QCOMPARE(int(state.image[kChecksumIndex]), int(ImageChecksum(state.image)));
    QCOMPARE(state.channelCount, 1);
}

void TestImage::bandResetRecords_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<QByteArray>("record");
    QTest::newRow("0") << 0 << QByteArray("16 06 10 00 16 06 10 00 06 93 06 70 01 00 00 00");
    QTest::newRow("3") << 3 << QByteArray("46 06 12 50 46 06 12 50 06 93 06 70 01 00 00 00");
    QTest::newRow("4 transmits on 815.6125") << 4 << QByteArray("81 56 12 50 86 06 12 50 06 93 06 70 01 00 00 00");
    QTest::newRow("outside") << 5 << QByteArray("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
}

void TestImage::bandResetRecords()
{
    QFETCH(int, band);
    QFETCH(QByteArray, record);
    QCOMPARE(Dump(BandResetChannelRecord(band)), record);
    // Band 4's startup record is not compared against this row.
    if (band != 4)
        QCOMPARE(Dump(StartupChannelRecord(band)), record);
}

void TestImage::checksumLeavesOutBytes1And14And15()
{
    Image image = ImageFromHex(test::kDefaultImageHex[0]);
    QCOMPARE(int(ImageChecksum(image)), 0xA7);
    // Every possible value at these indexes leaves the sum alone: 383 is the checksum byte itself
    // and 384 the spare byte.
    for (std::size_t index : {1u, 14u, 15u, 383u, 384u}) {
        Image changed = image;
        for (int v = 0; v < 256; ++v) {
            changed[index] = static_cast<std::uint8_t>(v);
            QCOMPARE(int(ImageChecksum(changed)), 0xA7);
        }
    }
    for (std::size_t index : {0u, 2u, 13u, 16u, 382u}) {
        Image changed = image;
        // A counted byte raised by 5 raises the sum by 5. There is no wrap here, since 0xA7 + 5 =
        // 0xAC.
        changed[index] = static_cast<std::uint8_t>(changed[index] + 5);
        QCOMPARE(int(ImageChecksum(changed)), 0xA7 + 5);
    }
}

void TestImage::checksumKeepsLowBitsOfLargeSums()
{
    Image image;
    image.fill(0xFF);
    // 380 counted bytes: 380 * 255 = 96900 = 378 * 256 + 132.
    QCOMPARE(int(ImageChecksum(image)), 132);
}

void TestImage::bandCodes()
{
    for (int code = 0; code < 256; ++code) {
        const auto band = BandIndexFromCode(static_cast<std::uint8_t>(code));
        // The lowest set bit among the low five picks the band: 0x18 gives band 3, while 0x20 or 0
        // gives no band.
        if (code & 0x1F)
            QCOMPARE(band, std::optional<int>(std::countr_zero(unsigned(code))));
        else
            QVERIFY(!band);
    }
    for (int band = 0; band < kBandCount; ++band)
        QCOMPARE(BandIndexFromCode(BandCode(band)), std::optional<int>(band));
    // Bands outside the table get code 0, which BandIndexFromCode maps to no band.
    QCOMPARE(int(BandCode(5)), 0);
    QCOMPARE(int(BandCode(-1)), 0);
    QCOMPARE(Bands()[4].listText, "800:  764-870 MHz");
}

void TestImage::adoption_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("band");
    QTest::addColumn<float>("lower");
    QTest::newRow("bits 1 and 4: band 0") << 12 << 0x05 << 0 << 136.0f;
    QTest::newRow("bits 2 and 4: band 1") << 20 << 0x06 << 1 << 350.0f;
    QTest::newRow("800") << 1 << 0x10 << 4 << 764.0f;
    // With no band bit, AdoptImage keeps band 2 as set by SetBand below, hence 400 MHz.
    QTest::newRow("no band bit keeps band") << 3 << 0x00 << 2 << 400.0f;
    QTest::newRow("only high bits keep band") << 0 << 0xE0 << 2 << 400.0f;
    // A count of 255 is taken as it is, not clipped to 20.
    QTest::newRow("count taken as it is") << 255 << 0x08 << 3 << 450.0f;
}

void TestImage::adoption()
{
    QFETCH(int, channels);
    QFETCH(int, code);
    QFETCH(int, band);
    QFETCH(float, lower);
    RunState state;
    SetBand(state, 2);
    state.saved = false;
    // Byte 0 carries the channel count and byte 2 the band code that AdoptImage reads.
    state.image[0] = static_cast<std::uint8_t>(channels);
    state.image[2] = static_cast<std::uint8_t>(code);
    const Image before = state.image;
    AdoptImage(state);
    QCOMPARE(state.channelCount, channels);
    QCOMPARE(state.bandIndex, band);
    QCOMPARE(state.bandLower, lower);
    QCOMPARE(state.bandUpper, Bands()[static_cast<std::size_t>(band)].upper);
    // Adoption only reads the image and leaves every byte as it was.
    QVERIFY(state.image == before);
    QVERIFY(!state.saved);  // the file and receive commands decide about the saved flag
}

QTEST_APPLESS_MAIN(TestImage)
#include "tst_image.moc"
