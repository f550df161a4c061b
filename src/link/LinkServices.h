// What every exchange with the repeater shares: opening and closing the port
// with the fixed line settings, the link timer Timer1 with its time-out flag,
// the pause built on it, and the port error message.
#pragma once

#include "link/LinkTimer.h"
#include "model/RunState.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace corvane {

class Dialogs;
class SerialPort;

class LinkServices final : public QObject {
public:
    LinkServices(RunState& state, SerialPort& port, Dialogs& dialogs, QObject* parent = nullptr);

    RunState& State() { return state_; }
    SerialPort& Port() { return port_; }
    Dialogs& dialogs() { return dialogs_; }
    QTimer& Timer1() { return timer_.Timer1(); }
    LinkTimer& Timer() { return timer_; }

    // Port number, "19200,N,8,1", DTR raised, open, in this order. False when
    // any step fails; the port may then be open and needs ClosePort.
    bool OpenPort();
    void ClosePort();
    // Arms Timer1: clears the time-out flag and restarts the interval.
    void StartTimeout(int milliseconds) { timer_.StartTimeout(milliseconds); }
    // Waits the interval out, with window events processed, then sets the
    // time-out flag.
    void Pause(int milliseconds) { timer_.Pause(milliseconds); }
    // "Error Opening Com Port", with the reason the last OpenPort failed.
    void ShowPortError();
    // OpenPort then ClosePort, telling nothing: empty when the port opened,
    // else the port error's text.
    QString TryPort();
    // TryPort; on failure the port error is shown.
    bool CheckPort();

    // A transfer runs; while it does, a second one and the port check must
    // not take the port away from it.
    bool Busy() const { return busy_; }
    void SetBusy(bool busy) { busy_ = busy; }

    // Called with the image about to be sent ("send") and with every image
    // received whole and checked ("receive"), e.g. to keep a backup of it.
    std::function<void(const Image&, const QString& kind)> keepImage;
    // Keeps the backup of the image (link/Backups.h); when it cannot be
    // written, one message says so and the transfer goes on.
    void KeepBackup(const Image& image, const QString& kind);

    // A send reads the repeater's image back and compares it.
    bool verifyAfterSend = false;

private:
    QString PortErrorText() const;

    RunState& state_;
    SerialPort& port_;
    Dialogs& dialogs_;
    LinkTimer timer_{state_.timedOut};
    bool busy_ = false;
    QString openError_;

public:
    // The protocol's times, which the tests shorten.
    LinkTimes& times = timer_.times;
};

}  // namespace corvane
