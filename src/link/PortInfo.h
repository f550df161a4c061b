// What the computer tells about its serial ports, behind a small interface so
// that the port dialog can be shown any set of ports in the tests.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace corvane {

struct PortDetails {
    QString device;        // "/dev/ttyUSB0", "COM3"
    QString description;   // e.g. "FT232R USB UART"; empty when unknown
    QString manufacturer;  // e.g. "FTDI"
    QString serialNumber;  // a USB adapter's own number, telling two cables apart
};

class PortInfo {
public:
    virtual ~PortInfo() = default;
    // The serial ports present, in no particular order.
    virtual QList<PortDetails> Ports() const = 0;
};

// The ports the system reports (QSerialPortInfo).
class SystemPortInfo final : public PortInfo {
public:
    QList<PortDetails> Ports() const override;
};

// The devices that the port numbers 1, 2, ... name, in that order: the
// entries of CORVANE_SERIAL_PORTS when it is set (device paths separated by
// ":"), otherwise the ports present sorted by path in natural order
// (/dev/ttyS2 before /dev/ttyS10), so the numbers stay the same from run to run.
QStringList NumberedDevices(const PortInfo& info);

// What the system tells of a present port: for a USB adapter its
// description, maker and serial number; empty when it tells nothing.
QString AboutPort(const PortDetails& port);

// One line about a present port: the device, then for a USB adapter its
// description, maker and serial number.
QString DescribePort(const PortDetails& port);

}  // namespace corvane
