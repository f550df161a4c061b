// What a technician types, wheels and presses in the editors, inside the main
// window: typing replaces an entry whole, the wheel turns only the focused
// list, a refused code never reaches the image, and the editing keys stay in
// the editor.
#include "app/frmMain.h"
#include "model/ChannelRecord.h"
#include "model/CodeTables.h"
#include "support/NullPort.h"
#include "support/ScriptedDialogs.h"
#include "ui/MaskedEdit.h"
#include "ui/modPublics.h"

#include <QAction>
#include <QLabel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QWheelEvent>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// One notch of the wheel over the middle of the control, as the window
// system delivers it.
void WheelOver(QWidget* control, int notches)
{
    // The point is the control's centre in its own coordinates, and mapToGlobal gives the screen
    // position. angleDelta is -120 per notch, so one notch gives -120, scrolling down; as the end
    // of the wheel test checks, a focused list turns that into its next entry.
    const QPointF at(control->width() / 2.0, control->height() / 2.0);
    QWheelEvent wheel(at, control->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Delivered as QTest delivers its key events: sendEvent() would mark it
    // as sent by the program, and such a wheel event goes to no parent.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    // notify() runs the event through the application's event filters before the widget, as an
    // event from the window system would.
    qApp->notify(control, &wheel);
}

void ClickMiddle(QWidget* control)
{
    // The click lands at the centre, inside the entry rather than on its border, so the box takes
    // the focus as it would for a user.
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(control->width() / 2, control->height() / 2));
}

}  // namespace

class tst_editorInput : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typingReplacesTheFrequency_data();
    void typingReplacesTheFrequency();
    void typingReplacesTheCode();
    void wheelLeavesListsWithoutTheFocus_data();
    void wheelLeavesListsWithoutTheFocus();
    void refusedCodeNeverReachesTheImage_data();
    void refusedCodeNeverReachesTheImage();
    void editingKeysStayInTheEditor_data();
    void editingKeysStayInTheEditor();
    void menuKeysOutsideTheEditors();
    void rowCommandsInTheMainWindow();

private:
    // This is the run state of the main window built in init. Tests change it directly before
    // opening an editor, so the editor shows those values.
    RunState& State() { return main_->State(); }
    QWidget* Open(const char* command, const char* window)
    {
        // Triggering the named action opens the window as the menu choice would. The lookup then
        // gives null if no child window with that name is open.
        main_->findChild<QAction*>(command)->trigger();
        return modPublics::FindChildWindow(main_->MdiArea(), window);
    }
    template <typename T>
    T* Control(QWidget* window, const QString& name)
    {
        // A missing control stops the whole run with qFatal instead of failing one check, since
        // the next step would dereference it.
        T* control = window->findChild<T*>(name);
        if (!control)
            qFatal("no control %s", qPrintable(name));
        return control;
    }

    // port_ is declared before main_, so it is destroyed after the window that init gives it to.
    NullPort port_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<frmMain> main_;
};

void tst_editorInput::init()
{
    // Clearing the stored settings first means no port, band or recent-file list from an earlier
    // run reaches the new window.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Corvane", "Corvane").clear();
    dialogs_ = std::make_unique<ScriptedDialogs>();
    main_ = std::make_unique<frmMain>(*dialogs_, port_);
    main_->resize(900, 650);
    main_->show();
    QVERIFY(QTest::qWaitForWindowActive(main_.get()));
    // Messages raised while the window starts up are dropped, so each test counts only the
    // messages it causes itself.
    dialogs_->messages.clear();
    // Band 0 (136-174 MHz) with every channel in use.
    SetBand(State(), 0);
    BuildDefaultImage(State());
    State().image[0] = 20;
    State().channelCount = 20;
    // saved is set last, so the changes made just above do not count as unsaved work.
    State().saved = true;
}

void tst_editorInput::cleanup()
{
    // quitConfirmed lets the window close without asking about changes a test left behind. The
    // window is destroyed before the dialogs object it was given.
    State().quitConfirmed = true;
    main_.reset();
    dialogs_.reset();
    // Cleared again so that the settings a test wrote reach neither the next test nor another
    // program.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Corvane", "Corvane").clear();
}

void tst_editorInput::typingReplacesTheFrequency_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // Each way into the box is tried with three values: a click, Tab from the RX box before it,
    // and Shift+Tab from the signalling list after it. The stored text has five decimals, so "151"
    // is expected back as "151.00000".
    for (const char* how : {"click", "Tab", "Shift+Tab"}) {
        QTest::addRow("%s, 151.5", how) << how << "151.5" << "151.50000";
        QTest::addRow("%s, 151", how) << how << "151" << "151.00000";
        QTest::addRow("%s, 155.125", how) << how << "155.125" << "155.12500";
    }
}

void tst_editorInput::typingReplacesTheFrequency()
{
    QFETCH(QString, how);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // The old value shares no digits pattern with the typed ones, so any old digits kept after
    // typing would show in the stored text.
    ChannelRecord(State().image, 1).SetTxFrequency("160.61000");
    QWidget* window = Open("mnuChanData", "frmChanData");
    auto* box = Control<MaskedEdit>(window, "mbTxChan_1");
    QCOMPARE(box->text(), QStringLiteral("160.61000"));

    if (how == QLatin1String("click")) {
        ClickMiddle(box);
    } else if (how == QLatin1String("Tab")) {
        // The neighbour gets the focus with MouseFocusReason, so it is the following Tab that
        // moves the focus into the box.
        Control<QWidget>(window, "mbRxChan_1")->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    } else {
        Control<QWidget>(window, "cmbSquelch_1")->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    }
    QVERIFY(box->hasFocus());
    QTest::keyClicks(box, typed);
    // The Tab leaves the box, and the entry is then committed to the image.
    QTest::keyClick(box, Qt::Key_Tab);

    QCOMPARE(ChannelRecord(State().image, 1).TxFrequency(), stored.toStdString());
    QVERIFY(dialogs_->messages.isEmpty());
}

void tst_editorInput::typingReplacesTheCode()
{
    ChannelRecord record(State().image, 2);
    record.SetSignallingType(kP25);
    record.SetRxCode(kP25, "293");
    QWidget* window = Open("mnuChanData", "frmChanData");
    auto* box = Control<MaskedEdit>(window, "mskRX1Code_2");

    // "1" alone is no NAC: refused, not "193".
    ClickMiddle(box);
    QTest::keyClicks(box, QStringLiteral("1"));
    QTest::keyClick(box, Qt::Key_Tab);

    QCOMPARE(dialogs_->texts(), QStringList{"Illegal NAC Code...Must be 0-9,A-F   "});
    QCOMPARE(box->text(), QStringLiteral("1__"));
    QCOMPARE(ChannelRecord(State().image, 2).RxCode(kP25), std::string("293"));
    QVERIFY(State().saved);
}

void tst_editorInput::wheelLeavesListsWithoutTheFocus_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("focused");
    // focused names a control other than the list, so the list has no focus when the wheel turns.
    // The port row leaves both columns empty: it takes the window's first combo box and gives the
    // focus to the window itself.
    QTest::newRow("channel type") << "mnuChanData" << "frmChanData" << "cmbSquelch_3" << "mbRxChan_0";
    QTest::newRow("channel power") << "mnuChanData" << "frmChanData" << "cmbPwr_3" << "mbRxChan_0";
    QTest::newRow("time-out timer") << "mnuCommonData" << "frmSysData" << "cmbTOT" << "btnOK";
    QTest::newRow("port") << "mnuCommport" << "frmCom" << "" << "";
}

void tst_editorInput::wheelLeavesListsWithoutTheFocus()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(QString, list);
    QFETCH(QString, focused);
    // Small enough for the area to scroll the window.
    main_->resize(640, 360);
    QWidget* editor = Open(qPrintable(command), qPrintable(window));
    QVERIFY(editor);
    auto* target = list.isEmpty() ? editor->findChild<QComboBox*>() : Control<QComboBox>(editor, list);
    QVERIFY(target);
    if (focused.isEmpty())
        editor->setFocus();
    else
        Control<QWidget>(editor, focused)->setFocus(Qt::MouseFocusReason);
    QVERIFY(!target->hasFocus());
    const Image before = State().image;
    const int index = target->currentIndex();
    QScrollBar* scroll = main_->MdiArea().verticalScrollBar();
    // canScroll is read before the wheel turns. The test expects the area to scroll only when its
    // bar could still move down at that point.
    const bool canScroll = scroll->maximum() > scroll->value();

    WheelOver(target, 1);

    // A list without the focus keeps its entry and does not take the focus. It leaves the image
    // and the saved flag as they were, and it raises no message.
    QCOMPARE(target->currentIndex(), index);
    QVERIFY(!target->hasFocus());
    QVERIFY(State().image == before);
    QVERIFY(State().saved);
    QVERIFY(dialogs_->messages.isEmpty());
    if (canScroll)
        QVERIFY(scroll->value() > 0);

    // The list the user works in still follows the wheel.
    if (target->count() > 1) {
        target->setCurrentIndex(0);
        target->setFocus(Qt::MouseFocusReason);
        WheelOver(target, 1);
        QCOMPARE(target->currentIndex(), 1);
    }
}

void tst_editorInput::refusedCodeNeverReachesTheImage_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("accepted");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("then");
    // Each refused code is followed by one of three interruptions before OK is pressed. These are
    // opening help, the Alt mouse-up on the toolbar at 3700, 100 that the row calls hex dump, and
    // a quit answered No.
    for (const char* then : {"help", "hex dump", "No to Exit"}) {
        // "2G3" has a G, outside the 0-9,A-F the NAC message names, while "293" is accepted; "077"
        // is the refused RAN and "025" the accepted one.
        QTest::addRow("NAC, %s", then) << int(kP25) << "293" << "2G3" << then;
        QTest::addRow("RAN, %s", then) << int(kNxdn) << "025" << "077" << then;
    }
}

void tst_editorInput::refusedCodeNeverReachesTheImage()
{
    QFETCH(int, type);
    QFETCH(QString, accepted);
    QFETCH(QString, refused);
    QFETCH(QString, then);
    ChannelRecord record(State().image, 2);
    record.SetSignallingType(type);
    record.SetRxCode(type, accepted.toStdString());
    const Image before = State().image;
    QWidget* window = Open("mnuChanData", "frmChanData");
    auto* box = Control<MaskedEdit>(window, "mskRX1Code_2");
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, refused);
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(dialogs_->messages.size(), 1);
    // There is exactly one message, and the focus stays in the box so the code can be corrected
    // there.
    QVERIFY(box->hasFocus());

    if (then == QLatin1String("help")) {
        main_->findChild<QAction*>("mnuHelp2")->trigger();
    } else if (then == QLatin1String("hex dump")) {
        main_->Toolbar1_MouseUp(Qt::LeftButton, Qt::NoButton, Qt::AltModifier, 3700, 100);
    } else {
        // The queued No answers the quit question, so close() leaves the window open.
        dialogs_->answers.push_back(Answer::No);
        main_->close();
        QVERIFY(main_->isVisible());
    }
    // OK is pressed after the interruption. The image must still equal the copy taken before
    // editing, so the accepted code stays and the refused text is not stored.
    QTest::mouseClick(Control<QPushButton>(window, "cmdOK"), Qt::LeftButton);

    QCOMPARE(ChannelRecord(State().image, 2).RxCode(type), accepted.toStdString());
    QVERIFY(State().image == before);
}

void tst_editorInput::editingKeysStayInTheEditor_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("copied");
    // copied is the text Ctrl+C must leave on the clipboard. When it is empty, a list's current
    // text or a line edit's selected text is used instead; for the check box an empty value means
    // the clipboard keeps "before".
    QTest::newRow("channel power list") << "mnuChanData" << "frmChanData" << "cmbPwr_0" << "LOW";
    QTest::newRow("channel check box") << "mnuChanData" << "frmChanData" << "cbEmg_0" << "";
    QTest::newRow("time-out list") << "mnuCommonData" << "frmSysData" << "cmbTOT" << "";
    QTest::newRow("file name") << "mnuCommonData" << "frmSysData" << "MB_File" << "";
}

void tst_editorInput::editingKeysStayInTheEditor()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, copied);
    QWidget* editor = Open(qPrintable(command), qPrintable(window));
    auto* field = Control<QWidget>(editor, control);
    field->setFocus(Qt::TabFocusReason);
    if (auto* list = qobject_cast<QComboBox*>(field); list && copied.isEmpty())
        copied = list->currentText();
    if (auto* box = qobject_cast<QLineEdit*>(field)) {
        box->selectAll();
        copied = box->text();
    }
    QApplication::clipboard()->setText(QStringLiteral("before"));
    const Image before = State().image;

    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), copied.isEmpty() ? QStringLiteral("before") : copied);
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
    // Cut and paste follow. In a line edit they may change the text, so the image is compared
    // below only for the other controls.
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);

    // No question, no other window, nothing closed.
    QVERIFY(dialogs_->messages.isEmpty());
    QVERIFY(main_->isVisible());
    QCOMPARE(modPublics::FindChildWindow(main_->MdiArea(), window), editor);
    // Exactly one sub-window remains: in the editor, Ctrl+C did not open Common Data as it does in
    // the main window.
    QCOMPARE(main_->MdiArea().subWindowList().size(), 1);
    if (!qobject_cast<QLineEdit*>(field))
        QVERIFY(State().image == before);
}

void tst_editorInput::menuKeysOutsideTheEditors()
{
    // With no editor, the menu's keys work; the unsaved-data question
    // defaults to No, so Enter keeps the work.
    State().saved = false;
    // Ctrl+X and then Ctrl+Q each raise the quit question, two messages in all, both with No as
    // the default.
    QTest::keyClick(main_.get(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(dialogs_->texts(), QStringList{"Current data not saved!\r\nQuit program anyway?"});
    QCOMPARE(dialogs_->messages.last().defaultButton, Answer::No);
    QVERIFY(main_->isVisible());

    QTest::keyClick(main_.get(), Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(dialogs_->messages.size(), 2);
    QCOMPARE(dialogs_->messages.last().defaultButton, Answer::No);
    QVERIFY(main_->isVisible());

    // With no editor open, Ctrl+C opens the Common Data window, frmSysData.
    QTest::keyClick(main_.get(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(modPublics::FindChildWindow(main_->MdiArea(), "frmSysData"));
}

void tst_editorInput::rowCommandsInTheMainWindow()
{
    // Ctrl+C on a selected row's number copies the rows rather than opening
    // Common Data; Edit > Fill Down fills the channel window's focused column.
    QWidget* editor = Open("mnuChanData", "frmChanData");
    auto* first = Control<QLabel>(editor, "lblNum_0");
    auto* last = Control<QLabel>(editor, "lblNum_2");
    // A click on row 1's number, then a Shift+click on row 3's, selects three rows. The copy is a
    // header line plus those three rows, four CR LF line ends in all.
    QTest::mouseClick(first, Qt::LeftButton, {}, first->rect().center());
    QTest::mouseClick(last, Qt::LeftButton, Qt::ShiftModifier, last->rect().center());
    QTest::keyClick(last, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("channel\tRX frequency\t")));
    QCOMPARE(QApplication::clipboard()->text().count(QStringLiteral("\r\n")), 4);
    QCOMPARE(main_->MdiArea().subWindowList().size(), 1);

    auto* power = Control<QComboBox>(editor, "cmbPwr_0");
    power->setFocus(Qt::MouseFocusReason);
    power->setCurrentIndex(2);
    // setCurrentIndex emits no activated signal, so it is emitted by hand, as a user's choice
    // would emit it. This sets power 2 on row 0 and leaves the power list focused, so it is the
    // column Fill Down uses.
    emit power->activated(2);
    auto* fill = main_->findChild<QAction*>("mnuFillDown");
    QVERIFY(fill);
    fill->trigger();
    // Fill Down has copied power 2 into the three selected rows, 0 to 2. Rows 3 and 4 still match
    // each other, showing that rows outside the selection were not filled.
    for (int k = 0; k < 3; ++k)
        QCOMPARE(ChannelRecord(State().image, k).PowerLevel(), 2);
    QCOMPARE(ChannelRecord(State().image, 3).PowerLevel(), ChannelRecord(State().image, 4).PowerLevel());
    QVERIFY(dialogs_->messages.isEmpty());
}

QTEST_MAIN(tst_editorInput)
#include "tst_editorInput.moc"
