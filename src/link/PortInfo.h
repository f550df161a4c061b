// What the computer tells about its serial ports, behind a small interface so
// that the port dialog can be shown any set of ports in the tests.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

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
    // Only their devices, in no particular order: those of Ports() unless
    // the devices can be found more cheaply than the details.
    virtual QStringList Devices() const;
};

// The ports the system reports (QSerialPortInfo). On Linux their devices are
// read from sysfs (SerialDevicesInSysfs), without the udev look-up of every
// terminal that the details take.
class SystemPortInfo final : public PortInfo {
public:
    QList<PortDetails> Ports() const override;
#ifdef Q_OS_LINUX
    QStringList Devices() const override;
#endif
};

#ifdef Q_OS_LINUX
// The serial devices ("/dev/ttyUSB0") among the entries of a sysfs tty class
// folder, kept by the rules of Qt's own listing so that both name the same
// ports: an entry with a parent device (a "device" link), except an 8250 UART
// that answers no configured type (uartAnswers, asked with the device);
// without a parent, only Bluetooth (rfcomm0-255), tty0tty (tnt...) and USB
// gadget (ttyGS...) ports.
QStringList SerialDevicesInSysfs(const QString& ttyClassFolder,
                                 const std::function<bool(const QString& device)>& uartAnswers);
#endif

// The devices that the port numbers 1, 2, ... name, in that order: the
// entries of CORVANE_SERIAL_PORTS when it is set (device paths separated by
// ":"), otherwise the devices present sorted by path in natural order
// (/dev/ttyS2 before /dev/ttyS10), so the numbers stay the same from run to run.
QStringList NumberedDevices(const PortInfo& info);

// What the system tells of a present port: for a USB adapter its
// description, maker and serial number; empty when it tells nothing.
QString AboutPort(const PortDetails& port);

// One line about a present port: the device, then for a USB adapter its
// description, maker and serial number.
QString DescribePort(const PortDetails& port);

}  // namespace corvane
