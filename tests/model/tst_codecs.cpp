/*
 * Exercises the conversion helpers of modPublics: decimal text to double and back, a byte to two
 * hex digits and back, zero padding, nine-character frequency formatting, and the four-byte
 * packed-decimal frequency field and two-byte code field of each signalling type. Table rows pin
 * single cases, including malformed text. Loop tests push every byte, every code of a form or a
 * large sample of frequencies through decode and then encode, and demand the exact field back.
 * FieldOf builds the expected frequency fields by plain arithmetic, and Hex prints fields so that
 * failures show the bytes.
 */
#include "model/Codecs.h"

#include <QtTest>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <string>

using namespace corvane::modPublics;

namespace {

using Field = std::array<std::uint8_t, 4>;

// Packs the lowest eight decimal digits of units, two per byte with the tens digit in the high
// nibble, filling from the last byte forward; e.g. 81561250 gives 81 56 12 50, and higher digits
// are dropped.
Field FieldOf(quint32 units)
{
    Field f{};
    for (int k = 3; k >= 0; --k) {
        f[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>((units % 10) | ((units / 10 % 10) << 4));
        units /= 100;
    }
    return f;
}

// toHex writes lower-case digits with a blank between bytes, so expected byte strings containing
// letters must be lower case.
QByteArray Hex(const Field& f) { return QByteArray(reinterpret_cast<const char*>(f.data()), 4).toHex(' '); }

}  // namespace

class TestCodecs : public QObject {
    Q_OBJECT
private slots:
    void numericValue_data();
    void numericValue();
    void numericValueExtremes();
    void shortestDecimal_data();
    void shortestDecimal();
    void shortestDecimalReadsBack();

    void byteToHexAndBackForEveryByte();
    void hexToByteMalformed_data();
    void hexToByteMalformed();
    void padZeros_data();
    void padZeros();
    void formatFrequency_data();
    void formatFrequency();
    void isHexText_data();
    void isHexText();

    void frequencyField_data();
    void frequencyField();
    void encodeFrequencyOddTexts_data();
    void encodeFrequencyOddTexts();
    void decodeFrequencyOfNonBcdFieldsStaysNineCharacters();
    void everyBcdFrequencySurvivesDecodeThenEncode();

    void codeField_data();
    void codeField();
    void codeFieldsOfTheirFormSurviveDecodeThenEncode();
    void codeOfUnknownType();
};

void TestCodecs::numericValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // The rows show that NumericValue skips leading blanks, reads an optional sign, digits and at
    // most one point, and stops at the first other character; text with no leading digits gives 0.
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blanks") << "   " << 0.0;
    QTest::newRow("not a number") << "MHz 5" << 0.0;
    QTest::newRow("frequency") << "815.61250" << 815.6125;
    QTest::newRow("leading blanks") << "  136" << 136.0;
    QTest::newRow("stops at letter") << "12A45" << 12.0;
    QTest::newRow("stops at second point") << "1.2.3" << 1.2;
    QTest::newRow("sign") << "-7.5" << -7.5;
    QTest::newRow("plus") << "+3" << 3.0;
    QTest::newRow("fraction without integer part") << ".5" << 0.5;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("stops at a blank inside") << "45 .125  " << 45.0;
    // Exponents, hex prefixes, nan and inf are not read: "1e5" stops at the e, and "0x1F" stops at
    // the x after the 0.
    QTest::newRow("no exponent") << "1e5" << 1.0;
    QTest::newRow("no hex") << "0x1F" << 0.0;
    QTest::newRow("nan is no number") << "nan" << 0.0;
    QTest::newRow("inf is no number") << "inf" << 0.0;
}

void TestCodecs::numericValue()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(NumericValue(text.toStdString()), value);
}

void TestCodecs::numericValueExtremes()
{
    // Hundreds of digits neither overflow into infinity nor fail.
    QCOMPARE(NumericValue(std::string(400, '9')), DBL_MAX);
    QCOMPARE(NumericValue("-" + std::string(400, '9')), -DBL_MAX);
    // A 1 after 400 zeros underflows to 0, and 100000 leading zeros before a 7 still give 7, so
    // length alone never makes the read fail.
    QCOMPARE(NumericValue("0." + std::string(400, '0') + "1"), 0.0);
    QCOMPARE(NumericValue(std::string(100000, '0') + "7"), 7.0);
}

void TestCodecs::shortestDecimal_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // ShortestDecimal prints the fewest digits, with no 0 before the point and no exponent; zero
    // of either sign, NaN and infinity all print "0".
    QTest::newRow("frequency") << 815.6125 << "815.6125";
    QTest::newRow("whole") << 136.0 << "136";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("fraction") << 0.5 << ".5";
    QTest::newRow("negative fraction") << -0.25 << "-.25";
    QTest::newRow("large, no exponent") << 1e20 << "100000000000000000000";
    QTest::newRow("small, no exponent") << 0.00008 << ".00008";
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << "0";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "0";
}

void TestCodecs::shortestDecimal()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(ShortestDecimal(value)), text);
}

void TestCodecs::shortestDecimalReadsBack()
{
    // The shortest text must read back to the same double, even for DBL_MAX, the smallest normal
    // and denormal values, and sums like 0.1 + 0.2 that have no short exact form.
    for (double v : {DBL_MAX, -DBL_MAX, DBL_MIN, std::numeric_limits<double>::denorm_min(), 0.1 + 0.2, 1.0 / 3.0})
        QCOMPARE(NumericValue(ShortestDecimal(v)), v);
}

void TestCodecs::byteToHexAndBackForEveryByte()
{
    // ByteToHex gives two upper-case digits, and each of the 256 bytes must come back through
    // HexToByte.
    QCOMPARE(QString::fromStdString(ByteToHex(0)), "00");
    QCOMPARE(QString::fromStdString(ByteToHex(10)), "0A");
    QCOMPARE(QString::fromStdString(ByteToHex(255)), "FF");
    for (int b = 0; b < 256; ++b) {
        const std::string hex = ByteToHex(static_cast<std::uint8_t>(b));
        QCOMPARE(hex.size(), std::size_t{2});
        QCOMPARE(int(HexToByte(hex)), b);
    }
}

void TestCodecs::hexToByteMalformed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    // The rows show that HexToByte takes the first character as the high nibble and the last as
    // the low nibble and ignores the middle; a lone character fills both nibbles, and anything but
    // 0–9 and A–F counts as 0.
    QTest::newRow("lower-case is no digit") << "a5" << 0x05;
    QTest::newRow("empty") << "" << 0x00;
    QTest::newRow("blank then digit") << " 7" << 0x07;
    QTest::newRow("one character fills both nibbles") << "7" << 0x77;
    QTest::newRow("middle ignored") << "1XYZ2" << 0x12;
    QTest::newRow("sign and point count 0") << "-." << 0x00;
    QTest::newRow("upper-case hex") << "C3" << 0xC3;
}

void TestCodecs::hexToByteMalformed()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(int(HexToByte(text.toStdString())), value);
}

void TestCodecs::padZeros_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("result");
    // PadZeros trims blanks, then adds zeros on the left up to width; longer text is never cut,
    // and a negative width pads nothing.
    QTest::newRow("pads") << "23" << 3 << "023";
    QTest::newRow("empty") << "" << 2 << "00";
    QTest::newRow("never cuts") << "1234" << 3 << "1234";
    QTest::newRow("trims blanks first") << " 5 " << 3 << "005";
    QTest::newRow("long stays") << "12345" << 3 << "12345";
    QTest::newRow("negative width") << "5" << -4 << "5";
}

void TestCodecs::padZeros()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, result);
    QCOMPARE(QString::fromStdString(PadZeros(text.toStdString(), width)), result);
}

void TestCodecs::formatFrequency_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    // With width 9 the result is three integer digits, a point and five decimals; extra decimals
    // are cut, not rounded, and a non-number gives all zeros.
    QTest::newRow("fills decimals") << "815.6125" << "815.61250";
    QTest::newRow("whole") << "136" << "136.00000";
    QTest::newRow("whole 450") << "450" << "450.00000";
    QTest::newRow("two integer digits") << "15.5" << "015.50000";
    QTest::newRow("zero") << "0" << "000.00000";
    QTest::newRow("empty") << "" << "000.00000";
    QTest::newRow("not a number") << "abc" << "000.00000";
    QTest::newRow("cut, not rounded") << "815.612509" << "815.61250";
    QTest::newRow("fraction") << ".5" << "000.50000";
    QTest::newRow("too many decimals cut") << "5.123456" << "005.12345";
    QTest::newRow("already formatted") << "460.61250" << "460.61250";
}

void TestCodecs::formatFrequency()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(QString::fromStdString(FormatFrequency(text.toStdString(), 9)), result);
}

void TestCodecs::isHexText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("hex");
    // Only the first count characters are checked, and only those present, so shorter or empty
    // text passes; lower case and blanks are not hex.
    QTest::newRow("hex") << "2F3" << 3 << true;
    QTest::newRow("G") << "2G3" << 3 << false;
    QTest::newRow("lower-case") << "2f3" << 3 << false;
    QTest::newRow("shorter text") << "29" << 3 << true;
    QTest::newRow("empty") << "" << 3 << true;
    QTest::newRow("beyond count not checked") << "12Z" << 2 << true;
    QTest::newRow("blank") << "1 3" << 3 << false;
}

void TestCodecs::isHexText()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(bool, hex);
    QCOMPARE(IsHexText(text.toStdString(), count), hex);
}

void TestCodecs::frequencyField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // Each pair of digits of the nine-character text, point removed, fills one byte, with the tens
    // digit in the high nibble.
    QTest::newRow("815.61250") << "815.61250" << QByteArray("81 56 12 50");
    QTest::newRow("136.00000") << "136.00000" << QByteArray("13 60 00 00");
    QTest::newRow("460.61250") << "460.61250" << QByteArray("46 06 12 50");
    QTest::newRow("806.01250") << "806.01250" << QByteArray("80 60 12 50");
    QTest::newRow("450.12500") << "450.12500" << QByteArray("45 01 25 00");
    QTest::newRow("zero") << "000.00000" << QByteArray("00 00 00 00");
    // For these two texts, the value times 100000 is not an exact double, falling below or above
    // the whole unit count; the field must still hold exactly the written digits.
    QTest::newRow("inexact product below") << "128.01993" << QByteArray("12 80 19 93");
    QTest::newRow("inexact product above") << "128.09056" << QByteArray("12 80 90 56");
    QTest::newRow("top of range") << "999.99999" << QByteArray("99 99 99 99");
}

// Both directions: the text encodes to the bytes and the bytes decode to the text.
void TestCodecs::frequencyField()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const Field field = EncodeFrequency(text.toStdString());
    QCOMPARE(Hex(field), bytes);
    QCOMPARE(QString::fromStdString(DecodeFrequency(field)), text);
}

void TestCodecs::encodeFrequencyOddTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // Unformatted and signed texts encode as their unsigned, formatted form, and digits finer than
    // the fifth decimal are dropped.
    QTest::newRow("empty") << "" << QByteArray("00 00 00 00");
    QTest::newRow("unformatted") << "815.6125" << QByteArray("81 56 12 50");
    QTest::newRow("fraction of 10 Hz is dropped") << "815.612509" << QByteArray("81 56 12 50");
    QTest::newRow("sign dropped") << "-136" << QByteArray("13 60 00 00");
    // Seven digits: the last pair has only its first character.
    QTest::newRow("below 100 MHz") << "50.1" << QByteArray("50 10 00 00");
    // One unit gives the single digit 1, which, like a lone character in HexToByte, fills both
    // nibbles of the first byte.
    QTest::newRow("one digit") << "0.00001" << QByteArray("11 00 00 00");
    // Nine digits are cut to the first eight.
    QTest::newRow("from 1000 MHz") << "1234.56789" << QByteArray("12 34 56 78");
    // 400 nines read as DBL_MAX, as numericValueExtremes shows, and the field keeps its first
    // eight digits.
    QTest::newRow("huge") << QString(400, '9') << QByteArray("17 97 69 31");
    QTest::newRow("garbage") << "xyz" << QByteArray("00 00 00 00");
}

void TestCodecs::encodeFrequencyOddTexts()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Hex(EncodeFrequency(text.toStdString())), bytes);
}

void TestCodecs::decodeFrequencyOfNonBcdFieldsStaysNineCharacters()
{
    // All-FF bytes decode as zero; in the second field the A nibble ends the number after 815,
    // giving 815 units, 0.00815 MHz.
    QCOMPARE(QString::fromStdString(DecodeFrequency(Field{0xFF, 0xFF, 0xFF, 0xFF})), "000.00000");
    QCOMPARE(QString::fromStdString(DecodeFrequency(Field{0x81, 0x5A, 0x12, 0x50})), "000.00815");
    // Whatever the bytes, the decoded text is always nine characters long.
    for (int b = 0; b < 256; ++b) {
        const auto v = static_cast<std::uint8_t>(b);
        QCOMPARE(DecodeFrequency(Field{v, v, 0x12, v}).size(), std::size_t{9});
    }
}

void TestCodecs::everyBcdFrequencySurvivesDecodeThenEncode()
{
    // A stride over the whole range, a random sample and the neighbourhood of
    // 815.6125; about one value in ten has an inexact product v * 100000.
    std::vector<quint32> units;
    // Starting at 10000000 keeps every value at eight digits, a frequency of at least 100 MHz; the
    // stride of 1009 gives about 89000 values.
    for (quint32 n = 10000000; n <= 99999999; n += 1009)
        units.push_back(n);
    // A fixed seed gives the same random sample on each run, so a failure can be repeated.
    std::mt19937 random(20240229);
    std::uniform_int_distribution<quint32> any(10000000, 99999999);
    for (int i = 0; i < 100000; ++i)
        units.push_back(any(random));
    for (quint32 n = 81560000; n <= 81562500; ++n)
        units.push_back(n);
    units.push_back(99999999);

    int inexact = 0;
    for (quint32 n : units) {
        const Field field = FieldOf(n);
        const std::string text = DecodeFrequency(field);
        // Counts values whose decoded text times 100000 is not exactly n, the cases that check the
        // encoder against rounding error.
        if (NumericValue(text) * 100000.0 != double(n))
            ++inexact;
        if (EncodeFrequency(text) != field)
            QFAIL(qPrintable(QString("%1 -> %2 -> %3").arg(n).arg(QString::fromStdString(text), Hex(EncodeFrequency(text)))));
    }
    QVERIFY2(inexact > 1000, "the sample must hold values whose product is inexact");
}

void TestCodecs::codeField_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    // The rows show CTCSS packing its four digits without the point, DCS and NXDN putting the
    // hundreds digit in the low nibble of the first byte, DMR putting both digits in the second
    // byte, and P25 packing three hex digits the same way.
    QTest::newRow("CTCSS 067.0") << 0 << "067.0" << 0x06 << 0x70;
    QTest::newRow("CTCSS 088.5") << 0 << "088.5" << 0x08 << 0x85;
    QTest::newRow("CTCSS 250.3") << 0 << "250.3" << 0x25 << 0x03;
    QTest::newRow("DCS 023") << 1 << "023" << 0x00 << 0x23;
    QTest::newRow("DCS 754") << 1 << "754" << 0x07 << 0x54;
    QTest::newRow("NXDN 025") << 2 << "025" << 0x00 << 0x25;
    QTest::newRow("NXDN 050") << 2 << "050" << 0x00 << 0x50;
    QTest::newRow("NXDN 001") << 2 << "001" << 0x00 << 0x01;
    QTest::newRow("DMR 15") << 3 << "15" << 0x00 << 0x15;
    QTest::newRow("DMR 05") << 3 << "05" << 0x00 << 0x05;
    QTest::newRow("DMR 10") << 3 << "10" << 0x00 << 0x10;
    QTest::newRow("DMR 00") << 3 << "00" << 0x00 << 0x00;
    QTest::newRow("P25 293") << 4 << "293" << 0x02 << 0x93;
    QTest::newRow("P25 F7E") << 4 << "F7E" << 0x0F << 0x7E;
    QTest::newRow("P25 000") << 4 << "000" << 0x00 << 0x00;
}

// Both directions for every Table 1 form.
void TestCodecs::codeField()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(int, first);
    QFETCH(int, second);
    const auto bytes = EncodeCode(type, text.toStdString());
    QCOMPARE(int(bytes[0]), first);
    QCOMPARE(int(bytes[1]), second);
    QCOMPARE(QString::fromStdString(DecodeCode(type, bytes[0], bytes[1])), text);
}

void TestCodecs::codeFieldsOfTheirFormSurviveDecodeThenEncode()
{
    // Packs 0–99 as two decimal digits with the tens in the high nibble; e.g. 42 gives 0x42.
    auto bcd = [](int n) { return static_cast<std::uint8_t>((n / 10) << 4 | (n % 10)); };
    auto check = [](int type, std::uint8_t a, std::uint8_t b) {
        const auto back = EncodeCode(type, DecodeCode(type, a, b));
        return back[0] == a && back[1] == b;
    };
    // For type 0 every one of the 65536 byte pairs must survive, not only valid codes.
    for (int hi = 0; hi < 256; ++hi)
        for (int lo = 0; lo < 256; ++lo)
            QVERIFY(check(0, std::uint8_t(hi), std::uint8_t(lo)));
    // Types 1 and 2 are checked for every three-digit decimal code, type 3 for 00 to 99 in the
    // second byte, and type 4 for every 12-bit value.
    for (int code = 0; code <= 999; ++code) {
        QVERIFY(check(1, bcd(code / 100), bcd(code % 100)));
        QVERIFY(check(2, bcd(code / 100), bcd(code % 100)));
    }
    for (int code = 0; code <= 99; ++code)
        QVERIFY(check(3, 0, bcd(code)));
    for (int nac = 0; nac <= 0xFFF; ++nac)
        QVERIFY(check(4, std::uint8_t(nac >> 8), std::uint8_t(nac & 0xFF)));
}

void TestCodecs::codeOfUnknownType()
{
    // An unknown type decodes to empty text and encodes to two zero bytes.
    QCOMPARE(QString::fromStdString(DecodeCode(5, 0x12, 0x34)), QString());
    QCOMPARE(EncodeCode(-1, "123"), (std::array<std::uint8_t, 2>{0, 0}));
}

QTEST_APPLESS_MAIN(TestCodecs)
#include "tst_codecs.moc"
