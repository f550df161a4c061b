// "Receive Download" through the main window against a repeater that
// misbehaves in every way the emulator knows: the exact message, the link at
// rest afterwards, the image untouched by every failed receive, and a good
// receive on the same port number afterwards.
#include "link/ProgramOnEmulator.h"

using namespace corvane;
using namespace corvane::test;

class FaultsReceiveTest : public QObject {
    Q_OBJECT

private slots:
    void init() { modRegistry::SaveBand(0); }

    void receive_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("stallMs");
        QTest::addColumn<int>("vanishAtMs");  // -1: the device stays
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("report");  // the emulator's line; empty when it vanished
        QTest::addColumn<bool>("lineDropped");

        const QString ok = Box("Receive Data Successful", "Receive Data");
        const QString notResponding = Box("Corvane Not Responding!");
        const QString timeOut = Box("Corvane Time Out!");
        const QString byteTimeOut = Box("Corvane Time Out Error!");
        QTest::newRow("clean") << "none" << 0 << -1 << ok << "receive ok" << false;
        QTest::newRow("request echoed") << "echo" << 0 << -1 << ok << "receive ok" << false;
        QTest::newRow("490 ms between bytes") << "slow-every=64" << 490 << -1 << ok << "receive ok" << false;
        QTest::newRow("no answer") << "silent" << 0 << -1 << timeOut << "request ignored" << false;
        QTest::newRow("wrong ready") << "wrong-ready" << 0 << -1 << notResponding << "request refused" << false;
        QTest::newRow("noise before the acknowledge")
            << "junk" << 0 << -1 << notResponding << "request answered with noise" << false;
        QTest::newRow("one 520 ms gap") << "stall-before=200" << 520 << -1 << byteTimeOut << "receive ok" << false;
        QTest::newRow("wrong image checksum") << "bad-image-checksum" << 0 << -1
                                              << Box("Check Sum Error!", kAppTitle, Buttons::Ok, Icon::Critical)
                                              << "receive ok" << false;
        QTest::newRow("line closed at the request") << "hangup-at-request" << 0 << -1 << timeOut << "hung up" << true;
        QTest::newRow("line closed before the image") << "hangup-after=0" << 0 << -1 << byteTimeOut << "hung up" << true;
        QTest::newRow("line closed in a block") << "hangup-after=100" << 0 << -1 << byteTimeOut << "hung up" << true;
        QTest::newRow("line closed before the last byte")
            << "hangup-after=383" << 0 << -1 << byteTimeOut << "hung up" << true;
        QTest::newRow("device vanishes at the request") << "silent" << 0 << 200 << timeOut << "" << true;
        QTest::newRow("device vanishes in the image") << "slow-every=64" << 490 << 1200 << byteTimeOut << "" << true;
    }

    void receive()
    {
        QFETCH(QString, fault);
        QFETCH(int, stallMs);
        QFETCH(int, vanishAtMs);
        QFETCH(QString, message);
        QFETCH(QString, report);
        QFETCH(bool, lineDropped);

        FaultBench bench;
        bench.Start(fault, stallMs);
        ShownProgram program;
        QVERIFY(program.dialogs.messages.isEmpty());  // the start-up port check found the repeater
        const RunState before = program.main.State();
        if (vanishAtMs >= 0)
            QTimer::singleShot(vanishAtMs, [&bench] { bench.Current().Vanish(); });

        program.main.mnuUpload_Click();

        QCOMPARE(Boxes(program.dialogs),
                 (QStringList{Box(kCable, "Receive Data", Buttons::OkCancel), message}));
        if (!report.isEmpty())
            QCOMPARE(bench.Current().NextLine(), report);
        CheckLinkAtRest(program);
        const RunState& after = program.main.State();
        if (message.startsWith(QLatin1String("Receive Data Successful"))) {
            QVERIFY(std::equal(bench.RepeaterImage().begin(), bench.RepeaterImage().begin() + kConfigSize,
                               after.image.begin()));
            QCOMPARE(after.bandIndex, 3);
            QCOMPARE(after.channelCount, 4);
            QCOMPARE(modRegistry::GetSetting("FreqBand", "Band", ""), QStringLiteral("3"));
        } else {
            QVERIFY(after.image == before.image);
            QCOMPARE(after.bandIndex, before.bandIndex);
            QCOMPARE(after.channelCount, before.channelCount);
            QCOMPARE(after.saved, before.saved);
            QCOMPARE(modRegistry::GetSetting("FreqBand", "Band", ""), QStringLiteral("0"));
        }

        bench.ReceiveAgain(program, lineDropped, bench.RepeaterImage());
    }

    // The port dialog's check when the adapter has been pulled: the port
    // error, the dialog still open for another choice; plugged in again, Ok
    // takes it.
    void portDialogWithTheDeviceGone()
    {
        FaultBench bench;
        bench.Start(QStringLiteral("none"));
        ShownProgram program;
        program.main.mnuCommport_Click();
        QWidget* dialog = modPublics::FindChildWindow(program.main.MdiArea(), QStringLiteral("frmCom"));
        QVERIFY(dialog);
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("btnOK"));
        QVERIFY(ok);

        bench.Current().Vanish();
        ok->click();
        QCOMPARE(Boxes(program.dialogs), (QStringList{Box("Error Opening Com Port")}));
        QVERIFY(modPublics::FindChildWindow(program.main.MdiArea(), QStringLiteral("frmCom")));
        QVERIFY(!program.port.IsOpen());

        bench.Start(QStringLiteral("none"));
        ok->click();
        QCOMPARE(program.dialogs.messages.size(), 1);
        QTRY_VERIFY(!modPublics::FindChildWindow(program.main.MdiArea(), QStringLiteral("frmCom")));
        bench.ReceiveAgain(program, false, bench.RepeaterImage());
    }
};

QTEST_MAIN(FaultsReceiveTest)
#include "tst_faults_receive.moc"
