// The channel window driven through its controls: loading, the signalling
// type and code handlers, frequency checks, options, leaving a box and the
// ways out.
#include "editors/channels/frmChanData.h"
#include "model/ChannelColumns.h"
#include "model/ChannelRecord.h"
#include "model/Image.h"
#include "model/RunState.h"
#include "support/ScriptedDialogs.h"
#include "ui/MaskedEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace corvane;

namespace {

// Builds a start state for a band and channel count, the count also in the image's first byte,
// saved set, and a help topic of "~ABOUT" that tests compare after the window closes.
RunState StartupState(int band = 0, int channels = 20)
{
    RunState state;
    state.bandIndex = band;
    BuildDefaultImage(state);
    state.image[0] = static_cast<std::uint8_t>(channels);
    state.channelCount = channels;
    state.saved = true;
    state.helpTopic = "~ABOUT";
    return state;
}

template <typename T>
T* Control(QWidget& window, const char* name, int row)
{
    // Unlike Shown, a missing control stops the whole run with its name and row rather than
    // returning null.
    T* control = window.findChild<T*>(QLatin1String(name) + QLatin1Char('_') + QString::number(row));
    if (!control)
        qFatal("no control %s_%d", name, row);
    return control;
}

// A row makes some controls only once its type or the band needs them: one
// it has not made is not shown.
bool Shown(QWidget& window, const char* name, int row)
{
    // A control not made counts as not shown, so Shown(w, "mskRX1Code", 0) is false for a CTCSS
    // row.
    const auto* control = window.findChild<QWidget*>(QLatin1String(name) + QLatin1Char('_') + QString::number(row));
    return control && control->isVisible();
}

MaskedEdit* Box(QWidget& w, const char* name, int row) { return Control<MaskedEdit>(w, name, row); }
QComboBox* List(QWidget& w, const char* name, int row) { return Control<QComboBox>(w, name, row); }
QCheckBox* Check(QWidget& w, const char* name, int row) { return Control<QCheckBox>(w, name, row); }

// What a list does when the user picks an entry.
void Pick(QComboBox* list, int position)
{
    list->setCurrentIndex(position);
    // setCurrentIndex alone does not emit activated, which Qt emits only for a user's choice, so
    // it is emitted by hand to reach the window's handlers.
    emit list->activated(position);
}

void Click(QAbstractButton* button)
{
    // A real mouse click at the button's centre, so focus changes and the checks they run happen
    // as for a user.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 2, button->height() / 2));
}

bool Show(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Puts the focus into a box by Tab, replaces its text by typing, then leaves
// it with Tab.
void TypeAndTab(MaskedEdit* box, const QString& typed)
{
    // The Tab reason makes the focus arrive as when tabbing, selectAll makes the typed text
    // replace the old, and the closing Tab leaves the box so its check and store run.
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Tab);
}

std::uint8_t RecordByte(const RunState& state, int row, int offset)
{
    // RecordOffset(row) gives the record's start; as the tests use them, 0 is the TX frequency, 4
    // the RX frequency, 8 and 10 the TX and RX codes, 13 to 15 option bits.
    return state.image[RecordOffset(row) + static_cast<std::size_t>(offset)];
}

void SetRecord(RunState& state, int row, std::initializer_list<std::pair<int, std::uint8_t>> bytes)
{
    // Writes (offset, value) pairs into a row's record, used before the window is built so it
    // loads them.
    for (const auto& [offset, value] : bytes)
        state.image[RecordOffset(row) + static_cast<std::size_t>(offset)] = value;
}

QStringList Entries(const QComboBox* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->itemText(i));
    return out;
}

// Band 0's refusal text, with its two spaces, compared word for word.
const QString kRange0 = QStringLiteral("Data must be in the range of  136- 174");

}  // namespace

// Each test builds its own state, recorded dialogs and window, drives the controls, and checks the
// image bytes, the saved flag and the recorded messages.
class TestChanData : public QObject {
    Q_OBJECT

private slots:
    void loadsEveryRowWithoutTouchingTheImage();
    void oneChannelShowsOneRow();
    void bandFourShowsOneFrequencyColumn();
    void digitalRecordsLoadWithTheirMasks();
    void unlistedCodeShowsFirstEntryAndKeepsBytes();
    void anyRecordLoads_data();
    void anyRecordLoads();
    void typeChangeToDcs();
    void typeChangeToDigital_data();
    void typeChangeToDigital();
    void typeChangeResetsKeyAndLockTone();
    void codeBoxChecks_data();
    void codeBoxChecks();
    void sameCodeWarnings();
    void frequencyChecks_data();
    void frequencyChecks();
    void narrowBandRuleInBandThree_data();
    void narrowBandRuleInBandThree();
    void refusedEntryShowsOneMessageAndKeepsFocus();
    void refusedEntryDropsTheClick();
    void merelyFocusedBoxStoresNothing();
    void tabFollowsTheRow();
    void optionHandlers();
    void encryptionControlsKeyList();
    void chosenKeyStored();
    void rowShadingAndFocusCue();
    void helpKeysOfEveryColumn();
    void typeChangeDefaultsStoredOnLeaving();
    void okCommitsDigitalCodes();
    void okRunsThePendingCheck();
    void closingStoresOnlyAcceptableEdits_data();
    void closingStoresOnlyAcceptableEdits();
    void closeBoxKeepsChangedTone();
};

void TestChanData::loadsEveryRowWithoutTouchingTheImage()
{
    RunState state = StartupState(2, 20);
    // The copy lets the end check that loading and closing wrote nothing.
    const Image before = state.image;
    test::ScriptedDialogs dialogs;
    frmChanData w(state, dialogs);
    QVERIFY(Show(w));

    QCOMPARE(w.windowTitle(), QStringLiteral("Corvane  Channel Data"));
    for (int r = 0; r < 20; ++r) {
        QVERIFY(Box(w, "mbRxChan", r)->isVisible());
        QCOMPARE(Control<QLabel>(w, "lblNum", r)->text(), QString::number(r + 1));
    }
    QCOMPARE(Box(w, "mbRxChan", 19)->text(), QStringLiteral("410.61250"));
    QCOMPARE(Box(w, "mbTxChan", 0)->text(), QStringLiteral("410.61250"));
    QCOMPARE(List(w, "cmbSquelch", 0)->currentText(), QStringLiteral("CTCSS"));
    QCOMPARE(Entries(List(w, "cmbSquelch", 0)), QStringList({"CTCSS", "DCS", "NXDN", "DMR", "P25"}));
    // The CTCSS code list has 39 entries; a DCS row has 83.
    QCOMPARE(List(w, "cmbRX1Code", 0)->count(), 39);
    QCOMPARE(List(w, "cmbRX1Code", 0)->currentText(), QStringLiteral("067.0"));
    QCOMPARE(List(w, "cmbTXCode", 0)->currentText(), QStringLiteral("069.3"));
    QCOMPARE(Entries(List(w, "cmbLockTone", 0)), QStringList({"682.5", "757.5", "832.5", "847.5"}));
    QCOMPARE(Entries(List(w, "cmbPwr", 0)), QStringList({"LOW", "MID", "HIGH"}));
    QCOMPARE(List(w, "cmbKey", 0)->itemText(0), QStringLiteral(" 1"));
    QCOMPARE(List(w, "cmbKey", 0)->itemText(15), QStringLiteral("16"));
    // A CTCSS row makes neither digital code boxes nor a time slot list, and its encryption box
    // and key list are off.
    QVERIFY(!Shown(w, "mskRX1Code", 0));
    QVERIFY(!Shown(w, "cmbTimeSlot", 0));
    QVERIFY(!Check(w, "cbEncrypt", 0)->isEnabled());
    QVERIFY(!List(w, "cmbKey", 0)->isEnabled());
    // Label1 appears only where the band has one frequency column, as in band 4.
    QVERIFY(!Shown(w, "Label1", 0));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lblRxFreq"))->text(), QStringLiteral("Rx Frequency"));

    w.close();
    QVERIFY(state.image == before);
    QVERIFY(state.saved);
    QVERIFY(dialogs.messages.isEmpty());
}

void TestChanData::oneChannelShowsOneRow()
{
    RunState state = StartupState(0, 1);
    test::ScriptedDialogs dialogs;
    frmChanData w(state, dialogs);
    QVERIFY(Show(w));
    QVERIFY(Box(w, "mbRxChan", 0)->isVisible());
    for (int r = 1; r < 20; ++r) {
        QVERIFY(Box(w, "mbRxChan", r)->isHidden());
        QVERIFY(Control<QLabel>(w, "lblNum", r)->isHidden());
        QVERIFY(Check(w, "cbCourtesy", r)->isHidden());
        // Hidden rows are loaded all the same.
        QCOMPARE(Box(w, "mbRxChan", r)->text(), QStringLiteral("160.61000"));
    }
    auto* ok = w.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    // The OK button sits below the single row and inside the window.
    QVERIFY(ok->geometry().top() > Box(w, "mbRxChan", 0)->geometry().bottom());
    QVERIFY(ok->geometry().bottom() < w.height());
}

void TestChanData::bandFourShowsOneFrequencyColumn()
{
    RunState state = StartupState(4, 3);
    test::ScriptedDialogs dialogs;
    frmChanData w(state, dialogs);
    QVERIFY(Show(w));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lblRxFreq"))->text(), QStringLiteral("Frequency"));
    QVERIFY(w.findChild<QLabel*>(QStringLiteral("lblTxFreq"))->isHidden());
    for (int r = 0; r < 3; ++r) {
        QVERIFY(Box(w, "mbTxChan", r)->isHidden());
        QVERIFY(Control<QLabel>(w, "Label1", r)->isVisible());
        QCOMPARE(Control<QLabel>(w, "Label1", r)->text(), QStringLiteral("Simplex"));
    }
    // Band 4's default image gives 860.61250 in the single frequency box.
    QCOMPARE(Box(w, "mbRxChan", 0)->text(), QStringLiteral("860.61250"));
}

void TestChanData::digitalRecordsLoadWithTheirMasks()
{
    RunState state = StartupState();
    // P25 row 1: bytes 10,11 = 0F 7E show as RX F7E and bytes 8,9 = 02 96 as TX 296, one digit per
    // nibble.
    SetRecord(state, 1, {{13, 0x02}, {8, 0x02}, {9, 0x96}, {10, 0x0F}, {11, 0x7E}});  // P25
    SetRecord(state, 2, {{13, 0x03}, {10, 0x00}, {11, 0x12}, {15, 0x02}});              // DMR, slot 2
    SetRecord(state, 3, {{13, 0x01}, {8, 0x00}, {9, 0x50}, {10, 0x00}, {11, 0x25}});  // NXDN
    test::ScriptedDialogs dialogs;
    frmChanData w(state, dialogs);
    QVERIFY(Show(w));

    // P25 boxes take the mask AAA, DMR 99, NXDN 999.
    QCOMPARE(Box(w, "mskRX1Code", 1)->MaskText(), QStringLiteral("AAA"));
    QCOMPARE(Box(w, "mskRX1Code", 1)->text(), QStringLiteral("F7E"));
    QCOMPARE(Box(w, "mskTXCode", 1)->text(), QStringLiteral("296"));
    QVERIFY(Box(w, "mskTXCode", 1)->isVisible());
    QVERIFY(!Shown(w, "cmbRX1Code", 1));
    QCOMPARE(Entries(List(w, "cmbLockTone", 1)), QStringList({"LOCK1", "LOCK2", "LOCK3", "LOCK4"}));
    // Narrow band is on for the NXDN row, not for P25.
    QVERIFY(!Check(w, "cbNarrow", 1)->isEnabled());
    QVERIFY(Check(w, "cbEncrypt", 1)->isEnabled());

    QCOMPARE(Box(w, "mskRX1Code", 2)->MaskText(), QStringLiteral("99"));
    QCOMPARE(Box(w, "mskRX1Code", 2)->text(), QStringLiteral("12"));
    // The DMR row shows its code in a disabled RX box, hides the TX box and shows the time slot
    // list, set to 2 from byte 15 = 02.
    QVERIFY(Box(w, "mskRX1Code", 2)->isVisible());
    QVERIFY(!Box(w, "mskRX1Code", 2)->isEnabled());
    QVERIFY(!Box(w, "mskTXCode", 2)->isVisible());
    QVERIFY(List(w, "cmbTimeSlot", 2)->isVisible());
    QCOMPARE(List(w, "cmbTimeSlot", 2)->currentText(), QStringLiteral("2"));

    QCOMPARE(Box(w, "mskRX1Code", 3)->MaskText(), QStringLiteral("999"));
    QCOMPARE(Box(w, "mskRX1Code", 3)->text(), QStringLiteral("025"));
    QCOMPARE(Box(w, "mskTXCode", 3)->text(), QStringLiteral("050"));
    QVERIFY(Check(w, "cbNarrow", 3)->isEnabled());
}

void TestChanData::unlistedCodeShowsFirstEntryAndKeepsBytes()
{
    RunState state = StartupState();
    // RX bytes 06 71 are no tone of the list, so the list shows its first entry 067.0; TX bytes 25
    // 03 are entry 38, the last of 39.
    SetRecord(state, 0, {{10, 0x06}, {11, 0x71}, {8, 0x25}, {9, 0x03}});
    const Image before = state.image;
    test::ScriptedDialogs dialogs;
    {
        frmChanData w(state, dialogs);
        QCOMPARE(List(w, "cmbRX1Code", 0)->currentText(), QStringLiteral("067.0"));
        QCOMPARE(List(w, "cmbTXCode", 0)->currentIndex(), 38);
    }
    QVERIFY(state.image == before);
    QVERIFY(state.saved);
}

void TestChanData::anyRecordLoads_data()
{
    QTest::addColumn<int>("fill");
    QTest::newRow("all 0xFF") << 0xFF;
    QTest::newRow("all 0x00") << 0x00;
    QTest::newRow("all 0x9A") << 0x9A;
}

void TestChanData::anyRecordLoads()
{
    QFETCH(int, fill);
    RunState state = StartupState();
    // Every byte of each of the 20 records, 16 per row, takes the fill value.
    for (int r = 0; r < 20; ++r)
        for (int b = 0; b < 16; ++b)
            SetRecord(state, r, {{b, static_cast<std::uint8_t>(fill)}});
    const Image before = state.image;
    test::ScriptedDialogs dialogs;
    {
        frmChanData w(state, dialogs);
        // Whatever the bytes, the RX box shows nine characters with the point at index 3.
        QCOMPARE(Box(w, "mbRxChan", 0)->text().size(), 9);
        QCOMPARE(Box(w, "mbRxChan", 0)->text().at(3), QLatin1Char('.'));
        if (fill == 0xFF)
            QCOMPARE(List(w, "cmbPwr", 0)->currentIndex(), -1);  // power 3 has no entry
    }
    QVERIFY(state.image == before);
    QVERIFY(state.saved);
}

void TestChanData::typeChangeToDcs()
{
    RunState state = StartupState();
    // Row 4 starts with byte 14 = 7F, byte 13 = C4 (lock tone bits C0 plus narrow 04) and byte 12
    // = 5A, so the checks can see which bits the change keeps.
    SetRecord(state, 4, {{14, 0x7F}, {13, 0xC4}, {12, 0x5A}});
    test::ScriptedDialogs dialogs;
    frmChanData w(state, dialogs);
    // Picking DCS refills the code lists and stores default codes at once: RX 00 23 at bytes 10,11
    // and TX 00 26 at 8,9.
    Pick(List(w, "cmbSquelch", 4), 1);

    QCOMPARE(List(w, "cmbRX1Code", 4)->count(), 83);
    QCOMPARE(List(w, "cmbTXCode", 4)->currentText(), QStringLiteral("026"));
    QCOMPARE(RecordByte(state, 4, 10), std::uint8_t{0x00});
    QCOMPARE(RecordByte(state, 4, 11), std::uint8_t{0x23});
    QCOMPARE(RecordByte(state, 4, 8), std::uint8_t{0x00});
    QCOMPARE(RecordByte(state, 4, 9), std::uint8_t{0x26});
    // DCS, narrow bit kept, lock tone reset; key " 1" (bits 1..4 clear).
    QCOMPARE(RecordByte(state, 4, 13), std::uint8_t{0x0C});
    QCOMPARE(RecordByte(state, 4, 14), std::uint8_t{0x61});
    QCOMPARE(RecordByte(state, 4, 12), std::uint8_t{0x5A});
    QCOMPARE(List(w, "cmbLockTone", 4)->currentText(), QStringLiteral("682.5"));
    QVERIFY(!state.saved);
    QVERIFY(dialogs.messages.isEmpty());
}

void TestChanData::typeChangeToDigital_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("rx");
    QTest::addColumn<QString>("tx");
    QTest::addColumn<bool>("txShown");
    QTest::addColumn<bool>("rxEnabled");
    // Columns: list entry, RX and TX texts after the change, whether TX shows, whether RX is on;
    // DMR shows only a disabled RX box.
    QTest::newRow("NXDN") << 2 << "001" << "050" << true << true;
    QTest::newRow("DMR") << 3 << "00" << "00" << false << false;
    QTest::newRow("P25") << 4 << "293" << "296" << true << true;
}

void TestChanData::typeChangeToDigital()
{
    QFETCH(int, type);
    RunState state = StartupState();
    test::ScriptedDialogs dialogs;
    frmChanData w(state, dialogs);
    QVERIFY(Show(w));
    Pick(List(w, "cmbSquelch", 0), type);

    QTEST(Box(w, "mskRX1Code", 0)->text(), "rx");
    QTEST(Box(w, "mskTXCode", 0)->text(), "tx");
    QTEST(Box(w, "mskTXCode", 0)->isVisible(), "txShown");
    QTEST(Box(w, "mskRX1Code", 0)->isEnabled(), "rxEnabled");
    QVERIFY(Box(w, "mskRX1Code", 0)->isVisible());
    QVERIFY(!List(w, "cmbRX1Code", 0)->isVisible());
    // Only DMR shows the time slot list; only NXDN allows narrow band.
    QCOMPARE(Shown(w, "cmbTimeSlot", 0), type == 3);
    QCOMPARE(Check(w, "cbNarrow", 0)->isEnabled(), type == 2);
    QCOMPARE(List(w, "cmbLockTone", 0)->currentText(), QStringLiteral("LOCK1"));
    // The type is written at once; the codes only when a box is left or on OK.
    QCOMPARE(ChannelRecord(state.image, 0).SignallingType(), type);
    // Unlike DCS, a digital type leaves the code bytes (06 70, the default 067.0) until a box is
    // left or OK pressed, and bit 08 of byte 13 stays clear.
    QCOMPARE(RecordByte(state, 0, 10), std::uint8_t{0x06});
    QCOMPARE(RecordByte(state, 0, 11), std::uint8_t{0x70});
    QCOMPARE(RecordByte(state, 0, 13) & 0x08, 0);
}

void TestChanData::typeChangeResetsKeyAndLockTone()
{
    RunState state = StartupState();
    // Byte 14 = 0F is encryption bit 01 plus key bits 1E holding 7, shown as " 8".
    SetRecord(state, 2, {{13, 0xC1}, {14, 0x0F}});  // NXDN, lock tone 3, encrypted key 8
    test::ScriptedDialogs dialogs;
    frmChanData w(state, dialogs);
    QCOMPARE(List(w, "cmbKey", 2)->currentText(), QStringLiteral(" 8"));
    // Picking P25 clears the key bits, 0F to 01 with encryption kept, and the lock tone bits, C1
    // to 02.
    Pick(List(w, "cmbSquelch", 2), 4);
    QCOMPARE(RecordByte(state, 2, 14), std::uint8_t{0x01});
    QCOMPARE(RecordByte(state, 2, 13), std::uint8_t{0x02});
    QCOMPARE(List(w, "cmbKey", 2)->currentText(), QStringLiteral(" 1"));
}

void TestChanData::codeBoxChecks_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    const QString ran = QStringLiteral("Illegal RAN Code...Must be 001-050   ");
    const QString nac = QStringLiteral("Illegal NAC Code...Must be 0-9,A-F   ");
    // Columns: type entry, box, typed text, expected message (empty when accepted), and the two
    // stored bytes when accepted; -1 marks rows whose bytes must stay.
    QTest::newRow("RAN 000 accepted") << 2 << "mskRX1Code" << "000" << "" << 0x00 << 0x00;
    QTest::newRow("RAN 050 accepted") << 2 << "mskTXCode" << "049" << "" << 0x00 << 0x49;
    QTest::newRow("RAN 051 refused") << 2 << "mskRX1Code" << "051" << ran << -1 << -1;
    // Typing 05 leaves the mask's third position open, which is refused.
    QTest::newRow("RAN with prompt refused") << 2 << "mskTXCode" << "05" << ran << -1 << -1;
    QTest::newRow("NAC F7E accepted") << 4 << "mskRX1Code" << "F7E" << "" << 0x0F << 0x7E;
    // Lower-case hex is refused for a NAC.
    QTest::newRow("NAC 2a3 refused") << 4 << "mskTXCode" << "2a3" << nac << -1 << -1;
}

void TestChanData::codeBoxChecks()
{
    QFETCH(int, type);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(int, first);
    QFETCH(int, second);
    RunState state = StartupState();
    test::ScriptedDialogs dialogs;
    frmChanData w(state, dialogs);
    QVERIFY(Show(w));
    Pick(List(w, "cmbSquelch", 0), type);
    // The other box is left first, with its default stored.
    const bool rx = box == QLatin1String("mskRX1Code");
    MaskedEdit* edit = Box(w, qPrintable(box), 0);
    // RX codes sit at bytes 10 and 11, TX at 8 and 9; typed digits go one per nibble, so F7E is
    // stored as 0F 7E and 049 as 00 49.
    const int offset = rx ? 10 : 8;
    const Image before = state.image;

    TypeAndTab(edit, typed);
    // Accepted: no message and the focus moves on; refused: one critical message titled "Corvane",
    // the focus stays and the bytes keep their values.
    if (message.isEmpty()) {
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(!edit->hasFocus());
        QCOMPARE(RecordByte(state, 0, offset), std::uint8_t(first));
        QCOMPARE(RecordByte(state, 0, offset + 1), std::uint8_t(second));
    } else {
        QCOMPARE(dialogs.texts(), QStringList{message});
        QCOMPARE(dialogs.messages.first().icon, Icon::Critical);
        QCOMPARE(dialogs.messages.first().title, QStringLiteral("Corvane"));
        QVERIFY(edit->hasFocus());
        QCOMPARE(RecordByte(state, 0, offset), before[RecordOffset(0) + std::size_t(offset)]);
        QCOMPARE(RecordByte(state, 0, offset + 1), before[RecordOffset(0) + std::size_t(offset) + 1]);
    }
}

void TestChanData::sameCodeWarnings()
{
    RunState state = StartupState();
    test::ScriptedDialogs dialogs;
    frmChanData w(state, dialogs);
    QVERIFY(Show(w));
    QComboBox* rx = List(w, "cmbRX1Code", 0);
    QComboBox* tx = List(w, "cmbTXCode", 0);
    rx->setFocus(Qt::TabFocusReason);
    // Entry 1 of the RX list is 069.3, the default TX tone, so leaving the list warns.
    Pick(rx, 1);
    QTest::keyClick(rx, Qt::Key_Tab);  // to the TX list
    // The warning has an exclamation icon and does not hold the focus: Tab still reaches the TX
    // list.
    QVERIFY(tx->hasFocus());
    QCOMPARE(dialogs.texts(), QStringList{"RX1 and TX codes should not be the same!"});
    QCOMPARE(dialogs.messages.first().icon, Icon::Exclamation);
    QTest::keyClick(tx, Qt::Key_Tab);
    QCOMPARE(dialogs.texts(),
             QStringList({"RX1 and TX codes should not be the same!", "TX and RX1 codes should not be the same!"}));
    // The equal tone is stored all the same, as RX bytes 06 93.
    QCOMPARE(RecordByte(state, 0, 10), std::uint8_t{0x06});
    QCOMPARE(RecordByte(state, 0, 11), std::uint8_t{0x93});

    // Code boxes: equal NXDN codes warn, and are stored.
    dialogs.messages.clear();
    // Row 1 becomes NXDN with default TX code 050, so 050 typed into RX warns and is stored; 050
    // in TX then warns in reversed wording.
    Pick(List(w, "cmbSquelch", 1), 2);
    TypeAndTab(Box(w, "mskRX1Code", 1), QStringLiteral("050"));
    QCOMPARE(dialogs.texts(), QStringList{"RX and TX codes should not be the same!"});
    QCOMPARE(RecordByte(state, 1, 11), std::uint8_t{0x50});
    TypeAndTab(Box(w, "mskTXCode", 1), QStringLiteral("050"));
    QCOMPARE(dialogs.texts().last(), QStringLiteral("TX and RX codes should not be the same!"));
    QCOMPARE(RecordByte(state, 1, 9), std::uint8_t{0x50});
}

void TestChanData::frequencyChecks_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("stored");
    const QString range4 = QStringLiteral("Data must be in the range of  764- 870");
    // An empty array marks rows whose entry is refused and nothing stored.
    const QByteArray refused;
    QTest::newRow("band 0 upper limit")
        << 0 << "mbRxChan" << "174.00000" << "174.00000" << "" << QByteArray("\x17\x40\x00\x00", 4);
    QTest::newRow("band 0 above") << 0 << "mbRxChan" << "174.00001" << "174.00001" << kRange0 << refused;
    QTest::newRow("empty box") << 0 << "mbTxChan" << "" << "000.00000" << kRange0 << refused;
    // The mask pads a short entry: 450.125 shows 450.12500 and is stored as 45 01 25 00.
    QTest::newRow("short entry")
        << 2 << "mbRxChan" << "450.125" << "450.12500" << "" << QByteArray("\x45\x01\x25\x00", 4);
    // A point typed after two digits shifts them: 15.5 shows 015.50000, out of range.
    QTest::newRow("point typed early") << 0 << "mbTxChan" << "15.5" << "015.50000" << kRange0 << refused;
    QTest::newRow("band 4 below") << 4 << "mbRxChan" << "763.99999" << "763.99999" << range4 << refused;
    QTest::newRow("band 4 lower limit")
        << 4 << "mbRxChan" << "764" << "764.00000" << "" << QByteArray("\x76\x40\x00\x00", 4);
    QTest::newRow("band 4 upper limit")
        << 4 << "mbRxChan" << "870" << "870.00000" << "" << QByteArray("\x87\x00\x00\x00", 4);
    QTest::newRow("band 4 above") << 4 << "mbRxChan" << "870.00001" << "870.00001" << range4 << refused;
    QTest::newRow("band 4 150") << 4 << "mbRxChan" << "150" << "150.00000" << range4 << refused;
    QTest::newRow("band 4 700") << 4 << "mbRxChan" << "700" << "700.00000" << range4 << refused;
    QTest::newRow("band 4 empty") << 4 << "mbRxChan" << "" << "000.00000" << range4 << refused;
}

void TestChanData::frequencyChecks()
{
    QFETCH(int, band);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    QFETCH(QByteArray, stored);
    RunState state = StartupState(band);
    const Image before = state.image;
    test::ScriptedDialogs dialogs;
    frmChanData w(state, dialogs);
    QVERIFY(Show(w));
    MaskedEdit* edit = Box(w, qPrintable(box), 3);
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    if (typed.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Tab);

    QCOMPARE(edit->text(), shown);
    const int offset = box == QLatin1String("mbRxChan") ? 4 : 0;
    if (message.isEmpty()) {
        QVERIFY(dialogs.messages.isEmpty());
        for (int i = 0; i < 4; ++i)
            QCOMPARE(RecordByte(state, 3, offset + i), std::uint8_t(stored[i]));
        QVERIFY(!state.saved);
    } else {
        // A refusal gives one message titled "Data Entry Error" with no icon, keeps the focus and
        // leaves image and saved flag untouched.
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.first().text, message);
        QCOMPARE(dialogs.messages.first().title, QStringLiteral("Data Entry Error"));
        QCOMPARE(dialogs.messages.first().icon, Icon::None);
        QVERIFY(edit->hasFocus());
        QVERIFY(state.image == before);
        QVERIFY(state.saved);
    }
}

void TestChanData::narrowBandRuleInBandThree_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("narrowEnabled");
    QTest::addColumn<bool>("narrowChecked");
    QTest::addColumn<bool>("stored");
    const QString wide = QStringLiteral("Use of Wideband is Only Permitted With Proper Waiver or Grant!");
    // In band 3, 470.00000 checks narrow and turns the box off, setting bit 04 of byte 13;
    // 470.01250 warns about wideband and leaves narrow free.
    QTest::newRow("470 forces narrow") << "470.00000" << QStringList() << false << true << true;
    QTest::newRow("470.0125 warns") << "470.01250" << QStringList{wide} << true << false << true;
    QTest::newRow("600 both messages") << "600.00000" << QStringList{"Data must be in the range of  450- 530", wide}
                                      << true << false << false;
    // A refused entry up to 470 MHz still makes the channel narrow band.
    QTest::newRow("400 refused, narrow") << "400.00000" << QStringList{"Data must be in the range of  450- 530"}
                                         << false << true << false;
}

void TestChanData::narrowBandRuleInBandThree()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, messages);
    QFETCH(bool, narrowEnabled);
    QFETCH(bool, narrowChecked);
    QFETCH(bool, stored);
    RunState state = StartupState(3);
    const Image before = state.image;
    test::ScriptedDialogs dialogs;
    frmChanData w(state, dialogs);
    QVERIFY(Show(w));
    TypeAndTab(Box(w, "mbTxChan", 0), typed);

    QCOMPARE(dialogs.texts(), messages);
    // The last message's title tells the wideband warning from the range error.
    if (messages.size() > 0)
        QCOMPARE(dialogs.messages.last().title,
                 messages.last().startsWith("Use of") ? QStringLiteral("WARNING") : QStringLiteral("Data Entry Error"));
    QCOMPARE(Check(w, "cbNarrow", 0)->isEnabled(), narrowEnabled);
    QCOMPARE(Check(w, "cbNarrow", 0)->isChecked(), narrowChecked);
    QCOMPARE(bool(RecordByte(state, 0, 13) & 0x04), narrowChecked);
    const Image& image = state.image;
    // Whether the first four bytes, the TX frequency, differ from the start.
    const bool txChanged = !std::equal(image.begin() + RecordOffset(0), image.begin() + RecordOffset(0) + 4,
                                       before.begin() + RecordOffset(0));
    QCOMPARE(txChanged, stored);
}

void TestChanData::refusedEntryShowsOneMessageAndKeepsFocus()
{
    RunState state = StartupState();
    test::ScriptedDialogs dialogs;
    frmChanData w(state, dialogs);
    QVERIFY(Show(w));
    MaskedEdit* box = Box(w, "mbRxChan", 2);
    // The message box takes the focus while it is shown, as a real one does.
    QWidget messageBox;
    // Each message takes the activation away and gives it back, as a modal box does; the focus
    // returning must not run the check a second time.
    dialogs.onMessage = [&](const Message&) {
        messageBox.show();
        messageBox.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&messageBox));
        messageBox.close();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    };
    TypeAndTab(box, QStringLiteral("200"));
    QCOMPARE(dialogs.texts(), QStringList{kRange0});
    // Waits for the focus to come back to the box after the activation moves.
    QTRY_VERIFY(box->hasFocus());
    QCOMPARE(dialogs.messages.size(), 1);

    // Leaving again asks again, once; a valid entry then goes through.
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(dialogs.messages.size(), 2);
    QVERIFY(box->hasFocus());
    dialogs.onMessage = nullptr;
    box->selectAll();
    // Without the hook, 150 is accepted on leaving: byte 4 = 15 and the focus goes to the row's TX
    // box.
    QTest::keyClicks(box, QStringLiteral("150"));
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(dialogs.messages.size(), 2);
    QVERIFY(Box(w, "mbTxChan", 2)->hasFocus());
    QCOMPARE(RecordByte(state, 2, 4), std::uint8_t{0x15});
}

void TestChanData::refusedEntryDropsTheClick()
{
    RunState state = StartupState();
    test::ScriptedDialogs dialogs;
    frmChanData w(state, dialogs);
    QVERIFY(Show(w));
    MaskedEdit* box = Box(w, "mbRxChan", 0);
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("999"));
    QCheckBox* courtesy = Check(w, "cbCourtesy", 0);
    // The click leaves the box with 999 pending, so its check runs first; refused, the click is
    // dropped and nothing is stored.
    Click(courtesy);
    QCOMPARE(dialogs.texts(), QStringList{kRange0});
    QVERIFY(box->hasFocus());
    QVERIFY(!courtesy->isChecked());
    QVERIFY(state.saved);

    // Fixed, the next click goes through.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("151"));
    // After 151 the click goes through: byte 4 starts 15 and the courtesy bit 20 of byte 13 is
    // set, with no new message.
    Click(courtesy);
    QVERIFY(courtesy->isChecked());
    QCOMPARE(RecordByte(state, 0, 4), std::uint8_t{0x15});
    QCOMPARE(RecordByte(state, 0, 13) & 0x20, 0x20);
    QCOMPARE(dialogs.messages.size(), 1);
}

void TestChanData::merelyFocusedBoxStoresNothing()
{
    RunState state = StartupState(0, 2);
    // Bytes FF 12 are not two digits per byte, so the box's text, written back, would not give the
    // same bytes.
    SetRecord(state, 1, {{4, 0xFF}, {5, 0x12}});  // not BCD: shows something else
    const Image before = state.image;
    test::ScriptedDialogs dialogs;
    frmChanData w(state, dialogs);
    QVERIFY(Show(w));
    // Thirty Tabs pass through the controls without typing; a box left untyped must store nothing.
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    w.close();
    QVERIFY(state.image == before);
    QVERIFY(state.saved);
    QVERIFY(dialogs.messages.isEmpty());
}

// Tab goes along a row and on to the next one, past what is hidden or off.
void TestChanData::tabFollowsTheRow()
{
    RunState state = StartupState(0, 2);
    SetRecord(state, 1, {{13, 0x02}, {14, 0x01}});  // P25, encrypted
    test::ScriptedDialogs dialogs;
    frmChanData w(state, dialogs);
    QVERIFY(Show(w));
    Box(w, "mbRxChan", 0)->setFocus(Qt::TabFocusReason);
    QStringList order;
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.append(QApplication::focusWidget()->objectName());
    }
    // Row 0 (CTCSS) skips its encryption box and key list, which are off; row 1 adds code boxes,
    // key list, encryption and emergency; rows beyond 1 are hidden, so OK follows and Tab wraps.
    QCOMPARE(order, QStringList({"mbTxChan_0", "cmbSquelch_0", "cmbRX1Code_0", "cmbTXCode_0", "cmbLockTone_0",
                                 "cbCourtesy_0", "cmbPwr_0", "mbRxChan_1", "mbTxChan_1", "cmbSquelch_1",
                                 "mskRX1Code_1", "mskTXCode_1", "cmbLockTone_1", "cmbKey_1", "cbEncrypt_1", "cbEmg_1",
                                 "cbCourtesy_1", "cmbPwr_1", "cmdOK", "mbRxChan_0"}));

    // The controls a new type makes take their places in the order.
    const auto tabsFromType = [&](int type, int count) {
        QComboBox* list = List(w, "cmbSquelch", 0);
        // Sets row 0's type, tabs on from its type list and returns the names reached.
        Pick(list, type);
        list->setFocus(Qt::TabFocusReason);
        QStringList names;
        for (int i = 0; i < count; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            names.append(QApplication::focusWidget()->objectName());
        }
        return names;
    };
    // NXDN places the code boxes after the type list and encryption after the lock tone; DMR then
    // places the time slot list, skipping the disabled RX box and hidden TX box.
    QCOMPARE(tabsFromType(2, 4), QStringList({"mskRX1Code_0", "mskTXCode_0", "cmbLockTone_0", "cbEncrypt_0"}));
    QCOMPARE(tabsFromType(3, 2), QStringList({"cmbTimeSlot_0", "cmbLockTone_0"}));
    QVERIFY(dialogs.messages.isEmpty());
}

void TestChanData::optionHandlers()
{
    RunState state = StartupState();
    SetRecord(state, 0, {{14, 0x41}});
    SetRecord(state, 1, {{13, 0x03}, {15, 0xFD}});  // DMR
    test::ScriptedDialogs dialogs;
    frmChanData w(state, dialogs);

    // Power is bits 60 of byte 14: 41 with entry 1 (MID) becomes 21.
    Pick(List(w, "cmbPwr", 0), 1);
    QCOMPARE(RecordByte(state, 0, 14), std::uint8_t{0x21});
    QVERIFY(!state.saved);
    // Lock tone entry 3 sets both bits C0 of byte 13; entry 0 clears them.
    Pick(List(w, "cmbLockTone", 0), 3);
    QCOMPARE(RecordByte(state, 0, 13) & 0xC0, 0xC0);
    Pick(List(w, "cmbLockTone", 0), 0);
    QCOMPARE(RecordByte(state, 0, 13) & 0xC0, 0x00);
    // Time slot entry 1 sets bit 02 of byte 15, FD to FF; entry 0 clears it and the other bits
    // stay.
    Pick(List(w, "cmbTimeSlot", 1), 1);
    QCOMPARE(RecordByte(state, 1, 15), std::uint8_t{0xFF});
    Pick(List(w, "cmbTimeSlot", 1), 0);
    QCOMPARE(RecordByte(state, 1, 15), std::uint8_t{0xFD});
    const std::uint8_t before13 = RecordByte(state, 1, 13);
    // setChecked alone reaches the handlers: courtesy is bit 20 and emergency bit 10 of byte 13,
    // the other bits kept.
    Check(w, "cbCourtesy", 1)->setChecked(true);
    QCOMPARE(RecordByte(state, 1, 13), std::uint8_t(before13 | 0x20));
    Check(w, "cbEmg", 1)->setChecked(true);
    QCOMPARE(RecordByte(state, 1, 13), std::uint8_t(before13 | 0x30));
    Check(w, "cbCourtesy", 1)->setChecked(false);
    QCOMPARE(RecordByte(state, 1, 13), std::uint8_t(before13 | 0x10));
}

void TestChanData::encryptionControlsKeyList()
{
    RunState state = StartupState();
    for (int r : {2, 3})
        SetRecord(state, r, {{13, 0x02}, {14, 0x01}});  // P25, encrypted
    SetRecord(state, 4, {{13, 0x02}});                    // P25, not encrypted
    SetRecord(state, 5, {{14, 0x01}});                    // CTCSS with the bit set
    test::ScriptedDialogs dialogs;
    frmChanData w(state, dialogs);
    // The key list is on only for a digital row with the encryption bit set; a CTCSS row with the
    // bit has both controls off.
    QVERIFY(List(w, "cmbKey", 2)->isEnabled());
    QVERIFY(!List(w, "cmbKey", 4)->isEnabled());
    QVERIFY(!List(w, "cmbKey", 5)->isEnabled());
    QVERIFY(!Check(w, "cbEncrypt", 5)->isEnabled());
    // Clearing the box clears bit 01 of byte 14 and turns the key list off; checking row 4 sets it
    // and turns the list on; row 3 is not affected.
    Check(w, "cbEncrypt", 2)->setChecked(false);
    QVERIFY(!List(w, "cmbKey", 2)->isEnabled());
    QCOMPARE(RecordByte(state, 2, 14), std::uint8_t{0x00});
    Check(w, "cbEncrypt", 4)->setChecked(true);
    QVERIFY(List(w, "cmbKey", 4)->isEnabled());
    QCOMPARE(RecordByte(state, 4, 14), std::uint8_t{0x01});
    QVERIFY(List(w, "cmbKey", 3)->isEnabled());
}

void TestChanData::chosenKeyStored()
{
    RunState state = StartupState();
    SetRecord(state, 5, {{13, 0x02}, {14, 0xE1}});  // P25, encrypted, power 3, bit 7
    test::ScriptedDialogs dialogs;
    {
        frmChanData w(state, dialogs);
        // Entry 11 goes into key bits 1E as 11 << 1, so byte 14 = E1 becomes F7 with power, top
        // and encryption bits kept.
        Pick(List(w, "cmbKey", 5), 11);
    }
    QCOMPARE(RecordByte(state, 5, 14), std::uint8_t{0xE1 | (11 << 1)});
    frmChanData again(state, dialogs);
    // Entry 11 reads "12", since the list starts at " 1".
    QCOMPARE(List(again, "cmbKey", 5)->currentText(), QStringLiteral("12"));
    QVERIFY(Check(again, "cbEncrypt", 5)->isChecked());
}

void TestChanData::rowShadingAndFocusCue()
{
    RunState state = StartupState(0, 5);
    test::ScriptedDialogs dialogs;
    frmChanData w(state, dialogs);
    QVERIFY(Show(w));
    // The code boxes a new type makes are shaded with their row.
    for (int r : {0, 1, 2, 3})
        Pick(List(w, "cmbSquelch", r), 2);
    const QPalette system = QApplication::palette();
    for (int r : {0, 1, 2, 3}) {
        // Odd rows take ToolTipBase as their boxes' base colour, even rows Base.
        const bool shaded = r % 2 == 1;
        const QColor expected = system.color(shaded ? QPalette::ToolTipBase : QPalette::Base);
        for (const char* name : {"mbRxChan", "mbTxChan", "mskRX1Code", "mskTXCode"})
            QCOMPARE(Box(w, name, r)->palette().color(QPalette::Base), expected);
        // The band widget "rowBand_<row>" shows only behind odd rows and spans from the type list
        // to the power list.
        auto* band = w.findChild<QWidget*>(QStringLiteral("rowBand_") + QString::number(r));
        QCOMPARE(band != nullptr && band->isVisible(), shaded);
        if (shaded) {
            QCOMPARE(band->palette().color(QPalette::Window), expected);
            QVERIFY(band->geometry().contains(List(w, "cmbSquelch", r)->geometry()));
            QVERIFY(band->geometry().contains(List(w, "cmbPwr", r)->geometry()));
        }
    }
    // Row 5 lies beyond the 5 channels, so its band is hidden.
    QVERIFY(w.findChild<QWidget*>(QStringLiteral("rowBand_5"))->isHidden());
    // The check boxes show where the focus is.
    QCheckBox* courtesy = Check(w, "cbCourtesy", 4);
    courtesy->setFocus(Qt::OtherFocusReason);
    // A focused check box shows its text in the highlight colour on a Button background; the cue
    // goes when the focus moves on.
    QCOMPARE(courtesy->palette().color(QPalette::WindowText), w.palette().color(QPalette::Highlight));
    QCOMPARE(courtesy->palette().color(QPalette::Window), system.color(QPalette::Button));
    Box(w, "mbRxChan", 4)->setFocus(Qt::OtherFocusReason);
    QVERIFY(courtesy->palette().color(QPalette::WindowText) != w.palette().color(QPalette::Highlight));
}

// Every control that takes the focus sets its column's help topic, or keeps
// the topic where the column has none (the key and time slot lists).
void TestChanData::helpKeysOfEveryColumn()
{
    RunState state = StartupState(0, 4);
    SetRecord(state, 1, {{13, 0x01}, {14, 0x01}});  // NXDN, encrypted: code boxes, options, key list
    SetRecord(state, 2, {{13, 0x03}});              // DMR: time slot list
    test::ScriptedDialogs dialogs;
    frmChanData w(state, dialogs);
    QVERIFY(Show(w));
    QStringList withoutKey;
    for (const ChannelColumn& column : ChannelColumns()) {
        if (column.kind == ControlKind::Label)
            continue;
        const QString name = QString::fromLatin1(column.control.data(), qsizetype(column.control.size()));
        if (column.helpKey.empty())
            withoutKey << name;
        QWidget* control = nullptr;
        // Rows 0 to 2 are CTCSS, NXDN encrypted and DMR; each column needs a visible, enabled
        // control in one of them.
        for (int r = 0; r < 3 && !control; ++r) {
            auto* candidate = w.findChild<QWidget*>(name + QLatin1Char('_') + QString::number(r));
            if (candidate && candidate->isVisible() && candidate->isEnabled())
                control = candidate;
        }
        QVERIFY2(control, qPrintable(name));
        w.findChild<QPushButton*>(QStringLiteral("cmdOK"))->setFocus(Qt::OtherFocusReason);
        // The focus starts on OK and the topic is a marker, so a control that sets no topic leaves
        // "~BEFORE".
        state.helpTopic = "~BEFORE";
        control->setFocus(Qt::OtherFocusReason);
        QVERIFY2(control->hasFocus(), qPrintable(name));
        const std::string expected = column.helpKey.empty() ? "~BEFORE" : std::string(column.helpKey);
        QVERIFY2(state.helpTopic == expected, qPrintable(name));
    }
    QCOMPARE(withoutKey, QStringList({"cmbTimeSlot", "cmbKey"}));
}

// The codes a type change puts into the boxes are stored when each box is
// left, as if typed.
void TestChanData::typeChangeDefaultsStoredOnLeaving()
{
    RunState state = StartupState();
    test::ScriptedDialogs dialogs;
    frmChanData w(state, dialogs);
    QVERIFY(Show(w));
    QComboBox* type = List(w, "cmbSquelch", 0);
    type->setFocus(Qt::TabFocusReason);
    Pick(type, 4);
    // Picking P25 leaves the RX code bytes as they were.
    QCOMPARE(RecordByte(state, 0, 10), std::uint8_t{0x06});
    QTest::keyClick(type, Qt::Key_Tab);
    QVERIFY(Box(w, "mskRX1Code", 0)->hasFocus());
    QTest::keyClick(Box(w, "mskRX1Code", 0), Qt::Key_Tab);
    // Leaving the untouched RX box stores its default 293 as 02 93; leaving TX stores 296 as 02
    // 96, with no message.
    QCOMPARE(RecordByte(state, 0, 10), std::uint8_t{0x02});
    QCOMPARE(RecordByte(state, 0, 11), std::uint8_t{0x93});
    QVERIFY(Box(w, "mskTXCode", 0)->hasFocus());
    QTest::keyClick(Box(w, "mskTXCode", 0), Qt::Key_Tab);
    QCOMPARE(RecordByte(state, 0, 8), std::uint8_t{0x02});
    QCOMPARE(RecordByte(state, 0, 9), std::uint8_t{0x96});
    QVERIFY(dialogs.texts().isEmpty());
    QVERIFY(!state.saved);
}

void TestChanData::okCommitsDigitalCodes()
{
    RunState state = StartupState(0, 5);
    SetRecord(state, 0, {{13, 0x01}, {8, 0x00}, {9, 0x50}, {10, 0x00}, {11, 0x25}});  // NXDN 025 / 050
    SetRecord(state, 1, {{13, 0x03}, {8, 0x00}, {9, 0x12}, {10, 0x00}, {11, 0x12}});  // DMR 12
    SetRecord(state, 2, {{13, 0x02}, {8, 0x02}, {9, 0x96}, {10, 0x02}, {11, 0x93}});  // P25 293 / 296
    SetRecord(state, 17, {{13, 0x01}, {8, 0xA0}, {9, 0x33}, {10, 0x00}, {11, 0x07}}); // hidden NXDN
    test::ScriptedDialogs dialogs;
    // A topic set before the window opens; OK must put "~ABOUT" back whatever it was.
    state.helpTopic = "~TX PWR";
    {
        frmChanData w(state, dialogs);
        QVERIFY(Show(w));
        // Row 3's NXDN defaults 001 and 050 are only in its boxes until OK.
        Pick(List(w, "cmbSquelch", 3), 2);  // NXDN defaults reach the record on OK
        // The flag is set again after the type change, and the test expects it still set after OK.
        state.saved = true;
        Click(w.findChild<QPushButton*>(QStringLiteral("cmdOK")));
        QVERIFY(!w.isVisible());
    }
    // Bytes 8 to 11 after OK: rows 0 to 2 as set, row 3 with TX 050 and RX 001, hidden row 17 with
    // TX 00 00 and RX 00 07.
    const std::pair<int, std::array<std::uint8_t, 4>> expected[] = {
        {0, {0x00, 0x50, 0x00, 0x25}}, {1, {0x00, 0x12, 0x00, 0x12}}, {2, {0x02, 0x96, 0x02, 0x93}},
        {3, {0x00, 0x50, 0x00, 0x01}}, {17, {0x00, 0x00, 0x00, 0x07}}};
    for (const auto& [row, bytes] : expected) {
        for (int i = 0; i < 4; ++i)
            QCOMPARE(RecordByte(state, row, 8 + i), bytes[std::size_t(i)]);
    }
    QVERIFY(state.saved);
    QCOMPARE(state.helpTopic, std::string("~ABOUT"));

    frmChanData again(state, dialogs);
    QCOMPARE(Box(again, "mskRX1Code", 1)->text(), QStringLiteral("12"));
    QCOMPARE(Box(again, "mskRX1Code", 2)->text(), QStringLiteral("293"));
    QCOMPARE(Box(again, "mskTXCode", 2)->text(), QStringLiteral("296"));
}

void TestChanData::okRunsThePendingCheck()
{
    RunState state = StartupState();
    const Image before = state.image;
    test::ScriptedDialogs dialogs;
    frmChanData w(state, dialogs);
    QVERIFY(Show(w));
    MaskedEdit* box = Box(w, "mbTxChan", 0);
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("500"));
    auto* ok = w.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    // Clicking OK runs the pending box's check: a range message, the window stays open and the box
    // keeps the focus.
    Click(ok);
    QCOMPARE(dialogs.texts(), QStringList{kRange0});
    QVERIFY(w.isVisible());
    QVERIFY(box->hasFocus());
    ok->click();  // pressed from the keyboard or by the program: the same check
    QCOMPARE(dialogs.messages.size(), 2);
    QVERIFY(w.isVisible());
    QVERIFY(state.image == before);
}

void TestChanData::closingStoresOnlyAcceptableEdits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("stored");
    QTest::newRow("acceptable entry stored") << "150.5" << true;
    QTest::newRow("refused entry dropped") << "999" << false;
}

void TestChanData::closingStoresOnlyAcceptableEdits()
{
    QFETCH(QString, typed);
    QFETCH(bool, stored);
    RunState state = StartupState();
    const Image before = state.image;
    test::ScriptedDialogs dialogs;
    frmChanData w(state, dialogs);
    QVERIFY(Show(w));
    MaskedEdit* box = Box(w, "mbRxChan", 1);
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClicks(box, typed);
    // Closing with an unleft entry stores it if acceptable and drops it silently if not; close
    // succeeds either way and the topic goes back to "~ABOUT".
    QVERIFY(w.close());
    QVERIFY(dialogs.messages.isEmpty());
    QCOMPARE(state.helpTopic, std::string("~ABOUT"));
    if (stored) {
        // 150.5 is stored as 15 05 at bytes 4 and 5.
        QCOMPARE(RecordByte(state, 1, 4), std::uint8_t{0x15});
        QCOMPARE(RecordByte(state, 1, 5), std::uint8_t{0x05});
        QVERIFY(!state.saved);
    } else {
        QVERIFY(state.image == before);
        QVERIFY(state.saved);
    }
}

void TestChanData::closeBoxKeepsChangedTone()
{
    RunState state = StartupState();
    test::ScriptedDialogs dialogs;
    {
        frmChanData w(state, dialogs);
        // TX entry 38 is the tone stored as 25 03; after the pick and a close those bytes are in
        // the record and the saved flag is clear.
        Pick(List(w, "cmbTXCode", 0), 38);
        w.close();
    }
    QCOMPARE(RecordByte(state, 0, 8), std::uint8_t{0x25});
    QCOMPARE(RecordByte(state, 0, 9), std::uint8_t{0x03});
    QVERIFY(!state.saved);
}

QTEST_MAIN(TestChanData)
#include "tst_frmChanData.moc"
