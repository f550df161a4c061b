// Loads arbitrary bytes as the configuration image into the editor windows,
// offscreen, as the program shows them after opening a file: each window is
// opened and closed with its own button, and that must leave the image, the
// saved flag, the channel count and the band exactly as they were, without a
// single message box.
#include "editors/channels/frmChanData.h"
#include "editors/common/frmSysData.h"
#include "ui/Dialogs.h"
#include "ui/modPublics.h"
#include "model/RunState.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace corvane;

// Font configuration keeps a few blocks for the life of the process that
// the leak checker cannot trace back to a root.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

// Qt is built without frame pointers, so the stacks recorded for its
// allocations come out different every time; kept, they fill the sanitizer's
// stack store until every allocation crawls. A finding still shows where it
// happened; run its input again with ASAN_OPTIONS=malloc_context_size=30 to
// see where the memory came from.
extern "C" const char* __asan_default_options() { return "malloc_context_size=0"; }

namespace {

[[noreturn]] void Fail(const char* what, const QString& detail = {})
{
    std::fprintf(stderr, "fuzz_windows: %s %s\n", what, qPrintable(detail));
    std::abort();
}

// Opening and closing a window asks nothing: any box is a finding.
class NoDialogs final : public Dialogs {
public:
    Answer Ask(const Message& message) override { Fail("unexpected message box:", message.text); }
    std::optional<QString> OpenFile(const QString&, const QString&) override { Fail("unexpected open dialog"); }
    std::optional<QString> SaveFile(const QString&, const QString&, const QString&) override
    {
        Fail("unexpected save dialog");
    }
    PrintChoice ChoosePrinter(QPrinter&) override { Fail("unexpected print dialog"); }
    void PreviewPrint(QPrinter&, const std::function<void(QPrinter&)>&) override { Fail("unexpected print preview"); }
    std::optional<QString> InputText(const QString&, const QString&, bool) override { Fail("unexpected input box"); }
};

struct Host {
    QMainWindow main;
    QMdiArea* area = new QMdiArea;
    NoDialogs dialogs;

    Host()
    {
        main.setCentralWidget(area);
        main.resize(900, 650);
        // Shown and active, so that the windows get their show, activation
        // and focus events, but never painted: pixels are not what is checked.
        main.setUpdatesEnabled(false);
        main.show();
        main.activateWindow();
    }
};

Host* host = nullptr;

// Each editor window: how to build it on the state, and its closing button
// (none: its close box).
struct Editor {
    const char* objectName;
    std::function<QWidget*(RunState&, Dialogs&)> make;
    const char* closeButton;
};

// The channel window's OK writes the digital codes back in their canonical
// form, so it is closed with its close box, which only closes.
const Editor kEditors[] = {
    {"frmSysData", [](RunState& state, Dialogs& dialogs) { return new frmSysData(state, dialogs); }, "btnOK"},
    {"frmChanData", [](RunState& state, Dialogs& dialogs) { return new frmChanData(state, dialogs); }, nullptr},
};

void OpenAndClose(const Editor& editor, RunState& state)
{
    QWidget* window = modPublics::ShowChildWindow(*host->area, editor.make(state, host->dialogs));
    // The events a shown window gets before the user acts (layout, polish,
    // focus), as the event loop would deliver them; left queued they would
    // pile up from run to run.
    QCoreApplication::processEvents();
    if (editor.closeButton) {
        auto* button = window->findChild<QPushButton*>(QLatin1String(editor.closeButton));
        if (!button)
            Fail("no closing button in", QLatin1String(editor.objectName));
        button->click();
    } else {
        window->parentWidget()->close();
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (modPublics::FindChildWindow(*host->area, QLatin1String(editor.objectName)))
        Fail("still open after its button:", QLatin1String(editor.objectName));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt takes out the arguments it knows; the fuzzer's own stay untouched.
    static int qtArgc = 1;
    static char* qtArgv[] = {(*argv)[0], nullptr};
    new QApplication(qtArgc, qtArgv);
    host = new Host;
    return 0;
}

// The image is the input's first 385 bytes, then adopted as after opening a
// file; one more byte, when there is one, is the band the program had before
// (-1 to 5, so that a band outside the list is shown too).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RunState state;
    std::copy_n(data, std::min(size, kImageSize), state.image.begin());
    if (size > kImageSize)
        SetBand(state, data[kImageSize] % 7 - 1);
    AdoptImage(state);

    for (const Editor& editor : kEditors) {
        const Image image = state.image;
        const int band = state.bandIndex;
        const int channels = state.channelCount;
        OpenAndClose(editor, state);
        if (state.image != image)
            Fail("image changed by opening and closing", QLatin1String(editor.objectName));
        if (!state.saved || state.bandIndex != band || state.channelCount != channels)
            Fail("flags changed by opening and closing", QLatin1String(editor.objectName));
        if (state.editorLoading)
            Fail("loading flag left set by", QLatin1String(editor.objectName));
    }
    return 0;
}
