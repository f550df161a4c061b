// The main window shown with a scripted user, and one table of every window of
// the program with the command that opens it, for tests that look at each
// window in turn.
#pragma once

#include "app/frmMain.h"
#include "support/NullPort.h"
#include "support/ScriptedDialogs.h"
#include "ui/modPublics.h"

#include <QAction>
#include <QtTest>

namespace corvane::test {

struct ShownMainWindow {
    ScriptedDialogs dialogs;
    NullPort port;
    frmMain main{dialogs, port};
    bool active = false;  // the main window became the active window

    ShownMainWindow()
    {
        main.show();
        active = QTest::qWaitForWindowActive(&main);
        dialogs.messages.clear();
    }
    ~ShownMainWindow() { main.State().quitConfirmed = true; }

    // Runs the command (a menu item's object name, or "hot spot" for the
    // Alt-click that opens the hex dump) and returns the child window it
    // opened; the main window itself for an empty command.
    QWidget* Open(const QString& command, const QString& window)
    {
        if (command.isEmpty())
            return &main;
        if (command == QLatin1String("hot spot"))
            main.Toolbar1_MouseUp(Qt::LeftButton, Qt::NoButton, Qt::AltModifier, 3700, 100);
        else
            main.findChild<QAction*>(command)->trigger();
        return modPublics::FindChildWindow(main.MdiArea(), window);
    }
};

// Adds the columns "command" and "window" and a row for every window.
inline void AddEveryWindowRows()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << QString() << QStringLiteral("frmMain");
    QTest::newRow("Common Data") << QStringLiteral("mnuCommonData") << QStringLiteral("frmSysData");
    QTest::newRow("port dialog") << QStringLiteral("mnuCommport") << QStringLiteral("frmCom");
    QTest::newRow("help viewer") << QStringLiteral("mnuHelp2") << QStringLiteral("frmHelp");
    QTest::newRow("hex dump") << QStringLiteral("hot spot") << QStringLiteral("frmSram");
}

}  // namespace corvane::test
