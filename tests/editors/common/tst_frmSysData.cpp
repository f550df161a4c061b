// The "Common Data" window driven through its controls, on the start-up image
// and on images its lists cannot show.
#include "ui/modRegistry.h"
#include "editors/common/frmSysData.h"
#include "model/Image.h"
#include "model/RunState.h"
#include "support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <random>

using namespace corvane;

namespace {

// The band is set before BuildDefaultImage runs. Saved is then true and the help topic "~ABOUT",
// so a test can see any change the window makes to either.
RunState StartupState(int band = 0)
{
    RunState state;
    state.bandIndex = band;
    BuildDefaultImage(state);
    state.saved = true;
    state.helpTopic = "~ABOUT";
    return state;
}

template <typename T>
T* Control(QWidget& window, const char* name)
{
    // A missing control calls qFatal, which aborts the whole run. Callers can therefore use the
    // pointer without checks.
    T* control = window.findChild<T*>(QLatin1String(name));
    if (!control)
        qFatal("no control %s", name);
    return control;
}

// What the list does when the user picks an entry: the selection moves, then
// the list reports the user's choice.
void Pick(QComboBox* list, int position)
{
    list->setCurrentIndex(position);
    // The window acts on activated and not on currentIndexChanged. Emitting it even when the index
    // is unchanged is what lets "revert same" count as a change.
    emit list->activated(position);
}

// Returns the entry texts in list order, for comparing the whole list at once.
QStringList Entries(const QComboBox* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->itemText(i));
    return out;
}

// Returns whether the window became active. Focus and keyboard tests depend on this, so callers
// wrap the call in QVERIFY.
bool Show(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Clicks the indicator: a check box or option answers only to clicks on its
// indicator or text, not on the empty rest of its line.
void Click(QAbstractButton* button)
{
    // Clicks at half the button's height from its top-left corner, where the indicator sits: for a
    // 20-pixel-high box, at (10, 10).
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->height() / 2, button->height() / 2));
}

bool Checked(QWidget& window, const char* name) { return Control<QAbstractButton>(window, name)->isChecked(); }

// The band-change warning text. It is compared in full both for the cancelled and the confirmed
// change.
const QString kBandQuestion =
    QStringLiteral("Warning: Changing Frequency Band\r\nwill Reset All Frequency Data!\r\nProceed Anyway?");

}  // namespace

// Drives the Common Data window directly on a RunState, checking the image bytes, the saved flag,
// the help topic and the dialogs each control produces.
class TestSysData : public QObject {
    Q_OBJECT

private slots:
    void startupImageShowsEveryField();
    void firmwareVersionShownOnlyWhenByte14IsSet();
    void optionAndCheckBoxWriteOnlyTheirBit_data();
    void optionAndCheckBoxWriteOnlyTheirBit();
    void listsWriteTheirByte_data();
    void listsWriteTheirByte();
    void prioritySamplingEnablesInterval();
    void currentBandChangesNothing();
    void bandWarningCancelLeavesEverything();
    void bandChangeConfirmedResetsChannels();
    void channelCountReduced_data();
    void channelCountReduced();
    void sameChannelCountChangesNothing();
    void legacyPriorityClearsAudibleOvix();
    void lastChannelKeepsHomeChannel();
    void radioTypeChoiceClearsThirdTypeBit_data();
    void radioTypeChoiceClearsThirdTypeBit();
    void leavingFileNameStoresIt();
    void erasedFileNameStoresDefault();
    void typedFileNameIsUpperCaseAndPadded();
    void storedNameWithLowCodesStaysEditable();
    void helpTopicFollowsFocus_data();
    void helpTopicFollowsFocus();
    void focusCueOnPriorityAndLocalMic();
    void acceptChangesClosesAndSetsAbout();
    void unlistedValuesOpenUnchanged();
    void anyImageOpensUnchanged_data();
    void anyImageOpensUnchanged();
};

void TestSysData::startupImageShowsEveryField()
{
    // Band index 2 selects the third band entry. Opening must leave the image, the saved flag and
    // the help topic untouched and show no message.
    RunState state = StartupState(2);
    const Image before = state.image;
    test::ScriptedDialogs dialogs;
    frmSysData w(state, dialogs);
    QVERIFY(Show(w));

    QCOMPARE(w.objectName(), QStringLiteral("frmSysData"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Common Data"));
    QCOMPARE(Control<QComboBox>(w, "cmbBand")->currentText(), QStringLiteral("UHF: 400-470 MHz"));
    QCOMPARE(Entries(Control<QComboBox>(w, "cmbBand")),
             QStringList({"VHF: 136-174 MHz", "UHF: 350-400 MHz", "UHF: 400-470 MHz", "UHF: 450-530 MHz",
                          "800:  764-870 MHz"}));
    QCOMPARE(Control<QComboBox>(w, "cmbNumChans")->currentText(), QStringLiteral(" 1"));
    QCOMPARE(Control<QComboBox>(w, "cmbNumChans")->count(), 20);
    QCOMPARE(Entries(Control<QComboBox>(w, "cmbHome")), QStringList({"1"}));
    QCOMPARE(Control<QComboBox>(w, "cmbHome")->currentText(), QStringLiteral("1"));
    QVERIFY(!Control<QComboBox>(w, "cmbHome")->isEnabled());
    QVERIFY(Checked(w, "optHome_0"));
    QCOMPARE(Control<QRadioButton>(w, "optHome_0")->text(), QStringLiteral("Last Ch"));
    QCOMPARE(Control<QComboBox>(w, "cmbSample")->currentText(), QStringLiteral("0.75 Sec"));
    QVERIFY(!Control<QComboBox>(w, "cmbSample")->isEnabled());
    QVERIFY(!Control<QLabel>(w, "lblSample")->isEnabled());
    QVERIFY(!Checked(w, "cbPriority"));
    QCOMPARE(Control<QComboBox>(w, "cmbTOT")->currentText(), QStringLiteral(" 60 Sec"));
    QCOMPARE(Control<QComboBox>(w, "cmbTOT")->count(), 47);
    QCOMPARE(Control<QComboBox>(w, "cmbRevert")->currentText(), QStringLiteral("800mS"));
    QCOMPARE(Control<QRadioButton>(w, "optCOR_1")->text(), QStringLiteral("Low"));
    QVERIFY(Checked(w, "optCOR_1"));
    QVERIFY(Checked(w, "optOnAir_1"));
    QCOMPARE(Control<QRadioButton>(w, "optTxAud_1")->text(), QStringLiteral("Flat"));
    QVERIFY(Checked(w, "optTxAud_1"));
    QVERIFY(Checked(w, "optRxAud_1"));
    QCOMPARE(Control<QRadioButton>(w, "optRadio_0")->text(), QStringLiteral("Conv."));
    QVERIFY(Checked(w, "optRadio_0"));
    QCOMPARE(Control<QRadioButton>(w, "optEmgFormat_0")->text(), QStringLiteral("EMG Out Only"));
    QVERIFY(Checked(w, "optEmgFormat_0"));
    QCOMPARE(Control<QRadioButton>(w, "optEnablePol_1")->text(), QStringLiteral("Active Low"));
    QVERIFY(Checked(w, "optEnablePol_1"));
    QCOMPARE(Control<QRadioButton>(w, "optPriFormat_0")->text(), QStringLiteral("Brisko Legacy"));
    QCOMPARE(Control<QRadioButton>(w, "optPriFormat_1")->text(), QString::fromUtf8("Tamsel Ovix\u00ae Priority"));
    QVERIFY(Checked(w, "optPriFormat_0"));
    QVERIFY(!Checked(w, "cbP25BeaconAud"));
    QVERIFY(!Control<QCheckBox>(w, "cbP25BeaconAud")->isEnabled());
    QVERIFY(!Checked(w, "cbLocalMic"));
    QVERIFY(!Checked(w, "chkFrontSw"));
    // The box may not show trailing spaces, so its text is padded to the 15-byte field before it
    // is compared with the stored default name.
    QCOMPARE(Control<QLineEdit>(w, "MB_File")->displayText().leftJustified(15), QStringLiteral("VESTANE COMMS  "));
    // Byte 14 of the default image is zero, so the firmware label stays hidden (see the next
    // test).
    QVERIFY(Control<QLabel>(w, "lblFirmware")->isHidden());
    const std::pair<const char*, const char*> labels[] = {
        {"lblFile", "File Name:"}, {"lblBand", "Band"}, {"lblNumChans", "Num of Channels"},
        {"lblTOT", "Time Out Timer"}, {"lblRevert", "Priority Revert Delay"}, {"lblSample", "Interval"}};
    for (const auto& [name, text] : labels)
        QCOMPARE(Control<QLabel>(w, name)->text(), QString::fromLatin1(text));
    const std::pair<const char*, const char*> frames[] = {
        {"fraFile", "File Name"},         {"fraCommon", "Common Data"},       {"optCOR", "COR Polarity"},
        {"optOnAir", "On-Air Polarity"},  {"optTxAud", "Mob Tx Audio"},       {"optRxAud", "Mob Rx Audio"},
        {"optRadio", "Radio Type"},       {"optHome", "Power Up Chan"},       {"optEmgFormat", "Emergency Format"},
        {"optPriFormat", "Priority Format"}, {"optEnablePol", "Remote Enable Polarity"}};
    for (const auto& [name, title] : frames)
        QCOMPARE(Control<QGroupBox>(w, name)->title(), QString::fromLatin1(title));

    QVERIFY(state.saved);
    QVERIFY(state.image == before);
    QCOMPARE(state.helpTopic, std::string("~ABOUT"));
    QVERIFY(dialogs.messages.isEmpty());
}

// A nonzero byte 14 shows the label, with byte 14 and byte 15 as two hex groups: 0x01 and 0x23
// give "1.23".
void TestSysData::firmwareVersionShownOnlyWhenByte14IsSet()
{
    RunState state = StartupState();
    state.image[14] = 0x01;
    state.image[15] = 0x23;
    test::ScriptedDialogs dialogs;
    {
        frmSysData w(state, dialogs);
        QVERIFY(!Control<QLabel>(w, "lblFirmware")->isHidden());
        QCOMPARE(Control<QLabel>(w, "lblFirmware")->text(), QStringLiteral("Firmware Version: 1.23"));
    }
    // Byte 15 still holds 0x23, yet a zero byte 14 alone hides the label.
    state.image[14] = 0;
    frmSysData w(state, dialogs);
    QVERIFY(Control<QLabel>(w, "lblFirmware")->isHidden());
}

void TestSysData::optionAndCheckBoxWriteOnlyTheirBit_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");

    // Each bit both ways, from a byte whose other bits are the opposite, so a
    // handler that touches a neighbour shows.
    QTest::newRow("COR High") << "optCOR_0" << 5 << 0x00 << 0x01;
    QTest::newRow("COR Low") << "optCOR_1" << 5 << 0xFF << 0xFE;
    QTest::newRow("On-Air High") << "optOnAir_0" << 5 << 0x00 << 0x02;
    QTest::newRow("On-Air Low") << "optOnAir_1" << 5 << 0xFF << 0xFD;
    QTest::newRow("Tx Pre-Emp") << "optTxAud_0" << 5 << 0x00 << 0x04;
    QTest::newRow("Tx Flat") << "optTxAud_1" << 5 << 0xFF << 0xFB;
    QTest::newRow("Rx De-Emp") << "optRxAud_0" << 5 << 0x00 << 0x08;
    QTest::newRow("Rx Flat") << "optRxAud_1" << 5 << 0xFF << 0xF7;
    QTest::newRow("Trunked") << "optRadio_1" << 5 << 0x00 << 0x10;
    QTest::newRow("Conv.") << "optRadio_0" << 5 << 0xFF << 0xEF;
    QTest::newRow("Priority Sampling on") << "cbPriority" << 5 << 0x00 << 0x40;
    QTest::newRow("Priority Sampling off") << "cbPriority" << 5 << 0xFF << 0xBF;
    QTest::newRow("Local Mic on") << "cbLocalMic" << 5 << 0x00 << 0x80;
    QTest::newRow("Local Mic off") << "cbLocalMic" << 5 << 0xFF << 0x7F;
    // The byte 6 rows start from 0xFE rather than 0xFF, so bit 0, which radio-type clicks clear,
    // stays clear. Last Ch from 0xFE clears bit 1 and gives 0xFC.
    QTest::newRow("Home Ch") << "optHome_1" << 6 << 0x00 << 0x02;
    QTest::newRow("Last Ch") << "optHome_0" << 6 << 0xFE << 0xFC;
    QTest::newRow("EMG with voice") << "optEmgFormat_1" << 6 << 0x00 << 0x04;
    QTest::newRow("EMG only") << "optEmgFormat_0" << 6 << 0xFE << 0xFA;
    QTest::newRow("Ovix priority") << "optPriFormat_1" << 6 << 0x00 << 0x08;
    // The audible box keeps its check when it is enabled again...
    QTest::newRow("Ovix priority keeps audible") << "optPriFormat_1" << 6 << 0x10 << 0x18;
    // ...and Brisko Legacy clears both its own bit and the audible bit.
    QTest::newRow("Brisko Legacy") << "optPriFormat_0" << 6 << 0xFE << 0xE6;
    // Both audible rows start with bit 0x08 set, the Ovix choice that enables the box. Turning it
    // off clears 0x10, so 0xFE becomes 0xEE.
    QTest::newRow("Audible Ovix on") << "cbP25BeaconAud" << 6 << 0x08 << 0x18;
    QTest::newRow("Audible Ovix off") << "cbP25BeaconAud" << 6 << 0xFE << 0xEE;
    QTest::newRow("Enable Active High") << "optEnablePol_0" << 6 << 0x00 << 0x20;
    QTest::newRow("Enable Active Low") << "optEnablePol_1" << 6 << 0xFE << 0xDE;
    QTest::newRow("Front Switch on") << "chkFrontSw" << 6 << 0x00 << 0x40;
    QTest::newRow("Front Switch off") << "chkFrontSw" << 6 << 0xFE << 0xBE;
}

void TestSysData::optionAndCheckBoxWriteOnlyTheirBit()
{
    QFETCH(QString, control);
    QFETCH(int, byte);
    QFETCH(int, before);
    QFETCH(int, after);

    RunState state = StartupState();
    state.image[static_cast<std::size_t>(byte)] = static_cast<std::uint8_t>(before);
    Image expected = state.image;
    expected[static_cast<std::size_t>(byte)] = static_cast<std::uint8_t>(after);
    // The expected image carries a recomputed checksum, so comparing whole images checks the
    // checksum byte and proves no other byte moved.
    expected[kChecksumIndex] = ImageChecksum(expected);

    test::ScriptedDialogs dialogs;
    frmSysData w(state, dialogs);
    QVERIFY(Show(w));
    QVERIFY(state.saved);
    // Every row names a QAbstractButton, so one lookup serves both the option buttons and the
    // check boxes.
    auto* button = Control<QAbstractButton>(w, control.toLatin1().constData());
    Click(button);

    QCOMPARE(state.image[static_cast<std::size_t>(byte)], static_cast<std::uint8_t>(after));
    QVERIFY(state.image == expected);
    QVERIFY(!state.saved);
}

void TestSysData::listsWriteTheirByte_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("value");

    // TOT entries step by 5 from 10: position 18 gives 10 + 5 × 18 = 100, and position 46 gives
    // 240, the last of 47 entries.
    QTest::newRow("TOT first") << "cmbTOT" << 0 << 4 << 10;
    QTest::newRow("TOT 100 Sec") << "cmbTOT" << 18 << 4 << 100;
    QTest::newRow("TOT last") << "cmbTOT" << 46 << 4 << 240;
    // Interval entries step by 25: position 0 writes 25 and position 9 writes 250. The start-up
    // value 75 shows as "0.75 Sec".
    QTest::newRow("sample first") << "cmbSample" << 0 << 3 << 25;
    QTest::newRow("sample last") << "cmbSample" << 9 << 3 << 250;
    QTest::newRow("revert 1200mS") << "cmbRevert" << 1 << 16 << 12;
    QTest::newRow("revert 2500mS") << "cmbRevert" << 5 << 16 << 25;
    // Picking the entry already shown still counts as a change.
    QTest::newRow("revert same") << "cmbRevert" << 0 << 16 << 8;
    // Home list entries are channel numbers from 1, so position 11 writes 12.
    QTest::newRow("home channel 12") << "cmbHome" << 11 << 1 << 12;
}

void TestSysData::listsWriteTheirByte()
{
    QFETCH(QString, list);
    QFETCH(int, position);
    QFETCH(int, byte);
    QFETCH(int, value);

    RunState state = StartupState();
    // A count of 20 gives the home list 20 entries, so position 11 exists.
    state.image[0] = 20;
    state.image[5] = 0x40;  // priority sampling on, so the interval list is enabled
    state.image[6] = 0x02;  // power up on the home channel, so its list is enabled
    Image expected = state.image;
    expected[static_cast<std::size_t>(byte)] = static_cast<std::uint8_t>(value);
    expected[kChecksumIndex] = ImageChecksum(expected);

    test::ScriptedDialogs dialogs;
    frmSysData w(state, dialogs);
    // Only the list is driven. The window does not need to be shown, because activated is emitted
    // directly.
    Pick(Control<QComboBox>(w, list.toLatin1().constData()), position);

    QVERIFY(state.image == expected);
    QVERIFY(!state.saved);
}

// Toggling the box on and off changes only the enabled state of the interval list and label. Byte
// 3 keeps its start-up value of 75.
void TestSysData::prioritySamplingEnablesInterval()
{
    RunState state = StartupState();
    test::ScriptedDialogs dialogs;
    frmSysData w(state, dialogs);
    QVERIFY(Show(w));
    auto* priority = Control<QCheckBox>(w, "cbPriority");
    Click(priority);
    QVERIFY(Control<QComboBox>(w, "cmbSample")->isEnabled());
    QVERIFY(Control<QLabel>(w, "lblSample")->isEnabled());
    Click(priority);
    QVERIFY(!Control<QComboBox>(w, "cmbSample")->isEnabled());
    QVERIFY(!Control<QLabel>(w, "lblSample")->isEnabled());
    QCOMPARE(state.image[3], std::uint8_t{75});
}

// Picking the band already shown raises no question and writes nothing, so saved stays true.
void TestSysData::currentBandChangesNothing()
{
    RunState state = StartupState(3);
    const Image before = state.image;
    test::ScriptedDialogs dialogs;
    frmSysData w(state, dialogs);
    Pick(Control<QComboBox>(w, "cmbBand"), 3);

    QVERIFY(dialogs.messages.isEmpty());
    QVERIFY(state.image == before);
    QVERIFY(state.saved);
    QCOMPARE(state.bandIndex, 3);
}

void TestSysData::bandWarningCancelLeavesEverything()
{
    RunState state = StartupState(0);
    state.image[200] = 0x5A;  // an edited channel, to be kept
    const Image before = state.image;
    test::ScriptedDialogs dialogs;
    dialogs.answers.push_back(Answer::Cancel);
    // Stores band 0 in the settings first, so the value read at the end shows that Cancel wrote
    // nothing.
    modRegistry::SaveBand(0);
    frmSysData w(state, dialogs);
    QVERIFY(Show(w));
    auto* band = Control<QComboBox>(w, "cmbBand");
    band->setFocus();
    // Down on the focused, closed list moves to entry 1 and reports it as a user's choice, which
    // raises the warning.
    QTest::keyClick(band, Qt::Key_Down);

    QCOMPARE(dialogs.messages.size(), 1);
    const Message& asked = dialogs.messages.first();
    QCOMPARE(asked.text, kBandQuestion);
    QCOMPARE(asked.title, QStringLiteral("Frequency Change"));
    QCOMPARE(asked.buttons, Buttons::OkCancel);
    QCOMPARE(asked.defaultButton, Answer::Ok);
    QCOMPARE(asked.icon, Icon::Critical);

    // Cancel puts the list back on the old band and leaves the image, the saved flag, the band
    // index and the stored setting unchanged.
    QCOMPARE(band->currentIndex(), 0);
    QVERIFY(state.image == before);
    QVERIFY(state.saved);
    QCOMPARE(state.bandIndex, 0);
    QCOMPARE(modRegistry::GetSetting("FreqBand", "Band", "unset"), QStringLiteral("0"));
}

void TestSysData::bandChangeConfirmedResetsChannels()
{
    RunState state = StartupState(0);
    // Not the start-up values, so that anything the reset touches shows.
    state.image[0] = 7;
    state.image[1] = 4;
    // Bytes 3 to 31 get distinct values from 0x33 up, so any header byte the reset touched would
    // stand out.
    for (std::size_t i = 3; i < 32; ++i)
        state.image[i] = static_cast<std::uint8_t>(0x30 + i);
    state.image[360] = 0x99;
    const Image before = state.image;
    test::ScriptedDialogs dialogs;
    frmSysData w(state, dialogs);
    Pick(Control<QComboBox>(w, "cmbBand"), 4);

    QCOMPARE(dialogs.texts(), QStringList{kBandQuestion});
    QCOMPARE(state.image[2], std::uint8_t{16});
    // The record every channel slot must hold after switching to band 4.
    const RecordBytes band4 = {0x81, 0x56, 0x12, 0x50, 0x86, 0x06, 0x12, 0x50,
                               0x06, 0x93, 0x06, 0x70, 0x01, 0x00, 0x00, 0x00};
    for (int k = 0; k < kChannelSlots; ++k) {
        const auto* record = state.image.data() + RecordOffset(k);
        QVERIFY2(std::equal(band4.begin(), band4.end(), record), qPrintable(QString("slot %1").arg(k)));
    }
    // In the header only byte 2 may change; the confirmed change sets it to 16.
    for (std::size_t i = 0; i < 32; ++i) {
        if (i != 2)
            QCOMPARE(state.image[i], before[i]);
    }
    // Bytes from 352 up to the checksum, including 0x99 at byte 360, must survive the reset. The
    // checksum is then recomputed over the new image.
    for (std::size_t i = 352; i < kChecksumIndex; ++i)
        QCOMPARE(state.image[i], before[i]);
    QCOMPARE(state.image[kChecksumIndex], ImageChecksum(state.image));
    QCOMPARE(state.bandIndex, 4);
    QCOMPARE(state.bandLower, 764.0f);
    QCOMPARE(state.bandUpper, 870.0f);
    QVERIFY(!state.saved);
    // The confirmed band is also written to the settings under FreqBand/Band.
    QCOMPARE(modRegistry::GetSetting("FreqBand", "Band", "unset"), QStringLiteral("4"));
    QCOMPARE(Control<QComboBox>(w, "cmbBand")->currentIndex(), 4);
}

void TestSysData::channelCountReduced_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("home");
    QTest::addColumn<int>("expectedHome");

    // Position 4 selects 5 channels. A home channel of 8 is beyond 5 and resets to 1, while a home
    // channel of 3 is kept.
    QTest::newRow("home beyond the new count") << 10 << 8 << 1;
    QTest::newRow("home within the new count") << 10 << 3 << 3;
    // A count the list cannot show, with a home channel beyond any list.
    QTest::newRow("count and home out of the list") << 25 << 22 << 1;
}

void TestSysData::channelCountReduced()
{
    QFETCH(int, count);
    QFETCH(int, home);
    QFETCH(int, expectedHome);

    RunState state = StartupState();
    state.image[0] = static_cast<std::uint8_t>(count);
    state.image[1] = static_cast<std::uint8_t>(home);
    state.image[6] = 0x02;  // power up on the home channel
    state.channelCount = count;
    // Records 5 to 9 are filled with 0x42. Since bytes from 2 up are compared afterwards, reducing
    // the count must leave the dropped channels' records as they were.
    for (std::size_t i = RecordOffset(5); i < RecordOffset(10); ++i)
        state.image[i] = 0x42;
    const Image before = state.image;
    test::ScriptedDialogs dialogs;
    frmSysData w(state, dialogs);
    auto* homeList = Control<QComboBox>(w, "cmbHome");
    // The home list has one entry per channel in byte 0, even for 25, a count the count list
    // cannot show.
    QCOMPARE(homeList->count(), count);
    Pick(Control<QComboBox>(w, "cmbNumChans"), 4);

    QCOMPARE(state.image[0], std::uint8_t{5});
    QCOMPARE(state.image[1], static_cast<std::uint8_t>(expectedHome));
    QCOMPARE(state.channelCount, 5);
    // The home list is rebuilt to match the new count.
    QCOMPARE(Entries(homeList), QStringList({"1", "2", "3", "4", "5"}));
    QCOMPARE(homeList->currentText(), QString::number(expectedHome));
    for (std::size_t i = 2; i < kChecksumIndex; ++i)
        QCOMPARE(state.image[i], before[i]);
    QCOMPARE(state.image[kChecksumIndex], ImageChecksum(state.image));
    QVERIFY(!state.saved);
    QVERIFY(dialogs.messages.isEmpty());
}

void TestSysData::sameChannelCountChangesNothing()
{
    RunState state = StartupState();
    state.image[0] = 10;
    state.image[1] = 8;
    state.image[6] = 0x02;
    state.channelCount = 10;
    const Image before = state.image;
    test::ScriptedDialogs dialogs;
    frmSysData w(state, dialogs);
    // Position 9 is 10 channels, the current count, so nothing is written and the home list keeps
    // its 10 entries and its choice of 8.
    Pick(Control<QComboBox>(w, "cmbNumChans"), 9);

    QVERIFY(state.image == before);
    QVERIFY(state.saved);
    QCOMPARE(Control<QComboBox>(w, "cmbHome")->count(), 10);
    QCOMPARE(Control<QComboBox>(w, "cmbHome")->currentText(), QStringLiteral("8"));
}

void TestSysData::legacyPriorityClearsAudibleOvix()
{
    RunState state = StartupState();
    // 0x18 is 0x08 (Ovix) plus 0x10 (audible beacon), so the audible box opens enabled and
    // checked.
    state.image[6] = 0x18;  // Ovix priority with the audible beacon
    test::ScriptedDialogs dialogs;
    frmSysData w(state, dialogs);
    QVERIFY(Show(w));
    auto* audible = Control<QCheckBox>(w, "cbP25BeaconAud");
    QVERIFY(audible->isEnabled());
    QVERIFY(audible->isChecked());

    Click(Control<QRadioButton>(w, "optPriFormat_0"));
    QCOMPARE(state.image[6], std::uint8_t{0x00});
    QVERIFY(!audible->isChecked());
    QVERIFY(!audible->isEnabled());
    QCOMPARE(state.image[kChecksumIndex], ImageChecksum(state.image));

    // Choosing Ovix again enables the audible box but does not restore its check, so byte 6
    // becomes 0x08 alone.
    Click(Control<QRadioButton>(w, "optPriFormat_1"));
    QCOMPARE(state.image[6], std::uint8_t{0x08});
    QVERIFY(audible->isEnabled());
    QVERIFY(!audible->isChecked());
}

void TestSysData::lastChannelKeepsHomeChannel()
{
    RunState state = StartupState();
    state.image[0] = 6;
    state.image[1] = 4;
    state.image[6] = 0x02;
    test::ScriptedDialogs dialogs;
    frmSysData w(state, dialogs);
    QVERIFY(Show(w));
    auto* homeList = Control<QComboBox>(w, "cmbHome");
    QVERIFY(homeList->isEnabled());

    // Last Ch clears bit 1 of byte 6 and disables the home list, but byte 1 keeps channel 4.
    // Choosing Home Ch again therefore shows 4.
    Click(Control<QRadioButton>(w, "optHome_0"));
    QCOMPARE(state.image[6], std::uint8_t{0x00});
    QCOMPARE(state.image[1], std::uint8_t{4});
    QVERIFY(!homeList->isEnabled());

    Click(Control<QRadioButton>(w, "optHome_1"));
    QCOMPARE(state.image[6], std::uint8_t{0x02});
    QVERIFY(homeList->isEnabled());
    QCOMPARE(homeList->currentText(), QStringLiteral("4"));

    // Position 5 of a six-channel list writes channel 6.
    Pick(homeList, 5);
    QCOMPARE(state.image[1], std::uint8_t{6});
}

void TestSysData::radioTypeChoiceClearsThirdTypeBit_data()
{
    QTest::addColumn<int>("byte5");
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("expected5");

    // Byte 6 is set to 0xFF, so bit 0 marks the third radio type. Either option then clears that
    // bit, giving 0xFE. Conv. clears 0x10 in byte 5, and Trunked sets it.
    QTest::newRow("third type, Conv.") << 0x10 << "optRadio_0" << 0x00;
    QTest::newRow("third type, Trunked") << 0x10 << "optRadio_1" << 0x10;
    // With byte 5 at 0x00, bit 0 of byte 6 alone leaves both options unchecked.
    QTest::newRow("third type read from bit 0 alone, Trunked") << 0x00 << "optRadio_1" << 0x10;
}

void TestSysData::radioTypeChoiceClearsThirdTypeBit()
{
    QFETCH(int, byte5);
    QFETCH(QString, option);
    QFETCH(int, expected5);

    RunState state = StartupState();
    state.image[5] = static_cast<std::uint8_t>(byte5);
    state.image[6] = 0xFF;
    test::ScriptedDialogs dialogs;
    frmSysData w(state, dialogs);
    QVERIFY(Show(w));
    QVERIFY(!Checked(w, "optRadio_0"));
    QVERIFY(!Checked(w, "optRadio_1"));

    Click(Control<QRadioButton>(w, option.toLatin1().constData()));
    QCOMPARE(state.image[5], static_cast<std::uint8_t>(expected5));
    QCOMPARE(state.image[6], std::uint8_t{0xFE});
    QVERIFY(!state.saved);
}

void TestSysData::leavingFileNameStoresIt()
{
    RunState state = StartupState();
    test::ScriptedDialogs dialogs;
    frmSysData w(state, dialogs);
    QVERIFY(Show(w));
    auto* name = Control<QLineEdit>(w, "MB_File");

    // Passing through the box without an edit stores nothing, not even the
    // checksum byte of an image whose byte 383 is off.
    state.image[kChecksumIndex] = static_cast<std::uint8_t>(ImageChecksum(state.image) + 1);
    const Image before = state.image;
    name->setFocus(Qt::TabFocusReason);
    QTest::keyClick(name, Qt::Key_Tab);
    QVERIFY(!name->hasFocus());
    QVERIFY(state.saved);
    QVERIFY(state.image == before);

    // An edit is stored on leaving, with the checksum, once.
    name->setFocus(Qt::TabFocusReason);
    // The default name has 13 characters, so the X lands at position 14 and one pad space fills
    // the 15-byte field.
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, "X");
    QTest::keyClick(name, Qt::Key_Tab);
    QVERIFY(!state.saved);
    const std::string stored(state.image.begin() + kFileNameStart,
                             state.image.begin() + kFileNameStart + kFileNameLength);
    QCOMPARE(stored, std::string("VESTANE COMMSX "));
    QCOMPARE(state.image[kChecksumIndex], ImageChecksum(state.image));

    // After the stored edit, passing through again without typing must not store again, so saved
    // stays true.
    state.saved = true;
    name->setFocus(Qt::TabFocusReason);
    QTest::keyClick(name, Qt::Key_Tab);
    QVERIFY(state.saved);
}

void TestSysData::erasedFileNameStoresDefault()
{
    RunState state = StartupState();
    const char* other = "ABC";
    // Writing "ABC" over the first three bytes makes the stored name differ from the default. The
    // default that returns afterwards therefore does not come from the image.
    std::copy(other, other + 3, state.image.begin() + kFileNameStart);
    test::ScriptedDialogs dialogs;
    frmSysData w(state, dialogs);
    QVERIFY(Show(w));
    auto* name = Control<QLineEdit>(w, "MB_File");
    name->setFocus(Qt::TabFocusReason);
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(name, Qt::Key_Delete);
    // A name of only spaces counts as erased and is replaced by the default name, both in the
    // image and in the box.
    QTest::keyClicks(name, "   ");
    QTest::keyClick(name, Qt::Key_Tab);

    const std::string stored(state.image.begin() + kFileNameStart,
                             state.image.begin() + kFileNameStart + kFileNameLength);
    QCOMPARE(stored, std::string("VESTANE COMMS  "));
    QCOMPARE(name->text().leftJustified(15), QStringLiteral("VESTANE COMMS  "));
    QVERIFY(!state.saved);
}

void TestSysData::typedFileNameIsUpperCaseAndPadded()
{
    RunState state = StartupState();
    test::ScriptedDialogs dialogs;
    frmSysData w(state, dialogs);
    QVERIFY(Show(w));
    auto* name = Control<QLineEdit>(w, "MB_File");
    name->setFocus(Qt::TabFocusReason);
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    // "~" and "{" could not be read back from the image: the box refuses them.
    QTest::keyClicks(name, "site 4~{b");
    // Lower case is raised to upper case and the two refused characters are dropped, leaving 7
    // characters.
    QCOMPARE(name->text(), QStringLiteral("SITE 4B"));
    QTest::keyClicks(name, "abcdefghijk");
    // The box holds at most 15 characters: 7 plus "ABCDEFGH" fills it, and "IJK" is dropped.
    QCOMPARE(name->text(), QStringLiteral("SITE 4BABCDEFGH"));
    QTest::keyClick(name, Qt::Key_Tab);
    const std::string stored(state.image.begin() + kFileNameStart,
                             state.image.begin() + kFileNameStart + kFileNameLength);
    QCOMPARE(stored, std::string("SITE 4BABCDEFGH"));

    name->setFocus(Qt::TabFocusReason);
    name->selectAll();
    QTest::keyClicks(name, "x1");
    QTest::keyClick(name, Qt::Key_Tab);
    const std::string padded(state.image.begin() + kFileNameStart,
                             state.image.begin() + kFileNameStart + kFileNameLength);
    // "x1" is raised to "X1" and padded with 13 spaces to the 15-byte field.
    QCOMPARE(padded, std::string("X1             "));

    // The window may also go while the focus is still in the box.
    name->setFocus(Qt::TabFocusReason);
    // The test ends with the focus in the box and an unstored edit, so the window is destroyed in
    // that state.
    QTest::keyClicks(name, "2");
}

void TestSysData::storedNameWithLowCodesStaysEditable()
{
    // Codes 30 and 31 belong to the file name text; a name holding them must
    // not lock the box.
    RunState state = StartupState();
    // Codes 30 and 31 followed by the 13 characters of "SITE 12345678" fill the 15-byte field
    // exactly.
    const char* stored = "\x1E\x1FSITE 12345678";
    std::copy(stored, stored + kFileNameLength, state.image.begin() + kFileNameStart);
    test::ScriptedDialogs dialogs;
    frmSysData w(state, dialogs);
    QVERIFY(Show(w));
    auto* name = Control<QLineEdit>(w, "MB_File");
    name->setFocus(Qt::TabFocusReason);
    // Moves the cursor to the end without selecting. Backspace then removes the final 8, and the
    // typed x is stored as X.
    name->end(false);
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClicks(name, "x");
    QTest::keyClick(name, Qt::Key_Tab);

    const std::string now(state.image.begin() + kFileNameStart, state.image.begin() + kFileNameStart + kFileNameLength);
    QCOMPARE(now, std::string("\x1E\x1FSITE 1234567X"));
}

void TestSysData::helpTopicFollowsFocus_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("key");

    QTest::newRow("MB_File") << "MB_File" << "~FILE NAME";
    QTest::newRow("cmbNumChans") << "cmbNumChans" << "~NUMBER OF CHANNELS";
    QTest::newRow("optCOR") << "optCOR_1" << "~MOBILE COR";
    QTest::newRow("optRadio") << "optRadio_0" << "~MOBILE TYPE";
    QTest::newRow("optOnAir") << "optOnAir_1" << "~ON-AIR POL";
    QTest::newRow("optTxAud") << "optTxAud_1" << "~TRANSMIT AUDIO";
    QTest::newRow("optRxAud") << "optRxAud_1" << "~RECEIVE AUDIO";
    QTest::newRow("optHome") << "optHome_0" << "~LAST CHANNEL";
    QTest::newRow("cmbHome") << "cmbHome" << "~HOME CHANNEL";
    QTest::newRow("cbLocalMic") << "cbLocalMic" << "~LOCAL MIC";
    QTest::newRow("cbPriority") << "cbPriority" << "~PRIORITY SAMPLE";
    QTest::newRow("cmbSample") << "cmbSample" << "~INTERVAL";
    QTest::newRow("cmbBand") << "cmbBand" << "~BAND";
    QTest::newRow("cmbTOT") << "cmbTOT" << "~TIME OUT TIMER";
    QTest::newRow("optEmgFormat") << "optEmgFormat_0" << "~EMG FORMAT";
    QTest::newRow("optPriFormat") << "optPriFormat_1" << "~PRIORITY FORMAT";
    QTest::newRow("btnOK") << "btnOK" << "~ABOUT";
    // No topic of their own: the previous one stays.
    QTest::newRow("cmbRevert") << "cmbRevert" << "~PREVIOUS";
    QTest::newRow("optEnablePol") << "optEnablePol_1" << "~PREVIOUS";
    QTest::newRow("chkFrontSw") << "chkFrontSw" << "~PREVIOUS";
    QTest::newRow("cbP25BeaconAud") << "cbP25BeaconAud" << "~PREVIOUS";
}

void TestSysData::helpTopicFollowsFocus()
{
    QFETCH(QString, control);
    QFETCH(QString, key);

    RunState state = StartupState();
    // 0x40 in byte 5 enables the interval list. 0x0A in byte 6 is 0x02 (home channel, enabling its
    // list) plus 0x08 (Ovix, enabling the audible box).
    state.image[5] = 0x40;  // every control enabled, so each can take the focus
    state.image[6] = 0x0A;
    test::ScriptedDialogs dialogs;
    frmSysData w(state, dialogs);
    QVERIFY(Show(w));
    // The focus first goes to cmbRevert, which sets no topic, and the topic is then set to a
    // marker. The value read afterwards can therefore come only from the target.
    Control<QWidget>(w, "cmbRevert")->setFocus(Qt::TabFocusReason);
    state.helpTopic = "~PREVIOUS";
    auto* target = Control<QWidget>(w, control.toLatin1().constData());
    target->setFocus(Qt::TabFocusReason);
    QVERIFY(target->hasFocus());
    QCOMPARE(QString::fromStdString(state.helpTopic), key);
}

void TestSysData::focusCueOnPriorityAndLocalMic()
{
    RunState state = StartupState();
    test::ScriptedDialogs dialogs;
    frmSysData w(state, dialogs);
    QVERIFY(Show(w));
    // Both boxes fill their background with the window's button colour. Focus changes only their
    // text colour, and moving the focus to btnOK restores it.
    const QColor buttonFace = w.palette().color(QPalette::Button);
    for (const char* name : {"cbPriority", "cbLocalMic"}) {
        auto* box = Control<QCheckBox>(w, name);
        const QColor normalText = box->palette().color(QPalette::WindowText);
        QVERIFY(box->autoFillBackground());
        QCOMPARE(box->palette().color(QPalette::Window), buttonFace);
        box->setFocus(Qt::TabFocusReason);
        QVERIFY(box->palette().color(QPalette::WindowText) != normalText);
        QCOMPARE(box->palette().color(QPalette::Window), buttonFace);
        Control<QWidget>(w, "btnOK")->setFocus(Qt::TabFocusReason);
        QCOMPARE(box->palette().color(QPalette::WindowText), normalText);
    }
}

void TestSysData::acceptChangesClosesAndSetsAbout()
{
    RunState state = StartupState();
    test::ScriptedDialogs dialogs;
    frmSysData w(state, dialogs);
    QVERIFY(Show(w));
    // Focusing the time-out list sets its topic, so the later "~ABOUT" can only come from the
    // button.
    Control<QComboBox>(w, "cmbTOT")->setFocus(Qt::TabFocusReason);
    QCOMPARE(state.helpTopic, std::string("~TIME OUT TIMER"));
    auto* ok = Control<QPushButton>(w, "btnOK");
    QCOMPARE(ok->text(), QStringLiteral("Accept Changes"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(state.helpTopic, std::string("~ABOUT"));
    // Nothing was edited, so accepting leaves the data marked saved.
    QVERIFY(state.saved);
}

void TestSysData::unlistedValuesOpenUnchanged()
{
    RunState state = StartupState(1);
    state.image[0] = 25;    // more channels than the list offers
    state.image[1] = 30;    // home channel beyond the count
    state.image[2] = 0x06;
    state.image[3] = 10;    // below the first interval
    state.image[4] = 250;   // beyond the last time-out
    state.image[5] = 0xBF;  // every bit but priority sampling
    state.image[6] = 0x01;  // third radio type
    state.image[16] = 10;   // no revert entry
    // The checksum is made to match, so the whole-image comparison after Accept checks that no
    // byte, including the checksum, is rewritten.
    state.image[kChecksumIndex] = ImageChecksum(state.image);
    const Image before = state.image;
    test::ScriptedDialogs dialogs;
    frmSysData w(state, dialogs);
    QVERIFY(Show(w));

    // Values no list holds leave the list with no selection (index -1) instead of being moved to a
    // listed entry.
    QCOMPARE(Control<QComboBox>(w, "cmbNumChans")->currentIndex(), -1);
    QCOMPARE(Control<QComboBox>(w, "cmbHome")->currentIndex(), -1);
    QCOMPARE(Control<QComboBox>(w, "cmbSample")->currentIndex(), -1);
    QCOMPARE(Control<QComboBox>(w, "cmbTOT")->currentIndex(), -1);
    QCOMPARE(Control<QComboBox>(w, "cmbRevert")->currentIndex(), -1);
    QVERIFY(!Checked(w, "optRadio_0"));
    QVERIFY(!Checked(w, "optRadio_1"));
    // 0xBF still sets bit 0 (COR High) and bit 7 (local mic), so those controls show their bits.
    QVERIFY(Checked(w, "optCOR_0"));
    QVERIFY(Checked(w, "cbLocalMic"));

    QTest::mouseClick(Control<QPushButton>(w, "btnOK"), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QVERIFY(state.image == before);
    QVERIFY(state.saved);

    // Picking an entry is what writes such a byte.
    frmSysData again(state, dialogs);
    // Position 2 of the revert list writes 15. Byte 6 keeps 0x01, so using another control leaves
    // the third-type bit alone.
    Pick(Control<QComboBox>(again, "cmbRevert"), 2);
    QCOMPARE(state.image[16], std::uint8_t{15});
    QCOMPARE(state.image[6], std::uint8_t{0x01});
    QVERIFY(dialogs.messages.isEmpty());
}

void TestSysData::anyImageOpensUnchanged_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("bandIndex");
    // Seeds 1 to 6 give band indexes 1, 2, 3, 4, 0 and 1, so every band is covered.
    for (unsigned seed = 1; seed <= 6; ++seed)
        QTest::newRow(qPrintable(QString("seed %1").arg(seed))) << seed << static_cast<int>(seed % 5);
}

void TestSysData::anyImageOpensUnchanged()
{
    QFETCH(unsigned, seed);
    QFETCH(int, bandIndex);

    RunState state = StartupState(bandIndex);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    // Every byte, the checksum among them, is random, so the checksum need not match
    // ImageChecksum. Opening and accepting must still keep every byte and raise no message.
    for (std::size_t i = 0; i < kConfigSize; ++i)
        state.image[i] = static_cast<std::uint8_t>(byte(random));
    const Image before = state.image;
    test::ScriptedDialogs dialogs;
    frmSysData w(state, dialogs);
    QVERIFY(Show(w));
    QTest::mouseClick(Control<QPushButton>(w, "btnOK"), Qt::LeftButton);
    QVERIFY(state.image == before);
    QVERIFY(state.saved);
    QVERIFY(dialogs.messages.isEmpty());
}

QTEST_MAIN(TestSysData)
#include "tst_frmSysData.moc"
