// bench_channels: how long the channel window takes to open with 20 channels,
// and whether opening and closing it again and again keeps memory.
#include "editors/channels/frmChanData.h"
#include "model/ChannelRecord.h"
#include "model/CodeTables.h"
#include "model/RunState.h"
#include "support/ScriptedDialogs.h"
#include "ui/modPublics.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiArea>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace corvane;

namespace {

constexpr int kTimedOpens = 31;
constexpr int kCycles = 50;
constexpr int kWarmUp = 5;

// Resident memory in KiB, from /proc (its files report no size, so they are
// read as streams).
long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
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

// One open as the Frequencies command does it, shown and drawn.
double OpenMs(QMdiArea& area, RunState& state, Dialogs& dialogs)
{
    QElapsedTimer clock;
    clock.start();
    modPublics::ShowChildWindow(area, new frmChanData(state, dialogs));
    QApplication::processEvents();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

void Close(QMdiArea& area)
{
    modPublics::CloseChildWindows(area, QString());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    RunState state;
    TwentyChannels(state);
    test::ScriptedDialogs dialogs;
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(1000, 800);
    main.show();
    QApplication::processEvents();

    std::vector<double> opens;
    for (int i = 0; i < kTimedOpens; ++i) {
        opens.push_back(OpenMs(*area, state, dialogs));
        Close(*area);
    }
    std::sort(opens.begin(), opens.end());

    for (int i = 0; i < kWarmUp; ++i) {
        OpenMs(*area, state, dialogs);
        Close(*area);
    }
    const long before = ResidentKiB();
    for (int i = 0; i < kCycles; ++i) {
        OpenMs(*area, state, dialogs);
        Close(*area);
    }
    const long after = ResidentKiB();

    std::printf("open with 20 channels: median %.1f ms (min %.1f, max %.1f) of %d opens\n",
                opens[opens.size() / 2], opens.front(), opens.back(), kTimedOpens);
    std::printf("memory growth after %d open/close cycles: %ld KiB (%ld -> %ld KiB resident)\n", kCycles,
                after - before, before, after);
    return 0;
}
