// Help, the hex dump and remote support through the main window, with the
// help file delivered beside the program.
#include "app/frmMain.h"
#include "support/NullPort.h"
#include "support/ScriptedDialogs.h"
#include "ui/modPublics.h"

#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

using namespace corvane;
using namespace corvane::test;

namespace {

// Returns the texts of the viewer's List1 items in order; the viewer must have a List1, since it
// is dereferenced.
QStringList Lines(const QWidget* viewer)
{
    QStringList out;
    const auto* list = viewer->findChild<QListWidget*>("List1");
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

// The body of a section of the delivered help file, read independently of the
// viewer.
QStringList DeliveredSection(const QByteArray& key)
{
    // Reads the help file beside the test executable without the viewer; an unreadable file gives
    // an empty list, which is why callers also check that the viewer shows something.
    QFile file(QDir(QCoreApplication::applicationDirPath()).filePath("Corvane.HLP"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = file.readAll().split('\n');
    QStringList body;
    bool in = false;
    // Each line is a copy, so chopping its CR leaves lines intact for the check at the end; the
    // heading itself is not collected because in turns true only after that line's append step,
    // and the next ~ line ends the section.
    for (QByteArray line : lines) {
        line.chop(line.endsWith('\r') ? 1 : 0);
        if (in && line.startsWith('~'))
            break;
        if (in)
            body.append(QString::fromLatin1(line));
        in = in || line == key;
    }
    // When the file ends in a newline and the body's last line is blank, that line is dropped;
    // this removes the empty piece split leaves after the final newline when the section is last
    // in the file.
    if (!body.isEmpty() && body.last().isEmpty() && lines.last().isEmpty())
        body.removeLast();
    return body;
}

}  // namespace

class tst_helpCommands : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void helpAfterStartUpShowsAbout();
    void helpShowsTheSectionOfTheLastFocusedControl_data();
    void helpShowsTheSectionOfTheLastFocusedControl();
    void closingTheViewerGivesTheFocusBack_data();
    void closingTheViewerGivesTheFocusBack();
    void helpWhileOpenOnlyBringsItForward();
    void hexDumpFromTheToolbarHotSpot();
    void supportFromTheMenu();

private:
    // The help viewer's widget, or null while no frmHelp window is open.
    QWidget* Viewer() { return modPublics::FindChildWindow(main_->MdiArea(), "frmHelp"); }
    // Runs Help through its menu item.
    void Help() { main_->findChild<QAction*>("mnuHelp2")->trigger(); }

    NullPort port_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<frmMain> main_;
};

void tst_helpCommands::init()
{
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Corvane", "Corvane").clear();
    dialogs_ = std::make_unique<ScriptedDialogs>();
    main_ = std::make_unique<frmMain>(*dialogs_, port_);
    // The window is shown and made active before each test because the focus checks need an active
    // window; showing it also runs the load, which sets the topic to ~ABOUT.
    main_->show();
    QVERIFY(QTest::qWaitForWindowActive(main_.get()));
}

void tst_helpCommands::cleanup()
{
    main_.reset();
    dialogs_.reset();
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Corvane", "Corvane").clear();
}

void tst_helpCommands::helpAfterStartUpShowsAbout()
{
    Help();

    QWidget* viewer = Viewer();
    QVERIFY(viewer);
    // The title is Corvane Help: and three spaces, then the topic key without its ~.
    QCOMPARE(viewer->windowTitle(), QString("Corvane Help:   ABOUT"));
    // More than three lines keeps the comparison below from passing on two empty lists.
    QVERIFY(Lines(viewer).size() > 3);
    QCOMPARE(Lines(viewer), DeliveredSection("~ABOUT"));
}

void tst_helpCommands::helpShowsTheSectionOfTheLastFocusedControl_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("topic");

    // Each row names the command that opens an editor, that editor's window, a control inside it
    // and the topic its focus selects.
    QTest::newRow("Common Data, time-out") << "mnuCommonData" << "frmSysData" << "cmbTOT" << "TIME OUT TIMER";
    QTest::newRow("channel table, receive frequency")
        << "mnuChanData" << "frmChanData" << "mbRxChan_0" << "RX CHANNEL DATA";
    QTest::newRow("channel table, power") << "mnuChanData" << "frmChanData" << "cmbPwr_0" << "TX PWR";
}

void tst_helpCommands::helpShowsTheSectionOfTheLastFocusedControl()
{
    QFETCH(QString, command);
    QFETCH(QString, editor);
    QFETCH(QString, control);
    QFETCH(QString, topic);

    main_->findChild<QAction*>(command)->trigger();
    QWidget* window = modPublics::FindChildWindow(main_->MdiArea(), editor);
    QVERIFY(window);
    auto* field = window->findChild<QWidget*>(control);
    // Focus is given with a tab reason and awaited, as it settles through the event loop.
    field->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(field->hasFocus());

    // From the toolbar: the editor stays open beside the viewer.
    for (QAction* action : main_->findChild<QToolBar*>("Toolbar1")->actions()) {
        if (action->property("key").toString() == "Help")
            action->trigger();
    }

    QWidget* viewer = Viewer();
    QVERIFY(viewer);
    // The editor keeps the same widget, so Help from the toolbar did not close it.
    QCOMPARE(modPublics::FindChildWindow(main_->MdiArea(), editor), window);
    QCOMPARE(viewer->windowTitle(), "Corvane Help:   " + topic);
    QVERIFY(!Lines(viewer).isEmpty());
    QCOMPARE(Lines(viewer), DeliveredSection(("~" + topic).toLatin1()));
    QVERIFY(dialogs_->messages.isEmpty());
}

void tst_helpCommands::closingTheViewerGivesTheFocusBack_data()
{
    // Reuses the same rows; the topic column is not fetched in this test.
    helpShowsTheSectionOfTheLastFocusedControl_data();
}

void tst_helpCommands::closingTheViewerGivesTheFocusBack()
{
    QFETCH(QString, command);
    QFETCH(QString, editor);
    QFETCH(QString, control);

    main_->findChild<QAction*>(command)->trigger();
    QWidget* window = modPublics::FindChildWindow(main_->MdiArea(), editor);
    // The control is then reached with up to 200 Tab presses from the current focus widget; the
    // bound ends the loop if Tab never reaches it, and the check after it fails.
    auto* field = window->findChild<QWidget*>(control);
    // Reached with Tab, as a user walks through the window.
    for (int i = 0; i < 200 && !field->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(field->hasFocus());
    auto* toolbar = main_->findChild<QToolBar*>("Toolbar1");
    for (QAction* action : toolbar->actions()) {
        if (action->property("key").toString() == "Help")
            QTest::mouseClick(toolbar->widgetForAction(action), Qt::LeftButton);
    }
    QVERIFY(Viewer());
    // The user reads on in the viewer, then closes it with Esc.
    auto* text = Viewer()->findChild<QListWidget*>("List1");
    // A click near the top left of the list viewport moves focus into the viewer, so Esc goes
    // there.
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QTRY_VERIFY(text->hasFocus());

    QTest::keyClick(text, Qt::Key_Escape);

    // Esc closes the viewer, which may happen only through the event loop.
    QTRY_VERIFY(!Viewer());
    // The next key goes to that control, not into the file name.
    QTRY_COMPARE(QApplication::focusWidget(), field);
}

void tst_helpCommands::helpWhileOpenOnlyBringsItForward()
{
    Help();
    QWidget* viewer = Viewer();
    // Alt with the left button at 3700, 100 lies inside the hot spot, so this opens the hex dump
    // and makes frmSram the active window.
    main_->Toolbar1_MouseUp(Qt::LeftButton, Qt::NoButton, Qt::AltModifier, 3700, 100);  // the hex dump, in front
    QCOMPARE(main_->MdiArea().activeSubWindow()->widget()->objectName(), QString("frmSram"));
    // The topic changes while the viewer is open, to show that bringing it forward does not reload
    // it.
    main_->State().helpTopic = "~BAND";

    Help();

    QCOMPARE(Viewer(), viewer);
    // Help with the viewer open reuses the same widget, activates it and keeps the ABOUT text.
    QCOMPARE(main_->MdiArea().activeSubWindow()->widget(), viewer);
    QCOMPARE(viewer->windowTitle(), QString("Corvane Help:   ABOUT"));
    QCOMPARE(Lines(viewer), DeliveredSection("~ABOUT"));

    // Closed and opened again, it reads the current key.
    QTest::mouseClick(viewer->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
    QTRY_VERIFY(!Viewer());
    Help();
    QCOMPARE(Viewer()->windowTitle(), QString("Corvane Help:   BAND"));
    QCOMPARE(Lines(Viewer()), DeliveredSection("~BAND"));
}

void tst_helpCommands::hexDumpFromTheToolbarHotSpot()
{
    // Common Data is opened first, so the check below can show that the hot spot closed no window.
    main_->mnuCommonData_Click();
    auto* toolbar = main_->findChild<QToolBar*>("Toolbar1");
    // 3750 and 180 twips, converted to toolbar pixels, fall inside the hot spot; childAt picks the
    // button under the point, or the toolbar is clicked over a gap.
    const QPoint at(modPublics::TwipsToPixels(3750, toolbar), modPublics::TwipsToPixels(180, toolbar));
    QWidget* target = toolbar->childAt(at);
    if (!target)
        target = toolbar;

    QTest::mouseClick(target, Qt::LeftButton, Qt::AltModifier, target->mapFrom(toolbar, at));

    QWidget* dump = modPublics::FindChildWindow(main_->MdiArea(), "frmSram");
    QVERIFY(dump);
    QCOMPARE(dump->windowTitle(), QString("Hexdump"));
    // No other window was closed first.
    QVERIFY(modPublics::FindChildWindow(main_->MdiArea(), "frmSysData"));
    const QStringList rows = dump->findChild<QPlainTextEdit*>("Text1")->toPlainText().split('\n');
    // The dump has 24 rows; the checks pin the start of the first row and the end of the last.
    QCOMPARE(rows.size(), 24);
    QVERIFY(rows[0].startsWith("01 01 01 4B 3C 00 00 00"));
    QVERIFY(rows[23].endsWith("VESTANE COMMS  . "));

    // A snapshot: a later change of the image does not show.
    main_->State().image[0] = 0x14;
    QTest::mouseClick(target, Qt::LeftButton, Qt::AltModifier, target->mapFrom(toolbar, at));
    // A second hot spot click brings back the same frmSram widget, whose text still starts with 01
    // 01 although image[0] has changed.
    QCOMPARE(modPublics::FindChildWindow(main_->MdiArea(), "frmSram"), dump);
    QVERIFY(dump->findChild<QPlainTextEdit*>("Text1")->toPlainText().startsWith("01 01"));
}

void tst_helpCommands::supportFromTheMenu()
{
    QTemporaryDir folder;
    // An empty temporary folder as the program folder leaves nothing for support to start.
    main_->SetProgramFolder(folder.path());
    main_->mnuCommonData_Click();
    // The text the password box will return.
    dialogs_->inputAnswers.push_back(QString("QZVK"));

    main_->findChild<QAction*>("mnuSupport")->trigger();

    // One password box titled Password Required, and the upper-case answer draws the
    // wrong-password message.
    QCOMPARE(dialogs_->inputTitles, QStringList{"Password Required"});
    QCOMPARE(dialogs_->texts(), QStringList{"Wrong password. Please call technical support for assistance."});
    // Remote support closes no window.
    QVERIFY(modPublics::FindChildWindow(main_->MdiArea(), "frmSysData"));

    // The same letters in lower case draw no second message, so the answer check tells the two
    // cases apart.
    dialogs_->inputAnswers.push_back(QString("qzvk"));
    main_->findChild<QAction*>("mnuSupport")->trigger();
    QCOMPARE(dialogs_->messages.size(), 1);  // the missing installer ends quietly
}

QTEST_MAIN(tst_helpCommands)
#include "tst_helpCommands.moc"
