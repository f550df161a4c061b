// The two transfer protocols of the repeater, free of windows and message
// boxes: they drive an open serial port and report how they ended and how far
// they got. The desktop commands and corvane-cli put their own faces on them.
#pragma once

#include "model/Image.h"

#include <QString>

namespace corvane {

class LinkTimer;
class SerialPort;

// The line settings of every use of the port.
inline const QString kLineSettings = QStringLiteral("19200,N,8,1");

// Line settings, DTR raised, open, in this order, on a port whose device is
// already chosen. False when a step fails; the port may then be open.
bool OpenWithLineSettings(SerialPort& port);

enum class TransferOutcome {
    Success,
    NoAnswer,       // nothing came back to the request in time
    NotReady,       // the answer to the request was not the acknowledge
    LineLost,       // the port failed or went away during the exchange
    BlockRefused,   // send: a block was answered with anything but the acknowledge
    Stalled,        // an answer or an image byte did not come in time once data flowed
    Refused,        // send: the repeater's final status was a refusal
    ChecksumError,  // the checksum did not match
};

// What the protocols tell while they run.
class TransferObserver {
public:
    virtual ~TransferObserver() = default;
    // The repeater is ready and the image starts to flow.
    virtual void DataStarted() {}
    // 1..12: two steps per block of 64 bytes.
    virtual void Progress(int /*step*/) {}
    // Every image byte went through; what remains is the verdict.
    virtual void DataEnded() {}
};

struct TransferResult {
    TransferOutcome outcome = TransferOutcome::Success;
    // Image bytes sent or received before the end: 0..384.
    int bytes = 0;
    // Receive: the image as it arrived (bytes 0..383; 384 stays 0). Complete
    // and checked only on success.
    Image image{};
};

// Send: sets byte 383 of `image` to the image checksum, then sends the request,
// the six acknowledged blocks paced by the pause after every byte, and checks
// the repeater's final status and checksum. The port must be open.
TransferResult SendImageTo(SerialPort& port, LinkTimer& timer, Image& image, TransferObserver& observer);

// Receive: sends the request and reads the 384 streamed bytes, each within
// its time-out, then checks the image checksum. The port must be open.
TransferResult ReceiveImageFrom(SerialPort& port, LinkTimer& timer, TransferObserver& observer);

}  // namespace corvane
