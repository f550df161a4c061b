/*
 * Runs the repeater's send and receive exchanges over a SerialPort, timed by a LinkTimer. Each
 * exchange clears stale input, writes a one-byte request, arms the timer and waits in AwaitReady
 * for the acknowledge. It then moves the image bytes, reporting each step to the observer, and
 * ends with a checksum verdict. The two waiting helpers check the port, the timer and the open
 * state in turn and otherwise yield to the event loop, so the timer must be started before every
 * wait. Every exit goes through a local lambda that stamps the outcome on the result while keeping
 * the byte count reached so far.
 */
#include "link/Protocol.h"

#include "link/LinkTimer.h"
#include "link/SerialPort.h"

#include <QByteArray>

#include <cstdint>

namespace corvane {

namespace {

constexpr std::uint8_t kSendRequest = 0x1C;
constexpr std::uint8_t kReceiveRequest = 0x1A;
constexpr std::uint8_t kAcknowledge = 0x06;
constexpr std::uint8_t kRefusal = 0x15;
constexpr int kBlocks = 6;
constexpr int kBlockSize = 64;
// Six blocks of 64 make the 384 image bytes, and the half block sets the progress granularity: two
// steps per block, twelve in all.
constexpr int kHalfBlock = 32;

bool WriteByte(SerialPort& port, std::uint8_t byte)
{
    return port.Write(QByteArray(1, static_cast<char>(byte)));
}

// Waits for the answer to a request: the acknowledge, with the request byte
// coming back before it skipped. Timer1 must be armed.
TransferOutcome AwaitReady(SerialPort& port, LinkTimer& timer, std::uint8_t request)
{
    for (;;) {
        if (port.BytesWaiting() > 0) {
            const std::uint8_t x = port.ReadByte();
            // An echoed request is skipped only when another byte is already waiting. If the echo
            // arrives alone, the loop comes round and the next byte is judged the same way.
            if (x == request) {
                if (port.BytesWaiting() > 0) {
                    return port.ReadByte() == kAcknowledge ? TransferOutcome::Success : TransferOutcome::NotReady;
                }
            } else {
                return x == kAcknowledge ? TransferOutcome::Success : TransferOutcome::NotReady;
            }
        }
        // The timer is checked only after the waiting bytes, so an answer that is already there
        // wins over an expired timer. NoAnswer here, against Stalled in AwaitBytes, separates a
        // silent repeater from one that stopped once data flowed.
        if (timer.TimedOut()) {
            return TransferOutcome::NoAnswer;
        }
        if (!port.IsOpen()) {
            return TransferOutcome::LineLost;
        }
        LinkTimer::WaitForEvents();
    }
}

// Waits until `count` bytes are waiting. Timer1 must be armed.
TransferOutcome AwaitBytes(SerialPort& port, LinkTimer& timer, int count)
{
    for (;;) {
        if (port.BytesWaiting() >= count) {
            return TransferOutcome::Success;
        }
        if (!port.IsOpen()) {
            return TransferOutcome::LineLost;
        }
        if (timer.TimedOut()) {
            return TransferOutcome::Stalled;
        }
        LinkTimer::WaitForEvents();
    }
}

}  // namespace

bool OpenWithLineSettings(SerialPort& port)
{
    return port.SetSettings(kLineSettings) && port.SetDtr(true) && port.Open();
}

TransferResult SendImageTo(SerialPort& port, LinkTimer& timer, Image& image, TransferObserver& observer)
{
    TransferResult result;
    auto end = [&result](TransferOutcome outcome) {
        result.outcome = outcome;
        return result;
    };
    // The checksum goes into the caller's image before anything is written, so that byte leaves
    // with the matching value and the final comparison can use it. The image stays changed even
    // when the send fails.
    image[kChecksumIndex] = ImageChecksum(image);

    port.ClearInput();
    if (!WriteByte(port, kSendRequest)) {
        return end(TransferOutcome::LineLost);
    }
    timer.StartTimeout(timer.times.readyTimeout);
    if (const TransferOutcome ready = AwaitReady(port, timer, kSendRequest); ready != TransferOutcome::Success) {
        return end(ready);
    }

    observer.DataStarted();
    const auto pause = std::chrono::milliseconds(timer.times.bytePause);
    for (int k = 0; k < kBlocks; ++k) {
        for (int j = 0; j < kBlockSize; ++j) {
            if (j % kHalfBlock == 0) {
                // The step fires at j = 0 and j = 32. For example, k = 2 and j = 32 gives 4 + 1 +
                // 1 = 6, and the last half block, k = 5 and j = 32, gives 12.
                observer.Progress(2 * k + j / kHalfBlock + 1);
            }
            if (!WriteByte(port, image[static_cast<std::size_t>(kBlockSize * k + j)])) {
                return end(TransferOutcome::LineLost);
            }
            ++result.bytes;
            // The pause counts from the end of the write: however long the
            // write takes, the next byte leaves at least a pause later.
            timer.WaitUntil(LinkTimer::Clock::now() + pause);
        }
        // Each block waits for one answer byte within ackTimeout. Any byte other than the
        // acknowledge ends the exchange as BlockRefused.
        timer.StartTimeout(timer.times.ackTimeout);
        if (const TransferOutcome ack = AwaitBytes(port, timer, 1); ack != TransferOutcome::Success) {
            return end(ack);
        }
        if (port.ReadByte() != kAcknowledge) {
            return end(TransferOutcome::BlockRefused);
        }
    }
    observer.DataEnded();

    timer.StartTimeout(timer.times.ackTimeout);
    // The final status is two bytes. The first matters only if it is the refusal; the second is
    // the repeater's checksum, compared with the one sent.
    if (const TransferOutcome final = AwaitBytes(port, timer, 2); final != TransferOutcome::Success) {
        return end(final);
    }
    if (port.ReadByte() == kRefusal) {
        return end(TransferOutcome::Refused);
    }
    if (port.ReadByte() != image[kChecksumIndex]) {
        return end(TransferOutcome::ChecksumError);
    }
    return end(TransferOutcome::Success);
}

TransferResult ReceiveImageFrom(SerialPort& port, LinkTimer& timer, TransferObserver& observer)
{
    TransferResult result;
    auto end = [&result](TransferOutcome outcome) {
        result.outcome = outcome;
        return result;
    };

    // A refused write is not reported here: the missing answer ends the
    // exchange.
    port.ClearInput();
    WriteByte(port, kReceiveRequest);
    timer.StartTimeout(timer.times.readyTimeout);
    if (const TransferOutcome ready = AwaitReady(port, timer, kReceiveRequest); ready != TransferOutcome::Success) {
        return end(ready);
    }

    observer.DataStarted();
    for (std::size_t i = 0; i < kConfigSize; ++i) {
        // The timer is re-armed for every byte, so byteTimeout limits the gap between bytes, not
        // the whole image.
        timer.StartTimeout(timer.times.byteTimeout);
        if (const TransferOutcome next = AwaitBytes(port, timer, 1); next != TransferOutcome::Success) {
            return end(next);
        }
        result.image[i] = port.ReadByte();
        ++result.bytes;
        // i / 32 + 1 gives step 1 for bytes 0 to 31 and step 12 for bytes 352 to 383. The same
        // step is reported for each byte of its half block.
        observer.Progress(static_cast<int>(i / kHalfBlock) + 1);
    }
    observer.DataEnded();

    // The check runs only after all 384 bytes have arrived. result.image holds them whether or not
    // the checksum matches.
    if (ImageChecksum(result.image) != result.image[kChecksumIndex]) {
        return end(TransferOutcome::ChecksumError);
    }
    return end(TransferOutcome::Success);
}

}  // namespace corvane
