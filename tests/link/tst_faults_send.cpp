// "Send Upload" through the main window against a repeater that misbehaves
// in every way the emulator knows: the exact message, the link at rest
// afterwards, the image changed in byte 383 only, and a good transfer on the
// same port number afterwards.
#include "link/ProgramOnEmulator.h"

using namespace corvane;
using namespace corvane::test;

class FaultsSendTest : public QObject {
    Q_OBJECT

private slots:
    // lineDropped is passed on to ReceiveAgain for the closing good receive; vanishAtMs schedules
    // the device's removal from the start of the send.
    void send_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("vanishAtMs");  // -1: the device stays
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("report");  // start of the emulator's line; empty when it vanished
        QTest::addColumn<bool>("lineDropped");

        const QString ok = Box("Send Data Successful", "Send Data");
        const QString notResponding = Box("Corvane Not Responding!");
        const QString timeOut = Box("Corvane Time Out!");
        const QString sendError = Box("Error Sending Data To Corvane!");
        QTest::newRow("clean") << "none" << -1 << ok << "send ok" << false;
        QTest::newRow("request echoed") << "echo" << -1 << ok << "send ok" << false;
        QTest::newRow("no answer") << "silent" << -1 << timeOut << "request ignored" << false;
        QTest::newRow("wrong ready") << "wrong-ready" << -1 << notResponding << "request refused" << false;
        QTest::newRow("noise before the acknowledge")
            << "junk" << -1 << notResponding << "request answered with noise" << false;
        QTest::newRow("block 0 refused") << "nak-after=0" << -1 << sendError << "send refused after block 0" << false;
        QTest::newRow("last block refused") << "nak-after=5" << -1 << sendError << "send refused after block 5" << false;
        QTest::newRow("block 0 unanswered") << "silent-after=0" << -1 << timeOut << "send unanswered after block 0"
                                            << false;
        QTest::newRow("refused") << "refuse" << -1
                                 << Box("Wrong Protocol Detected!  Check Corvane Model # and Programming Signaling.",
                                        kAppTitle, Buttons::Ok, Icon::Critical)
                                 << "send not accepted" << false;
        // Here and in the next row the emulator reports "send ok" yet the program shows an error,
        // so the repeater is still expected to hold the sent image.
        QTest::newRow("wrong final checksum") << "bad-final-checksum" << -1
                                              << Box("Check Sum Error!", kAppTitle, Buttons::Ok, Icon::Critical)
                                              << "send ok" << false;
        QTest::newRow("final answer cut short") << "short-final" << -1 << timeOut << "send ok" << false;
        QTest::newRow("line closed at the request") << "hangup-at-request" << -1 << sendError << "hung up" << true;
        QTest::newRow("line closed in a block") << "hangup-after=100" << -1 << sendError << "hung up" << true;
        QTest::newRow("line closed before the final answer")
            << "hangup-before-final" << -1 << sendError << "hung up" << true;
        // These rows vanish the device instead of scripting a fault in the emulator; no line is
        // read from an emulator that is gone.
        QTest::newRow("device vanishes at the request") << "silent" << 200 << sendError << "" << true;
        QTest::newRow("device vanishes in a block") << "none" << 1000 << sendError << "" << true;
    }

    void send()
    {
        QFETCH(QString, fault);
        QFETCH(int, vanishAtMs);
        QFETCH(QString, message);
        QFETCH(QString, report);
        QFETCH(bool, lineDropped);

        FaultBench bench;
        bench.Start(fault);
        ShownProgram program;
        QVERIFY(program.dialogs.messages.isEmpty());  // the start-up port check found the repeater
        RunState& state = program.main.State();
        // XOR with a nonzero constant always changes the byte, whatever the default image holds.
        state.image[200] ^= 0x5A;  // a change byte 383 does not account for yet
        Image expected = state.image;
        expected[kChecksumIndex] = ImageChecksum(expected);
        const int band = state.bandIndex;
        // The timer can only fire while the click below waits on the event loop, so these rows
        // need the transfer to run events as it waits.
        if (vanishAtMs >= 0)
            QTimer::singleShot(vanishAtMs, [&bench] { bench.Current().Vanish(); });

        program.main.mnuDownload_Click();

        QCOMPARE(Boxes(program.dialogs),
                 (QStringList{Box(kCable, "Send Data To Corvane", Buttons::OkCancel), message}));
        if (!report.isEmpty()) {
            const QString line = bench.Current().NextLine();
            QVERIFY2(line.startsWith(report), qPrintable(line));
        }
        CheckLinkAtRest(program);
        // The recomputed checksum stays in the program's image even when the send fails, and the
        // image is otherwise unchanged.
        QVERIFY(state.image == expected);
        // The state stays marked as saved after the send, failed or not.
        QVERIFY(state.saved);
        QCOMPARE(state.bandIndex, band);
        // The repeater keeps every image it took in whole, also when its
        // answer then went wrong on the way back.
        const bool accepted = report.startsWith(QLatin1String("send ok"));
        if (accepted) {
            QFile sent(bench.SavedFile());
            QVERIFY(sent.open(QIODevice::ReadOnly));
            QCOMPARE(sent.readAll(),
                     QByteArray(reinterpret_cast<const char*>(expected.data()), static_cast<qsizetype>(kConfigSize)));
        }

        // The good receive afterwards must bring back the sent image when the repeater took it in
        // whole, and the repeater's first image otherwise.
        bench.ReceiveAgain(program, lineDropped, accepted ? expected : bench.RepeaterImage());
    }
};

QTEST_MAIN(FaultsSendTest)
#include "tst_faults_send.moc"
