// Both transfers over the real serial port code, against the repeater
// emulator on a pseudo-terminal.
#include "link/Emulator.h"
#include "link/LinkRig.h"

#include "ui/modRegistry.h"
#include "link/QtSerialPort.h"
#include "link/Transfers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;
using namespace corvane::test;

namespace {

using Program = BasicLinkRig<QtSerialPort>;

// The first box of every transfer, so each expected dialog list starts with it and the result box
// follows as the second and last entry.
const QString kCable = QStringLiteral("Make Sure Programming Cable is Connected to Programming Port On Corvane");

// Only the first kConfigSize bytes of an image are compared or written, so images that match in
// those bytes count as equal here.
QByteArray Config(const Image& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(kConfigSize));
}

}  // namespace

class EndToEndTest : public QObject {
    Q_OBJECT

private:
    // One folder serves every row and test; rows write repeater.cvn and sent.cvn into it again,
    // each time replacing the file an earlier row left.
    QTemporaryDir dir_;

private slots:
    // The report column holds the emulator's first line, which says what the emulator did, not
    // whether the program accepted it: the stall and bad-checksum rows fail in the program while
    // the emulator still reports "receive ok".
    void receive_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("report");
        QTest::newRow("complete") << "none" << "Receive Data Successful" << "receive ok";
        QTest::newRow("request echoed") << "echo" << "Receive Data Successful" << "receive ok";
        QTest::newRow("wrong ready") << "wrong-ready" << "Corvane Not Responding!" << "request refused";
        QTest::newRow("no answer") << "silent" << "Corvane Time Out!" << "request ignored";
        QTest::newRow("stall before byte 200") << "stall-before=200" << "Corvane Time Out Error!" << "receive ok";
        QTest::newRow("wrong image checksum") << "bad-image-checksum" << "Check Sum Error!" << "receive ok";
        QTest::newRow("line closed") << "hangup-after=100" << "Corvane Time Out Error!" << "hung up";
    }

    // The emulator holds a band 3 image with four channels; the program starts
    // from band 0.
    void receive()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QFETCH(QString, report);

        RunState repeater;
        // The band is set before the default image is built so the image is built for band 3; the
        // receive is then checked to carry band 3 and the four channels back into the program's
        // state.
        repeater.bandIndex = 3;
        BuildDefaultImage(repeater);
        repeater.image[0] = 4;
        // The checksum is recomputed after byte 0 changes, so the file itself is valid and only
        // the bad-image-checksum fault spoils it.
        repeater.image[kChecksumIndex] = ImageChecksum(repeater.image);
        const QString file = dir_.filePath(QStringLiteral("repeater.cvn"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(Config(repeater.image));
        out.close();

        // The 700 ms pause is only used by the stall fault; the stall row expecting a byte
        // time-out shows it is longer than the program waits for a byte.
        Emulator emulator({"--image", file, "--fault", fault, "--stall-ms", "700"});
        QVERIFY(!emulator.device().isEmpty());
        Program program;
        BuildDefaultImage(program.state);
        // Kept to prove that a failed receive leaves the program's image untouched.
        const Image before = program.state.image;

        const bool ok = ReceiveImage(program.link, *program.area);

        QCOMPARE(program.dialogs.texts(), (QStringList{kCable, message}));
        QCOMPARE(emulator.NextLine(), report);
        // The port is closed again whether the receive succeeded or failed.
        QVERIFY(!program.port.IsOpen());
        if (ok) {
            QVERIFY(Config(program.state.image) == Config(repeater.image));
            QCOMPARE(program.state.bandIndex, 3);
            QCOMPARE(program.state.channelCount, 4);
        } else {
            QVERIFY(program.state.image == before);
            QCOMPARE(program.state.bandIndex, 0);
        }
    }

    // A whole send at the protocol's pace; the emulator keeps the image with
    // byte 383 recomputed by the program.
    void send()
    {
        const QString saved = dir_.filePath(QStringLiteral("sent.cvn"));
        Emulator emulator({"--save", saved});
        Program program;
        program.state.bandIndex = 2;
        BuildDefaultImage(program.state);
        program.state.image[200] = 0xEE;  // a change the checksum does not know yet
        Image expected = program.state.image;
        // The expected image carries the checksum of the changed byte 200, as the program must
        // recompute it before sending.
        expected[kChecksumIndex] = ImageChecksum(expected);

        QVERIFY(SendImage(program.link, *program.area));

        QCOMPARE(program.dialogs.texts(), (QStringList{kCable, "Send Data Successful"}));
        const QString report = emulator.NextLine();
        QVERIFY2(report.startsWith(QLatin1String("send ok")), qPrintable(report));
        // The field after "median-gap-ms=" is read up to the next space, so "send ok
        // median-gap-ms=12.5 x" gives 12.5; a missing field gives an empty string, which reads as
        // 0 and fails the check below.
        const double medianGap = report.section(QLatin1String("median-gap-ms="), 1).section(QLatin1Char(' '), 0, 0).toDouble();
        QVERIFY2(medianGap >= 10.0, qPrintable(report));
        QFile in(saved);
        QVERIFY(in.open(QIODevice::ReadOnly));
        // The emulator saved exactly the configuration bytes, with the checksum the program
        // recomputed.
        QVERIFY(in.readAll() == Config(expected));
        QVERIFY(!program.port.IsOpen());
    }

    void sendFaults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        // A refused block and a line closed mid-block show the same box; only silence gives a
        // time-out instead.
        QTest::newRow("block 0 refused") << "nak-after=0" << "Error Sending Data To Corvane!";
        QTest::newRow("line closed mid-block") << "hangup-after=10" << "Error Sending Data To Corvane!";
        QTest::newRow("no answer") << "silent" << "Corvane Time Out!";
    }

    void sendFaults()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        Emulator emulator({"--fault", fault});
        Program program;
        BuildDefaultImage(program.state);
        QVERIFY(!SendImage(program.link, *program.area));
        QCOMPARE(program.dialogs.texts(), (QStringList{kCable, message}));
        QVERIFY(!program.port.IsOpen());
    }

    // One emulator serves one transfer after another, as a repeater does.
    void portCheckAndTransfersInTurn()
    {
        // No options: the emulator's own image and no fault.
        Emulator emulator({});
        Program program;
        BuildDefaultImage(program.state);
        QVERIFY(program.link.CheckPort());
        QVERIFY(ReceiveImage(program.link, *program.area));
        QVERIFY(ReceiveImage(program.link, *program.area));
        // Two boxes for each receive, the cable box and the result, so a successful port check
        // shows none.
        QCOMPARE(program.dialogs.messages.size(), 4);
    }
};

QTEST_MAIN(EndToEndTest)
#include "tst_endtoend.moc"
