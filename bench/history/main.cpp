// bench_history: what the edit history costs. 1,000 edits through the channel
// window's own handlers, then 1,000 undos and 1,000 redos, first with the
// window open (each one shows at once) and then with no editor open; and the
// memory the 1,000 steps hold.
#include "app/frmMain.h"
#include "model/RunState.h"
#include "support/NullPort.h"
#include "support/ScriptedDialogs.h"
#include "ui/modPublics.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMdiArea>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace corvane;

namespace {

constexpr int kEdits = 1000;

struct Figures {
    double median;
    double slowest;
    double total;
};

// Milliseconds of each of `count` runs of `step`, events handled after each
// as a key press would have them.
Figures Time(int count, const std::function<void(int)>& step)
{
    std::vector<double> ms;
    QElapsedTimer all;
    all.start();
    for (int i = 0; i < count; ++i) {
        QElapsedTimer clock;
        clock.start();
        step(i);
        QApplication::processEvents();
        ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    const double total = static_cast<double>(all.nsecsElapsed()) / 1e6;
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back(), total};
}

void Report(const char* what, const Figures& f)
{
    std::printf("%-44s median %7.3f ms, slowest %7.2f ms, all %8.1f ms\n", what, f.median, f.slowest, f.total);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    test::ScriptedDialogs dialogs;
    test::NullPort port;
    frmMain main(dialogs, port);
    main.show();
    QApplication::processEvents();
    RunState& state = main.State();
    state.image[0] = 20;
    state.channelCount = 20;
    state.history.MarkSaved(state);
    QAction* undo = main.findChild<QAction*>(QStringLiteral("mnuUndo"));
    QAction* redo = main.findChild<QAction*>(QStringLiteral("mnuRedo"));

    main.mnuChanData_Click();
    QWidget* window = modPublics::FindChildWindow(main.MdiArea(), QStringLiteral("frmChanData"));
    // Each edit picks another power level in the next row, as the user would.
    const Figures edits = Time(kEdits, [&](int i) {
        auto* list = window->findChild<QComboBox*>(QStringLiteral("cmbPwr_%1").arg(i % 20));
        const int level = (list->currentIndex() + 1) % 3;
        list->setCurrentIndex(level);
        emit list->activated(level);
    });
    const std::size_t steps = state.history.StepCount();
    const std::size_t payload = state.history.PayloadBytes();

    const Figures undosOpen = Time(kEdits, [&](int) { undo->trigger(); });
    const bool allUndone = state.saved && !state.history.CanUndo();
    const Figures redosOpen = Time(kEdits, [&](int) { redo->trigger(); });
    modPublics::CloseChildWindows(main.MdiArea(), QString());
    QApplication::processEvents();
    const Figures undosClosed = Time(kEdits, [&](int) { undo->trigger(); });
    const Figures redosClosed = Time(kEdits, [&](int) { redo->trigger(); });

    std::printf("%d edits kept as %zu steps holding %zu bytes of changes (%.1f bytes a step)\n", kEdits, steps,
                payload, static_cast<double>(payload) / static_cast<double>(steps));
    Report("edit through the channel window", edits);
    Report("undo, channel window open", undosOpen);
    Report("redo, channel window open", redosOpen);
    Report("undo, no editor open", undosClosed);
    Report("redo, no editor open", redosClosed);
    std::printf("back to the saved image after %d undos: %s\n", kEdits, allUndone ? "yes" : "NO");
    state.quitConfirmed = true;
    return allUndone ? 0 : 1;
}
