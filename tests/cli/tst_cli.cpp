// corvane-cli as a user runs it: against the repeater emulator for read and
// write, on files for the other commands, checking exit statuses, messages
// and what is left on disk.
#include "cli/CliRun.h"
#include "link/Emulator.h"

#include "cli/ExitStatus.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;
using namespace corvane::test;

// Each private slot is a Qt Test case, and a slot with a _data companion runs once for each row
// the companion adds, reading its columns through QFETCH.
class CliTest : public QObject {
    Q_OBJECT

private:
    // One temporary directory serves every case of the object, so a file written by one case stays
    // visible to later cases unless it is overwritten or removed. The directory goes away with the
    // object.
    QTemporaryDir dir_;

    // Every file the cases create or inspect is named through here, inside the temporary
    // directory.
    QString Path(const QString& name) const { return dir_.filePath(name); }

    // Returns the full path that WriteFile gives back, so the result can go straight onto a
    // command line.
    QString Write(const QString& name, const QByteArray& bytes) const { return WriteFile(Path(name), bytes); }
    QByteArray ReadBack(const QString& name) const { return ReadFile(Path(name)); }

private slots:
    // Each row pairs an emulator fault with the exit status and the standard-error fragment the
    // read must produce; only "none" and "echo" are meant to succeed. The stall and hangup faults
    // carry a byte count that the message must repeat as "200 of 384" and "100 of 384".
    void read_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("complete") << "none" << int(ExitStatus::kSuccess) << "Receive Data Successful";
        QTest::newRow("request echoed") << "echo" << int(ExitStatus::kSuccess) << "Receive Data Successful";
        QTest::newRow("no answer") << "silent" << int(ExitStatus::kNoAnswer) << "Corvane Time Out!";
        QTest::newRow("wrong ready") << "wrong-ready" << int(ExitStatus::kRefused) << "Corvane Not Responding!";
        QTest::newRow("stall") << "stall-before=200" << int(ExitStatus::kTimeOut)
                               << "Corvane Time Out Error! The image stopped after 200 of 384 bytes.";
        QTest::newRow("checksum") << "bad-image-checksum" << int(ExitStatus::kChecksum) << "Check Sum Error!";
        QTest::newRow("line closed") << "hangup-after=100" << int(ExitStatus::kLineLost)
                                     << "Corvane Time Out Error! The line was lost after 100 of 384 bytes.";
    }

    // A band 3 repeater with four channels; the file appears only after a
    // whole, checked image, and a failed read leaves an older file alone.
    void read()
    {
        QFETCH(QString, fault);
        QFETCH(int, status);
        QFETCH(QString, message);
        // Byte 0, the channel count, is set before the checksum is recomputed, so the served image
        // is consistent and the only checksum failure is the one the bad-image-checksum fault
        // injects.
        Image repeater = Default(3);
        repeater[0] = 4;
        repeater[kChecksumIndex] = ImageChecksum(repeater);
        const QString image = Write(QStringLiteral("repeater.cvn"), Bytes(repeater));
        // The data tag goes into the output name, so each row writes its own file and a file left
        // by an earlier row cannot satisfy a later row's existence check.
        const QString out = Path(QStringLiteral("read-%1.cvn").arg(QTest::currentDataTag()));
        Emulator emulator({"--image", image, "--fault", fault, "--stall-ms", "700"});
        // A failed emulator start stops the case here instead of surfacing later as a port error.
        QVERIFY(!emulator.device().isEmpty());

        const Run run = Cli({"read", "--device", emulator.device(), out});

        QCOMPARE(run.status, status);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // The file must exist exactly when the status is success, so a failed read may leave no
        // output file, not even a partial one.
        QCOMPARE(QFile::exists(out), status == ExitStatus::kSuccess);
        if (status == ExitStatus::kSuccess) {
            QCOMPARE(ReadBack(QFileInfo(out).fileName()), Bytes(repeater));
        }
        // Nothing but the output file: no temporary left behind.
        QCOMPARE(QDir(dir_.path()).entryList({QFileInfo(out).fileName() + "*"}, QDir::Files).size(),
                 status == ExitStatus::kSuccess ? 1 : 0);
    }

    // A 384-byte file of filler already sits at the output path. The read fails on the image
    // checksum, and the old bytes must still be there afterwards.
    void readKeepsAnOlderFileOnFailure()
    {
        const QByteArray old(384, '\x11');
        const QString out = Write(QStringLiteral("old.cvn"), old);
        Emulator emulator({"--fault", "bad-image-checksum"});
        QCOMPARE(Cli({"read", "--device", emulator.device(), out}).status, int(ExitStatus::kChecksum));
        QCOMPARE(ReadBack(QStringLiteral("old.cvn")), old);
    }

    // Covers both ways of naming a port, a missing port, a missing device and the argument
    // combinations that count as usage errors.
    void portNumbersAndUsage()
    {
        Emulator emulator({});
        const QString out = Path(QStringLiteral("by-number.cvn"));
        // The emulator is port 1 through CORVANE_SERIAL_PORTS, as for the desktop program.
        QCOMPARE(Cli({"read", "--port", "1", out}).status, int(ExitStatus::kSuccess));
        // An emulator started without --image is expected to serve Default(0), so that is what the
        // file must hold.
        QCOMPARE(ReadBack(QStringLiteral("by-number.cvn")), Bytes(Default(0)));

        const Run absent = Cli({"read", "--port", "2", out});
        QCOMPARE(absent.status, int(ExitStatus::kPortError));
        QVERIFY2(absent.err.contains("Error Opening Com Port"), qPrintable(absent.err));
        QCOMPARE(Cli({"read", "--device", "/nonexistent/tty", out}).status, int(ExitStatus::kPortError));
        // --port and --device together are a usage error even when both exist. So are a read with
        // neither, an unknown command, and no arguments at all.
        QCOMPARE(Cli({"read", "--port", "1", "--device", "/dev/null", out}).status, int(ExitStatus::kUsage));
        QCOMPARE(Cli({"read", out}).status, int(ExitStatus::kUsage));
        QCOMPARE(Cli({"frobnicate"}).status, int(ExitStatus::kUsage));
        QCOMPARE(Cli({}).status, int(ExitStatus::kUsage));
    }

    // The program-level row expects COMMAND in its usage line, and each listed command expects its
    // own name in its usage line.
    void help_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("usage");
        QTest::newRow("program") << QStringList{"--help"} << "COMMAND";
        for (const char* command : {"ports", "read", "write", "check", "show", "diff", "export", "import", "hexdump"}) {
            QTest::newRow(command) << QStringList{command, "--help"} << QString::fromLatin1(command);
        }
    }

    void help()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, usage);
        const Run run = Cli(arguments);
        // Help is not an error: the status is 0 and the usage goes to standard output.
        QCOMPARE(run.status, 0);
        // section(..., 0, 0) keeps the text before the first newline, so only the first line is
        // checked; empty output gives an empty string and fails startsWith.
        const QString first = run.out.section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(first.startsWith("Usage:") && first.contains(usage), qPrintable(run.out));
    }

    // Each row pairs a fault and extra options with a status and a standard-error fragment. The
    // two store-other rows differ only in --verify: the emulator keeps another image, --verify
    // reports the changed field, and a plain write still reports success.
    void write_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("plain") << "none" << QStringList{} << int(ExitStatus::kSuccess) << "Send Data Successful";
        QTest::newRow("verified") << "none" << QStringList{"--verify"} << int(ExitStatus::kSuccess) << "Verified";
        QTest::newRow("repeater keeps another image") << "store-other" << QStringList{"--verify"}
                                                     << int(ExitStatus::kVerifyMismatch)
                                                     << "channel 1 RX frequency: 460.61250 \u2192 470.61250";
        QTest::newRow("unverified, the difference goes unseen")
            << "store-other" << QStringList{} << int(ExitStatus::kSuccess) << "Send Data Successful";
        QTest::newRow("no answer") << "silent" << QStringList{} << int(ExitStatus::kNoAnswer) << "Corvane Time Out!";
        // The numbers in nak-after=2 and silent-after=0 name the block at which the emulator stops
        // cooperating, and the expected message repeats that block number.
        QTest::newRow("block refused") << "nak-after=2" << QStringList{} << int(ExitStatus::kRefused)
                                       << "The repeater refused block 2.";
        QTest::newRow("final refusal") << "refuse" << QStringList{} << int(ExitStatus::kRefused)
                                       << "Wrong Protocol Detected!";
        QTest::newRow("block unanswered") << "silent-after=0" << QStringList{} << int(ExitStatus::kTimeOut)
                                          << "No answer to block 0.";
        QTest::newRow("wrong final checksum") << "bad-final-checksum" << QStringList{} << int(ExitStatus::kChecksum)
                                              << "Check Sum Error!";
        QTest::newRow("line closed") << "hangup-after=10" << QStringList{} << int(ExitStatus::kLineLost)
                                     << "Error Sending Data To Corvane!";
    }

    // A band 3 file whose checksum byte is stale: the repeater gets it
    // recomputed, and --verify compares against what was sent.
    void write()
    {
        QFETCH(QString, fault);
        QFETCH(QStringList, options);
        QFETCH(int, status);
        QFETCH(QString, message);
        Image file = Default(3);
        // Byte 200 is changed without recomputing the checksum, so the file's checksum byte is
        // stale while the repeater must still receive a correct one.
        file[200] = 0x42;
        const QString in = Write(QStringLiteral("in.cvn"), Bytes(file));
        const QString saved = Path(QStringLiteral("saved.cvn"));
        // Removed before each row so that a saved.cvn from an earlier row cannot pass for this
        // row's result.
        QFile::remove(saved);
        Emulator emulator({"--fault", fault, "--save", saved});

        // Row options sit between the device and the input path, so --verify is parsed as an
        // option of write.
        const Run run = Cli(QStringList{"write", "--device", emulator.device()} + options + QStringList{in});

        QCOMPARE(run.status, status);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // Whatever the outcome, the input file must still hold exactly the bytes it was written
        // with.
        QCOMPARE(ReadBack(QStringLiteral("in.cvn")), Bytes(file));
        // Only the fault-free rows are compared with the saved image. The local copy first gets
        // the checksum the write is expected to compute.
        if (fault == QLatin1String("none")) {
            file[kChecksumIndex] = ImageChecksum(file);
            QCOMPARE(ReadBack(QStringLiteral("saved.cvn")), Bytes(file));
        }
    }

    // Empty, one byte short of 384 and one byte over: none of them may be taken as a
    // configuration.
    void badFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("383 bytes") << QByteArray(383, '\0');
        QTest::newRow("385 bytes") << QByteArray(385, '\0');
    }

    // Every command refuses a file that is not a configuration, before it
    // touches the port.
    void badFiles()
    {
        QFETCH(QByteArray, bytes);
        const QString bad = Write(QStringLiteral("bad.cvn"), bytes);
        // good.cvn and the empty plan.csv fill the other argument slots of diff and import, so
        // bad.cvn is the only fault in each command.
        const QString good = Write(QStringLiteral("good.cvn"), Bytes(Default(0)));
        const QString csv = Write(QStringLiteral("plan.csv"), QByteArray());
        // write names a nonexistent device, so kBadFile rather than kPortError shows that the file
        // is checked before the port is opened. The last entry covers a file that does not exist
        // at all.
        for (const QStringList& arguments :
             {QStringList{"write", "--device", "/nonexistent/tty", bad}, QStringList{"show", bad},
              QStringList{"diff", good, bad}, QStringList{"export", bad}, QStringList{"import", bad, csv},
              QStringList{"hexdump", bad}, QStringList{"show", Path("missing.cvn")}}) {
            const Run run = Cli(arguments);
            QVERIFY2(run.status == ExitStatus::kBadFile, qPrintable(arguments.join(' ') + ": " + run.err));
        }
    }

    void showAndHexdump()
    {
        // A band 2 image with a channel count of 2: show must print the header fields and exactly
        // two channel rows.
        Image image = Default(2);
        image[0] = 2;
        const QString file = Write(QStringLiteral("show.cvn"), Bytes(image));
        const Run show = Cli({"show", file});
        QCOMPARE(show.status, 0);
        for (const char* text : {"File Name               VESTANE COMMS", "Band                    UHF: 400-470 MHz",
                                 "Time Out Timer          60 Sec", "Priority Format         Brisko Legacy",
                                 "Channel Data (2 of 20)"}) {
            QVERIFY2(show.out.contains(QString::fromUtf8(text)), text);
        }
        QVERIFY(show.out.contains(QRegularExpression("\\n  2 +410\\.61250 +410\\.61250 +CTCSS +067\\.0 +069\\.3 +682\\.5 +LOW ")));
        // No row starting with 3 means the channel rows stop at the channel count, not at the 20
        // records stored.
        QVERIFY(!show.out.contains(QRegularExpression("\\n  3 ")));

        const Run dump = Cli({"hexdump", file});
        QCOMPARE(dump.status, 0);
        // 25 non-empty lines are a heading plus 24 rows of 16 bytes, which covers the 384 bytes.
        // Offsets are in hex: the last row begins at 23 × 16 = 368 = 0x170, shown as "170". The
        // first data byte, 02, is the channel count set above.
        const QStringList lines = dump.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 25);
        QCOMPARE(lines[1], QStringLiteral("  0  02 01 04 4B 3C 00 00 00 00 00 00 00 00 01 00 00 ...K<..........."));
        QVERIFY(lines[24].startsWith(QStringLiteral("170  ")));
        // The final "." of the pattern matches any character, because the last byte of that row is
        // the checksum byte, 383.
        QVERIFY(lines[24].contains(QRegularExpression("VESTANE COMMS  .$")));
    }

    void diffNamesTheFields()
    {
        // Every change below touches one field, except byte 12 of a record, which no field reads,
        // so diff must fall back to a raw byte line for it.
        const Image a = Default(3);
        Image b = a;
        b[4] = 90;                          // time-out timer 60 -> 90 s
        b[RecordOffset(2) + 4] = 0x45;      // channel 3 RX frequency 460.61250 -> 450.61250
        b[RecordOffset(2) + 13] |= 0x10;    // channel 3 emergency
        // The raw line reports the absolute offset 76 (RecordOffset(2) + 12). It is expected after
        // the emergency line, although that flag is read from byte 77, so named fields come before
        // raw bytes rather than in offset order.
        b[RecordOffset(2) + 12] = 0x77;     // a byte no field reads
        const QString fa = Write(QStringLiteral("a.cvn"), Bytes(a));
        const QString fb = Write(QStringLiteral("b.cvn"), Bytes(b));

        // A file compared with itself prints nothing and exits 0, while any difference exits
        // kDifferent.
        const Run same = Cli({"diff", fa, fa});
        QCOMPARE(same.status, 0);
        QCOMPARE(same.out, QString());
        const Run run = Cli({"diff", fa, fb});
        QCOMPARE(run.status, int(ExitStatus::kDifferent));
        QCOMPARE(run.out.split('\n', Qt::SkipEmptyParts),
                 QStringList({QString::fromUtf8("Time Out Timer: 60 Sec \u2192 90 Sec"),
                              QString::fromUtf8("channel 3 RX frequency: 460.61250 \u2192 450.61250"),
                              QString::fromUtf8("channel 3 emergency: no \u2192 yes"),
                              QString::fromUtf8("byte 76: 01 \u2192 77")}));
    }

    // A file exported and imported again is the same file, byte for byte;
    // an edited plan lands in the output file only.
    void exportImport()
    {
        // Channel 6 (record 5) gets non-default values in each exported column. Bytes 8–9 (00 25)
        // export as TX code 025 and bytes 10–11 (00 07) as RX code 007. Byte 12 matches no column,
        // so the import must keep it from the base file.
        Image image = Default(3);
        image[RecordOffset(5) + 13] = 0x55;  // NXDN, narrow, emergency, lock tone 1
        image[RecordOffset(5) + 8] = 0x00;   // TX RAN 025
        image[RecordOffset(5) + 9] = 0x25;
        image[RecordOffset(5) + 10] = 0x00;  // RX RAN 007
        image[RecordOffset(5) + 11] = 0x07;
        image[RecordOffset(5) + 12] = 0xAB;  // carried as it is
        const QString file = Write(QStringLiteral("plan.cvn"), Bytes(image));
        const Run exported = Cli({"export", file});
        QCOMPARE(exported.status, 0);
        // Both the header and each row end in CR LF.
        QVERIFY(exported.out.startsWith("channel,RX frequency,TX frequency,signalling type,RX code,TX code,lock tone,"
                                        "power,time slot,encryption,key,emergency,narrow,courtesy\r\n"));
        QVERIFY2(exported.out.contains("\r\n6,460.61250,460.61250,NXDN,007,025,LOCK2,LOW,1,no,1,yes,yes,no\r\n"),
                 qPrintable(exported.out));
        const QString csv = Write(QStringLiteral("plan.csv"), exported.out.toUtf8());

        // Without -o, import rewrites the configuration file itself, and an unchanged plan must
        // give back the same bytes, including byte 12 and the checksum.
        const Run again = Cli({"import", file, csv});
        QVERIFY2(again.status == 0, qPrintable(again.err));
        QCOMPARE(ReadBack(QStringLiteral("plan.cvn")), Bytes(image));

        QString edited = exported.out;
        // Channel 2 gets a short RX frequency and DCS codes; diff shows the frequency normalised,
        // 451.125 → 451.12500.
        edited.replace("\r\n2,460.61250,460.61250,CTCSS,067.0,069.3", "\r\n2,451.125,460.61250,DCS,023,754");
        Write(QStringLiteral("edited.csv"), edited.toUtf8());
        const QString out = Path(QStringLiteral("edited.cvn"));
        // With -o the result goes to edited.cvn, and plan.cvn must stay as it was.
        const Run run = Cli({"import", file, Path("edited.csv"), "-o", out});
        QCOMPARE(run.status, 0);
        QCOMPARE(ReadBack(QStringLiteral("plan.cvn")), Bytes(image));
        const Run diff = Cli({"diff", file, out});
        QCOMPARE(diff.out.split('\n', Qt::SkipEmptyParts),
                 QStringList({QString::fromUtf8("channel 2 RX frequency: 460.61250 \u2192 451.12500"),
                              QString::fromUtf8("channel 2 signalling type: CTCSS \u2192 DCS"),
                              QString::fromUtf8("channel 2 RX code: 067.0 \u2192 023"),
                              QString::fromUtf8("channel 2 TX code: 069.3 \u2192 754")}));
    }

    void importRefusesBadCells()
    {
        const Image image = Default(0);
        const QString file = Write(QStringLiteral("keep.cvn"), Bytes(image));
        QString csv = Cli({"export", file}).out;
        csv.replace("\r\n3,160.61000,160.61000,CTCSS,067.0,069.3,682.5,LOW,1,no,1,no,no,no",
                    "\r\n3,180.00000,160.61000,CTCSS,066.0,069.3,682.5,MAX,1,no,17,no,no,no");
        // An NXDN RX code of 051 lies beyond 001–050, while the TX code 050 at the edge is
        // accepted.
        csv.replace("\r\n7,160.61000,160.61000,CTCSS,067.0,069.3", "\r\n7,160.61000,160.61000,NXDN,051,050");
        Write(QStringLiteral("bad.csv"), csv.toUtf8());

        const Run run = Cli({"import", file, Path("bad.csv"), "-o", Path("never.cvn")});

        QCOMPARE(run.status, int(ExitStatus::kBadFile));
        const QStringList expected = {
            "line 4, column \"RX frequency\": Data must be in the range of  136- 174",
            "line 4, column \"RX code\": \"066.0\" is not a CTCSS tone of the list",
            "line 4, column \"power\": \"MAX\" is not LOW, MID or HIGH",
            "line 4, column \"key\": \"17\" is not a key from 1 to 16",
            "line 8, column \"RX code\": Illegal RAN Code...Must be 001-050",
        };
        for (const QString& line : expected) {
            QVERIFY2(run.err.contains(line), qPrintable(run.err));
        }
        // Every bad cell is reported, not only the first one. Counting "line " proves there are
        // exactly these five messages and no others.
        QCOMPARE(run.err.count("line "), expected.size());
        // A rejected import writes neither the -o file nor the source configuration.
        QVERIFY(!QFile::exists(Path("never.cvn")));
        QCOMPARE(ReadBack(QStringLiteral("keep.cvn")), Bytes(image));
    }
};

QTEST_GUILESS_MAIN(CliTest)
#include "tst_cli.moc"
