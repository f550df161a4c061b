// "Receive Download" through the main window against a repeater that
// misbehaves in every way the emulator knows: the exact message, the link at
// rest afterwards, the image untouched by every failed receive, and a good
// receive on the same port number afterwards. The pauses just under and just
// over the time-out are in tst_receive_timing.
#include "link/ProgramOnEmulator.h"

using namespace corvane;
using namespace corvane::test;

class FaultsReceiveTest : public QObject {
    Q_OBJECT

private slots:
    void init() { modRegistry::SaveBand(0); }

    void receive_data()
    {
        AddReceiveColumns();

        const QString ok = Box("Receive Data Successful", "Receive Data");
        const QString notResponding = Box("Corvane Not Responding!");
        const QString timeOut = Box("Corvane Time Out!");
        const QString byteTimeOut = Box("Corvane Time Out Error!");
        QTest::newRow("clean") << "none" << 0 << -1 << ok << "receive ok" << false;
        QTest::newRow("request echoed") << "echo" << 0 << -1 << ok << "receive ok" << false;
        QTest::newRow("no answer") << "silent" << 0 << -1 << timeOut << "request ignored" << false;
        QTest::newRow("wrong ready") << "wrong-ready" << 0 << -1 << notResponding << "request refused" << false;
        QTest::newRow("noise before the acknowledge")
            << "junk" << 0 << -1 << notResponding << "request answered with noise" << false;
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

    void receive() { ReceiveCurrentRow(); }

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
        // The system's reason: the device is gone.
        const QString device = qEnvironmentVariable("CORVANE_SERIAL_PORTS");
        QCOMPARE(Boxes(program.dialogs),
                 (QStringList{Box("Error Opening Com Port\r\n\r\n" + device + ": No such file or directory")}));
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
