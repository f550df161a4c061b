/*
 * Checks the fixed CTCSS tone and DCS code lists: their size, their order and their end entries.
 * It also checks that only these two signalling types have a list, and that every entry comes back
 * unchanged after EncodeCode and then DecodeCode. Two more tests cover the two bytes stored for
 * sample tones and how FindCode turns text into a list position. Each test reads the lists
 * directly through CtcssTones, DcsCodes and CodeList, and no test depends on another.
 */
#include "model/CodeTables.h"
#include "model/Codecs.h"

#include <QtTest>

#include <algorithm>

using namespace corvane;

class TestCodeTables : public QObject {
    Q_OBJECT
private slots:
    void tablesHoldTheirEntriesInOrder();
    void everyEntrySurvivesEncodeThenDecode();
    void storedBytesOfCtcssEntries_data();
    void storedBytesOfCtcssEntries();
    void findCode_data();
    void findCode();
};

void TestCodeTables::tablesHoldTheirEntriesInOrder()
{
    QCOMPARE(CtcssTones().front(), "067.0");
    QCOMPARE(CtcssTones().back(), "250.3");
    QCOMPARE(DcsCodes()[2], "026");
    QCOMPARE(DcsCodes().back(), "754");
    QCOMPARE(CodeList(kCtcss).size(), std::size_t{39});
    QCOMPARE(CodeList(kDcs).size(), std::size_t{83});
    // The digital types and type values outside the range (-1, 5) all get an empty list.
    for (int type : {int(kNxdn), int(kDmr), int(kP25), -1, 5})
        QVERIFY(CodeList(type).empty());
    QCOMPARE(SignallingTypes()[kCtcss].name, "CTCSS");
    QCOMPARE(SignallingTypes()[kP25].name, "P25");

    // Strictly ascending, so no entry is doubled; DCS codes are octal.
    QVERIFY(std::adjacent_find(CtcssTones().begin(), CtcssTones().end(), std::greater_equal<>()) == CtcssTones().end());
    QVERIFY(std::adjacent_find(DcsCodes().begin(), DcsCodes().end(), std::greater_equal<>()) == DcsCodes().end());
    for (std::string_view code : DcsCodes())
        QVERIFY(code.size() == 3 && code.find_first_not_of("01234567") == std::string_view::npos);
}

void TestCodeTables::everyEntrySurvivesEncodeThenDecode()
{
    // Only CTCSS and DCS are tried, since CodeList gives the other types no entries to walk.
    for (int type : {int(kCtcss), int(kDcs)}) {
        for (std::string_view entry : CodeList(type)) {
            // Only the first two bytes of the encoded result are used, as the two stored bytes
            // that DecodeCode takes back.
            const auto bytes = modPublics::EncodeCode(type, entry);
            QCOMPARE(modPublics::DecodeCode(type, bytes[0], bytes[1]), std::string(entry));
        }
    }
}

void TestCodeTables::storedBytesOfCtcssEntries_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    // Each row gives an index into CtcssTones and the two bytes it must encode to. The tone's four
    // digits are packed two per byte without the point: entry 38, the last tone "250.3", gives
    // 0x25 and 0x03.
    QTest::newRow("0") << 0 << 0x06 << 0x70;
    QTest::newRow("12") << 12 << 0x10 << 0x00;
    QTest::newRow("33") << 33 << 0x21 << 0x07;
    QTest::newRow("38") << 38 << 0x25 << 0x03;
}

void TestCodeTables::storedBytesOfCtcssEntries()
{
    QFETCH(int, entry);
    QFETCH(int, first);
    QFETCH(int, second);
    // The row index is an int column, so it is cast before indexing the list.
    const auto bytes = modPublics::EncodeCode(kCtcss, CtcssTones()[static_cast<std::size_t>(entry)]);
    QCOMPARE(int(bytes[0]), first);
    QCOMPARE(int(bytes[1]), second);
}

void TestCodeTables::findCode_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::newRow("stored tone 25 03") << int(kCtcss) << "250.3" << 38;
    QTest::newRow("first tone") << int(kCtcss) << "067.0" << 0;
    // A miss yields 0, the same result as a match on the first entry, so these rows expect 0.
    QTest::newRow("tone not in list") << int(kCtcss) << "068.0" << 0;
    // Matching is on exact text, so a trailing zero on a listed tone still misses.
    QTest::newRow("exact only") << int(kCtcss) << "250.30" << 0;
    QTest::newRow("dcs") << int(kDcs) << "026" << 2;
    QTest::newRow("dcs not in list") << int(kDcs) << "024" << 0;
    // A type with an empty list finds nothing and also yields 0.
    QTest::newRow("digital type has no list") << int(kNxdn) << "025" << 0;
}

void TestCodeTables::findCode()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(int, position);
    QCOMPARE(FindCode(CodeList(type), text.toStdString()), position);
}

QTEST_APPLESS_MAIN(TestCodeTables)
#include "tst_codetables.moc"
