// The main window shown with a scripted user, and one table of every window of
// the program with the command that opens it, for tests that look at each
// window in turn.
#pragma once

#include "app/frmMain.h"
#include "model/ChannelRecord.h"
#include "model/ChannelRules.h"
#include "model/CodeTables.h"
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
        active = QTest::qWaitForWindowActive(&main) && QTest::qWaitFor([this] { return main.StartedUp(); });
        dialogs.messages.clear();
    }
    ~ShownMainWindow() { main.State().quitConfirmed = true; }

    // The start-up image of the band with that many channels in use, the
    // channels going through every signalling type and option, so that every
    // kind of control shows.
    void UseImage(int band, int channels)
    {
        RunState& state = main.State();
        state.bandIndex = band;
        BuildDefaultImage(state);
        state.image[0] = static_cast<std::uint8_t>(channels);
        state.channelCount = channels;
        for (int k = 0; k < 20; ++k) {
            ChannelRecord record(state.image, k);
            const int type = k % 5;
            record.SetSignallingType(type);
            const ChannelRules::CodeDefaults codes = ChannelRules::DefaultCodes(type);
            if (!SignallingTypeOf(type)->Listed()) {
                record.SetRxCode(type, codes.rx);
                record.SetTxCode(type, codes.tx);
            }
            record.SetPowerLevel(k % 3);
            record.SetLockToneIndex(k % 4);
            record.SetCourtesy(k % 2 == 0);
            if (type >= kNxdn) {
                record.SetEncryption(k % 3 == 0);
                record.SetKey(k % 16 + 1);
                record.SetEmergency(k % 4 == 1);
            }
        }
    }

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

// Adds the columns "command", "window", "band" and "channels" (the image the
// window opens on) and a row for every window.
inline void AddEveryWindowRows()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("channels");
    QTest::newRow("main window") << QString() << QStringLiteral("frmMain") << 0 << 1;
    QTest::newRow("Common Data") << QStringLiteral("mnuCommonData") << QStringLiteral("frmSysData") << 0 << 20;
    QTest::newRow("channels 1") << QStringLiteral("mnuChanData") << QStringLiteral("frmChanData") << 0 << 1;
    QTest::newRow("channels 10") << QStringLiteral("mnuChanData") << QStringLiteral("frmChanData") << 0 << 10;
    QTest::newRow("channels") << QStringLiteral("mnuChanData") << QStringLiteral("frmChanData") << 0 << 20;
    QTest::newRow("channels band 4") << QStringLiteral("mnuChanData") << QStringLiteral("frmChanData") << 4 << 20;
    QTest::newRow("port dialog") << QStringLiteral("mnuCommport") << QStringLiteral("frmCom") << 0 << 1;
    QTest::newRow("help viewer") << QStringLiteral("mnuHelp2") << QStringLiteral("frmHelp") << 0 << 1;
    QTest::newRow("hex dump") << QStringLiteral("hot spot") << QStringLiteral("frmSram") << 0 << 1;
}

}  // namespace corvane::test
