// The pieces a link test needs: shared state, a port (scripted, or the real
// one for the end-to-end tests), scripted dialogs, and a main window whose area
// hosts the child windows.
#pragma once

#include "ui/Dialogs.h"
#include "link/LinkServices.h"
#include "model/RunState.h"
#include "support/ScriptedDialogs.h"
#include "link/ScriptedPort.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QStringList>

namespace corvane::test {

template <typename Port>
struct BasicLinkRig {
    RunState state;
    Port port;
    ScriptedDialogs dialogs;
    QMainWindow main;
    QMdiArea* area = new QMdiArea;
    LinkServices link{state, port, dialogs};

    BasicLinkRig()
    {
        main.setCentralWidget(area);
        main.resize(900, 650);
        main.show();
    }
};

using LinkRig = BasicLinkRig<ScriptedPort>;

// One message box as a line that shows every property a test checks.
inline QString Box(const QString& text, const QString& title = kAppTitle, Buttons buttons = Buttons::Ok,
                   Icon icon = Icon::None)
{
    static const char* const kButtons[] = {"Ok", "OkCancel", "YesNo", "YesNoCancel"};
    static const char* const kIcons[] = {"None", "Exclamation", "Critical", "Information", "Question"};
    return QStringLiteral("%1 | %2 | %3 | %4")
        .arg(text, title, QLatin1String(kButtons[static_cast<int>(buttons)]),
             QLatin1String(kIcons[static_cast<int>(icon)]));
}

inline QStringList Boxes(const ScriptedDialogs& dialogs)
{
    QStringList shown;
    for (const Message& m : dialogs.messages) {
        shown << Box(m.text, m.title, m.buttons, m.icon);
    }
    return shown;
}

}  // namespace corvane::test
