// Keyboard and screen-reader access to the program's windows.
#include "support/EveryWindow.h"

#include <QAccessible>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace corvane;

namespace {

// The controls a user works with: buttons, lists, boxes and texts.
bool IsControl(QWidget* widget)
{
    // qobject_cast gives null for every other type, so labels, frames and the window itself are
    // never checked.
    return qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget)
        || qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget)
        || qobject_cast<QAbstractItemView*>(widget) || qobject_cast<QTextEdit*>(widget)
        || qobject_cast<QPlainTextEdit*>(widget);
}

// What a screen reader announces for the control. On Unix Qt names a
// drop-down list by its current entry, so there a list's own name is its
// description.
QString AccessibleName(QWidget* widget)
{
    // A widget with no interface has nothing to announce, so it counts as having an empty name.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (!face)
        return {};
#ifdef Q_OS_UNIX
    // The description is used only when it has text; otherwise the name is the fallback, as on
    // other systems.
    if (qobject_cast<QComboBox*>(widget) && !face->text(QAccessible::Description).isEmpty())
        return face->text(QAccessible::Description);
#endif
    return face->text(QAccessible::Name);
}

// Object names of the shown controls of the window that have no accessible name.
QStringList Unnamed(QWidget& window)
{
    QStringList names;
    // findChildren searches recursively, so controls inside nested frames and scroll areas are
    // checked too.
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // The line edit inside a drop-down list belongs to the list.
        if (qobject_cast<QComboBox*>(widget->parentWidget()))
            continue;
        // isVisibleTo(&window) judges a control by its own and its parents' shown state inside the
        // window, not by the screen. A name made only of spaces counts as missing. A missing name
        // is reported by object name, or by class name when the object has none.
        if (IsControl(widget) && widget->isVisibleTo(&window) && AccessibleName(widget).trimmed().isEmpty())
            names.append(widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                        : widget->objectName());
    }
    return names;
}

}  // namespace

class tst_access : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void toolbarButtonsAnnounceTheirTooltip();
    void everyControlHasAName_data();
    void everyControlHasAName();
    void channelControlsSayChannelAndColumn_data();
    void channelControlsSayChannelAndColumn();
    void childWindowsCloseFromTheKeyboard_data();
    void childWindowsCloseFromTheKeyboard();

private:
    // init builds a fresh main window before each test function and cleanup destroys it, so no
    // child window or state carries over between rows.
    std::unique_ptr<test::ShownMainWindow> rig_;
};

void tst_access::init()
{
    rig_ = std::make_unique<test::ShownMainWindow>();
    QVERIFY(rig_->active);
}

void tst_access::cleanup()
{
    rig_.reset();
}

void tst_access::toolbarButtonsAnnounceTheirTooltip()
{
    auto* toolbar = rig_->main.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    int buttons = 0;
    for (QAction* action : toolbar->actions()) {
        if (action->isSeparator())
            continue;
        QCOMPARE(AccessibleName(toolbar->widgetForAction(action)), action->toolTip());
        ++buttons;
    }
    // Exactly ten buttons, separators not counted; adding or removing a toolbar action changes
    // this number.
    QCOMPARE(buttons, 10);
}

void tst_access::everyControlHasAName_data()
{
    // One row per window and image shape, with the columns command, window, band and channels that
    // are fetched below.
    test::AddEveryWindowRows();
}

void tst_access::everyControlHasAName()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(int, band);
    QFETCH(int, channels);
    // The image is set before Open, so the window opens on that band and channel count.
    rig_->UseImage(band, channels);
    QWidget* shown = rig_->Open(command, window);
    QVERIFY(shown);
    const QStringList unnamed = Unnamed(*shown);
    QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("no accessible name: ") + unnamed.join(QLatin1Char(' '))));
}

void tst_access::channelControlsSayChannelAndColumn_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    // Row indexes count from 0 and the announced channel from 1, so mbRxChan_2 is channel 3. Under
    // band 4 the same control is expected without "RX" in its name.
    QTest::newRow("RX frequency") << 0 << "mbRxChan_2" << "Channel 3 RX frequency";
    QTest::newRow("simplex frequency") << 4 << "mbRxChan_2" << "Channel 3 frequency";
    QTest::newRow("TX code box") << 0 << "mskTXCode_19" << "Channel 20 TX code";
    QTest::newRow("signaling type") << 0 << "cmbSquelch_0" << "Channel 1 signaling type";
    QTest::newRow("narrow band") << 0 << "cbNarrow_9" << "Channel 10 narrow band";
}

void tst_access::channelControlsSayChannelAndColumn()
{
    QFETCH(int, band);
    QFETCH(QString, control);
    QFETCH(QString, name);
    // Twenty channels, so the last row index, 19 as in mskTXCode_19, exists.
    rig_->UseImage(band, 20);
    QWidget* window = rig_->Open(QStringLiteral("mnuChanData"), QStringLiteral("frmChanData"));
    QVERIFY(window);
    QCOMPARE(AccessibleName(window->findChild<QWidget*>(control)), name);
    const QStringList unnamed = Unnamed(*window);
    QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("no accessible name: ") + unnamed.join(QLatin1Char(' '))));
}

void tst_access::childWindowsCloseFromTheKeyboard_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QKeySequence>("keys");
    const std::pair<const char*, const char*> windows[] = {{"mnuCommonData", "frmSysData"},
                                                           {"mnuChanData", "frmChanData"},
                                                           {"mnuCommport", "frmCom"},
                                                           {"mnuHelp2", "frmHelp"},
                                                           {"hot spot", "frmSram"}};
    for (const auto& [command, window] : windows) {
        // Each of the five windows is tried with both Ctrl+W and Ctrl+F4, giving ten rows, plus
        // the two Esc rows below.
        for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_F4)})
            QTest::addRow("%s %s", window, qPrintable(keys.toString()))
                << QString::fromLatin1(command) << QString::fromLatin1(window) << keys;
    }
    // The two that are dialogs in all but name close with Esc too.
    QTest::newRow("frmCom Esc") << "mnuCommport" << "frmCom" << QKeySequence(Qt::Key_Escape);
    QTest::newRow("frmHelp Esc") << "mnuHelp2" << "frmHelp" << QKeySequence(Qt::Key_Escape);
}

void tst_access::childWindowsCloseFromTheKeyboard()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(QKeySequence, keys);
    QWidget* shown = rig_->Open(command, window);
    QVERIFY(shown);
    // The keys go to the focus widget, so the test first waits until the focus is inside the
    // opened window; keys pressed earlier would land elsewhere.
    QTRY_VERIFY(shown->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == shown);
    QTest::keySequence(QApplication::focusWidget(), keys);
    // The window counts as closed once the area no longer finds a child window with that name.
    QTRY_VERIFY(!modPublics::FindChildWindow(rig_->main.MdiArea(), window));
    // Closing from the keyboard must neither raise a message nor leave the data marked as unsaved.
    QVERIFY(rig_->dialogs.messages.isEmpty());
    QVERIFY(rig_->main.State().saved);
}

QTEST_MAIN(tst_access)
#include "tst_access.moc"
