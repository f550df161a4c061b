// The entry rules of the channel table, shared by every front end.
#include "model/ChannelRules.h"
#include "model/CodeTables.h"
#include "model/Image.h"

#include <QTest>

using namespace corvane;
using namespace corvane::ChannelRules;

// Each rule is a free function in ChannelRules, so these tests call it directly with the entry
// text, band or type as arguments and need no image.
class TestChannelRules : public QObject {
    Q_OBJECT

private slots:
    void readFrequency_data();
    void readFrequency();
    void frequencyAccepted_data();
    void frequencyAccepted();
    void rangeMessage();
    void narrowBandRule();
    void codeAccepted_data();
    void codeAccepted();
    void messagesAndDefaults();
};

void TestChannelRules::readFrequency_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Entries are read as typed into a nine-character box, with blanks for unfilled places; the
    // value is parsed, and the text comes back as three integer digits, a point and five decimals.
    QTest::newRow("trailing prompts") << "450.125  " << 450.125 << "450.12500";
    QTest::newRow("full") << "815.61250" << 815.6125 << "815.61250";
    QTest::newRow("empty box") << "   .     " << 0.0 << "000.00000";
    // NumericValue in tst_codecs stops at an inner blank ("45 .125  " gives 45), but ReadFrequency
    // skips it, so "15 .5" reads as 15.5.
    QTest::newRow("inner blank skipped") << "15 .5    " << 15.5 << "015.50000";
    QTest::newRow("nothing") << "" << 0.0 << "000.00000";
    // A letter ends the number, so only the 4 before the x counts.
    QTest::newRow("letters stop the number") << "4x0.00000" << 4.0 << "004.00000";
}

void TestChannelRules::readFrequency()
{
    QFETCH(QString, entry);
    QFETCH(double, value);
    QFETCH(QString, text);
    const Frequency f = ReadFrequency(entry.toStdString());
    QCOMPARE(f.value, value);
    QCOMPARE(QString::fromStdString(f.text), text);
}

void TestChannelRules::frequencyAccepted_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<double>("mhz");
    QTest::addColumn<bool>("accepted");
    // Band 0 accepts 136 and 174 themselves and refuses values 0.00001 MHz outside them; 0.0, an
    // empty entry, is refused.
    QTest::newRow("band 0 upper limit") << 0 << 174.0 << true;
    QTest::newRow("band 0 above") << 0 << 174.00001 << false;
    QTest::newRow("band 0 lower limit") << 0 << 136.0 << true;
    QTest::newRow("band 0 below") << 0 << 135.99999 << false;
    QTest::newRow("band 0 empty") << 0 << 0.0 << false;
    // Band 3 refuses 600, for which narrowBandRule only warns; band 4 accepts 764 to 870
    // inclusive.
    QTest::newRow("band 3 600") << 3 << 600.0 << false;
    QTest::newRow("band 4 below") << 4 << 763.99999 << false;
    QTest::newRow("band 4 lower limit") << 4 << 764.0 << true;
    QTest::newRow("band 4 upper limit") << 4 << 870.0 << true;
    QTest::newRow("band 4 above") << 4 << 870.00001 << false;
    QTest::newRow("band 4 150") << 4 << 150.0 << false;
    QTest::newRow("band 4 700") << 4 << 700.0 << false;
    QTest::newRow("band 4 empty") << 4 << 0.0 << false;
    QTest::newRow("no band") << 5 << 150.0 << false;
}

void TestChannelRules::frequencyAccepted()
{
    QFETCH(int, band);
    QFETCH(double, mhz);
    QFETCH(bool, accepted);
    // The band index is clamped to 4 only to pick a row of Bands(); FrequencyAccepted still gets
    // the raw band, and band 5 must be refused whatever limits come with it.
    const Band& limits = Bands()[static_cast<std::size_t>(std::min(band, 4))];
    QCOMPARE(FrequencyAccepted(mhz, band, limits.lower, limits.upper), accepted);
}

void TestChannelRules::rangeMessage()
{
    // The expected text, with two blanks after "of" and a blank before each limit, is compared
    // exactly, so the spacing is part of the rule.
    QCOMPARE(QString::fromStdString(RangeMessage(136.0f, 174.0f)), QStringLiteral("Data must be in the range of  136- 174"));
    QCOMPARE(QString::fromStdString(RangeMessage(764.0f, 870.0f)), QStringLiteral("Data must be in the range of  764- 870"));
}

void TestChannelRules::narrowBandRule()
{
    // In band 3, 450 and 470 force narrow, while 470.0125 and 600 only give a wideband warning;
    // bands 2 and 4 get no rule at these frequencies.
    QCOMPARE(NarrowBandRule(3, 470.0), NarrowRule::ForceNarrow);
    QCOMPARE(NarrowBandRule(3, 450.0), NarrowRule::ForceNarrow);
    QCOMPARE(NarrowBandRule(3, 470.0125), NarrowRule::WidebandWarning);
    QCOMPARE(NarrowBandRule(3, 600.0), NarrowRule::WidebandWarning);
    QCOMPARE(NarrowBandRule(2, 460.0), NarrowRule::None);
    QCOMPARE(NarrowBandRule(4, 860.0), NarrowRule::None);
}

void TestChannelRules::codeAccepted_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // NXDN takes exactly three decimal digits up to 050; two digits, a sign or a "_" prompt left
    // in the box make the entry refused.
    QTest::newRow("RAN 000") << int(kNxdn) << "000" << true;
    QTest::newRow("RAN 050") << int(kNxdn) << "050" << true;
    QTest::newRow("RAN 051") << int(kNxdn) << "051" << false;
    QTest::newRow("RAN with prompt") << int(kNxdn) << "0_5" << false;
    QTest::newRow("RAN two digits") << int(kNxdn) << "05" << false;
    QTest::newRow("RAN with sign") << int(kNxdn) << "+05" << false;
    // DMR takes exactly two decimal digits, 00 to 15.
    QTest::newRow("colour code 15") << int(kDmr) << "15" << true;
    QTest::newRow("colour code 00") << int(kDmr) << "00" << true;
    QTest::newRow("colour code 16") << int(kDmr) << "16" << false;
    QTest::newRow("colour code prompt") << int(kDmr) << "1_" << false;
    // P25 takes exactly three upper-case hex digits, so lower case, a G, a prompt or only two
    // digits are refused.
    QTest::newRow("NAC F7E") << int(kP25) << "F7E" << true;
    QTest::newRow("NAC lower case") << int(kP25) << "2a3" << false;
    QTest::newRow("NAC prompt") << int(kP25) << "29_" << false;
    QTest::newRow("NAC short") << int(kP25) << "29" << false;
    QTest::newRow("NAC G") << int(kP25) << "2G3" << false;
    // CTCSS and DCS codes are checked against their lists, so a well-formed but unlisted code is
    // refused.
    QTest::newRow("CTCSS listed") << int(kCtcss) << "250.3" << true;
    QTest::newRow("CTCSS unlisted") << int(kCtcss) << "250.4" << false;
    QTest::newRow("DCS listed") << int(kDcs) << "754" << true;
    QTest::newRow("DCS unlisted") << int(kDcs) << "024" << false;
    QTest::newRow("no type") << 5 << "000" << false;
}

void TestChannelRules::codeAccepted()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(CodeAccepted(type, text.toStdString()), accepted);
}

void TestChannelRules::messagesAndDefaults()
{
    // Messages are compared together with their trailing blanks; CTCSS, whose codes come from a
    // list, gets an empty message.
    QCOMPARE(CodeRefusedMessage(kNxdn), "Illegal RAN Code...Must be 001-050   ");
    QCOMPARE(CodeRefusedMessage(kDmr), "Illegal DMR Color Code...Must be 00-15   ");
    QCOMPARE(CodeRefusedMessage(kP25), "Illegal NAC Code...Must be 0-9,A-F   ");
    QVERIFY(CodeRefusedMessage(kCtcss).empty());
    // DefaultCodes gives an rx and a tx text for each type; DCS gives an empty rx code.
    QCOMPARE(DefaultCodes(kNxdn).rx, "001");
    QCOMPARE(DefaultCodes(kNxdn).tx, "050");
    QCOMPARE(DefaultCodes(kDmr).tx, "00");
    QCOMPARE(DefaultCodes(kP25).rx, "293");
    QCOMPARE(DefaultCodes(kP25).tx, "296");
    QVERIFY(DefaultCodes(kDcs).rx.empty());
}

QTEST_APPLESS_MAIN(TestChannelRules)
#include "tst_channelrules.moc"
