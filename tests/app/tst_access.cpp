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
    return qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget)
        || qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget)
        || qobject_cast<QAbstractItemView*>(widget) || qobject_cast<QTextEdit*>(widget)
        || qobject_cast<QPlainTextEdit*>(widget);
}

QString AccessibleName(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// Object names of the shown controls of the window that have no accessible name.
QStringList Unnamed(QWidget& window)
{
    QStringList names;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // The line edit inside a drop-down list belongs to the list.
        if (qobject_cast<QComboBox*>(widget->parentWidget()))
            continue;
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
    void childWindowsCloseFromTheKeyboard_data();
    void childWindowsCloseFromTheKeyboard();

private:
    std::unique_ptr<test::ShownMainWindow> rig_;
};

void tst_access::init()
{
    rig_ = std::make_unique<test::ShownMainWindow>();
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
    QCOMPARE(buttons, 8);
}

void tst_access::everyControlHasAName_data()
{
    test::AddEveryWindowRows();
}

void tst_access::everyControlHasAName()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QWidget* shown = rig_->Open(command, window);
    QVERIFY(shown);
    const QStringList unnamed = Unnamed(*shown);
    QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("no accessible name: ") + unnamed.join(QLatin1Char(' '))));
}

void tst_access::childWindowsCloseFromTheKeyboard_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QKeySequence>("keys");
    for (const char* command : {"mnuCommonData", "mnuCommport"}) {
        QTest::addRow("%s Ctrl+W", command) << QString::fromLatin1(command) << QKeySequence(Qt::CTRL | Qt::Key_W);
        QTest::addRow("%s Ctrl+F4", command) << QString::fromLatin1(command) << QKeySequence(Qt::CTRL | Qt::Key_F4);
    }
}

void tst_access::childWindowsCloseFromTheKeyboard()
{
    QFETCH(QString, command);
    QFETCH(QKeySequence, keys);
    rig_->main.findChild<QAction*>(command)->trigger();
    QMdiSubWindow* sub = rig_->main.MdiArea().activeSubWindow();
    QVERIFY(sub);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : sub->widget();
    QTest::keySequence(target, keys);
    QTRY_VERIFY(rig_->main.MdiArea().subWindowList().isEmpty());
    QVERIFY(rig_->dialogs.messages.isEmpty());
}

QTEST_MAIN(tst_access)
#include "tst_access.moc"
