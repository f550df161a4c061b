// System settings set by name and text, as the Common Data window sets them:
// the bytes written, the rules that follow a change, and refusals that leave
// the image alone.
#include "model/ImageReport.h"
#include "ImageFixtures.h"
#include "model/SettingEdit.h"

#include <QtTest>

using namespace corvane;
using namespace corvane::test;

namespace {

QString Shown(const Image& image, const char* name)
{
    // Looks a setting up by its exact shown name. The marker returned on a miss makes the compare
    // fail with readable text.
    for (const Setting& s : SystemSettings(image)) {
        if (s.name == name) {
            return QString::fromStdString(s.value);
        }
    }
    return QStringLiteral("(no such setting)");
}

}  // namespace

class SettingEditTest : public QObject {
    Q_OBJECT

private slots:
    void accepted_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shownAs");
        QTest::addColumn<QString>("shownName");  // when the name is spelt otherwise
        QTest::newRow("list entry as shown") << "Time Out Timer" << "90 Sec" << "90 Sec" << QString();
        // The name is matched regardless of case and hyphens, and a bare number gains the unit.
        QTest::newRow("number without unit, any spelling of the name") << "time-out-timer" << "235" << "235 Sec"
                                                                        << "Time Out Timer";
        QTest::newRow("revert delay") << "Priority Revert Delay" << "1500" << "1500mS" << QString();
        QTest::newRow("channel count") << "NUM OF CHANNELS" << "12" << "12" << "Num of Channels";
        QTest::newRow("option") << "COR Polarity" << "high" << "High" << QString();
        // A unique beginning of an option selects the whole option.
        QTest::newRow("option beginning") << "Priority Format" << "Tamsel" << "Tamsel Ovix\u00ae Priority" << QString();
        QTest::newRow("band by its beginning") << "Band" << "800" << "800:  764-870 MHz" << QString();
        QTest::newRow("band by its text") << "Band" << "uhf: 450-530 mhz" << "UHF: 450-530 MHz" << QString();
        QTest::newRow("switch") << "Enable Front Switch" << "on" << "yes" << QString();
        QTest::newRow("radio type") << "Radio Type" << "trunked" << "Trunked" << QString();
        QTest::newRow("file name in upper case") << "File Name" << "site 12/n" << "SITE 12/N" << QString();
        // A blank file name is shown as the default name.
        QTest::newRow("blank file name") << "File Name" << "" << "VESTANE COMMS" << QString();
    }

    void accepted()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, shownAs);
        QFETCH(QString, shownName);
        Image image = StartupImage(0);
        const SettingOutcome outcome = SetSystemSetting(image, name.toStdString(), value.toStdString());
        QCOMPARE(QString::fromStdString(outcome.error), QString());
        // With no shownName in the row, the name as given is used for the lookup.
        QCOMPARE(Shown(image, (shownName.isEmpty() ? name : shownName).toUtf8().constData()), shownAs);
    }

    void refused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("error");
        // Error texts are only compared up to these prefixes.
        QTest::newRow("unknown name") << "Volume" << "3" << "\"Volume\" is not a setting; the settings are File Name, Band,";
        QTest::newRow("not in the list") << "Time Out Timer" << "61" << "Time Out Timer: \"61\" is not one of 10 Sec, 15 Sec,";
        // "UHF" begins more than one band text, so it names no single band.
        QTest::newRow("ambiguous beginning") << "Band" << "UHF" << "Band: \"UHF\" is not one of VHF: 136-174 MHz,";
        QTest::newRow("21 channels") << "Num of Channels" << "21" << "Num of Channels: \"21\" is not one of 1, 2,";
        QTest::newRow("interval while sampling is off") << "Interval" << "1.00" << "Interval: can be chosen only with Priority Sampling=yes";
        QTest::newRow("audible Ovix with the legacy format") << "Audible Ovix in P25" << "yes"
                                                             << "Audible Ovix in P25: can be chosen only with Priority Format=";
        QTest::newRow("home channel while Last Ch") << "Home Channel" << "1" << "Home Channel: can be chosen only with Power Up Chan=Home Ch";
        // With a channel count of 1, only 1 is offered.
        QTest::newRow("home channel beyond the count") << "Home Channel" << "2" << "Home Channel: \"2\" is not one of 1";
        QTest::newRow("firmware") << "Firmware Version" << "2.00" << "Firmware Version is shown only";
        QTest::newRow("file name too long") << "File Name" << "A NAME OF SIXTEEN" << "File Name: \"A NAME OF SIXTEEN\" is longer than 15 characters";
        QTest::newRow("file name with a character it cannot hold") << "File Name" << "SITE{1}" << "File Name: \"SITE{1}\" holds a character";
    }

    void refused()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, error);
        Image image = StartupImage(0);
        // Only this row turns on Home Ch in byte 6, so the setting can be chosen and the refusal
        // comes from the count.
        if (QByteArray(QTest::currentDataTag()) == "home channel beyond the count") {
            image[6] |= 0x02;  // Home Ch
        }
        const Image before = image;
        const SettingOutcome outcome = SetSystemSetting(image, name.toStdString(), value.toStdString());
        // QVERIFY2 prints the actual error when the prefix does not match.
        QVERIFY2(QString::fromStdString(outcome.error).startsWith(error), outcome.error.c_str());
        // A refusal must leave every byte of the image unchanged.
        QVERIFY(image == before);
    }

    // What the window does beside a change: the home channel follows a
    // smaller count, a band change resets every channel, the legacy format
    // clears the audible Ovix option.
    void followingRules()
    {
        Image image = StartupImage(0);
        // The order matters: each choice is allowed only after the setting it depends on, as the
        // refused rows show.
        for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
                 {"Num of Channels", "10"}, {"Power Up Chan", "Home Ch"}, {"Home Channel", "8"},
                 {"Priority Format", "Tamsel"}, {"Audible Ovix in P25", "yes"}, {"Priority Sampling", "yes"},
                 {"Interval", "1.00"}}) {
            QCOMPARE(SetSystemSetting(image, name, value).error, std::string());
        }
        // Byte 1 holds home channel 8, and the interval 1.00 is stored as 100 in byte 3.
        QCOMPARE(image[1], 8);
        QCOMPARE(image[3], 100);
        // A count of 5 leaves home channel 8 beyond it, so the home channel drops to 1 and a note
        // says why.
        SettingOutcome outcome = SetSystemSetting(image, "Num of Channels", "5");
        QCOMPARE(image[1], 1);
        QCOMPARE(outcome.notes, std::vector<std::string>{"Home Channel: 1, since the home channel lay beyond the channel count"});

        outcome = SetSystemSetting(image, "Priority Format", "Brisko Legacy");
        // The legacy format clears bits 0x18 of byte 6, and one note reports it.
        QCOMPARE(image[6] & 0x18, 0);
        QCOMPARE(outcome.notes.size(), std::size_t(1));

        // Marking a byte in channel 20's record shows that the reset reaches records beyond the
        // count of 5.
        image[RecordOffset(19) + 12] = 0x5A;
        outcome = SetSystemSetting(image, "Band", "800");
        // Band 800 is band 4, whose code is 0x10.
        QCOMPARE(image[2], 16);
        const RecordBytes reset = BandResetChannelRecord(4);
        for (int k = 0; k < kChannelSlots; ++k) {
            QVERIFY(std::equal(reset.begin(), reset.end(), image.begin() + static_cast<std::ptrdiff_t>(RecordOffset(k))));
        }
        QCOMPARE(outcome.notes.size(), std::size_t(1));
        // The band change keeps the channel count at 5.
        QCOMPARE(image[0], 5);
        // The band already set: nothing reset, nothing noted.
        image[RecordOffset(0)] = 0x85;
        // Setting the band it already has leaves the altered record 0 byte in place.
        QVERIFY(SetSystemSetting(image, "Band", "800").notes.empty());
        QCOMPARE(image[RecordOffset(0)], 0x85);
    }
};

QTEST_APPLESS_MAIN(SettingEditTest)
#include "tst_settingedit.moc"
