// The main window's "Frequencies" command and the channel window inside it:
// opening, sizing, closing by commands and by quitting, and a whole road from
// an edit to the bytes the repeater receives.
#include "app/frmMain.h"
#include "editors/channels/frmChanData.h"
#include "link/Emulator.h"
#include "link/QtSerialPort.h"
#include "model/Image.h"
#include "support/NullPort.h"
#include "support/ScriptedDialogs.h"
#include "support/Toolbar.h"
#include "ui/MaskedEdit.h"
#include "ui/modPublics.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace corvane;

namespace {

// Drives the main window through scripted dialogs, which hold answers and record messages, and
// through either a port with nothing attached or a real serial port linked to an emulator. The
// channel window is found by its object name in the MDI area. Its per-row controls are found by
// "name_row" names. Typing and combo picks go through the same handlers a user's actions would.
// Program builds dialogs and port before the window that takes them, and marks quitting as
// confirmed before destruction so teardown asks nothing. The tests cover opening by shortcut,
// toolbar and menu, sizing by channel count, committing a typed entry when a command runs or on
// quit, and a full edit, save, open and send.
QWidget* ChannelWindow(frmMain& main)
{
    return modPublics::FindChildWindow(main.MdiArea(), QStringLiteral("frmChanData"));
}

template <typename T>
T* Control(QWidget* window, const char* name, int row)
{
    // Row controls are named like "mbRxChan_0"; a missing one yields null.
    return window->findChild<T*>(QLatin1String(name) + QLatin1Char('_') + QString::number(row));
}

bool ShowMain(frmMain& main)
{
    main.show();
    // Focus checks and key clicks need the window active, which offscreen or slow platforms may
    // not reach at once.
    return QTest::qWaitForWindowActive(&main);
}

// A main window on scripted dialogs and a port with nothing attached. It
// quits without asking when the test ends.
struct Program {
    // Declared before main, so both exist when main is built from them and are destroyed after it.
    test::ScriptedDialogs dialogs;
    test::NullPort port;
    frmMain main{dialogs, port};
    // Runs before the members are destroyed, so main's teardown sees the flag already set.
    ~Program() { main.State().quitConfirmed = true; }
};

// Types into a box of the open channel window, leaving the focus there.
MaskedEdit* TypeInto(frmMain& main, const char* name, int row, const QString& typed)
{
    auto* box = Control<MaskedEdit>(ChannelWindow(main), name, row);
    box->setFocus(Qt::TabFocusReason);
    // Selecting all makes the typed text replace the box's contents instead of adding to them.
    box->selectAll();
    QTest::keyClicks(box, typed);
    return box;
}

void Pick(QComboBox* list, int position)
{
    list->setCurrentIndex(position);
    // setCurrentIndex does not emit activated, so the signal is sent by hand to run the window's
    // handlers as a user pick would.
    emit list->activated(position);
}

QByteArray Config(const Image& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(kConfigSize));
}

}  // namespace

class TestChanDataCommand : public QObject {
    Q_OBJECT

private slots:
    void shortcutAndToolbarOpenOneWindow();
    void windowHeightFollowsChannelCount_data();
    void windowHeightFollowsChannelCount();
    void commandKeepsTypedEntry();
    void quittingShowsNoChannelMessage_data();
    void quittingShowsNoChannelMessage();
    void editSaveReopenAndSend();
};

void TestChanDataCommand::shortcutAndToolbarOpenOneWindow()
{
    Program program;
    auto& [dialogs, port, main] = program;
    QVERIFY(ShowMain(main));
    main.mnuCommonData_Click();
    QWidget* common = modPublics::FindChildWindow(main.MdiArea(), QStringLiteral("frmSysData"));
    QVERIFY(common);
    // Each window opens with the focus where the user starts.
    QCOMPARE(QApplication::focusWidget(), common->findChild<QWidget*>(QStringLiteral("btnOK")));

    QTest::keyClick(&main, Qt::Key_F, Qt::ControlModifier);
    QWidget* window = ChannelWindow(main);
    QVERIFY(window);
    QCOMPARE(QApplication::focusWidget(), Control<QWidget>(window, "mbRxChan", 0));
    QCOMPARE(main.State().helpTopic, std::string("~RX CHANNEL DATA"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Corvane  Channel Data"));
    QVERIFY(!modPublics::FindChildWindow(main.MdiArea(), QStringLiteral("frmSysData")));
    QCOMPARE(main.findChild<QAction*>(QStringLiteral("mnuChanData"))->text(), QStringLiteral("&Frequencies"));

    QAction* button = test::ToolbarButton(main, QStringLiteral("Frequencies"));
    QVERIFY(button);
    QCOMPARE(button->toolTip(), QStringLiteral("Edit Frequencies"));
    // Triggering again while the window is open leaves one subwindow, and with nothing edited the
    // data stays saved.
    button->trigger();
    QCOMPARE(main.MdiArea().subWindowList().size(), 1);
    QVERIFY(ChannelWindow(main));
    QVERIFY(main.State().saved);

    // Loading the window itself closes the other child windows.
    main.mnuCommonData_Click();
    auto* help = new QWidget;
    help->setObjectName(QStringLiteral("frmHelp"));
    modPublics::ShowChildWindow(main.MdiArea(), help);
    modPublics::ShowChildWindow(main.MdiArea(), new frmChanData(main.State(), dialogs));
    QCOMPARE(main.MdiArea().subWindowList().size(), 1);
    QVERIFY(ChannelWindow(main));
}

void TestChanDataCommand::windowHeightFollowsChannelCount_data()
{
    QTest::addColumn<int>("channels");
    QTest::newRow("1") << 1;
    QTest::newRow("10") << 10;
    QTest::newRow("20") << 20;
}

void TestChanDataCommand::windowHeightFollowsChannelCount()
{
    QFETCH(int, channels);
    Program program;
    auto& [dialogs, port, main] = program;
    // Large enough that the tallest case, 20 channels, is not limited by the main window.
    main.resize(1000, 1000);
    QVERIFY(ShowMain(main));
    // Both the image's first byte and channelCount are set, before the window reads them.
    main.State().image[0] = static_cast<std::uint8_t>(channels);
    main.State().channelCount = channels;
    main.mnuChanData_Click();
    QWidget* window = ChannelWindow(main);
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    QVERIFY(frame);
    // Expected height is channels×360+1905 twips, within 15; for 10 channels that is 5505.
    const double twips = modPublics::PixelsToTwips(frame->frameGeometry().height(), window);
    QVERIFY2(std::abs(twips - (channels * 360 + 1905)) < 15, qPrintable(QString::number(twips)));
    const auto* ok = window->findChild<QPushButton*>(QStringLiteral("cmdOK"));
    // OK sits at channels×360+785 twips, which is 1145 for 1 channel, and must lie fully inside
    // the window.
    QVERIFY(std::abs(modPublics::PixelsToTwips(ok->y(), window) - (channels * 360 + 785)) < 15);
    QVERIFY(window->rect().contains(ok->geometry()));
}

void TestChanDataCommand::commandKeepsTypedEntry()
{
    Program program;
    auto& [dialogs, port, main] = program;
    QVERIFY(ShowMain(main));
    main.mnuChanData_Click();
    // The entry is still being typed; running the next command must commit it without a message.
    TypeInto(main, "mbRxChan", 0, QStringLiteral("150.5"));
    main.mnuCommonData_Click();
    QVERIFY(!ChannelWindow(main));
    QVERIFY(dialogs.messages.isEmpty());
    const Image& image = main.State().image;
    // "150.5" lands as 0x15 0x05 at record bytes 4 and 5, two digits per byte.
    QCOMPARE(image[RecordOffset(0) + 4], std::uint8_t{0x15});
    QCOMPARE(image[RecordOffset(0) + 5], std::uint8_t{0x05});
    QVERIFY(!main.State().saved);
    QCOMPARE(main.State().helpTopic, std::string("~ABOUT"));
}

void TestChanDataCommand::quittingShowsNoChannelMessage_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("question");
    // An accepted entry changes the image and brings the unsaved-data question; a refused "999"
    // leaves the image as it was and brings the plain quit question.
    QTest::newRow("acceptable entry") << "150.5" << "Current data not saved!\r\nQuit program anyway?";
    QTest::newRow("refused entry") << "999" << "  Are you sure you want to Quit?  ";
}

// The main window's close box with an entry still being typed: the entry is
// stored or dropped without a message, and the close guard asks its one
// question. No keeps the program and the channel window open.
void TestChanDataCommand::quittingShowsNoChannelMessage()
{
    QFETCH(QString, typed);
    QFETCH(QString, question);
    Program program;
    auto& [dialogs, port, main] = program;
    QVERIFY(ShowMain(main));
    const Image before = main.State().image;
    main.mnuChanData_Click();
    TypeInto(main, "mbRxChan", 0, typed);
    dialogs.answers = {Answer::No};
    QVERIFY(!main.close());
    // Exactly one text, so no message about the refused channel entry appears.
    QCOMPARE(dialogs.texts(), QStringList{question});
    QVERIFY(ChannelWindow(main));
    QCOMPARE(main.State().image == before, typed == QLatin1String("999"));

    dialogs.answers = {Answer::Yes};
    QVERIFY(main.close());
    // Yes closes, and the second question makes two recorded messages.
    QCOMPARE(dialogs.messages.size(), 2);
}

void TestChanDataCommand::editSaveReopenAndSend()
{
    QTemporaryDir dir;
    const QString sent = dir.filePath(QStringLiteral("sent.cvn"));
    const QString saved = dir.filePath(QStringLiteral("relay.cvn"));
    // The emulator stores what it receives in "sent.cvn"; an empty device name means it did not
    // start.
    test::Emulator emulator({"--save", sent});
    QVERIFY(!emulator.device().isEmpty());
    test::ScriptedDialogs dialogs;
    QtSerialPort port;
    frmMain main(dialogs, port);
    main.SetProgramFolder(dir.path());
    QVERIFY(ShowMain(main));

    // Channel 1 becomes an encrypted P25 channel on 155.5 MHz receive with NAC
    // F7E, key 7 and high power, chosen through the window.
    main.mnuChanData_Click();
    QWidget* window = ChannelWindow(main);
    // Tab leaves the box, which commits 155.5.
    QTest::keyClick(TypeInto(main, "mbRxChan", 0, QStringLiteral("155.5")), Qt::Key_Tab);
    Pick(Control<QComboBox>(window, "cmbSquelch", 0), 4);
    QTest::keyClick(TypeInto(main, "mskRX1Code", 0, QStringLiteral("F7E")), Qt::Key_Tab);
    Pick(Control<QComboBox>(window, "cmbPwr", 0), 2);
    Control<QCheckBox>(window, "cbEncrypt", 0)->setChecked(true);
    Pick(Control<QComboBox>(window, "cmbKey", 0), 6);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    QVERIFY(!ChannelWindow(main));

    dialogs.fileAnswers = {saved};
    main.mnuSave_Click();
    QVERIFY(main.State().saved);
    // Resetting the state makes the values checked after Open come from the saved file, not from
    // memory.
    BuildDefaultImage(main.State());
    dialogs.fileAnswers = {saved};
    main.mnuOpen_Click();

    main.mnuChanData_Click();
    window = ChannelWindow(main);
    QCOMPARE(Control<MaskedEdit>(window, "mbRxChan", 0)->text(), QStringLiteral("155.50000"));
    QCOMPARE(Control<QComboBox>(window, "cmbSquelch", 0)->currentText(), QStringLiteral("P25"));
    QCOMPARE(Control<MaskedEdit>(window, "mskRX1Code", 0)->text(), QStringLiteral("F7E"));
    QCOMPARE(Control<MaskedEdit>(window, "mskTXCode", 0)->text(), QStringLiteral("296"));
    QCOMPARE(Control<QComboBox>(window, "cmbKey", 0)->currentText(), QStringLiteral(" 7"));

    // Sends the image through the real serial port to the emulator.
    main.mnuDownload_Click();
    QCOMPARE(dialogs.messages.last().text, QStringLiteral("Send Data Successful"));
    QVERIFY(emulator.NextLine().startsWith(QLatin1String("send ok")));

    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray expected = file.readAll();
    Image fromFile{};
    std::copy(expected.begin(), expected.end(), fromFile.begin());
    // The sent bytes are expected to equal the saved file with only the checksum byte recomputed.
    expected[kChecksumIndex] = static_cast<char>(ImageChecksum(fromFile));
    QFile received(sent);
    QVERIFY(received.open(QIODevice::ReadOnly));
    const QByteArray bytes = received.readAll();
    QCOMPARE(bytes, expected);
    const QByteArray record = bytes.mid(static_cast<qsizetype>(RecordOffset(0)), 16);
    // 155.5 is packed as 0x15 0x55 0x00 0x00.
    QCOMPARE(record.mid(4, 4), QByteArray("\x15\x55\x00\x00", 4));
    // The "296" shown in the TX box and the typed "F7E" sit in bytes 8–9 and 10–11.
    QCOMPARE(record.mid(8, 4), QByteArray("\x02\x96\x0F\x7E", 4));
    QCOMPARE(record[13] & 0x0B, 0x02);
    // Key position 6 sits in bits 1–3: 0x40|0x0C|0x01 gives 0x4D.
    QCOMPARE(record[14] & 0x7F, 0x40 | 6 << 1 | 0x01);
    // The image still in memory agrees with what was sent over the first 383 bytes.
    QCOMPARE(Config(main.State().image).mid(0, 383), bytes.mid(0, 383));
    // main is a plain local here, not a Program, so the flag is set by hand before destruction.
    main.State().quitConfirmed = true;
}

QTEST_MAIN(TestChanDataCommand)
#include "tst_chanDataCommand.moc"
