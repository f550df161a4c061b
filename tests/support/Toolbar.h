// The main window's toolbar button with a key, as a test presses it.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QToolBar>

namespace corvane::test {

// The action of the toolbar button with that key, or null.
inline QAction* ToolbarButton(QMainWindow& main, const QString& key)
{
    for (QAction* action : main.findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions()) {
        if (action->property("key").toString() == key)
            return action;
    }
    return nullptr;
}

}  // namespace corvane::test
