// The link's clock: the timer Timer1 with its time-out flag, and the waits the
// transfers build on it. QtCore only, so that a program without windows can
// drive the repeater too.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <optional>

namespace corvane {

// The serial port number as a whole number: the text with blanks trimmed,
// rounded to the nearest integer (halves to the even neighbour). Nothing when
// the text is not a number or lies outside -32768..32767.
std::optional<int> PortNumberFromText(const QString& text);

// The protocol's times in milliseconds.
struct LinkTimes {
    int bytePause = 10;      // after every byte sent to the repeater
    int readyTimeout = 500;  // for the answer to a request
    int ackTimeout = 2000;   // for a block acknowledge, and for the final answer
    int byteTimeout = 500;   // for each received image byte
};

class LinkTimer final : public QObject {
public:
    using Clock = std::chrono::steady_clock;

    // `timedOut` is the time-out flag the timer sets; it outlives the timer.
    explicit LinkTimer(bool& timedOut, QObject* parent = nullptr);

    QTimer& Timer1() { return timer1_; }
    bool TimedOut() const { return timedOut_; }

    // Arms Timer1: clears the time-out flag and restarts the interval.
    void StartTimeout(int milliseconds);
    // Waits the interval out, with events processed, then sets the flag.
    void Pause(int milliseconds);
    // Returns at the deadline, never before and only microseconds after it:
    // the event loop sleeps until shortly before it, then the last fraction
    // is waited out precisely. Events keep being processed meanwhile.
    void WaitUntil(Clock::time_point deadline);

    // Blocks until the next timer, serial or window event and processes it.
    // The waiting loops of the transfers call this once per pass, so they
    // wake on data or on Timer1 without using the processor in between.
    static void WaitForEvents();

    LinkTimes times;

private:
    bool& timedOut_;
    QTimer timer1_;
    QTimer wake_;
};

}  // namespace corvane
