// bench_transfer: one send and a few receives through the repeater emulator on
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
#include <cstdio>
#include <vector>

using namespace corvane;

namespace {

// The real port, with the time of every write as the program made it.
class TimedPort final : public SerialPort {
public:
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
    bool Write(const QByteArray& bytes) override
    {
        writeMs.push_back(static_cast<double>(clock_.nsecsElapsed()) / 1e6);
        return port_.Write(bytes);
    }

private:
    QtSerialPort port_;
    QElapsedTimer clock_;
};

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
    return {ok, seconds, (CpuSeconds() - cpu) / seconds};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);

    QProcess emulator;
    emulator.start(QCoreApplication::applicationDirPath() + QStringLiteral("/corvane_emulator"), {});
    if (!emulator.waitForReadyRead(5000)) {
        std::fprintf(stderr, "bench_transfer: the emulator did not start\n");
        return 1;
    }
    qputenv("CORVANE_SERIAL_PORTS", emulator.readLine().trimmed());

    RunState state;
    BuildDefaultImage(state);
    TimedPort port;
    test::ScriptedDialogs dialogs;
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.show();
    LinkServices link(state, port, dialogs);

    const Run send = Measure([&] { return SendImage(link, *area); });
    const double handshakeMs = port.writeMs[1] - port.writeMs[0];
    const double dataMs = port.writeMs.back() - port.writeMs[1];
    std::vector<double> gaps;
    for (std::size_t i = 2; i < port.writeMs.size(); ++i) {
        gaps.push_back(port.writeMs[i] - port.writeMs[i - 1]);
    }
    emulator.waitForReadyRead(3000);
    const QString report = QString::fromLocal8Bit(emulator.readLine()).trimmed();
    const double emulatorGap =
        report.section(QLatin1String("median-gap-ms="), 1).section(QLatin1Char(' '), 0, 0).toDouble();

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

    if (!send.ok || !receivesOk || gaps.size() != 383) {
        std::fprintf(stderr, "bench_transfer: a transfer failed (emulator: %s)\n", qPrintable(report));
        return 1;
    }
    std::printf("send: %.3f s = %.4f x 3.84 s (target <= 1.03)\n", send.wallSeconds, send.wallSeconds / 3.84);
    std::printf("send: gap between bytes in the program: min %.3f ms, median %.3f ms (target min >= 10)\n",
                *std::min_element(gaps.begin(), gaps.end()), Median(gaps));
    {
        std::vector<double> sorted = gaps;
        std::sort(sorted.begin(), sorted.end());
        std::printf("send: gap p90 %.3f p99 %.3f max %.3f ms\n", sorted[sorted.size() * 9 / 10], sorted[sorted.size() * 99 / 100], sorted.back());
    }
    std::printf("send: median gap seen by the emulator: %.3f ms (target >= 10)\n", emulatorGap);
    std::printf("send: request to first data byte %.1f ms, first to last data byte %.1f ms\n", handshakeMs, dataMs);
    std::printf("send: CPU / wall %.2f %% (target <= 5 %%)\n", send.cpuShare * 100.0);
    std::printf("receive: median of 9: %.1f ms, max %.1f ms (target <= 50)\n", Median(receiveMs),
                *std::max_element(receiveMs.begin(), receiveMs.end()));
    std::printf("receive: CPU / wall median %.2f %%\n", Median(receiveCpu) * 100.0);
    return 0;
}
