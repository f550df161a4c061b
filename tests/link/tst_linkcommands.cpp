// The link's commands as the main window runs them: the start-up port check,
// the port dialog, and send and receive from the menus.
#include "link/ShownMain.h"

#include "app/frmMain.h"
#include "ui/modPublics.h"
#include "model/RunState.h"
#include "support/ScriptedDialogs.h"

#include <QtTest>

using namespace corvane;
using namespace corvane::test;

class LinkCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void startUpChecksThePort_data()
    {
        QTest::addColumn<bool>("openFails");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("port present") << false << QStringList{};
        QTest::newRow("port absent") << true << QStringList{"Error Opening Com Port"};
    }

    void startUpChecksThePort()
    {
        QFETCH(bool, openFails);
        QFETCH(QStringList, boxes);
        ScriptedDialogs dialogs;
        ScriptedPort port;
        port.openFails = openFails;
        frmMain main(dialogs, port);
        main.SetProgramFolder(QCoreApplication::applicationDirPath());
        // The port is tried while loading; its error comes up over the window
        // once that is on screen.
        main.Load();
        QCOMPARE(port.calls.mid(0, 4), (QStringList{"port 1", "settings 19200,N,8,1", "dtr 1", "open"}));
        QVERIFY(!port.IsOpen());
        QVERIFY(dialogs.messages.isEmpty());
        bool windowShown = false;
        dialogs.onMessage = [&](const Message&) { windowShown = main.windowHandle()->isExposed(); };
        main.show();
        QVERIFY(QTest::qWaitFor([&main] { return main.StartedUp(); }));

        QStringList texts;
        for (const Message& m : dialogs.messages) {
            texts << m.text;
        }
        QCOMPARE(texts, boxes);
        QCOMPARE(windowShown, !boxes.isEmpty());
    }

    void commandsReachTheLink()
    {
        ShownMain rig;
        auto& [dialogs, port, main] = rig;

        main.mnuCommport_Click();
        QVERIFY(modPublics::FindChildWindow(main.MdiArea(), "frmCom"));

        // Each transfer closes the port dialog, opens the port and asks for the
        // cable; Cancel ends it there.
        dialogs.answers = {Answer::Cancel, Answer::Cancel};
        main.mnuDownload_Click();
        QVERIFY(!modPublics::FindChildWindow(main.MdiArea(), "frmCom"));
        QCOMPARE(dialogs.messages.last().title, QStringLiteral("Send Data To Corvane"));
        main.mnuUpload_Click();
        QCOMPARE(dialogs.messages.last().title, QStringLiteral("Receive Data"));
        QCOMPARE(port.calls.count("open"), 3);
        QVERIFY(!port.IsOpen());
    }

    // While a transfer runs (here: at its cable prompt) no command can start
    // and the window refuses to close without asking; afterwards both work again.
    void transferHoldsOffCommandsAndClosing()
    {
        ShownMain rig;
        auto& [dialogs, port, main] = rig;
        const auto actions = main.findChildren<QAction*>();
        QVERIFY(!actions.isEmpty());

        bool allOff = false;
        bool closed = true;
        dialogs.onMessage = [&](const Message&) {
            allOff = std::none_of(actions.begin(), actions.end(), [](QAction* a) { return a->isEnabled(); });
            closed = main.close();
        };
        dialogs.answers = {Answer::Cancel};
        main.mnuDownload_Click();

        QVERIFY(allOff);
        QVERIFY(!closed);
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(main.isVisible());
        QVERIFY(rig.CommandsEnabled());
    }
};

QTEST_MAIN(LinkCommandsTest)
#include "tst_linkcommands.moc"
