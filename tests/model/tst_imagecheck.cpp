// The checks an image must pass before a write: each damage is named once, by
// field and channel, and channels beyond the channel count are not judged.
#include "model/ImageCheck.h"
#include "ImageFixtures.h"

#include <QtTest>

#include <functional>

using namespace corvane;
using namespace corvane::test;

namespace {

// Converts to QStringList so QCOMPARE prints both lists on failure.
QStringList Lines(const std::vector<std::string>& lines)
{
    QStringList list;
    for (const std::string& line : lines) {
        list << QString::fromStdString(line);
    }
    return list;
}

using Damage = std::function<void(Image&)>;

// k counts records from 0, so record k appears as channel k + 1 in messages; offset is the
// position inside that record.
void SetRecord(Image& image, int k, std::size_t offset, std::initializer_list<std::uint8_t> bytes)
{
    std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(RecordOffset(k) + offset));
}

}  // namespace

// Registering the type lets Damage serve as a data column.
Q_DECLARE_METATYPE(Damage)

class ImageCheckTest : public QObject {
    Q_OBJECT

private slots:
    void startupImagesPass()
    {
        for (int band = 0; band < kBandCount; ++band) {
            Image image = StartupImage(band);
            // A count of 20 makes every channel record subject to the checks.
            image[0] = 20;
            QCOMPARE(Lines(ImageProblems(image)), QStringList());
        }
    }

    void problems_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no channel") << 0 << Damage([](Image& i) { i[0] = 0; })
                                    << QStringList{"channel count: 0 is not 1 to 20"};
        QTest::newRow("21 channels, all 20 judged")
            << 0 << Damage([](Image& i) { i[0] = 21; SetRecord(i, 19, 0, {0x18, 0x00, 0x00, 0x00}); })
            << QStringList{"channel count: 21 is not 1 to 20",
                           "channel 20 TX frequency: 180.00000 MHz lies outside the band VHF: 136-174 MHz"};
        QTest::newRow("two band bits") << 0 << Damage([](Image& i) { i[2] = 0x05; })
                                       << QStringList{"band code: 05 is none of 01, 02, 04, 08, 10"};
        QTest::newRow("frequency not BCD")
            << 2 << Damage([](Image& i) { i[0] = 3; SetRecord(i, 2, 4, {0x41, 0x0A, 0x12, 0x50}); })
            << QStringList{"channel 3 RX frequency: 41 0A 12 50 is not eight BCD digits"};
        QTest::newRow("beyond the count: not judged")
            << 2 << Damage([](Image& i) { i[0] = 2; SetRecord(i, 2, 4, {0xFF, 0xFF, 0xFF, 0xFF}); }) << QStringList{};
        // Band 4 keeps to its own limits, as the channel window does.
        QTest::newRow("band 4 outside its limits")
            << 4 << Damage([](Image& i) { SetRecord(i, 0, 0, {0x76, 0x39, 0x99, 0x99}); SetRecord(i, 0, 4, {0x87, 0x00, 0x00, 0x00}); })
            << QStringList{"channel 1 TX frequency: 763.99999 MHz lies outside the band 800:  764-870 MHz"};
        QTest::newRow("tone not in the list")
            << 0 << Damage([](Image& i) { SetRecord(i, 0, 10, {0x06, 0x60}); })
            << QStringList{"channel 1 RX code: 06 60 is not a valid CTCSS code"};
        QTest::newRow("DCS code not in the list")
            << 0 << Damage([](Image& i) { SetRecord(i, 0, 13, {0x08}); SetRecord(i, 0, 8, {0x00, 0x24}); SetRecord(i, 0, 10, {0x00, 0x23}); })
            << QStringList{"channel 1 TX code: 00 24 is not a valid DCS code"};
        QTest::newRow("RAN above 050")
            << 0 << Damage([](Image& i) { SetRecord(i, 0, 13, {0x01}); SetRecord(i, 0, 8, {0x00, 0x51, 0x00, 0x01}); })
            << QStringList{"channel 1 TX code: 00 51 is not a valid NXDN code"};
        QTest::newRow("colour code with a stray digit")
            << 0 << Damage([](Image& i) { SetRecord(i, 0, 13, {0x03}); SetRecord(i, 0, 8, {0x01, 0x05, 0x00, 0x15}); })
            << QStringList{"channel 1 TX code: 01 05 is not a valid DMR code"};
        QTest::newRow("P25 NAC, any three hex digits")
            << 0 << Damage([](Image& i) { SetRecord(i, 0, 13, {0x02}); SetRecord(i, 0, 8, {0x0F, 0x7E, 0x10, 0x00}); })
            << QStringList{"channel 1 RX code: 10 00 is not a valid P25 code"};
    }

    void problems()
    {
        QFETCH(int, band);
        QFETCH(Damage, damage);
        QFETCH(QStringList, expected);
        // Each row damages a fresh startup image of its band, and the whole list is compared in
        // order.
        Image image = StartupImage(band);
        damage(image);
        QCOMPARE(Lines(ImageProblems(image)), expected);
    }

    // 384 bytes of 0xFF: every reason is told, the channel count and band
    // first, then each channel field.
    void erasedMemory()
    {
        Image image;
        image.fill(0xFF);
        const QStringList lines = Lines(ImageProblems(image));
        // Two lines for the count and the band, then four per channel (two frequencies, two codes)
        // for all 20 records, even with a count of 255.
        QCOMPARE(lines.size(), 2 + 20 * 4);
        QCOMPARE(lines[0], QStringLiteral("channel count: 255 is not 1 to 20"));
        QCOMPARE(lines[2], QStringLiteral("channel 1 RX frequency: FF FF FF FF is not eight BCD digits"));
        QVERIFY(lines.contains(QStringLiteral("channel 20 TX code: FF FF is not a valid DMR code")));
    }
};

QTEST_APPLESS_MAIN(ImageCheckTest)
#include "tst_imagecheck.moc"
