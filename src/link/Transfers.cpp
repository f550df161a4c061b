#include "link/Transfers.h"

#include "ui/Dialogs.h"
#include "ui/modPublics.h"
#include "ui/modRegistry.h"
#include "link/LinkServices.h"
#include "link/SerialPort.h"
#include "link/frmProgressBar.h"
#include "model/RunState.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QPointer>

#include <algorithm>
#include <array>
#include <cstdint>

namespace corvane {

namespace {

constexpr std::uint8_t kSendRequest = 0x1C;
constexpr std::uint8_t kReceiveRequest = 0x1A;
constexpr std::uint8_t kAcknowledge = 0x06;
constexpr std::uint8_t kRefusal = 0x15;
constexpr int kBlocks = 6;
constexpr int kBlockSize = 64;
constexpr int kHalfBlock = 32;

const QString kCablePrompt =
    QStringLiteral("Make Sure Programming Cable is Connected to Programming Port On Corvane");
const QString kNotResponding = QStringLiteral("Corvane Not Responding!");
const QString kTimeOut = QStringLiteral("Corvane Time Out!");
const QString kSendError = QStringLiteral("Error Sending Data To Corvane!");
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

// Waits for the answer to a request: 0x06, with the request byte coming back
// before it skipped. Timer1 must be armed. Empty when the repeater is ready,
// otherwise the message that ends the command.
QString AwaitReady(LinkServices& link, std::uint8_t request, const QString& portLost)
{
    SerialPort& port = link.Port();
    for (;;) {
        if (port.BytesWaiting() > 0) {
            const std::uint8_t x = port.ReadByte();
            if (x == request) {
                if (port.BytesWaiting() > 0) {
                    return port.ReadByte() == kAcknowledge ? QString() : kNotResponding;
                }
            } else {
                return x == kAcknowledge ? QString() : kNotResponding;
            }
        }
        if (link.State().timedOut) {
            return kTimeOut;
        }
        if (!port.IsOpen()) {
            return portLost;
        }
        LinkServices::WaitForEvents();
    }
}

// Waits until `count` bytes are waiting; false when Timer1 runs out or the
// port is lost first.
bool AwaitBytes(LinkServices& link, int count)
{
    SerialPort& port = link.Port();
    for (;;) {
        if (port.BytesWaiting() >= count) {
            return true;
        }
        if (link.State().timedOut || !port.IsOpen()) {
            return false;
        }
        LinkServices::WaitForEvents();
    }
}

// The steps both commands share up to the confirmed cable prompt; false when
// the command ends there.
bool Begin(LinkServices& link, QMdiArea& area, const QString& cableTitle)
{
    modPublics::CloseChildWindows(area, QString());
    if (!link.OpenPort()) {
        link.ShowPortError();
        return false;
    }
    return link.dialogs().Ask(Message{kCablePrompt, cableTitle, Buttons::OkCancel, Icon::None, Answer::None})
        == Answer::Ok;
}

}  // namespace

bool SendImage(LinkServices& link, QMdiArea& area)
{
    if (link.Busy()) {
        return false;
    }
    Transfer transfer(link, area);
    if (!Begin(link, area, QStringLiteral("Send Data To Corvane"))) {
        return false;
    }
    RunState& state = link.State();
    SerialPort& port = link.Port();
    Dialogs& dialogs = link.dialogs();
    state.image[kChecksumIndex] = ImageChecksum(state.image);

    port.ClearInput();
    if (!port.Write(QByteArray(1, static_cast<char>(kSendRequest)))) {
        dialogs.Tell(kSendError);
        return false;
    }
    link.StartTimeout(link.times.readyTimeout);
    if (const QString failure = AwaitReady(link, kSendRequest, kSendError); !failure.isEmpty()) {
        dialogs.Tell(failure);
        return false;
    }

    transfer.OpenProgress(QStringLiteral("Sending Data to Corvane"));
    transfer.SetProgress(0);
    QCoreApplication::processEvents();

    for (int k = 0; k < kBlocks; ++k) {
        for (int j = 0; j < kBlockSize; ++j) {
            if (j % kHalfBlock == 0) {
                transfer.SetProgress(2 * k + j / kHalfBlock + 1);
            }
            const std::uint8_t byte = state.image[static_cast<std::size_t>(kBlockSize * k + j)];
            if (!port.Write(QByteArray(1, static_cast<char>(byte)))) {
                dialogs.Tell(kSendError);
                return false;
            }
            link.Pause(link.times.bytePause);
        }
        link.StartTimeout(link.times.ackTimeout);
        if (!AwaitBytes(link, 1)) {
            dialogs.Tell(port.IsOpen() ? kTimeOut : kSendError);
            return false;
        }
        if (port.ReadByte() != kAcknowledge) {
            dialogs.Tell(kSendError);
            return false;
        }
    }
    transfer.CloseProgress();

    link.StartTimeout(link.times.ackTimeout);
    if (!AwaitBytes(link, 2)) {
        dialogs.Tell(port.IsOpen() ? kTimeOut : kSendError);
        return false;
    }
    if (port.ReadByte() == kRefusal) {
        dialogs.Tell(QStringLiteral("Wrong Protocol Detected!  Check Corvane Model # and Programming Signaling."),
                     kAppTitle, Icon::Critical);
        return false;
    }
    if (port.ReadByte() != state.image[kChecksumIndex]) {
        dialogs.Tell(kChecksumError, kAppTitle, Icon::Critical);
        return false;
    }
    dialogs.Tell(QStringLiteral("Send Data Successful"), QStringLiteral("Send Data"));
    return true;
}

bool ReceiveImage(LinkServices& link, QMdiArea& area)
{
    if (link.Busy()) {
        return false;
    }
    const QString title = QStringLiteral("Receive Data");
    Transfer transfer(link, area);
    if (!Begin(link, area, title)) {
        return false;
    }
    RunState& state = link.State();
    SerialPort& port = link.Port();
    Dialogs& dialogs = link.dialogs();

    // A refused write is not reported here: the missing answer ends the
    // command with a time-out.
    port.ClearInput();
    port.Write(QByteArray(1, static_cast<char>(kReceiveRequest)));
    link.StartTimeout(link.times.readyTimeout);
    if (const QString failure = AwaitReady(link, kReceiveRequest, kTimeOut); !failure.isEmpty()) {
        dialogs.Tell(failure);
        return false;
    }

    transfer.OpenProgress(QStringLiteral("Receiving Data from Corvane"));
    transfer.SetProgress(0);

    // The bytes land here first, so that a receive that fails half-way never
    // leaves the user's image half overwritten.
    Image received = state.image;
    for (std::size_t i = 0; i < kConfigSize; ++i) {
        link.StartTimeout(link.times.byteTimeout);
        if (!AwaitBytes(link, 1)) {
            dialogs.Tell(QStringLiteral("Corvane Time Out Error!"));
            return false;
        }
        received[i] = port.ReadByte();
        transfer.SetProgress(static_cast<int>(i / kHalfBlock) + 1);
    }
    transfer.CloseProgress();

    if (ImageChecksum(received) != received[kChecksumIndex]) {
        dialogs.Tell(kChecksumError, kAppTitle, Icon::Critical);
        return false;
    }
    std::copy_n(received.begin(), kConfigSize, state.image.begin());
    dialogs.Tell(QStringLiteral("Receive Data Successful"), title);
    modRegistry::AdoptImageAndStoreBand(state);
    return true;
}

}  // namespace corvane
