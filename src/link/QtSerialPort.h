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
    // The same, with the devices already numbered (NumberedDevices).
    static QString DeviceName(int number, const QStringList& numbered);

    // Why opening failed: the device and the system's reason, and for a
    // permission error on Linux how to join the dialout group.
    static QString OpenErrorText(const QString& device, QSerialPort::SerialPortError error,
                                 const QString& systemText);

    bool SetPortNumber(int number) override;
    // Names the device itself instead of a port number.
    bool SetDevice(const QString& path);
    // The device as named by the number or the path, e.g. "/dev/ttyUSB0".
    QString Device() const { return device_; }
    bool SetSettings(const QString& settings) override;
    bool SetDtr(bool raised) override;
    bool Open() override;
    void Close() override;
    bool IsOpen() const override;
    QString ErrorText() const override { return errorText_; }

    int BytesWaiting() override;
    void ClearInput() override;
    std::uint8_t ReadByte() override;
    bool Write(const QByteArray& bytes) override;

private:
    QSerialPort port_;
    bool dtr_ = false;
    QString device_;  // as named, where the port keeps only the last part
    QString errorText_;
};

}  // namespace corvane
