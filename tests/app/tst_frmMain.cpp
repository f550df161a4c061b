/*
 * Checks the main window's menus, toolbar, start-up load, help file, quit questions, command
 * dispatch and the Alt-click hex dump hot spot. Each test gets a new frmMain built in init() over
 * a NullPort and a ScriptedDialogs object, which records every message and file request and hands
 * back the answers a test queues beforehand. cleanup() destroys the window before the dialogs
 * object, and both init() and cleanup() wipe the stored user settings. The window stays hidden
 * until a test shows it, and showing it runs the load whose results startUp checks. Two helpers
 * open four named MDI windows and list the open ones, so a test can see which windows a command
 * closed.
 */
#include "support/NullPort.h"
#include "app/frmMain.h"
#include "ui/modPublics.h"
#include "ui/modRegistry.h"
#include "support/ScriptedDialogs.h"
#include "support/Toolbar.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

using namespace corvane;
using corvane::test::NullPort;
using corvane::test::ScriptedDialogs;

namespace {

// The two quit questions: kUnsaved goes with State().saved false and kSure with saved true, as the
// rows of quit_data pair them.
const QString kUnsaved = QStringLiteral("Current data not saved!\r\nQuit program anyway?");
const QString kSure = QStringLiteral("  Are you sure you want to Quit?  ");

// Opens four plain widgets under the names the help tests use to find the Common Data, channel,
// help and hex dump windows, so FindChildWindow finds these widgets and a command that closes
// child windows visibly removes them.
void OpenEditorWindows(frmMain& main)
{
    for (const char* name : {"frmSysData", "frmChanData", "frmHelp", "frmSram"}) {
        auto* window = new QWidget;
        window->setObjectName(QLatin1String(name));
        window->resize(200, 100);
        modPublics::ShowChildWindow(main.MdiArea(), window);
    }
}

// Sorting makes the result independent of stacking and activation order; after OpenEditorWindows
// it reads frmChanData, frmHelp, frmSram, frmSysData.
QStringList OpenWindows(frmMain& main)
{
    QStringList names;
    for (QMdiSubWindow* sub : main.MdiArea().subWindowList())
        names.append(sub->widget()->objectName());
    names.sort();
    return names;
}

}  // namespace

class tst_frmMain : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menus_data();
    void menus();
    void toolbarButtons();
    void startUp_data();
    void startUp();
    void settingsStayInTheTestHome();
    void missingHelpFile();
    void helpFileHasEveryTopic();
    void quit_data();
    void quit();
    void exitClosesChildWindowsFirst();
    void commandsCloseChildWindows_data();
    void commandsCloseChildWindows();
    void hexDumpHotSpot_data();
    void hexDumpHotSpot();
    void hexDumpHotSpotOnTheToolbar_data();
    void hexDumpHotSpotOnTheToolbar();

private:
    // A fresh main window for every test, not yet shown (loaded).
    NullPort port_;
    // Declared after port_ and before main_, so main_ is destroyed first, then dialogs_, then
    // port_; the window is given references to both and keeps using the dialogs object after
    // construction.
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<frmMain> main_;
};

// Settings are cleared before the window is built so every test starts from an empty store, which
// the startUp row "empty store" depends on.
void tst_frmMain::init()
{
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Corvane", "Corvane").clear();
    dialogs_ = std::make_unique<ScriptedDialogs>();
    main_ = std::make_unique<frmMain>(*dialogs_, port_);
}

void tst_frmMain::cleanup()
{
    // The window goes before the dialogs object it was built with, and the settings are wiped
    // again so nothing leaks into the next test.
    main_.reset();
    dialogs_.reset();
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Corvane", "Corvane").clear();
}

void tst_frmMain::menus_data()
{
    // One row per menu item: the menu's object name, the item's object name, its caption with &
    // before the mnemonic, and its shortcut, where an empty QKeySequence means the item must have
    // none.
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");

    QTest::newRow("Open") << "mnuFile" << "mnuOpen" << "&Open" << QKeySequence("Ctrl+O");
    QTest::newRow("Save") << "mnuFile" << "mnuSave" << "&Save" << QKeySequence("Ctrl+S");
    QTest::newRow("Print") << "mnuFile" << "mnuPrint" << "&Print" << QKeySequence("Ctrl+P");
    QTest::newRow("Exit") << "mnuFile" << "mnuExit" << "E&xit" << QKeySequence("Ctrl+X");
    QTest::newRow("Undo") << "mnuEdit" << "mnuUndo" << "&Undo" << QKeySequence("Ctrl+Z");
    QTest::newRow("Redo") << "mnuEdit" << "mnuRedo" << "&Redo" << QKeySequence("Ctrl+Y");
    QTest::newRow("Copy") << "mnuEdit" << "mnuCopy" << "&Copy" << QKeySequence();
    QTest::newRow("Paste") << "mnuEdit" << "mnuPaste" << "&Paste" << QKeySequence();
    QTest::newRow("Fill Down") << "mnuEdit" << "mnuFillDown" << "Fill &Down" << QKeySequence("Ctrl+Shift+D");
    QTest::newRow("Common Data") << "mnuData" << "mnuCommonData" << "&Common Data" << QKeySequence("Ctrl+C");
    QTest::newRow("Frequencies") << "mnuData" << "mnuChanData" << "&Frequencies" << QKeySequence("Ctrl+F");
    // Object names and captions of the two transfer items run opposite ways: mnuDownload carries
    // Send &Upload and mnuUpload carries Receive &Download, and the rows pin both.
    QTest::newRow("Send") << "mnuTransfer" << "mnuDownload" << "Send &Upload" << QKeySequence("Ctrl+U");
    QTest::newRow("Receive") << "mnuTransfer" << "mnuUpload" << "Receive &Download" << QKeySequence("Ctrl+D");
    QTest::newRow("Help") << "mnuHelp" << "mnuHelp2" << "Help" << QKeySequence();
    QTest::newRow("Support") << "mnuHelp" << "mnuSupport" << "Remote Technical Support" << QKeySequence();
}

void tst_frmMain::menus()
{
    QFETCH(QString, menu);
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);

    frmMain& main = *main_;
    QStringList titles;
    for (QAction* action : main.menuBar()->actions())
        titles.append(action->text());
    // The top-level order is fixed; index 4 is Comm Port, a plain action without a submenu, as the
    // next two checks require.
    QCOMPARE(titles, (QStringList{"&File", "&Edit", "&Data", "&Transfer", "&Comm Port", "&Help"}));
    QVERIFY(!main.menuBar()->actions()[4]->menu());
    QCOMPARE(main.menuBar()->actions()[4]->objectName(), QString("mnuCommport"));

    auto* m = main.findChild<QMenu*>(menu);
    QVERIFY(m);
    // FindDirectChildrenOnly requires the action to be a direct child of that menu, and contains()
    // then requires it to be added to the menu too, not only parented to it.
    auto* action = m->findChild<QAction*>(item, Qt::FindDirectChildrenOnly);
    QVERIFY(action);
    QVERIFY(m->actions().contains(action));
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut(), shortcut);
}

void tst_frmMain::toolbarButtons()
{
    frmMain& main = *main_;
    auto* toolbar = main.findChild<QToolBar*>("Toolbar1");
    QVERIFY(toolbar);

    QStringList keys;
    QStringList tips;
    // Separators are skipped, so keys and tips hold the ten buttons only.
    for (QAction* action : toolbar->actions()) {
        if (action->isSeparator())
            continue;
        keys.append(action->property("key").toString());
        tips.append(action->toolTip());
        // The second check catches an icon that is not null yet yields no pixmap at the toolbar's
        // icon size.
        QVERIFY(!action->icon().isNull());
        QVERIFY(!action->icon().pixmap(toolbar->iconSize()).isNull());
    }
    // Undo and Redo follow the eight command buttons, so that those keep
    // their places (and the hex dump hot spot its separator).
    QCOMPARE(keys, (QStringList{"Open", "Save", "Print", "Frequencies", "Common Data", "Upload", "Download", "Help",
                                "Undo", "Redo"}));
    // Tips pair with keys by position: the Upload key reads Read From Corvane and Download reads
    // Send Data to Corvane, matching the reversed transfer rows of commandsCloseChildWindows_data.
    QCOMPARE(tips, (QStringList{"Open File", "Save File", "Print", "Edit Frequencies", "Edit Common Data",
                                "Read From Corvane", "Send Data to Corvane", "Help", "Undo", "Redo"}));
}

void tst_frmMain::startUp_data()
{
    QTest::addColumn<QString>("storedBand");  // null: nothing stored
    QTest::addColumn<QString>("storedPort");
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("port");

    // With nothing stored the band falls back to index 0 and the port to "1"; a band that is not a
    // number also gives 0 while the stored port "1" is kept.
    QTest::newRow("empty store") << QString() << QString() << 0 << "1";
    QTest::newRow("stored values") << "2" << "3" << 2 << "3";
    QTest::newRow("band not a number") << "UHF" << "1" << 0 << "1";
}

void tst_frmMain::startUp()
{
    QFETCH(QString, storedBand);
    QFETCH(QString, storedPort);
    QFETCH(int, band);
    QFETCH(QString, port);

    // A null string skips the write altogether, which is not the same as storing an empty value.
    if (!storedBand.isNull())
        modRegistry::SaveSetting("FreqBand", "Band", storedBand);
    if (!storedPort.isNull())
        modRegistry::SavePort(storedPort);
    ScriptedDialogs& dialogs = *dialogs_;
    frmMain& main = *main_;
    // The image, saved and quitConfirmed are set opposite to what loading produces, so each check
    // below proves the load rewrote them.
    main.State().image.fill(0xEE);
    main.State().saved = false;
    main.State().quitConfirmed = true;

    main.show();

    // The checks follow show() without waiting, so the load must be complete when show() returns.
    const RunState& s = main.State();
    QVERIFY(dialogs.messages.isEmpty());
    QCOMPARE(s.bandIndex, band);
    QCOMPARE(s.serialPort, port.toStdString());
    // Byte 2 holds the code of the chosen band, looked up in Bands() by bandIndex; for row "stored
    // values" that is Bands()[2].code.
    QCOMPARE(s.image[2], Bands()[static_cast<std::size_t>(band)].code);
    // The checksum byte must equal ImageChecksum over the freshly reset image, and for band 0 it
    // is pinned to a fixed value as well.
    QCOMPARE(s.image[kChecksumIndex], ImageChecksum(s.image));
    QCOMPARE(s.image[384], std::uint8_t{0xEE});  // the spare byte is not part of the image reset
    if (band == 0)
        QCOMPARE(s.image[kChecksumIndex], std::uint8_t{0xA7});
    // Loading also leaves one channel, marks the data saved, clears quitConfirmed and opens the
    // help file at the ~ABOUT topic.
    QCOMPARE(s.channelCount, 1);
    QVERIFY(s.saved);
    QVERIFY(!s.quitConfirmed);
    QVERIFY(s.helpFileOpen);
    QVERIFY(main.HelpFile().isOpen());
    QCOMPARE(s.helpTopic, std::string("~ABOUT"));

    // Showing again does not load again.
    main.State().saved = false;
    // A second show after hide must not reload, which saved staying false proves.
    main.hide();
    main.show();
    QVERIFY(!main.State().saved);
}

void tst_frmMain::settingsStayInTheTestHome()
{
    // On Unix-like systems Qt keeps user-scope native settings under XDG_CONFIG_HOME, so the
    // settings file must lie inside the test home that initTestCase requires.
    const QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
    QVERIFY(!home.isEmpty());
    QVERIFY(home.contains("test-home"));
    modRegistry::SaveBand(3);
    const QString file = QSettings(QSettings::NativeFormat, QSettings::UserScope, "Corvane", "Corvane").fileName();
    QVERIFY2(file.startsWith(home), qPrintable(file));
    // The file must already exist once SaveBand returns, and the band reads back as "3", not the
    // default "0".
    QVERIFY(QFile::exists(file));
    QCOMPARE(modRegistry::GetSetting("FreqBand", "Band", "0"), QString("3"));
}

void tst_frmMain::missingHelpFile()
{
    // An empty temporary folder as the program folder leaves no help file to find.
    QTemporaryDir emptyFolder;
    ScriptedDialogs& dialogs = *dialogs_;
    frmMain& main = *main_;
    main.SetProgramFolder(emptyFolder.path());

    main.show();

    // QTRY_COMPARE lets the not-found message arrive after show() has returned.
    QTRY_COMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages[0].text, QString("File: Corvane.hlp not found!"));
    QCOMPARE(dialogs.messages[0].title, QString("Corvane"));
    QCOMPARE(dialogs.messages[0].buttons, Buttons::Ok);
    // Without the help file, helpFileOpen stays false and no topic is set, yet the load still
    // marks the data saved.
    QVERIFY(!main.State().helpFileOpen);
    QVERIFY(main.State().helpTopic.empty());
    QVERIFY(main.State().saved);

    // Help, from the menu and from the toolbar, does nothing.
    main.findChild<QAction*>("mnuHelp2")->trigger();
    test::ToolbarButton(main, "Help")->trigger();
    // Still only the start-up message and no window: with no help file open, Help shows neither an
    // error nor a viewer.
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY(main.MdiArea().subWindowList().isEmpty());
}

// The help file beside the program: CR LF lines, and for every topic key the
// program sets, a section whose heading is the first line starting with that
// key (so no longer heading shadows it) and which has text to show.
void tst_frmMain::helpFileHasEveryTopic()
{
    // Reads the help file placed beside the test executable.
    QFile file(QDir(QCoreApplication::applicationDirPath()).filePath("Corvane.HLP"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QVERIFY(content.endsWith("\r\n"));
    // Equal counts mean each LF is preceded by CR and each CR is followed by LF, so neither kind
    // of bare line end occurs.
    QCOMPARE(content.count('\n'), content.count("\r\n"));
    QCOMPARE(content.count('\r'), content.count("\r\n"));
    // Dropping the final CR LF keeps split from adding an empty last line; the rest is split after
    // each CR LF becomes a single LF.
    const QList<QByteArray> lines = content.chopped(2).replace("\r\n", "\n").split('\n');

    const char* const keys[] = {
        "~ABOUT", "~LOAD FILE", "~SAVE FILE", "~PRINT", "~FILE NAME", "~NUMBER OF CHANNELS", "~MOBILE COR",
        "~MOBILE TYPE", "~ON-AIR POL", "~TRANSMIT AUDIO", "~RECEIVE AUDIO", "~LAST CHANNEL", "~HOME CHANNEL",
        "~LOCAL MIC", "~PRIORITY SAMPLE", "~INTERVAL", "~BAND", "~TIME OUT TIMER", "~EMG FORMAT",
        "~PRIORITY FORMAT", "~RX CHANNEL DATA", "~TX CHANNEL DATA", "~SQUELCH TYPE", "~RX CODE", "~TX CODE",
        "~LOCK TONE", "~TX PWR", "~EMERGENCY", "~NARROW BAND", "~P25 ENCRYPTION", "~COURTESY"};
    for (const char* key : keys) {
        // The first line starting with the key must be the key itself: a heading such as
        // ~BANDWIDTH placed before ~BAND would be found first for ~BAND and fail the exact
        // comparison.
        const auto heading = std::find_if(lines.cbegin(), lines.cend(),
                                          [key](const QByteArray& line) { return line.startsWith(key); });
        QVERIFY2(heading != lines.cend(), key);
        QCOMPARE(*heading, QByteArray(key));
        bool hasText = false;
        // The body runs up to the next line starting with ~ or the end of the file, and at least
        // one of its lines must be non-blank after trimming.
        for (auto line = heading + 1; line != lines.cend() && !line->startsWith('~'); ++line)
            hasText = hasText || !line->trimmed().isEmpty();
        QVERIFY2(hasText, key);
    }
}

void tst_frmMain::quit_data()
{
    // Each row sets whether the data counts as saved, how the quit starts, the queued answer, the
    // expected question and whether the window ends up closed.
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("viaExit");  // false: the close box
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("closes");

    QTest::newRow("unsaved, Exit, Yes") << false << true << Answer::Yes << kUnsaved << true;
    QTest::newRow("unsaved, Exit, No") << false << true << Answer::No << kUnsaved << false;
    QTest::newRow("unsaved, close box, Yes") << false << false << Answer::Yes << kUnsaved << true;
    QTest::newRow("unsaved, close box, No") << false << false << Answer::No << kUnsaved << false;
    QTest::newRow("saved, Exit, Yes") << true << true << Answer::Yes << kSure << true;
    QTest::newRow("saved, Exit, No") << true << true << Answer::No << kSure << false;
    QTest::newRow("saved, close box, No") << true << false << Answer::No << kSure << false;
}

void tst_frmMain::quit()
{
    QFETCH(bool, saved);
    QFETCH(bool, viaExit);
    QFETCH(Answer, answer);
    QFETCH(QString, question);
    QFETCH(bool, closes);

    ScriptedDialogs& dialogs = *dialogs_;
    frmMain& main = *main_;
    // The row's saved value is applied only after the window is shown, because the load run by
    // show() sets saved to true and would overwrite it.
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    main.State().saved = saved;
    // The single answer the quit question will receive.
    dialogs.answers.push_back(answer);

    if (viaExit)
        main.findChild<QAction*>("mnuExit")->trigger();
    else
        main.close();

    // Exactly one message: after Yes to the unsaved question no kSure question follows.
    QCOMPARE(dialogs.messages.size(), 1);
    const Message& m = dialogs.messages.first();
    QCOMPARE(m.text, question);
    QCOMPARE(m.buttons, Buttons::YesNo);
    // Title and icon follow the saved flag: Corvane with no icon when saved, Data Not Saved with
    // the exclamation icon when not.
    QCOMPARE(m.title, saved ? QString("Corvane") : QString("Data Not Saved"));
    QCOMPARE(m.icon, saved ? Icon::None : Icon::Exclamation);
    // A quit that goes through hides the window and closes the help file; a refused one leaves
    // both as they were.
    QCOMPARE(main.isVisible(), !closes);
    QCOMPARE(main.HelpFile().isOpen(), !closes);
}

void tst_frmMain::exitClosesChildWindowsFirst()
{
    ScriptedDialogs& dialogs = *dialogs_;
    frmMain& main = *main_;
    main.show();
    OpenEditorWindows(main);
    main.State().saved = false;
    // onMessage runs when the question is shown, so this checks that the four MDI windows are
    // already closed at that moment.
    dialogs.onMessage = [&](const Message&) { QVERIFY(main.MdiArea().subWindowList().isEmpty()); };
    dialogs.answers.push_back(Answer::No);

    main.findChild<QAction*>("mnuExit")->trigger();

    QCOMPARE(dialogs.messages.size(), 1);
    // Answering No keeps the window visible and leaves quitConfirmed false.
    QVERIFY(main.isVisible());
    QVERIFY(!main.State().quitConfirmed);
}

void tst_frmMain::commandsCloseChildWindows_data()
{
    QTest::addColumn<QString>("action");  // a menu item, or "key:" and a toolbar key
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("openDialogs");
    QTest::addColumn<int>("saveDialogs");
    QTest::addColumn<QString>("prompt");  // title of the one message the command shows, if any

    const QString send = QStringLiteral("Send Data To Corvane");
    const QString receive = QStringLiteral("Receive Data");
    // Open and Save each request one file dialog, and the rows count those requests.
    QTest::newRow("Open") << "mnuOpen" << true << 1 << 0 << QString();
    QTest::newRow("Save") << "mnuSave" << true << 0 << 1 << QString();
    QTest::newRow("Print") << "mnuPrint" << true << 0 << 0 << QString();
    QTest::newRow("Frequencies") << "mnuChanData" << true << 0 << 0 << QString();
    QTest::newRow("Send") << "mnuDownload" << true << 0 << 0 << send;
    QTest::newRow("Receive") << "mnuUpload" << true << 0 << 0 << receive;
    // Help and Support close nothing; Support shows one message, titled Corvane, once its password
    // box is cancelled.
    QTest::newRow("Help") << "mnuHelp2" << false << 0 << 0 << QString();
    // The password box is cancelled: a wrong password.
    QTest::newRow("Support") << "mnuSupport" << false << 0 << 0 << QString("Corvane");
    QTest::newRow("button Open") << "key:Open" << true << 1 << 0 << QString();
    QTest::newRow("button Save") << "key:Save" << true << 0 << 1 << QString();
    QTest::newRow("button Print") << "key:Print" << true << 0 << 0 << QString();
    QTest::newRow("button Frequencies") << "key:Frequencies" << true << 0 << 0 << QString();
    // The keys name the transfers the other way round from the menu captions.
    QTest::newRow("button Download sends") << "key:Download" << true << 0 << 0 << send;
    QTest::newRow("button Upload receives") << "key:Upload" << true << 0 << 0 << receive;
    QTest::newRow("button Help") << "key:Help" << false << 0 << 0 << QString();
    // The dispatch: rows pass Toolbar1_ButtonClick a key no button has, Separator and open in
    // lower case; neither closes a window, so keys must match exactly, case included.
    QTest::newRow("unknown key") << "dispatch:Separator" << false << 0 << 0 << QString();
    QTest::newRow("key compared exactly") << "dispatch:open" << false << 0 << 0 << QString();
}

void tst_frmMain::commandsCloseChildWindows()
{
    QFETCH(QString, action);
    QFETCH(bool, closes);
    QFETCH(int, openDialogs);
    QFETCH(int, saveDialogs);
    QFETCH(QString, prompt);

    ScriptedDialogs& dialogs = *dialogs_;
    frmMain& main = *main_;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    OpenEditorWindows(main);
    const QStringList before = OpenWindows(main);
    // Each window's widget pointer is kept at the index of its sorted name in before, so
    // afterwards a window counts as closed when its name finds a different widget or none; this
    // also catches Frequencies, which reopens frmChanData under the same name.
    QList<QWidget*> opened;
    for (const QString& name : before)
        opened.append(modPublics::FindChildWindow(main.MdiArea(), name));
    dialogs.answers.push_back(Answer::Cancel);  // a transfer ends at its cable prompt

    // key: rows click the real button widget, "key:Download".mid(4) giving Download; dispatch:
    // rows drop the nine characters of "dispatch:" and call the handler directly; any other value
    // names a menu action.
    if (action.startsWith("key:")) {
        auto* toolbar = main.findChild<QToolBar*>("Toolbar1");
        QWidget* button = toolbar->widgetForAction(test::ToolbarButton(main, action.mid(4)));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (action.startsWith("dispatch:")) {
        main.Toolbar1_ButtonClick(action.mid(9));
    } else {
        main.findChild<QAction*>(action)->trigger();
    }

    // The file dialogs were cancelled: the windows are closed all the same.
    QCOMPARE(dialogs.openRequests.size(), openDialogs);
    QCOMPARE(dialogs.saveRequests.size(), saveDialogs);
    // At most one message is shown, and when a prompt is expected its title must match.
    QCOMPARE(dialogs.messages.size(), prompt.isEmpty() ? 0 : 1);
    if (!prompt.isEmpty())
        QCOMPARE(dialogs.messages.first().title, prompt);
    // Frequencies opens a channel window of its own after closing the others.
    for (qsizetype i = 0; i < before.size(); ++i)
        QCOMPARE(modPublics::FindChildWindow(main.MdiArea(), before[i]) != opened[i], closes);
}

void tst_frmMain::hexDumpHotSpot_data()
{
    // The rows probe the edges of the hot spot: x from 3586 to 3924 and y from 30 to 330, both
    // inclusive, with the left button released, no other button still down and Alt as the only
    // modifier.
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::MouseButtons>("stillDown");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("hit");

    const Qt::MouseButton left = Qt::LeftButton;
    const Qt::MouseButtons none = Qt::NoButton;
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    QTest::newRow("x 3585 is outside") << left << none << alt << 3585.0 << 100.0 << false;
    QTest::newRow("x 3586 is inside") << left << none << alt << 3586.0 << 100.0 << true;
    QTest::newRow("x 3924 is inside") << left << none << alt << 3924.0 << 100.0 << true;
    QTest::newRow("x 3925 is outside") << left << none << alt << 3925.0 << 100.0 << false;
    QTest::newRow("y 29 is outside") << left << none << alt << 3700.0 << 29.0 << false;
    QTest::newRow("y 30 is inside") << left << none << alt << 3700.0 << 30.0 << true;
    QTest::newRow("y 330 is inside") << left << none << alt << 3700.0 << 330.0 << true;
    QTest::newRow("y 331 is outside") << left << none << alt << 3700.0 << 331.0 << false;
    // Modifiers must be Alt alone: none, Alt with Shift and Alt with Ctrl all miss.
    QTest::newRow("no Alt") << left << none << Qt::KeyboardModifiers() << 3700.0 << 100.0 << false;
    QTest::newRow("Alt and Shift") << left << none << (Qt::AltModifier | Qt::ShiftModifier) << 3700.0 << 100.0
                                   << false;
    QTest::newRow("Alt and Ctrl") << left << none << (Qt::AltModifier | Qt::ControlModifier) << 3700.0 << 100.0
                                  << false;
    // The released button must be the left one, and a right button still held down also blocks a
    // hit.
    QTest::newRow("right button") << Qt::RightButton << none << alt << 3700.0 << 100.0 << false;
    QTest::newRow("right button still down") << left << Qt::MouseButtons(Qt::RightButton) << alt << 3700.0
                                             << 100.0 << false;
}

void tst_frmMain::hexDumpHotSpot()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::MouseButtons, stillDown);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, hit);

    // The static test and the handler must agree: Toolbar1_MouseUp emits hexDumpRequested once on
    // a hit and never otherwise, even on a window that was never shown.
    QCOMPARE(frmMain::IsHexDumpHotSpot(button, stillDown, modifiers, x, y), hit);
    frmMain& main = *main_;
    QSignalSpy spy(&main, &frmMain::hexDumpRequested);
    main.Toolbar1_MouseUp(button, stillDown, modifiers, x, y);
    QCOMPARE(spy.count(), hit ? 1 : 0);
}

void tst_frmMain::hexDumpHotSpotOnTheToolbar_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<double>("xTwips");
    QTest::addColumn<bool>("hit");

    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    // The hot spot covers the edges of the buttons on either side of a separator.
    QTest::newRow("Alt, middle") << alt << 3750.0 << true;
    // 3600 and 3900 lie inside the 3586 to 3924 range of hexDumpHotSpot_data near its two ends,
    // while 7000 lies past it.
    QTest::newRow("Alt, left edge") << alt << 3600.0 << true;
    QTest::newRow("Alt, right edge") << alt << 3900.0 << true;
    QTest::newRow("Alt and Shift") << (Qt::AltModifier | Qt::ShiftModifier) << 3750.0 << false;
    QTest::newRow("Alt, beyond the buttons") << alt << 7000.0 << false;
}

void tst_frmMain::hexDumpHotSpotOnTheToolbar()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(double, xTwips);
    QFETCH(bool, hit);

    frmMain& main = *main_;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    OpenEditorWindows(main);
    auto* toolbar = main.findChild<QToolBar*>("Toolbar1");
    // The point is converted from twips to toolbar pixels, 180 twips down; childAt gives the
    // button under it, or null over a gap, in which case the toolbar itself takes the click.
    const QPoint at(modPublics::TwipsToPixels(xTwips, toolbar), modPublics::TwipsToPixels(180, toolbar));
    QWidget* target = toolbar->childAt(at);
    if (!target)
        target = toolbar;
    QSignalSpy spy(&main, &frmMain::hexDumpRequested);
    int commands = 0;
    // Counts every toolbar action that fires, so a button under the hot spot running its command
    // would show up here.
    for (QAction* action : toolbar->actions())
        connect(action, &QAction::triggered, &main, [&commands] { ++commands; });

    // mapFrom turns the toolbar point into the target's own coordinates, which mouseClick expects.
    QTest::mouseClick(target, Qt::LeftButton, modifiers, target->mapFrom(toolbar, at));

    QCOMPARE(spy.count(), hit ? 1 : 0);
    // The hot spot runs no command of a button beneath it and closes no window.
    QCOMPARE(commands, 0);
    // All four windows from OpenEditorWindows remain, on a hit as well, where the hex dump adds no
    // fifth window beside the frmSram already open.
    QCOMPARE(OpenWindows(main).size(), 4);
}

// Runs once before all tests and stops the run unless XDG_CONFIG_HOME points at the test home,
// because init and cleanup clear the user settings.
void tst_frmMain::initTestCase()
{
    // The tests write settings: only ever into the folder ctest gives them.
    QVERIFY2(qEnvironmentVariable("XDG_CONFIG_HOME").contains("test-home"), "run through ctest");
}

// QTEST_MAIN supplies main() and the application object the widget tests need; the moc include
// compiles this class's slots.
QTEST_MAIN(tst_frmMain)
#include "tst_frmMain.moc"
