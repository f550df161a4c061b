// bench_channels: how long the channel window (with 20 channels) and the
// Common Data window take to open, whether opening and closing them again and
// again keeps memory, and the program's peak memory after opening each once
// beside that of a minimal Qt MDI program with two empty child windows.
//
// The two peak figures come from fresh copies of this program, run with
// --peak and --reference, so that nothing measured before counts. With
// --opens N it only times N openings of each editor, short enough to run
// under a profiler.
#include "editors/channels/frmChanData.h"
#include "editors/common/frmSysData.h"
#include "model/ChannelRecord.h"
#include "model/RunState.h"
#include "support/ScriptedDialogs.h"
#include "ui/modPublics.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace corvane;

namespace {

int timedOpens = 31;
constexpr int kCycles = 50;
constexpr int kWarmUp = 5;

// A figure of /proc/self/status in KiB ("VmRSS", "VmHWM"); its files report
// no size, so they are read as streams.
long StatusKiB(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) == 0)
            return std::stol(line.substr(name.size() + 1));
    }
    return -1;
}

// Twenty channels of every signalling type, so every kind of row is built.
void TwentyChannels(RunState& state)
{
    state.bandIndex = 2;
    BuildDefaultImage(state);
    state.image[0] = 20;
    state.channelCount = 20;
    for (int k = 0; k < kChannelSlots; ++k)
        ChannelRecord(state.image, k).SetSignallingType(k % 5);
}

struct Host {
    QMainWindow main;
    QMdiArea* area = new QMdiArea;

    Host()
    {
        main.setCentralWidget(area);
        main.resize(1000, 800);
        main.show();
        QApplication::processEvents();
    }
};

using Make = std::function<QWidget*()>;

// One open as the menu command does it, shown and drawn.
double OpenMs(QMdiArea& area, const Make& make)
{
    QElapsedTimer clock;
    clock.start();
    modPublics::ShowChildWindow(area, make());
    QApplication::processEvents();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

void Close(QMdiArea& area)
{
    modPublics::CloseChildWindows(area, QString());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

void ReportOpens(const char* what, QMdiArea& area, const Make& make)
{
    std::vector<double> opens;
    for (int i = 0; i < timedOpens; ++i) {
        opens.push_back(OpenMs(area, make));
        Close(area);
    }
    std::sort(opens.begin(), opens.end());
    std::printf("open %s: median %.1f ms (min %.1f, max %.1f) of %d opens\n", what, opens[opens.size() / 2],
                opens.front(), opens.back(), timedOpens);
}

void ReportGrowth(const char* what, QMdiArea& area, const Make& make)
{
    for (int i = 0; i < kWarmUp; ++i) {
        OpenMs(area, make);
        Close(area);
    }
    const long before = StatusKiB("VmRSS");
    for (int i = 0; i < kCycles; ++i) {
        OpenMs(area, make);
        Close(area);
    }
    const long after = StatusKiB("VmRSS");
    std::printf("memory growth after %d open/close cycles of %s: %ld KiB (%ld -> %ld KiB resident)\n", kCycles, what,
                after - before, before, after);
}

// The peak after opening each editor once, as a user opens them in turn.
int Peak(RunState& state, Dialogs& dialogs)
{
    Host host;
    OpenMs(*host.area, [&] { return new frmChanData(state, dialogs); });
    Close(*host.area);
    OpenMs(*host.area, [&] { return new frmSysData(state, dialogs); });
    Close(*host.area);
    std::printf("%ld\n", StatusKiB("VmHWM"));
    return 0;
}

// A minimal Qt MDI program: a main window with two empty child windows.
int Reference()
{
    Host host;
    for (int i = 0; i < 2; ++i)
        host.area->addSubWindow(new QWidget)->show();
    QApplication::processEvents();
    std::printf("%ld\n", StatusKiB("VmHWM"));
    return 0;
}

long PeakOf(const QString& mode)
{
    QProcess child;
    child.start(QApplication::applicationFilePath(), {mode});
    child.waitForFinished(60000);
    return child.readAllStandardOutput().trimmed().toLong();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    RunState state;
    TwentyChannels(state);
    test::ScriptedDialogs dialogs;
    const QStringList arguments = QApplication::arguments();
    if (arguments.contains(QStringLiteral("--peak")))
        return Peak(state, dialogs);
    if (arguments.contains(QStringLiteral("--reference")))
        return Reference();

    const qsizetype opensAt = arguments.indexOf(QStringLiteral("--opens"));
    if (opensAt >= 0 && opensAt + 1 < arguments.size())
        timedOpens = std::max(1, arguments[opensAt + 1].toInt());

    Host host;
    const Make channels = [&] { return new frmChanData(state, dialogs); };
    const Make common = [&] { return new frmSysData(state, dialogs); };
    // The first opening also loads the fonts, once for the program.
    for (const Make& make : {channels, common}) {
        OpenMs(*host.area, make);
        Close(*host.area);
    }
    ReportOpens("the channel table with 20 channels", *host.area, channels);
    ReportOpens("Common Data", *host.area, common);
    if (opensAt >= 0)
        return 0;
    ReportGrowth("the channel table", *host.area, channels);
    ReportGrowth("Common Data", *host.area, common);

    const long peak = PeakOf(QStringLiteral("--peak"));
    const long reference = PeakOf(QStringLiteral("--reference"));
    std::printf("peak memory after opening both editors once: %ld KiB; minimal MDI program with two empty child "
                "windows: %ld KiB; ratio %.2f\n",
                peak, reference, reference > 0 ? static_cast<double>(peak) / static_cast<double>(reference) : 0.0);
    return 0;
}
