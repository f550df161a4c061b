// bench_transfer: a few sends and receives through the repeater emulator on
// a pseudo-terminal, with the figures that show the link keeps its pace
// without burning the processor.
#include "link/LinkServices.h"
#include "link/QtSerialPort.h"
#include "link/Transfers.h"
#include "model/RunState.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QProcess>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdio>
#include <vector>

using namespace corvane;

namespace {

// The number of timed sends, each paired with a bare sleep loop.
constexpr int kSends = 5;

// The real port, with the time of every write as the program made it.
class TimedPort final : public SerialPort {
public:
    // Milliseconds since the last Open at each Write, in order; Open clears the list, so it holds
    // one transfer's writes.
    std::vector<double> writeMs;

    bool SetPortNumber(int number) override { return port_.SetPortNumber(number); }
    bool SetSettings(const QString& settings) override { return port_.SetSettings(settings); }
    bool SetDtr(bool raised) override { return port_.SetDtr(raised); }
    bool Open() override
    {
        clock_.start();
        writeMs.clear();
        return port_.Open();
    }
    void Close() override { port_.Close(); }
    bool IsOpen() const override { return port_.IsOpen(); }
    int BytesWaiting() override { return port_.BytesWaiting(); }
    void ClearInput() override { port_.ClearInput(); }
    std::uint8_t ReadByte() override { return port_.ReadByte(); }
    // The time is taken before the write is passed on, so it marks when the program asked to
    // write, not when the port finished.
    bool Write(const QByteArray& bytes) override
    {
        writeMs.push_back(static_cast<double>(clock_.nsecsElapsed()) / 1e6);
        return port_.Write(bytes);
    }

private:
    QtSerialPort port_;
    QElapsedTimer clock_;
};

// User plus system CPU time of this process, all threads, in seconds; e.g. 1 s and 250,000 µs give
// 1.25.
double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Run {
    bool ok;
    double wallSeconds;
    double cpuShare;
};

template <typename Transfer>
Run Measure(Transfer transfer)
{
    QElapsedTimer wall;
    const double cpu = CpuSeconds();
    wall.start();
    const bool ok = transfer();
    const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    // The share is CPU time over wall time; 0.1 s of CPU during a 4 s send gives 0.025, shown as
    // 2.50 %.
    return {ok, seconds, (CpuSeconds() - cpu) / seconds};
}

// 384 bare sleeps of 10 ms, each from the end of the previous one: what this
// machine allows at the moment, whatever the program does.
double BareSleepsSeconds()
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    // Each sleep is timed from the moment the previous one ended, so every oversleep adds up; the
    // ideal total is 3.84 s.
    for (int i = 0; i < 384; ++i) {
        std::this_thread::sleep_until(last + std::chrono::milliseconds(10));
        last = Clock::now();
    }
    return std::chrono::duration<double>(last - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // For an even count this takes the upper of the two middle values.
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    // Without a display set, the bench runs offscreen; a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);

    QProcess emulator;
    emulator.start(QCoreApplication::applicationDirPath() + QStringLiteral("/corvane_emulator"), {});
    // The emulator's first line of output is taken as the port list for CORVANE_SERIAL_PORTS.
    if (!emulator.waitForReadyRead(5000)) {
        std::fprintf(stderr, "bench_transfer: the emulator did not start\n");
        return 1;
    }
    qputenv("CORVANE_SERIAL_PORTS", emulator.readLine().trimmed());
    // The emulator stands in for the repeater's UART, which notes each byte
    // as it arrives; a higher priority keeps its own wake-ups out of the gaps
    // it measures. Only a privileged user may raise it.
    const bool raised = setpriority(PRIO_PROCESS, static_cast<id_t>(emulator.processId()), -10) == 0;

    RunState state;
    BuildDefaultImage(state);
    TimedPort port;
    test::ScriptedDialogs dialogs;
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.show();
    // Every send and receive goes through TimedPort, so the times of the program's writes are
    // recorded.
    LinkServices link(state, port, dialogs);

    // Several sends, each beside a bare sleep loop; the figures are their
    // medians, the shortest gap the shortest of all.
    std::vector<double> bareSeconds;
    std::vector<double> sendSeconds;
    std::vector<double> sendCpu;
    std::vector<double> programGaps;
    std::vector<double> emulatorMedians;
    double emulatorMin = 1e9;
    bool sendsOk = true;
    QString report;
    for (int i = 0; i < kSends; ++i) {
        bareSeconds.push_back(BareSleepsSeconds());
        const Run send = Measure([&] { return SendImage(link, *area); });
        // A send counts as good only if it succeeds with exactly 385 writes.
        sendsOk = sendsOk && send.ok && port.writeMs.size() == 385;
        sendSeconds.push_back(send.wallSeconds);
        sendCpu.push_back(send.cpuShare);
        // Gaps start at b = 2, so the one between the first and second write is left out; 385
        // writes give 383 gaps per send.
        for (std::size_t b = 2; b < port.writeMs.size(); ++b) {
            programGaps.push_back(port.writeMs[b] - port.writeMs[b - 1]);
        }
        emulator.waitForReadyRead(3000);
        report = QString::fromLocal8Bit(emulator.readLine()).trimmed();
        // The value after each key up to the next space, e.g. "median-gap-ms=10.02
        // min-gap-ms=9.98" gives 10.02 and 9.98; a missing key reads as 0.
        emulatorMedians.push_back(report.section(QLatin1String("median-gap-ms="), 1).section(QLatin1Char(' '), 0, 0).toDouble());
        emulatorMin = std::min(emulatorMin, report.section(QLatin1String("min-gap-ms="), 1).section(QLatin1Char(' '), 0, 0).toDouble());
    }

    std::vector<double> receiveMs;
    std::vector<double> receiveCpu;
    bool receivesOk = true;
    for (int i = 0; i < 9; ++i) {
        const Run receive = Measure([&] { return ReceiveImage(link, *area); });
        receivesOk = receivesOk && receive.ok;
        receiveMs.push_back(receive.wallSeconds * 1000.0);
        receiveCpu.push_back(receive.cpuShare);
    }
    emulator.kill();
    emulator.waitForFinished();

    if (!sendsOk || !receivesOk) {
        // The emulator's last report goes with the failure message.
        std::fprintf(stderr, "bench_transfer: a transfer failed (emulator: %s)\n", qPrintable(report));
        return 1;
    }
    const double sendMedian = Median(sendSeconds);
    std::printf("send: median of %d: %.3f s = %.4f x 3.84 s (target <= 1.01), slowest %.3f s\n", kSends, sendMedian,
                sendMedian / 3.84, *std::max_element(sendSeconds.begin(), sendSeconds.end()));
    std::printf("bare loop of 384 sleeps of 10 ms on this machine now: median %.3f s = %.4f x 3.84 s\n",
                Median(bareSeconds), Median(bareSeconds) / 3.84);
    std::sort(programGaps.begin(), programGaps.end());
    std::printf("send: gap between bytes in the program: min %.3f ms, median %.3f ms, p99 %.3f ms (target min >= 10)\n",
                programGaps.front(), Median(programGaps), programGaps[programGaps.size() * 99 / 100]);
    std::printf("send: gaps seen by the emulator: min %.3f ms, median %.3f ms (target min >= 10)%s\n", emulatorMin,
                Median(emulatorMedians), raised ? "" : " (emulator at normal priority)");
    std::printf("send: CPU / wall median %.2f %% (target <= 5 %%)\n", Median(sendCpu) * 100.0);
    std::printf("receive: median of 9: %.1f ms, max %.1f ms (target <= 50)\n", Median(receiveMs),
                *std::max_element(receiveMs.begin(), receiveMs.end()));
    std::printf("receive: CPU / wall median %.2f %%\n", Median(receiveCpu) * 100.0);
    return 0;
}
