// The main window after start-up, shown, on scripted dialogs and the given
// serial port.
#pragma once

#include "app/frmMain.h"
#include "link/ScriptedPort.h"
#include "ui/modPublics.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QTest>

#include <algorithm>

namespace corvane::test {

template <typename Port>
struct BasicShownMain {
    ScriptedDialogs dialogs;
    Port port;
    frmMain main{dialogs, port};

    BasicShownMain()
    {
        main.SetProgramFolder(QCoreApplication::applicationDirPath());
        main.resize(900, 650);
        main.show();
        QVERIFY(QTest::qWaitFor([this] { return main.StartedUp(); }));
    }

    // Undo and Redo are on only while there is a step to take.
    static bool FollowsHistory(const QAction* a)
    {
        const QString key = a->property("key").toString();
        return a->objectName() == QLatin1String("mnuUndo") || a->objectName() == QLatin1String("mnuRedo") ||
               key == QLatin1String("Undo") || key == QLatin1String("Redo");
    }

    // Every menu and toolbar command can be chosen.
    bool CommandsEnabled() const
    {
        const auto actions = main.findChildren<QAction*>();
        return !actions.isEmpty() && std::all_of(actions.begin(), actions.end(), [](const QAction* a) {
            return a->isEnabled() || FollowsHistory(a);
        });
    }

    bool ProgressShown() { return modPublics::FindChildWindow(main.MdiArea(), QStringLiteral("frmProgressBar")); }
};

// The program on a scripted serial port.
using ShownMain = BasicShownMain<ScriptedPort>;

}  // namespace corvane::test
