// The main window after start-up, shown, on a scripted port and dialogs.
#pragma once

#include "link/ScriptedPort.h"

#include "app/frmMain.h"
#include "support/ScriptedDialogs.h"

#include <QCoreApplication>

namespace corvane::test {

struct ShownMain {
    ScriptedDialogs dialogs;
    ScriptedPort port;
    frmMain main{dialogs, port};

    ShownMain()
    {
        main.SetProgramFolder(QCoreApplication::applicationDirPath());
        main.Load();
        main.show();
    }
};

}  // namespace corvane::test
