// The whole program against the repeater emulator: the main window with its
// real serial port, scripted dialogs, and a repeater holding a band 3 image
// with four channels, so that a good receive visibly changes the image.
#pragma once

#include "link/Emulator.h"
#include "link/LinkRig.h"
#include "link/ShownMain.h"

#include "ui/modPublics.h"
#include "ui/modRegistry.h"
#include "link/QtSerialPort.h"

#include <QFile>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <optional>

namespace corvane::test {

inline const QString kCable = QStringLiteral("Make Sure Programming Cable is Connected to Programming Port On Corvane");

using ShownProgram = BasicShownMain<QtSerialPort>;

class FaultBench {
public:
    FaultBench()
    {
        RunState repeater;
        repeater.bandIndex = 3;
        BuildDefaultImage(repeater);
        repeater.image[0] = 4;
        repeater.image[kChecksumIndex] = ImageChecksum(repeater.image);
        repeaterImage_ = repeater.image;
        QFile out(ImageFile());
        if (out.open(QIODevice::WriteOnly))
            out.write(reinterpret_cast<const char*>(repeaterImage_.data()), static_cast<qint64>(kConfigSize));
    }

    QString ImageFile() const { return dir_.filePath(QStringLiteral("repeater.cvn")); }
    // Where the repeater keeps an image it accepted.
    QString SavedFile() const { return dir_.filePath(QStringLiteral("sent.cvn")); }
    const Image& RepeaterImage() const { return repeaterImage_; }

    // A repeater with the fault on its first exchange only; stall-ms sets the
    // length of its stalls.
    Emulator& Start(const QString& fault, int stallMs = 1000)
    {
        emulator_.reset();
        emulator_.emplace(QStringList{"--image", ImageFile(), "--save", SavedFile(), "--fault", fault, "--once",
                                      "--stall-ms", QString::number(stallMs)});
        return *emulator_;
    }
    Emulator& Current() { return *emulator_; }

    // The good receive that must follow any outcome on the same port number:
    // the program then holds what the repeater holds. A fault that dropped the
    // line has the cable plugged in again first.
    void ReceiveAgain(ShownProgram& program, bool lineDropped, const Image& repeaterHolds)
    {
        if (lineDropped)
            Start(QStringLiteral("none"));
        program.dialogs.messages.clear();
        program.main.mnuUpload_Click();
        QCOMPARE(program.dialogs.texts(), (QStringList{kCable, QStringLiteral("Receive Data Successful")}));
        const RunState& state = program.main.State();
        QVERIFY(std::equal(repeaterHolds.begin(), repeaterHolds.begin() + kConfigSize, state.image.begin()));
        QCOMPARE(state.channelCount, int(repeaterHolds[0]));
        QVERIFY(!program.port.IsOpen());
        QVERIFY(program.CommandsEnabled());
    }

private:
    QTemporaryDir dir_;
    Image repeaterImage_{};
    std::optional<Emulator> emulator_;
};

// The checks every outcome shares: the port closed, the progress window gone
// and every command available again.
inline void CheckLinkAtRest(ShownProgram& program)
{
    QVERIFY(!program.port.IsOpen());
    QVERIFY(!program.ProgressShown());
    QVERIFY(program.CommandsEnabled());
}

inline void AddReceiveColumns()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("stallMs");
    QTest::addColumn<int>("vanishAtMs");  // -1: the device stays
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("report");  // the emulator's line; empty when it vanished
    QTest::addColumn<bool>("lineDropped");
}

// "Receive Download" from the menu against a repeater with the current row's
// fault: the message, the link at rest, the image, band, channel count and
// stored band as the outcome leaves them, then a good receive.
inline void ReceiveCurrentRow()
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

    if (!report.isEmpty()) {
        const QString line = bench.Current().NextLine();
        QVERIFY2(line.startsWith(report), qPrintable(line));
        // A repeater held up by a busy machine past the time-out did not make
        // the pause under test.
        const double pauseMs = line.section(QLatin1String("longest-pause-ms="), 1).toDouble();
        if (message.startsWith(QLatin1String("Receive Data Successful")) && pauseMs >= 500)
            QSKIP(qPrintable(QStringLiteral("the emulator paused %1 ms").arg(pauseMs)));
    }
    QCOMPARE(Boxes(program.dialogs),
             (QStringList{Box(kCable, "Receive Data", Buttons::OkCancel), message}));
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

}  // namespace corvane::test
