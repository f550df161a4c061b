// The serial port of the program: the link's port interface over QSerialPort.
#pragma once

#include "link/SerialPort.h"

#include <QSerialPort>
#include <QString>

namespace corvane {

class QtSerialPort final : public SerialPort {
public:
    QtSerialPort();

    // The device that port number n names on this machine: "COMn" on Windows;
    // elsewhere the n-th entry of CORVANE_SERIAL_PORTS (device paths separated
    // by ":") when that variable is set, otherwise the n-th serial device of
    // the system in sorted order. Empty when there is no such port.
    static QString DeviceName(int number);

    bool SetPortNumber(int number) override;
    // Names the device itself instead of a port number.
    bool SetDevice(const QString& path);
    QString Device() const { return port_.portName(); }
    bool SetSettings(const QString& settings) override;
    bool SetDtr(bool raised) override;
    bool Open() override;
    void Close() override;
    bool IsOpen() const override;

    int BytesWaiting() override;
    void ClearInput() override;
    std::uint8_t ReadByte() override;
    bool Write(const QByteArray& bytes) override;

private:
    QSerialPort port_;
    bool dtr_ = false;
};

}  // namespace corvane
