// The serial port as the link uses it: one small interface, with the real Qt
// port behind it in the program and a scripted fake behind it in the tests.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace corvane {

class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Port number n names the n-th serial device of this machine.
    virtual bool SetPortNumber(int number) = 0;
    // "19200,N,8,1": baud rate, parity, data bits, stop bits.
    virtual bool SetSettings(const QString& settings) = 0;
    virtual bool SetDtr(bool raised) = 0;
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Why the last Open failed, in the system's words; empty when unknown.
    virtual QString ErrorText() const { return {}; }

    // Received bytes not yet read.
    virtual int BytesWaiting() = 0;
    // Discards every received byte not yet read.
    virtual void ClearInput() = 0;
    // One received byte; only called when bytes are waiting.
    virtual std::uint8_t ReadByte() = 0;
    virtual bool Write(const QByteArray& bytes) = 0;
};

}  // namespace corvane
