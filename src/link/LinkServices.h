// What every exchange with the repeater shares: opening and closing the port
// with the fixed line settings, the link timer Timer1 with its time-out flag,
// the pause built on it, and the port error message.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

namespace corvane {

class Dialogs;
class SerialPort;
struct RunState;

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

class LinkServices final : public QObject {
public:
    LinkServices(RunState& state, SerialPort& port, Dialogs& dialogs, QObject* parent = nullptr);

    RunState& State() { return state_; }
    SerialPort& Port() { return port_; }
    Dialogs& dialogs() { return dialogs_; }
    QTimer& Timer1() { return timer1_; }

    // Port number, "19200,N,8,1", DTR raised, open, in this order. False when
    // any step fails; the port may then be open and needs ClosePort.
    bool OpenPort();
    void ClosePort();
    // Arms Timer1: clears the time-out flag and restarts the interval.
    void StartTimeout(int milliseconds);
    // Arms Timer1 and waits, with window events processed, until it fired.
    void Pause(int milliseconds);
    void ShowPortError();
    // OpenPort then ClosePort; on failure the port error, and the port closed.
    bool CheckPort();

    // Blocks until the next window, timer or serial event and processes it.
    // The waiting loops of the transfers call this once per pass, so they
    // wake on data or on Timer1 without using the processor in between.
    static void WaitForEvents();

    // A transfer runs; while it does, a second one and the port check must
    // not take the port away from it.
    bool Busy() const { return busy_; }
    void SetBusy(bool busy) { busy_ = busy; }

    LinkTimes times;

private:
    RunState& state_;
    SerialPort& port_;
    Dialogs& dialogs_;
    QTimer timer1_;
    bool busy_ = false;
};

}  // namespace corvane
