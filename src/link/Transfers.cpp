#include "link/Transfers.h"

#include "ui/Dialogs.h"
#include "ui/modPublics.h"
#include "ui/modRegistry.h"
#include "link/LinkServices.h"
#include "link/Protocol.h"
#include "link/SerialPort.h"
#include "link/frmCompare.h"
#include "link/frmProgressBar.h"
#include "model/RunState.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QPointer>

#include <algorithm>
#include <optional>
#include <utility>

namespace corvane {

namespace {

const QString kCablePrompt =
    QStringLiteral("Make Sure Programming Cable is Connected to Programming Port On Corvane");
const QString kNotResponding = QStringLiteral("Corvane Not Responding!");
const QString kTimeOut = QStringLiteral("Corvane Time Out!");
const QString kChecksumError = QStringLiteral("Check Sum Error!");

// One transfer from the opened port to its end: whichever way it ends, the
// progress window is closed, the port is closed and the link is free again.
class Transfer {
public:
    Transfer(LinkServices& link, QMdiArea& area) : link_(link), area_(area) { link_.SetBusy(true); }
    ~Transfer()
    {
        CloseProgress();
        link_.ClosePort();
        link_.SetBusy(false);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    void OpenProgress(const QString& caption)
    {
        auto* form = new frmProgressBar;
        progress_ = qobject_cast<frmProgressBar*>(modPublics::ShowChildWindow(area_, form));
        if (progress_) {
            progress_->setWindowTitle(caption);
        }
    }

    void SetProgress(int value)
    {
        if (progress_) {
            progress_->SetValue(value);
        }
    }

    void CloseProgress()
    {
        if (progress_) {
            progress_->close();
            progress_ = nullptr;
        }
    }

private:
    LinkServices& link_;
    QMdiArea& area_;
    QPointer<frmProgressBar> progress_;
};

// The progress window follows the protocol: open with the bar at 0 once the
// data flows, two steps per block, closed before the verdict. A failure while
// the data flows is told with the window still open.
class ProgressWindow final : public TransferObserver {
public:
    ProgressWindow(Transfer& transfer, QString caption) : transfer_(transfer), caption_(std::move(caption)) {}

    void DataStarted() override
    {
        transfer_.OpenProgress(caption_);
        transfer_.SetProgress(0);
        started_ = true;
        QCoreApplication::processEvents();
    }
    void Progress(int step) override { transfer_.SetProgress(step); }
    void DataEnded() override { transfer_.CloseProgress(); }

    bool Started() const { return started_; }

private:
    Transfer& transfer_;
    QString caption_;
    bool started_ = false;
};

// The steps both commands share up to the confirmed cable prompt; false when
// the command ends there. A receive replaces the image: unsaved data is only
// replaced once the user agrees, asked first, as Open asks.
bool Begin(LinkServices& link, QMdiArea& area, const QString& cableTitle, bool replacesImage)
{
    modPublics::CloseChildWindows(area, QString());
    if (replacesImage && !link.State().saved && !ConfirmLoadOverUnsaved(link.dialogs()))
        return false;
    if (!link.OpenPort()) {
        link.ShowPortError();
        return false;
    }
    return link.dialogs().Ask(Message{kCablePrompt, cableTitle, Buttons::OkCancel, Icon::None, Answer::None})
        == Answer::Ok;
}

// Reads the repeater's image on the opened port; on failure the receive's
// message, and nothing.
std::optional<Image> ReadRepeater(LinkServices& link, Transfer& transfer, const QString& caption)
{
    ProgressWindow progress(transfer, caption);
    const TransferResult result = ReceiveImageFrom(link.Port(), link.Timer(), progress);
    Dialogs& dialogs = link.dialogs();
    switch (result.outcome) {
    case TransferOutcome::Success:
        return result.image;
    case TransferOutcome::NotReady:
        dialogs.Tell(kNotResponding);
        break;
    case TransferOutcome::ChecksumError:
        dialogs.Tell(kChecksumError, kAppTitle, Icon::Critical);
        break;
    default:
        // A line lost before the data flowed reads as the missing answer.
        dialogs.Tell(progress.Started() ? QStringLiteral("Corvane Time Out Error!") : kTimeOut);
        break;
    }
    return std::nullopt;
}

// The program's image as a send would write it (its checksum byte made
// afresh) beside what the repeater holds.
void ShowDifferences(QMdiArea& area, Image program, const Image& repeater)
{
    program[kChecksumIndex] = ImageChecksum(program);
    modPublics::ShowChildWindow(area, new frmCompare(program, repeater));
}

// After a send: read the image back and compare it with the one sent.
void Verify(LinkServices& link, Transfer& transfer, QMdiArea& area, const Image& sent)
{
    const std::optional<Image> held = ReadRepeater(link, transfer, QStringLiteral("Reading Data from Corvane"));
    if (!held) {
        return;
    }
    const QString title = QStringLiteral("Verify");
    if (std::equal(sent.begin(), sent.begin() + kConfigSize, held->begin())) {
        link.dialogs().Tell(QStringLiteral("Verified: the repeater holds the configuration sent."), title);
        return;
    }
    link.dialogs().Tell(QStringLiteral("Verify failed: the repeater holds a configuration other than the one sent."),
                        title, Icon::Critical);
    ShowDifferences(area, sent, *held);
}

}  // namespace

bool SendImage(LinkServices& link, QMdiArea& area)
{
    if (link.Busy()) {
        return false;
    }
    Transfer transfer(link, area);
    if (!Begin(link, area, QStringLiteral("Send Data To Corvane"), false)) {
        return false;
    }
    // A send that is verified keeps what the repeater held before, too; a
    // repeater that cannot be read is not written either.
    if (link.verifyAfterSend) {
        const std::optional<Image> before =
            ReadRepeater(link, transfer, QStringLiteral("Reading Data from Corvane"));
        if (!before) {
            return false;
        }
        if (link.keepImage) {
            link.keepImage(*before, QStringLiteral("before-send"));
        }
    }
    Image& image = link.State().image;
    if (link.keepImage) {
        image[kChecksumIndex] = ImageChecksum(image);
        link.keepImage(image, QStringLiteral("send"));
    }
    ProgressWindow progress(transfer, QStringLiteral("Sending Data to Corvane"));
    const TransferResult result = SendImageTo(link.Port(), link.Timer(), image, progress);

    Dialogs& dialogs = link.dialogs();
    switch (result.outcome) {
    case TransferOutcome::Success:
        dialogs.Tell(QStringLiteral("Send Data Successful"), QStringLiteral("Send Data"));
        if (link.verifyAfterSend) {
            Verify(link, transfer, area, image);
        }
        return true;
    case TransferOutcome::NotReady:
        dialogs.Tell(kNotResponding);
        break;
    case TransferOutcome::NoAnswer:
    case TransferOutcome::Stalled:
        dialogs.Tell(kTimeOut);
        break;
    case TransferOutcome::LineLost:
    case TransferOutcome::BlockRefused:
        dialogs.Tell(QStringLiteral("Error Sending Data To Corvane!"));
        break;
    case TransferOutcome::Refused:
        dialogs.Tell(QStringLiteral("Wrong Protocol Detected!  Check Corvane Model # and Programming Signaling."),
                     kAppTitle, Icon::Critical);
        break;
    case TransferOutcome::ChecksumError:
        dialogs.Tell(kChecksumError, kAppTitle, Icon::Critical);
        break;
    }
    return false;
}

bool ReceiveImage(LinkServices& link, QMdiArea& area)
{
    if (link.Busy()) {
        return false;
    }
    const QString title = QStringLiteral("Receive Data");
    Transfer transfer(link, area);
    if (!Begin(link, area, title, true)) {
        return false;
    }
    // The bytes arrive in a copy first, so that a receive that fails
    // half-way never leaves the user's image half overwritten.
    const std::optional<Image> received = ReadRepeater(link, transfer, QStringLiteral("Receiving Data from Corvane"));
    if (!received) {
        return false;
    }
    RunState& state = link.State();
    std::copy_n(received->begin(), kConfigSize, state.image.begin());
    state.origin = {ImageOrigin::Kind::Repeater, {}, std::chrono::system_clock::now()};
    if (link.keepImage) {
        link.keepImage(*received, QStringLiteral("receive"));
    }
    link.dialogs().Tell(QStringLiteral("Receive Data Successful"), title);
    modRegistry::AdoptImageAndStoreBand(state);
    return true;
}

bool CompareWithRepeater(LinkServices& link, QMdiArea& area)
{
    if (link.Busy()) {
        return false;
    }
    Transfer transfer(link, area);
    if (!Begin(link, area, QStringLiteral("Compare With Repeater"), false)) {
        return false;
    }
    const std::optional<Image> held = ReadRepeater(link, transfer, QStringLiteral("Reading Data from Corvane"));
    if (!held) {
        return false;
    }
    ShowDifferences(area, link.State().image, *held);
    return true;
}

}  // namespace corvane
