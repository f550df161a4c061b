// The main window's "Common Data" command and toolbar button open the editor
// on the main window's own image.
#include "app/frmMain.h"
#include "support/NullPort.h"
#include "ui/modPublics.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace corvane;

namespace {

// Walks the actions of the toolbar named "Toolbar1" and matches on their "key" property rather
// than their text. It returns null when no action carries the key, so the caller's QVERIFY fails
// cleanly. The toolbar itself must exist, since findChild's result is used unchecked.
QAction* ToolbarButton(frmMain& main, const QString& key)
{
    for (QAction* action : main.findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions()) {
        if (action->property("key").toString() == key)
            return action;
    }
    return nullptr;
}

// Shows the main window and the editor, with the focus in the file name box.
QLineEdit* ShowEditorTypingInName(frmMain& main)
{
    // The window must be active before a child can take the keyboard focus, so a failed activation
    // returns null and the caller's QVERIFY stops the test.
    main.show();
    if (!QTest::qWaitForWindowActive(&main))
        return nullptr;
    // Calls the menu handler directly, so the editor opens on the main window's own state without
    // going through the menu.
    main.mnuCommonData_Click();
    auto* name = modPublics::FindChildWindow(main.MdiArea(), QStringLiteral("frmSysData"))
                     ->findChild<QLineEdit*>(QStringLiteral("MB_File"));
    // TabFocusReason makes the box gain focus as keyboard navigation would. The hasFocus check
    // returns null when the focus did not land, so later typing is known to reach the box.
    name->setFocus(Qt::TabFocusReason);
    return name->hasFocus() ? name : nullptr;
}

}  // namespace

// Drives the Common Data command through the real main window, with scripted dialogs and a port
// that does nothing.
class TestCommonDataCommand : public QObject {
    Q_OBJECT

private slots:
    void toolbarButtonOpensEditorOnTheImage();
    void menuCommandClosesOtherWindowsAndOpensOnce();
    void typedNameKeptWhenACommandClosesTheWindow();
    void closeBoxAsksAboutATypedName();
    void openAcceptQuitAsksOnlyToQuit();
};

// Byte 4 is set to 100 before the button is pressed, so the list showing "100 Sec" proves the
// editor reads the main window's own image. Picking entry 0 then writes 10 back into that same
// image and clears the saved flag.
void TestCommonDataCommand::toolbarButtonOpensEditorOnTheImage()
{
    test::ScriptedDialogs dialogs;
    test::NullPort port;
    frmMain main(dialogs, port);
    RunState& state = main.State();
    BuildDefaultImage(state);
    state.image[4] = 100;

    QAction* button = ToolbarButton(main, QStringLiteral("Common Data"));
    QVERIFY(button);
    button->trigger();

    auto* editor = modPublics::FindChildWindow(main.MdiArea(), QStringLiteral("frmSysData"));
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), QStringLiteral("Common Data"));
    auto* timeOut = editor->findChild<QComboBox*>(QStringLiteral("cmbTOT"));
    QCOMPARE(timeOut->currentText(), QStringLiteral("100 Sec"));

    // Moving the selection alone does not write. The editor acts on activated, the signal for a
    // user's choice, so both steps are needed.
    timeOut->setCurrentIndex(0);
    emit timeOut->activated(0);
    QCOMPARE(state.image[4], std::uint8_t{10});
    QVERIFY(!state.saved);

    // The help topic is set to another value first, so the "~ABOUT" read afterwards can only come
    // from Accept Changes.
    state.helpTopic = "~TIME OUT TIMER";
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    // Lets queued events run, so the closed editor has left the MDI area before it is looked up.
    QTest::qWait(0);
    QVERIFY(!modPublics::FindChildWindow(main.MdiArea(), QStringLiteral("frmSysData")));
    QCOMPARE(state.helpTopic, std::string("~ABOUT"));
}

void TestCommonDataCommand::menuCommandClosesOtherWindowsAndOpensOnce()
{
    test::ScriptedDialogs dialogs;
    test::NullPort port;
    frmMain main(dialogs, port);
    BuildDefaultImage(main.State());
    // A plain widget named frmChanData is shown as a child window, so the command can be seen to
    // close windows other than its own.
    auto* channels = new QWidget;
    channels->setObjectName(QStringLiteral("frmChanData"));
    modPublics::ShowChildWindow(main.MdiArea(), channels);

    auto* command = main.findChild<QAction*>(QStringLiteral("mnuCommonData"));
    QVERIFY(command);
    command->trigger();
    QWidget* first = modPublics::FindChildWindow(main.MdiArea(), QStringLiteral("frmSysData"));
    QVERIFY(first);
    QVERIFY(!modPublics::FindChildWindow(main.MdiArea(), QStringLiteral("frmChanData")));

    // Choosing it again loads the window afresh, and only one is open.
    command->trigger();
    // After the second trigger only one subwindow remains, so the earlier editor was closed rather
    // than a second one added beside it.
    QCOMPARE(main.MdiArea().subWindowList().size(), 1);
    QVERIFY(modPublics::FindChildWindow(main.MdiArea(), QStringLiteral("frmSysData")));
}

void TestCommonDataCommand::typedNameKeptWhenACommandClosesTheWindow()
{
    test::ScriptedDialogs dialogs;
    test::NullPort port;
    frmMain main(dialogs, port);
    QLineEdit* name = ShowEditorTypingInName(main);
    QVERIFY(name);
    name->selectAll();
    QTest::keyClicks(name, "relay 7");

    // The next command closes the window while the name is still being typed.
    main.mnuCommonData_Click();
    const Image& image = main.State().image;
    QCOMPARE(std::string(image.begin() + kFileNameStart, image.begin() + kFileNameStart + kFileNameLength),
             std::string("RELAY 7        "));
    QVERIFY(!main.State().saved);
    // Marks the data saved and the quit confirmed before the main window is destroyed at the end
    // of scope, since closeBoxAsksAboutATypedName shows that closing with unsaved data raises a
    // question.
    main.State().saved = true;
    main.State().quitConfirmed = true;
}

void TestCommonDataCommand::closeBoxAsksAboutATypedName()
{
    test::ScriptedDialogs dialogs;
    test::NullPort port;
    frmMain main(dialogs, port);
    QLineEdit* name = ShowEditorTypingInName(main);
    QVERIFY(name);
    QTest::keyClicks(name, "X");
    // A name is stored only on leaving the box, so typing "X" leaves the data marked saved.
    QVERIFY(main.State().saved);

    // The close box with the name still being typed: the guard asks about
    // unsaved data, and No keeps the program and the window open.
    dialogs.answers = {Answer::No};
    QVERIFY(!main.close());
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages.first().text, QStringLiteral("Current data not saved!\r\nQuit program anyway?"));
    QCOMPARE(dialogs.messages.first().title, QStringLiteral("Data Not Saved"));
    // The close attempt stored the typed name, clearing the saved flag even though the quit was
    // refused.
    QVERIFY(!main.State().saved);
    QVERIFY(main.isVisible());
    main.State().quitConfirmed = true;
}

void TestCommonDataCommand::openAcceptQuitAsksOnlyToQuit()
{
    // A file whose checksum byte is off: looking at it must not rewrite it.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    RunState fresh;
    BuildDefaultImage(fresh);
    Image file = fresh.image;
    // The byte is cast back to eight bits, so a checksum of 255 plus 1 wraps to 0; either way it
    // differs from ImageChecksum.
    file[kChecksumIndex] = static_cast<std::uint8_t>(ImageChecksum(file) + 1);
    const QString path = folder.filePath(QStringLiteral("relay.cvn"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // Writes exactly kConfigSize bytes of the image, the size mnuOpen_Click reads back here.
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<qint64>(kConfigSize));
    out.close();

    test::ScriptedDialogs dialogs;
    test::NullPort port;
    frmMain main(dialogs, port);
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    // The queued path answers the open-file dialog that mnuOpen_Click shows.
    dialogs.fileAnswers.push_back(path);
    main.mnuOpen_Click();
    // Loading a file leaves the data marked saved, even though its checksum byte does not match.
    QVERIFY(main.State().saved);

    // Ctrl+C, then Accept Changes, as a new user tries it.
    QTest::keyClick(&main, Qt::Key_C, Qt::ControlModifier);
    QWidget* editor = modPublics::FindChildWindow(main.MdiArea(), QStringLiteral("frmSysData"));
    QVERIFY(editor);
    // Lets the editor's pending events run before the click, so the button responds as it would
    // for a user.
    QTest::qWait(0);
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    QTest::qWait(0);
    QVERIFY(!modPublics::FindChildWindow(main.MdiArea(), QStringLiteral("frmSysData")));
    QVERIFY(main.State().saved);
    // Accepting without an edit keeps the loaded checksum byte, so the editor does not recompute
    // it on Accept.
    QCOMPARE(main.State().image[kChecksumIndex], file[kChecksumIndex]);

    // Ctrl+X asks only whether to quit.
    dialogs.answers = {Answer::No};
    // With the data still saved, Ctrl+X raises only the quit question and not the unsaved-data
    // one.
    QTest::keyClick(&main, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages.first().text, QStringLiteral("  Are you sure you want to Quit?  "));
}

QTEST_MAIN(TestCommonDataCommand)
#include "tst_commonDataCommand.moc"
