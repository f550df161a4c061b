// The repeater on the port a command names, with the transfer's progress on
// standard error and every failure told with the device it happened on.
#pragma once

#include "link/LinkTimer.h"
#include "link/Protocol.h"
#include "link/QtSerialPort.h"

#include <QCommandLineParser>

#include <optional>

namespace corvane::cli {

class Repeater {
public:
    Repeater() : timer_(timedOut_) {}
    ~Repeater() { port_.Close(); }
    Repeater(const Repeater&) = delete;
    Repeater& operator=(const Repeater&) = delete;

    // --port N or PATH, and --device PATH.
    static void AddOptions(QCommandLineParser& parser);

    // Empty when the port is open; otherwise the exit status.
    std::optional<int> Open(const QCommandLineParser& parser);

    TransferResult Send(Image& image);
    TransferResult Receive();

    // The exit status of a failed transfer, after its message: the desktop
    // program's text, what happened and the device.
    int Failed(const TransferResult& result, bool sending) const;

private:
    bool timedOut_ = false;
    QtSerialPort port_;
    LinkTimer timer_;
};

// "corvane-cli ports": every serial port with its number, device and what
// the system knows of it.
int Ports(const QStringList& arguments);

}  // namespace corvane::cli
