// The hex dump text and the named differences between two images.
#include "model/HexDump.h"
#include "model/ImageReport.h"
#include "model/RunState.h"

#include <QtTest>

using namespace corvane;

namespace {

// A fresh RunState builds band 0's default image, whose checksum is A7.
Image Default()
{
    RunState state;
    BuildDefaultImage(state);
    return state.image;
}

QStringList Lines(const std::vector<std::string>& lines)
{
    QStringList list;
    for (const std::string& line : lines) {
        list << QString::fromStdString(line);
    }
    return list;
}

}  // namespace

class ImageReportTest : public QObject {
    Q_OBJECT

private slots:
    void hexDump()
    {
        Image image = Default();
        image[16] = 0x7F;
        image[17] = 0x80;
        image[18] = 0x20;
        const std::string text = HexDumpText(image);
        // 24 rows of equal width, each with 48 characters of hex, 16 of text and a closing space.
        QCOMPARE(text.size(), kHexDumpRows * kHexDumpRowWidth);
        QCOMPARE(QString::fromStdString(text.substr(0, kHexDumpRowWidth)),
                 QStringLiteral("01 01 01 4B 3C 00 00 00 00 00 00 00 00 01 00 00 ...K<........... "));
        // Bytes 16 to 19 in the text column: 0x7F is printed as itself, 0x80 and 0 become '.', and
        // 0x20 stays a space.
        QCOMPARE(QString::fromStdString(text.substr(kHexDumpRowWidth + 48, 4)), QStringLiteral("\x7F. ."));
        // Reading to the end from row 23 leaves exactly one row, whose last text character is the
        // checksum byte shown as '.'.
        QCOMPARE(QString::fromStdString(text.substr(23 * kHexDumpRowWidth + 48)), QStringLiteral("VESTANE COMMS  . "));
    }

    void differences_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("lines");
        const QString arrow = QString::fromUtf8(" \u2192 ");
        // Writing the value byte 0 already holds changes nothing, so no line is expected.
        QTest::newRow("same") << 0 << 1 << QStringList{};
        QTest::newRow("band") << 2 << 8 << QStringList{"Band: VHF: 136-174 MHz" + arrow + "UHF: 450-530 MHz"};
        // A stored value with no list entry is shown by its number.
        QTest::newRow("a list value without entry") << 16 << 10 << QStringList{"Priority Revert Delay: 800mS" + arrow + "(stored 10)"};
        QTest::newRow("an unused bit beside named ones") << 5 << 0x20 << QStringList{"byte 5: 00" + arrow + "20"};
        QTest::newRow("firmware digits hidden by byte 14 = 0") << 15 << 0x23 << QStringList{"byte 15: 00" + arrow + "23"};
        QTest::newRow("tail block") << 360 << 9 << QStringList{"byte 360: 00" + arrow + "09"};
        // Only the checksum byte changes here; it is reported as it stands and is not computed
        // again.
        QTest::newRow("checksum") << 383 << 0 << QStringList{"checksum: A7" + arrow + "00"};
        QTest::newRow("hidden channel") << int(RecordOffset(19) + 15) << 0x02
                                        << QStringList{"channel 20 time slot: 1" + arrow + "2"};
        QTest::newRow("slot byte bit that no field reads") << int(RecordOffset(0) + 15) << 0x01
                                                           << QStringList{"byte 47: 00" + arrow + "01"};
        QTest::newRow("non-decimal frequency digits") << int(RecordOffset(0)) << 0x1F
                                                      << QStringList{"channel 1 TX frequency: 160.61000" + arrow + "000.00001"};
    }

    void differences()
    {
        QFETCH(int, index);
        QFETCH(int, value);
        QFETCH(QStringList, lines);
        const Image a = Default();
        Image b = a;
        // Exactly one byte differs between the two images.
        b[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(value);
        QCOMPARE(Lines(DescribeDifferences(a, b)), lines);
    }
};

QTEST_GUILESS_MAIN(ImageReportTest)
#include "tst_imagereport.moc"
