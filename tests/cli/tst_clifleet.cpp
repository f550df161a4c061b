// corvane-cli for a fleet of repeaters: writes refused for files that cannot
// be configurations, diff that agrees with what a write leaves in the
// repeater (the README's loop run as written), ports, backups and pipes.
#include "cli/CliRun.h"
#include "link/Emulator.h"

#include "cli/ExitStatus.h"
#include "model/ChannelRecord.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace corvane;
using namespace corvane::test;

namespace {

// A file as the desktop program saves it after a channel edit: the channel
// window leaves byte 383 as it was, so it no longer matches the bytes.
Image DesktopSaved()
{
    // The checksum is made valid for a channel count of 3. Then channel 2's (index 1) RX frequency
    // changes without a new checksum, which leaves byte 383 stale.
    Image image = Default(2);
    image[0] = 3;
    image[kChecksumIndex] = ImageChecksum(image);
    ChannelRecord(image, 1).SetRxFrequency("451.12500");
    return image;
}

Image Erased()
{
    // fill_n sets kConfigSize bytes of the value-initialised image to 0xFF.
    Image image{};
    std::fill_n(image.begin(), kConfigSize, 0xFF);
    return image;
}

// The first 384 bytes of a text file.
Image Text()
{
    QByteArray text;
    // The text repeats until it has at least kConfigSize bytes, and only the first kConfigSize are
    // copied. Byte 0 is '~', 126, which write reports as a channel count out of range.
    while (text.size() < static_cast<qsizetype>(kConfigSize)) {
        text += "~ABOUT\r\nCorvane Programmer reads and writes the repeater's configuration.\r\n";
    }
    Image image{};
    std::copy_n(text.begin(), kConfigSize, image.begin());
    return image;
}

QString BackupFolder()
{
    // init deletes this folder before each case, so Backups lists only the files of the running
    // case.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Corvane/Corvane");
}

QStringList Backups()
{
    // Sorted by name: with timestamp prefixes, an earlier backup comes first.
    return QDir(BackupFolder()).entryList({QStringLiteral("*.cvn")}, QDir::Files, QDir::Name);
}

// The shell block of the README that follows `lead`, indented by four blanks.
QString ReadmeBlock(const QString& lead)
{
    // Finds the first occurrence of lead, then collects the lines that start with four spaces and
    // strips that indent. Unindented lines before the block are skipped. Once the block has
    // started, a blank line is passed over and left out, and the first non-blank unindented line
    // ends it. The result is empty when lead is absent or no indented line follows it.
    const QString readme = QString::fromUtf8(ReadFile(QStringLiteral(CORVANE_SOURCE_DIR "/README.md")));
    const qsizetype at = readme.indexOf(lead);
    if (at < 0) {
        return {};
    }
    QStringList block;
    bool started = false;
    // mid(1) drops the remainder of the line that holds lead.
    for (const QString& line : readme.mid(at).split(QLatin1Char('\n')).mid(1)) {
        if (line.startsWith(QLatin1String("    "))) {
            started = true;
            block << line.mid(4);
        } else if (started && !line.trimmed().isEmpty()) {
            break;
        }
    }
    return block.join(QLatin1Char('\n')).trimmed();
}

}  // namespace

class CliFleetTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

    QString Path(const QString& name) const { return dir_.filePath(name); }
    QString Put(const QString& name, const Image& image) const { return WriteFile(Path(name), Bytes(image)); }

private slots:
    // Qt Test calls init before each case and before each data row, so every run starts with no
    // backups.
    void init() { QDir(BackupFolder()).removeRecursively(); }

    // write must list every problem, indented, and then say whether the image was sent. --force
    // sends it anyway but still lists the problems. The desktop-saved file has a stale checksum
    // and still passes, so byte 383 is not one of the checks.
    void write_data()
    {
        QTest::addColumn<Image>("image");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("erased memory") << Erased() << QStringList{} << int(ExitStatus::kInvalidImage)
                                       << QStringList{"  channel count: 255 is not 1 to 20",
                                                      "  band code: FF is none of 01, 02, 04, 08, 10",
                                                      "  channel 20 TX code: FF FF is not a valid DMR code",
                                                      "nothing was sent (--force sends it anyway)"};
        QTest::newRow("a text file") << Text() << QStringList{} << int(ExitStatus::kInvalidImage)
                                     << QStringList{"  channel count: 126 is not 1 to 20",
                                                    "  band code: 42 is none of 01, 02, 04, 08, 10"};
        QTest::newRow("forced") << Erased() << QStringList{"--force"} << int(ExitStatus::kSuccess)
                                << QStringList{"  channel count: 255 is not 1 to 20", "sent anyway (--force)",
                                               "Send Data Successful"};
        QTest::newRow("saved by the desktop program") << DesktopSaved() << QStringList{} << int(ExitStatus::kSuccess)
                                                      << QStringList{"Send Data Successful"};
    }

    // Nothing reaches the repeater unless the file passes or --force says so.
    void write()
    {
        QFETCH(Image, image);
        QFETCH(QStringList, options);
        QFETCH(int, status);
        QFETCH(QStringList, told);
        const QString file = Put(QStringLiteral("in.cvn"), image);
        const QString saved = Path(QStringLiteral("saved.cvn"));
        QFile::remove(saved);
        Emulator emulator({"--save", saved});

        const Run run = Cli(QStringList{"write", "--device", emulator.device()} + options + QStringList{file});

        QCOMPARE(run.status, status);
        for (const QString& line : told) {
            QVERIFY2(run.err.contains(line), qPrintable(run.err));
        }
        // saved.cvn only appears when the emulator received an image, so its absence shows that a
        // refused write sent nothing.
        QCOMPARE(QFile::exists(saved), status == ExitStatus::kSuccess);
    }

    void check_data()
    {
        QTest::addColumn<Image>("image");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        // The image comes on standard input, so the report names it "-".
        QTest::newRow("valid") << DesktopSaved() << int(ExitStatus::kSuccess) << "-: a valid configuration\n";
        Image badTone = Default(0);
        // Byte 11 of channel 1's record changes so the RX code reads 06 71, which check reports on
        // standard output as its only line.
        badTone[RecordOffset(0) + 11] = 0x71;
        QTest::newRow("one tone") << badTone << int(ExitStatus::kInvalidImage)
                                  << "  channel 1 RX code: 06 71 is not a valid CTCSS code\n";
    }

    // check runs write's checks alone, here on standard input.
    void check()
    {
        QFETCH(Image, image);
        QFETCH(int, status);
        QFETCH(QString, out);
        // The second argument of Cli is fed to standard input.
        const Run run = Cli({"check", "-"}, Bytes(image));
        QCOMPARE(run.status, status);
        QCOMPARE(run.out, out);
    }

    // A file saved after a channel edit and what the repeater holds after a
    // write of it differ only in byte 383, which diff leaves to --bytes.
    void diffLeavesTheChecksumToBytes()
    {
        // written is saved with its checksum recomputed, as the repeater would hold it after a
        // write. A plain diff ignores byte 383, while --bytes reports it.
        const Image saved = DesktopSaved();
        Image written = saved;
        written[kChecksumIndex] = ImageChecksum(written);
        const QString a = Put(QStringLiteral("saved.cvn"), saved);
        const QString b = Put(QStringLiteral("written.cvn"), written);

        const Run plain = Cli({"diff", a, b});
        QCOMPARE(plain.status, int(ExitStatus::kSuccess));
        QCOMPARE(plain.out, QString());
        const Run bytes = Cli({"diff", "--bytes", a, b});
        QCOMPARE(bytes.status, int(ExitStatus::kDifferent));
        // Both bytes become two hex digits and are then uppercased. toUpper also uppercases the
        // word, so replace turns it back into "checksum".
        QCOMPARE(bytes.out, QStringLiteral("checksum: %1 \u2192 %2\n")
                                .arg(saved[kChecksumIndex], 2, 16, QLatin1Char('0'))
                                .arg(written[kChecksumIndex], 2, 16, QLatin1Char('0'))
                                .toUpper()
                                .replace(QStringLiteral("CHECKSUM"), QStringLiteral("checksum")));
    }

    // The README's loop, as written there, over three repeaters written from
    // a desktop file: only the one that holds something else is named.
    void readmeFleetLoop()
    {
        // The loop comes from the README text itself, and the check for "read --port" ensures that
        // the right block was found.
        const QString loop = ReadmeBlock(QStringLiteral("And the other way round"));
        QVERIFY2(loop.contains(QLatin1String("corvane-cli read --port")), qPrintable(loop));
        // fleet has a stale checksum, written is what a write of it leaves, and other also differs
        // in the time-out timer.
        const Image fleet = DesktopSaved();
        Image written = fleet;
        written[kChecksumIndex] = ImageChecksum(written);
        Image other = written;
        other[4] = 90;  // time-out timer 90 s
        other[kChecksumIndex] = ImageChecksum(other);
        // The loop runs in its own directory, holding only fleet.cvn, and must leave
        // repeater-1.cvn to repeater-3.cvn there.
        QTemporaryDir work;
        WriteFile(work.filePath(QStringLiteral("fleet.cvn")), Bytes(fleet));
        const QString same = Put(QStringLiteral("written.cvn"), written);
        const QString changed = Put(QStringLiteral("other.cvn"), other);
        Emulator one({"--image", same});
        Emulator two({"--image", changed});
        Emulator three({"--image", same});

        QProcess shell;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Colon-separated devices, so port N in the loop is the Nth emulator.
        environment.insert(QStringLiteral("CORVANE_SERIAL_PORTS"),
                           QStringList{one.device(), two.device(), three.device()}.join(QLatin1Char(':')));
        // The test binary's directory goes in front of PATH, so it is searched first for the
        // commands the loop runs.
        environment.insert(QStringLiteral("PATH"),
                           QCoreApplication::applicationDirPath() + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
        shell.setProcessEnvironment(environment);
        shell.setWorkingDirectory(work.path());
        shell.start(QStringLiteral("bash"), {QStringLiteral("-c"), loop});
        // If the shell has not finished after 30 s, the case fails instead of hanging.
        QVERIFY(shell.waitForFinished(30000));

        // Standard output holds one diff line, from repeater 2. Repeaters 1 and 3 print nothing,
        // although fleet.cvn's checksum differs from theirs.
        QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), QStringLiteral("Time Out Timer: 60 Sec \u2192 90 Sec\n"));
        for (int n : {1, 2, 3}) {
            QCOMPARE(ReadFile(work.filePath(QStringLiteral("repeater-%1.cvn").arg(n))), Bytes(n == 2 ? other : written));
        }
    }

    void portsAndDevices()
    {
        Emulator repeater({"--fault", "silent"});
        const QString device = repeater.device();
        // qputenv changes this process's environment for the rest of the object's cases. Port 1 is
        // a path that does not exist, and port 2 is the silent emulator.
        qputenv("CORVANE_SERIAL_PORTS", (QStringLiteral("/dev/nonexistent-tty:") + device).toLocal8Bit());

        const Run ports = Cli({"ports"});
        QCOMPARE(ports.status, 0);
        const QStringList lines = ports.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // A header line and one line for each listed device, including the one that does not
        // exist.
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].startsWith(QLatin1String("Port  Device")));
        QVERIFY2(lines[1].startsWith(QLatin1String("1     /dev/nonexistent-tty")), qPrintable(ports.out));
        QVERIFY2(lines[2].startsWith(QStringLiteral("2     ") + device), qPrintable(ports.out));

        // Every failure names the device, by number or by path.
        const QString out = Path(QStringLiteral("never.cvn"));
        struct Case {
            QStringList arguments;
            int status;
            QString told;
        };
        // --port takes a number or a device path, and both name the device in the message. Port 3
        // lies beyond the two listed.
        for (const Case& c : {Case{{"read", "--port", "2", out}, ExitStatus::kNoAnswer, device + ": Corvane Time Out!"},
                              Case{{"read", "--port", device, out}, ExitStatus::kNoAnswer, device + ": Corvane Time Out!"},
                              Case{{"read", "--port", "1", out}, ExitStatus::kPortError,
                                   "Error Opening Com Port: /dev/nonexistent-tty: "},
                              Case{{"read", "--port", "3", out}, ExitStatus::kPortError, "there is no port 3"}}) {
            const Run run = Cli(c.arguments);
            QCOMPARE(run.status, c.status);
            QVERIFY2(run.err.contains(c.told), qPrintable(run.err));
        }
        // No case may create the output file.
        QVERIFY(!QFile::exists(out));
    }

    // The same backups as the desktop program, in its folder, named with the
    // configuration's file name.
    void readAndWriteKeepBackups()
    {
        Image repeater = Default(1);
        // Backup names use this text with spaces and "/" turned into "_" and the trailing spaces
        // dropped, giving SITE_7_NORTH.
        const std::string_view name = "SITE 7/NORTH   ";
        std::copy(name.begin(), name.end(), repeater.begin() + kFileNameStart);
        repeater[kChecksumIndex] = ImageChecksum(repeater);
        Emulator emulator({"--image", Put(QStringLiteral("repeater.cvn"), repeater)});
        QCOMPARE(Cli({"read", "--device", emulator.device(), Path(QStringLiteral("site.cvn"))}).status, 0);
        Image edited = repeater;
        edited[4] = 120;  // checksum left stale: the send computes it
        QCOMPARE(Cli({"write", "--device", emulator.device(), Put(QStringLiteral("edited.cvn"), edited)}).status, 0);

        // Two backups are expected: the image received by read, and the image sent by write with
        // its checksum recomputed. Each name starts with a UTC timestamp with milliseconds, then
        // the file name, then receive or send.
        const QStringList names = Backups();
        QCOMPARE(names.size(), 2);
        QVERIFY2(names[0].contains(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d{6}\\.\\d{3}Z-SITE_7_NORTH-receive\\.cvn$"))),
                 qPrintable(names[0]));
        QVERIFY2(names[1].endsWith(QLatin1String("Z-SITE_7_NORTH-send.cvn")), qPrintable(names[1]));
        QCOMPARE(ReadFile(BackupFolder() + QLatin1Char('/') + names[0]), Bytes(repeater));
        edited[kChecksumIndex] = ImageChecksum(edited);
        QCOMPARE(ReadFile(BackupFolder() + QLatin1Char('/') + names[1]), Bytes(edited));
    }

    void set_data()
    {
        QTest::addColumn<QStringList>("assignments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("told");
        // Names are matched as show prints them, and "time-out-timer" also works. "north 7" is
        // stored as "NORTH 7". Changes are listed in the settings' order, not the order of the
        // arguments, and a band change notes that all channels were reset.
        QTest::newRow("by the names show prints")
            << QStringList{"Num of Channels=4", "time-out-timer=90", "Band=UHF: 450-530 MHz", "File Name=north 7"}
            << int(ExitStatus::kSuccess)
            << "File Name: VESTANE COMMS \u2192 NORTH 7\nBand: UHF: 400-470 MHz \u2192 UHF: 450-530 MHz\n"
               "Num of Channels: 1 \u2192 4\nTime Out Timer: 60 Sec \u2192 90 Sec\n"
               "Changing Frequency Band Reset All Frequency Data: all 20 channels hold the band's default channel\n";
        // All errors are reported together: Interval needs Priority Sampling=yes, Volume is
        // unknown, and Band has no "=". The valid Num of Channels=4 is not written either.
        QTest::newRow("every error, nothing written")
            << QStringList{"Num of Channels=4", "Interval=1.00", "Volume=3", "Band"} << int(ExitStatus::kUsage)
            << "  Interval: can be chosen only with Priority Sampling=yes\n"
               "  \"Volume\" is not a setting; the settings are File Name, Band, Num of Channels, Time Out Timer, "
               "Priority Revert Delay, Priority Sampling, Interval, Local Mic Repeat, Audible Ovix in P25, Enable Front "
               "Switch, COR Polarity, On-Air Polarity, Remote Enable Polarity, Mob Tx Audio, Mob Rx Audio, Radio Type, "
               "Power Up Chan, Home Channel, Emergency Format, Priority Format\n"
               "  \"Band\" is not NAME=VALUE\ncorvane-cli: nothing was written\n";
    }

    // set writes the result with its checksum, and show then prints what
    // was set under the same names.
    void set()
    {
        QFETCH(QStringList, assignments);
        QFETCH(int, status);
        QFETCH(QString, told);
        const Image image = Default(2);
        const QString file = Put(QStringLiteral("set.cvn"), image);
        const QString out = Path(QStringLiteral("set-out.cvn"));
        QFile::remove(out);

        // -o sends the result to set-out.cvn, and the next checks require the input file to stay
        // unchanged.
        const Run run = Cli(QStringList{"set", file} + assignments + QStringList{"-o", out});

        QCOMPARE(run.status, status);
        QCOMPARE(run.err, told);
        QCOMPARE(ReadFile(file), Bytes(image));
        QCOMPARE(QFile::exists(out), status == ExitStatus::kSuccess);
        if (status == ExitStatus::kSuccess) {
            const QByteArray bytes = ReadFile(out);
            // The bytes are copied into an Image so that the checksum recomputed from them can be
            // compared with byte 383.
            Image result{};
            std::copy(bytes.begin(), bytes.end(), result.begin());
            QCOMPARE(result[kChecksumIndex], ImageChecksum(result));
            const QString shown = Cli({"show", out}).out;
            QVERIFY2(shown.contains(QLatin1String("\n  Num of Channels         4\n")), qPrintable(shown));
            // Channel 1 shows 460.61250, the new band's default, because the band change reset the
            // channels.
            QVERIFY(shown.contains(QLatin1String("\n  1     460.61250")));
            // Through a pipe, the same bytes.
            QCOMPARE(Cli(QStringList{"set", "-"} + assignments, Bytes(image)).rawOut, bytes);
        }
    }

    void spreadsheetImport_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("told");
        // The note gives channel 3's line: 4 in the comma file, 5 in the semicolon file, where a
        // blank line comes first. The warning about channel 5 lying beyond a count of 4 disappears
        // with --channels 5.
        const QString note = QStringLiteral(
            "note: line %1, column \"lock tone\": 682.5 does not fit P25; channel 3 gets LOCK1, as the channel window "
            "gives it on a change of type\n");
        const QString beyond = QStringLiteral(
            "warning: channel 5 lies beyond the channel count (4) and stays unused; --channels N sets the count\n");
        QTest::newRow("commas, as Calc saves it")
            << "calc-comma.csv" << QStringList{} << QStringList{note.arg(4), beyond, "4 channels changed, 16 unchanged\n"};
        QTest::newRow("semicolons and decimal commas, with a blank line")
            << "calc-semicolon.csv" << QStringList{} << QStringList{note.arg(5), beyond, "4 channels changed, 16 unchanged\n"};
        QTest::newRow("channel count set") << "calc-comma.csv" << QStringList{"--channels", "5"}
                                           << QStringList{note.arg(4), "4 channels changed, 16 unchanged\n"};
    }

    // An exported table after a round trip through a spreadsheet: numbers for
    // codes, TRUE/FALSE, CR LF, and in a German one ";" and decimal commas.
    void spreadsheetImport()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, options);
        QFETCH(QStringList, told);
        Image image = Default(0);
        image[0] = 4;
        image[kChecksumIndex] = ImageChecksum(image);
        const QString file = Put(QStringLiteral("fleet.cvn"), image);
        const QString csv = QStringLiteral(CORVANE_SOURCE_DIR "/tests/cli/fixtures/") + fixture;
        const QString out = Path(QStringLiteral("from-sheet.cvn"));

        const Run run = Cli(QStringList{"import", file, csv, "-o", out} + options);

        QCOMPARE(run.status, 0);
        QStringList expected;
        for (const QString& line : told) {
            // Note and warning lines carry the CSV path as a prefix, and the summary line does
            // not.
            expected << (line.startsWith(QLatin1String("note")) || line.startsWith(QLatin1String("warning")) ? csv + ": " + line : line);
        }
        QCOMPARE(run.err, expected.join(QString()));
        const QString exported = Cli({"export", out}).out;
        for (const char* row : {"\r\n1,160.61000,160.61000,CTCSS,067.0,069.3,682.5,LOW,1,no,1,no,no,no\r\n",
                                "\r\n2,151.10000,151.10000,DCS,023,754,757.5,HIGH,1,no,1,yes,yes,no\r\n",
                                "\r\n3,160.61000,160.61000,P25,2A3,296,LOCK1,LOW,1,no,1,no,no,no\r\n",
                                "\r\n4,160.61000,160.61000,DMR,05,15,LOCK2,MID,2,yes,3,no,no,yes\r\n",
                                "\r\n5,155.00000,155.00000,NXDN,007,050,LOCK1,LOW,1,no,1,no,no,no\r\n"}) {
            QVERIFY2(exported.contains(QLatin1String(row)), row);
        }
        // Num of Channels reads 5 only in the row given --channels 5.
        QCOMPARE(Cli({"show", out}).out.contains(QLatin1String("Num of Channels         5")), !options.isEmpty());
    }

    void spreadsheetHeaders_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("told");
        QTest::newRow("semicolons, a column missing")
            << QByteArray("channel;RX frequency;TX frequency;signalling type;RX code;TX code;lock tone;power;time slot;"
                          "encryption;key;emergency;narrow\r\n")
            << "line 1: fields separated by \";\"; missing column \"courtesy\"; the header must be: ";
        QTest::newRow("tabs, a column renamed")
            << QByteArray("channel\tRX frequency\tTX frequency\tsignalling type\tRX code\tTX code\tlock tone\tpower\t"
                          "time slot\tencryption\tkey\temergency\tnarrow\tbeep\n")
            << "line 1: fields separated by tabs; missing column \"courtesy\"; unknown column \"beep\"; the header must be: ";
        QTest::newRow("after blank lines") << QByteArray("\r\n\r\nchannel,RX frequency\r\n")
                                           << "line 3: fields separated by \",\"; missing columns \"TX frequency\",";
    }

    void spreadsheetHeaders()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, told);
        const QString file = Put(QStringLiteral("headers.cvn"), Default(0));
        // The plan comes on standard input, so the message starts with "-: ".
        const Run run = Cli({"import", file, "-"}, csv);
        QCOMPARE(run.status, int(ExitStatus::kBadFile));
        QVERIFY2(run.err.startsWith("-: " + told), qPrintable(run.err));
    }

    // "-" is standard input or output wherever a file is taken.
    void pipes()
    {
        // image has a stale checksum, and sent is the same image with the checksum recomputed. The
        // emulator serves sent and saves what it receives.
        const Image image = DesktopSaved();
        const QString file = Put(QStringLiteral("pipe.cvn"), image);
        Image sent = image;
        sent[kChecksumIndex] = ImageChecksum(sent);
        Emulator emulator({"--image", Put(QStringLiteral("repeater.cvn"), sent), "--save", Path(QStringLiteral("sent.cvn"))});

        const Run read = Cli({"read", "--device", emulator.device(), "-"});
        QCOMPARE(read.status, 0);
        QCOMPARE(read.rawOut, Bytes(sent));
        // A write from standard input must leave sent in the emulator, with the checksum
        // recomputed.
        QCOMPARE(Cli({"write", "--device", emulator.device(), "-"}, Bytes(image)).status, 0);
        QCOMPARE(ReadFile(Path(QStringLiteral("sent.cvn"))), Bytes(sent));

        QCOMPARE(Cli({"show", "-"}, Bytes(image)).out, Cli({"show", file}).out);
        QCOMPARE(Cli({"hexdump", "-"}, Bytes(image)).out, Cli({"hexdump", file}).out);
        QCOMPARE(Cli({"diff", file, "-"}, Bytes(image)).status, 0);
        const QString csv = Cli({"export", "-"}, Bytes(image)).out;
        // Channel 2 shows the edited RX frequency 451.12500 and the untouched TX 410.61250.
        QVERIFY(csv.contains(QLatin1String("\r\n2,451.12500,410.61250,CTCSS,")));

        // A plan on standard input into a file, and a file on standard input
        // through a plan to standard output.
        QString plan = csv;
        // Only channel 3's RX code changes, 067.0 → 088.5, so the summary reads "1 channel
        // changed".
        plan.replace(QStringLiteral("\r\n3,410.61250,410.61250,CTCSS,067.0"), QStringLiteral("\r\n3,410.61250,410.61250,CTCSS,088.5"));
        const Run fromStdin = Cli({"import", file, "-", "-o", Path(QStringLiteral("planned.cvn"))}, plan.toUtf8());
        QCOMPARE(fromStdin.status, 0);
        QCOMPARE(fromStdin.err, QStringLiteral("1 channel changed, 19 unchanged\n"));
        // The configuration comes on standard input and there is no -o, so the result goes to
        // standard output and must equal planned.cvn.
        const Run toStdout = Cli({"import", "-", WriteFile(Path(QStringLiteral("plan.csv")), plan.toUtf8())}, Bytes(image));
        QCOMPARE(toStdout.status, 0);
        QCOMPARE(toStdout.rawOut, ReadFile(Path(QStringLiteral("planned.cvn"))));
        // Both inputs cannot come from standard input, so this is a usage error.
        QCOMPARE(Cli({"import", "-", "-"}).status, int(ExitStatus::kUsage));
    }
};

QTEST_GUILESS_MAIN(CliFleetTest)
#include "tst_clifleet.moc"
