// Undo and redo through the real windows: every kind of step gives back the
// exact bytes, the shared values and the saved flag, and an open editor shows
// the result at once.
#include "link/ShownMain.h"

#include "editors/channels/frmChanData.h"
#include "editors/common/frmSysData.h"
#include "model/RunState.h"
#include "ui/MaskedEdit.h"
#include "ui/modPublics.h"
#include "ui/modRegistry.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString kSure = QStringLiteral("  Are you sure you want to Quit?  ");

// A missing window or control calls qFatal. That ends the whole test program rather than failing
// one row.
template <typename T>
T* Control(QWidget* window, const QString& name)
{
    auto* control = window ? window->findChild<T*>(name) : nullptr;
    if (!control)
        qFatal("no control %s", qPrintable(name));
    return control;
}

// setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice. It is
// emitted by hand so the editor reacts as it would to a pick.
void Pick(QComboBox* list, int position)
{
    list->setCurrentIndex(position);
    emit list->activated(position);
}

// Select-all makes the typing replace the whole text. Tab then moves the focus out, as a user
// leaving the box would.
void TypeAndTab(QLineEdit* box, const QString& typed)
{
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Tab);
}

// The window is looked up by name in the MDI area. ShowsImage treats a null result as that editor
// being closed.
QWidget* Window(frmMain& main, const char* name) { return modPublics::FindChildWindow(main.MdiArea(), name); }

QAction* Command(frmMain& main, const char* name) { return main.findChild<QAction*>(QLatin1String(name)); }

// Toolbar buttons are matched by their "key" property, not by object name. The result is null when
// no button carries that key.
QAction* Button(frmMain& main, const QString& key)
{
    for (QAction* action : main.findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions()) {
        if (action->property("key").toString() == key)
            return action;
    }
    return nullptr;
}

// A fresh RunState is filled from the stored settings. This lets a test check that undo and redo
// also rewrote the band kept on disk, not only the one in memory.
int StoredBand()
{
    RunState stored;
    modRegistry::ReadSettings(stored);
    return stored.bandIndex;
}

// What every control of a window shows.
QStringList Face(QWidget& window)
{
    // Each line edit, combo box and button becomes "name=shown" followed by two digits: visible
    // within the window, then enabled. A combo shows its current text plus its item count. Other
    // widgets are skipped, and the comparison depends on findChildren's order.
    QStringList face;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        QString shown;
        if (auto* box = qobject_cast<QLineEdit*>(control))
            shown = box->text();
        else if (auto* list = qobject_cast<QComboBox*>(control))
            shown = list->currentText() + QLatin1Char('/') + QString::number(list->count());
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            shown = QString::number(button->isChecked());
        else
            continue;
        face << control->objectName() + QLatin1Char('=') + shown + QLatin1Char(' ') +
                    QString::number(control->isVisibleTo(&window)) + QString::number(control->isEnabled());
    }
    return face;
}

// The open editor shows what a freshly opened one would.
bool ShowsImage(frmMain& main)
{
    // A fresh editor is built from the current state, and its face is compared with the open one.
    // frmSysData is looked at first, then frmChanData. With neither open the answer is true.
    if (QWidget* open = Window(main, "frmSysData")) {
        frmSysData fresh(main.State(), main.dialogs());
        return Face(*open) == Face(fresh);
    }
    if (QWidget* open = Window(main, "frmChanData")) {
        frmChanData fresh(main.State(), main.dialogs());
        return Face(*open) == Face(fresh);
    }
    return true;
}

// A band 2 image with seven channels, in a file and as a repeater sends it.
Image OtherImage()
{
    // The default image for band 2 gets 7 as its channel count and one byte at offset 200 changed.
    // The checksum is computed last, after all the changes, so it covers them.
    RunState other;
    other.bandIndex = 2;
    BuildDefaultImage(other);
    other.image[0] = 7;
    other.image[200] = 0x41;
    other.image[kChecksumIndex] = ImageChecksum(other.image);
    return other.image;
}

}  // namespace

// Each slot starts from wiped settings and a freshly shown main window. The temporary folder lasts
// for the whole object.
class tst_undo : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyKindOfStep_data();
    void everyKindOfStep();
    void historyOutlivesTheEditor();
    void ctrlZInATextBoxTakesTheTypingFirst();
    void exitAfterUndoingToTheSavedState();

private:
    // Performs one edit of the given kind through the windows.
    void Act(const QString& kind);

    std::unique_ptr<ShownMain> rig_;
    QTemporaryDir dir_;
};

void tst_undo::init()
{
    // The settings are cleared before the window is built, so StoredBand starts from the default
    // band.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Corvane", "Corvane").clear();
    rig_ = std::make_unique<ShownMain>();
    QVERIFY(QTest::qWaitForWindowActive(&rig_->main));
}

void tst_undo::cleanup()
{
    // The quit is marked as confirmed before the rig, with its main window, is destroyed.
    rig_->main.State().quitConfirmed = true;
    rig_.reset();
}

// "open" and "receive" replace the whole image. The "row" kinds edit channel 1 in the channel
// window. Every other kind edits the common-data window, which is opened or brought forward first.
void tst_undo::Act(const QString& kind)
{
    frmMain& main = rig_->main;
    if (kind == "open" || kind == "receive") {
        const Image other = OtherImage();
        if (kind == "open") {
            QFile file(dir_.filePath("other.cvn"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(reinterpret_cast<const char*>(other.data()), static_cast<qint64>(kConfigSize));
            file.close();
            // Assigning replaces any earlier answers, so the Open command's file dialog gets
            // exactly this path.
            rig_->dialogs.fileAnswers = {file.fileName()};
            main.mnuOpen_Click();
        } else {
            // The reply is the ASCII ACK byte followed by the full image. The one queued Ok
            // answers the question the Receive command asks.
            rig_->port.Reply(1, QByteArray(1, '\x06') +
                                    QByteArray(reinterpret_cast<const char*>(other.data()), kConfigSize));
            rig_->dialogs.answers = {Answer::Ok};
            main.mnuUpload_Click();
        }
        // The whole image must be replaced before any undo is tried.
        QVERIFY(main.State().image == other);
        // The channel window then shows the seven channels, and must follow
        // the undo back to one.
        main.mnuChanData_Click();
        return;
    }
    if (kind.startsWith("row")) {
        main.mnuChanData_Click();
        QWidget* w = Window(main, "frmChanData");
        if (kind == "row RX frequency")
            TypeAndTab(Control<MaskedEdit>(w, "mbRxChan_0"), "150");
        else
            Pick(Control<QComboBox>(w, "cmbSquelch_0"), 1);
        return;
    }
    main.mnuCommonData_Click();
    QWidget* w = Window(main, "frmSysData");
    if (kind == "option") {
        Control<QAbstractButton>(w, "optCOR_0")->click();
    } else if (kind == "band") {
        // Changing the band asks a question, answered Ok. That change also resets the channels, as
        // the row's name says.
        rig_->dialogs.answers = {Answer::Ok};
        Pick(Control<QComboBox>(w, "cmbBand"), 4);
    } else if (kind == "channel count") {
        Pick(Control<QComboBox>(w, "cmbNumChans"), 9);
    } else if (kind == "file name") {
        // The focus moves in by Tab, End puts the cursor after the name, "x" is appended, and Tab
        // leaves the box.
        auto* name = Control<QLineEdit>(w, "MB_File");
        name->setFocus(Qt::TabFocusReason);
        QTest::keyClick(name, Qt::Key_End);
        QTest::keyClicks(name, "x");
        QTest::keyClick(name, Qt::Key_Tab);
    }
}

// label is the step's name that appears in the Undo and Redo texts. The two flags give the
// expected saved flag after the undo and after the redo.
void tst_undo::everyKindOfStep_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("savedAfterUndo");
    QTest::addColumn<bool>("savedAfterRedo");
    QTest::newRow("option") << "option" << "COR Polarity" << true << false;
    QTest::newRow("band and channel reset") << "band" << "Band" << true << false;
    QTest::newRow("channel count") << "channel count" << "Num of Channels" << true << false;
    QTest::newRow("file name") << "file name" << "File Name" << true << false;
    QTest::newRow("RX frequency") << "row RX frequency" << "Channel 1 RX frequency" << true << false;
    QTest::newRow("type with its defaults") << "row type" << "Channel 1 signaling type" << true << false;
    // Undoing an Open leaves the file that was opened.
    QTest::newRow("open") << "open" << "Open" << false << true;
    QTest::newRow("receive") << "receive" << "Receive" << true << false;
}

void tst_undo::everyKindOfStep()
{
    QFETCH(QString, kind);
    QFETCH(QString, label);
    QFETCH(bool, savedAfterUndo);
    QFETCH(bool, savedAfterRedo);
    frmMain& main = rig_->main;
    RunState& state = main.State();
    QAction* undo = Command(main, "mnuUndo");
    QAction* redo = Command(main, "mnuRedo");
    // The history starts empty: Undo is disabled and its text has no step name.
    QVERIFY(!undo->isEnabled());
    QCOMPARE(undo->text(), "&Undo");
    const Image before = state.image;
    // The whole RunState is copied so that channel count and band values, and not only the bytes,
    // can be compared after undo and redo.
    const RunState sharedBefore = state;

    Act(kind);
    const Image after = state.image;
    const RunState sharedAfter = state;
    QVERIFY(after != before);
    QCOMPARE(undo->text(), "&Undo " + label);
    // The toolbar button's tooltip carries the same label without the mnemonic '&'.
    QCOMPARE(Button(main, "Undo")->toolTip(), "Undo " + label);
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());

    undo->trigger();
    QVERIFY(state.image == before);
    QCOMPARE(state.channelCount, sharedBefore.channelCount);
    QCOMPARE(state.bandIndex, sharedBefore.bandIndex);
    QCOMPARE(state.bandUpper, sharedBefore.bandUpper);
    QCOMPARE(StoredBand(), sharedBefore.bandIndex);
    QCOMPARE(state.saved, savedAfterUndo);
    QCOMPARE(redo->text(), "&Redo " + label);
    // There was one step, so once it is undone nothing is left to undo.
    QVERIFY(!undo->isEnabled());
    QVERIFY(ShowsImage(main));

    redo->trigger();
    QVERIFY(state.image == after);
    QCOMPARE(state.channelCount, sharedAfter.channelCount);
    QCOMPARE(state.bandIndex, sharedAfter.bandIndex);
    QCOMPARE(state.bandLower, sharedAfter.bandLower);
    QCOMPARE(StoredBand(), sharedAfter.bandIndex);
    QCOMPARE(state.saved, savedAfterRedo);
    QVERIFY(ShowsImage(main));
}

// The step made in the channel window is still undone after that window is closed and another
// editor has the focus. A reopened channel window then shows the start-up RX frequency.
void tst_undo::historyOutlivesTheEditor()
{
    frmMain& main = rig_->main;
    const Image before = main.State().image;
    Act("row RX frequency");
    Window(main, "frmChanData")->close();
    main.mnuCommonData_Click();
    Command(main, "mnuUndo")->trigger();
    QVERIFY(main.State().image == before);
    main.mnuChanData_Click();
    QCOMPARE(Control<MaskedEdit>(Window(main, "frmChanData"), "mbRxChan_0")->text(), "160.61000");
}

void tst_undo::ctrlZInATextBoxTakesTheTypingFirst()
{
    frmMain& main = rig_->main;
    Act("row type");
    const Image typeChanged = main.State().image;
    QWidget* w = Window(main, "frmChanData");
    auto* box = Control<MaskedEdit>(w, "mbRxChan_0");
    // The focus arrives only once the window handles it, so QTRY_VERIFY waits instead of checking
    // at once.
    box->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClicks(box, "4");
    const QString typed = box->text();
    QVERIFY(typed != "160.61000");

    // The typing goes first, and comes back with Ctrl+Y.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->text(), "160.61000");
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(box->text(), typed);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    // The image still equals the state after the type step, so the typed "4" was never committed
    // to it.
    QVERIFY(main.State().image == typeChanged);
    QVERIFY(!box->isModified());

    // With no typing left, the history's step; the focus stays in the box.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(main.State().saved);
    QCOMPARE(Control<QComboBox>(w, "cmbSquelch_0")->currentText(), "CTCSS");
    QVERIFY(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(main.State().image == typeChanged);
    QCOMPARE(Control<QComboBox>(w, "cmbSquelch_0")->currentText(), "DCS");
}

// Two steps undone bring back the saved state. Exit then asks only the quit question, with no save
// question. Answering No keeps the window open.
void tst_undo::exitAfterUndoingToTheSavedState()
{
    frmMain& main = rig_->main;
    Act("option");
    Act("channel count");
    QVERIFY(!main.State().saved);
    Command(main, "mnuUndo")->trigger();
    Command(main, "mnuUndo")->trigger();
    rig_->dialogs.answers = {Answer::No};
    main.mnuExit_Click();
    QCOMPARE(rig_->dialogs.texts(), QStringList{kSure});
    QVERIFY(main.isVisible());
}

QTEST_MAIN(tst_undo)
#include "tst_undo.moc"
