/*
 * Connects the command line to a repeater on a serial port. AddOptions declares --port and
 * --device on a command's parser, and Open resolves whichever one was given to a device and opens
 * it. Send and Receive then each run one transfer over that same port and timer, with a
 * ProgressReport drawing the steps on standard error. Failed turns an unsuccessful TransferResult
 * into the desktop program's message, prefixed with the device, and an exit status. Ports lists
 * the devices by the number --port takes.
 */
#include "cli/Repeater.h"

#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"
#include "link/PortInfo.h"

#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
// The Windows C runtime's names for the POSIX calls, so isatty(fileno(stderr)) reads the same on
// every platform.
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace corvane::cli {

namespace {

// The progress of a transfer on standard error: a bar on a terminal, plain
// lines otherwise.
class ProgressReport final : public TransferObserver {
public:
    // Whether standard error is a terminal is decided once; when it is redirected, carriage-return
    // redraws would clutter the output, so plain lines are written instead.
    explicit ProgressReport(QString what) : what_(std::move(what)), terminal_(isatty(fileno(stderr)) != 0) {}
    // Also ends a bar left open when a transfer fails and DataEnded never comes, so whatever is
    // printed next starts on a fresh line.
    ~ProgressReport() override { Finish(); }

    void DataStarted() override { Show(0); }
    void Progress(int step) override { Show(step); }
    void DataEnded() override { Finish(); }

private:
    void Show(int step)
    {
        // A receive reports every byte; show each step once.
        if (step == shown_) {
            return;
        }
        shown_ = step;
        // Twelve steps make the whole: step 3 gives 25%, step 1 gives 8% by integer division, step
        // 12 gives 100%.
        const int percent = step * 100 / 12;
        if (terminal_) {
            // The carriage return redraws the same line; the bar has 24 cells, two per step, so
            // step 5 shows 10 '#' and 14 '.'.
            Err() << '\r' << what_ << " [" << QString(step * 2, QLatin1Char('#')) << QString(24 - step * 2, QLatin1Char('.'))
                  << "] " << percent << '%';
            Err().flush();
            open_ = true;
        } else {
            Err() << what_ << ": " << percent << '%' << Qt::endl;
        }
    }
    void Finish()
    {
        if (open_) {
            Err() << Qt::endl;
            open_ = false;
        }
    }

    QString what_;
    bool terminal_;
    bool open_ = false;
    // Starts below any step so that the first Show(0) is drawn rather than skipped.
    int shown_ = -1;
};

}  // namespace

void Repeater::AddOptions(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("port"),
                      QStringLiteral("serial port number N, as the desktop program numbers its ports (COMN on "
                                     "Windows, the N-th entry of CORVANE_SERIAL_PORTS or the N-th serial device "
                                     "elsewhere; corvane-cli ports lists them), or a device path"),
                      QStringLiteral("N|PATH")});
    parser.addOption({QStringLiteral("device"), QStringLiteral("the serial device itself, e.g. /dev/ttyUSB0"),
                      QStringLiteral("PATH")});
}

std::optional<int> Repeater::Open(const QCommandLineParser& parser)
{
    const bool byPort = parser.isSet(QStringLiteral("port"));
    const bool byDevice = parser.isSet(QStringLiteral("device"));
    // Both options set, or neither, is a usage error: exactly one of them must name the port.
    if (byPort == byDevice) {
        return Fail(ExitStatus::kUsage, QStringLiteral("give either --port N or --device PATH"));
    }
    const QString text = parser.value(byPort ? QStringLiteral("port") : QStringLiteral("device"));
    // Only --port text is tried as a number; a --port value that is not one falls through to be
    // taken as a device path, as a --device value always is.
    const std::optional<int> number = byPort ? PortNumberFromText(text) : std::nullopt;
    if (number) {
        // A number can be accepted yet map to no device, which the empty Device check catches.
        if (!port_.SetPortNumber(*number) || port_.Device().isEmpty()) {
            return Fail(ExitStatus::kPortError,
                        QStringLiteral("Error Opening Com Port: there is no port %1 on this computer "
                                       "(corvane-cli ports lists them)")
                            .arg(text));
        }
    } else if (!port_.SetDevice(text)) {
        return Fail(ExitStatus::kUsage, QStringLiteral("no device given"));
    }
    if (!OpenWithLineSettings(port_)) {
        // The device and the system's reason, with the dialout hint where
        // permission is what failed, as the desktop program tells them.
        const QString reason = port_.ErrorText();
        return Fail(ExitStatus::kPortError,
                    QStringLiteral("Error Opening Com Port: %1")
                        .arg(reason.isEmpty() ? QStringLiteral("cannot open ") + port_.Device() : reason));
    }
    // Empty means the port is open and the caller goes on to Send or Receive.
    return std::nullopt;
}

TransferResult Repeater::Send(Image& image)
{
    // The report lives for this transfer only; its destructor ends the bar before the caller
    // prints the outcome.
    ProgressReport progress(QStringLiteral("Sending Data to Corvane"));
    return SendImageTo(port_, timer_, image, progress);
}

TransferResult Repeater::Receive()
{
    ProgressReport progress(QStringLiteral("Receiving Data from Corvane"));
    return ReceiveImageFrom(port_, timer_, progress);
}

int Repeater::Failed(const TransferResult& result, bool sending) const
{
    const QString bytes = QStringLiteral("after %1 of 384 bytes").arg(result.bytes);
    auto fail = [this](int status, const QString& message) {
        return Fail(status, QStringLiteral("%1: %2").arg(port_.Device(), message));
    };
    switch (result.outcome) {
    case TransferOutcome::Success:
        break;
    case TransferOutcome::NoAnswer:
        return fail(ExitStatus::kNoAnswer, QStringLiteral("Corvane Time Out! The repeater did not answer the request."));
    case TransferOutcome::NotReady:
        return fail(ExitStatus::kRefused,
                    QStringLiteral("Corvane Not Responding! The repeater did not acknowledge the request."));
    case TransferOutcome::BlockRefused:
        // The refused block comes from the byte count: 128 bytes give block 1, 64 give block 0.
        return fail(ExitStatus::kRefused, QStringLiteral("Error Sending Data To Corvane! The repeater refused block %1.")
                                              .arg(result.bytes / 64 - 1));
    case TransferOutcome::Refused:
        return fail(ExitStatus::kRefused,
                    QStringLiteral("Wrong Protocol Detected!  Check Corvane Model # and Programming Signaling."));
    case TransferOutcome::Stalled:
        if (!sending) {
            return fail(ExitStatus::kTimeOut, QStringLiteral("Corvane Time Out Error! The image stopped %1.").arg(bytes));
        }
        // A send that stalls before all 384 bytes was waiting on a block's answer; one that had
        // sent them all was waiting on the final answer.
        return fail(ExitStatus::kTimeOut, result.bytes < 384
                                              ? QStringLiteral("Corvane Time Out! No answer to block %1.").arg(result.bytes / 64 - 1)
                                              : QStringLiteral("Corvane Time Out! The final answer did not come."));
    case TransferOutcome::LineLost:
        return fail(ExitStatus::kLineLost,
                    QStringLiteral("%1 The line was lost %2.")
                        .arg(sending ? QStringLiteral("Error Sending Data To Corvane!") : QStringLiteral("Corvane Time Out Error!"), bytes));
    case TransferOutcome::ChecksumError:
        return fail(ExitStatus::kChecksum, sending ? QStringLiteral("Check Sum Error! The repeater's checksum differs from the image's.")
                                                   : QStringLiteral("Check Sum Error! The received image is damaged."));
    }
    return ExitStatus::kSuccess;
}

int Ports(const QStringList& arguments)
{
    CommandLine line(QStringLiteral("ports"),
                     QStringLiteral("Lists the serial ports by the number --port takes, with their device and "
                                    "what the system tells of them (USB adapter, maker, vendor:product)."),
                     {}, {});
    if (const auto status = line.Parse(arguments)) {
        return *status;
    }
    QList<QStringList> rows{{QStringLiteral("Port"), QStringLiteral("Device"), QStringLiteral("Description")}};
    const SystemPortInfo system;
    const QList<PortDetails> present = system.Ports();
    // Devices come in the order --port numbers them; the system's list supplies the details,
    // matched by device name, so a numbered device the system does not report gets an empty
    // description.
    const QStringList devices = NumberedDevices(system);
    for (qsizetype i = 0; i < devices.size(); ++i) {
        if (devices[i].isEmpty()) {
            continue;  // an empty entry of CORVANE_SERIAL_PORTS names no port
        }
        QString about;
        for (const PortDetails& port : present) {
            // No break: should two entries share a device, the last one's description is kept.
            if (port.device == devices[i]) {
                about = AboutPort(port);
            }
        }
#ifdef Q_OS_WIN
        const int number = devices[i].mid(3).toInt();  // "COM3" is port 3
#else
        // Entries skipped above still count, so the numbers stay the ones --port uses.
        const int number = static_cast<int>(i) + 1;
#endif
        rows << QStringList{QString::number(number), devices[i], about};
    }
    // Only the header row is left when no device was listed.
    if (rows.size() == 1) {
        Err() << "No serial ports found." << Qt::endl;
        return ExitStatus::kSuccess;
    }
    PrintTable(rows);
    Out().flush();
    return ExitStatus::kSuccess;
}

}  // namespace corvane::cli
