#include "link/QtSerialPort.h"

#include <QCollator>
#include <QSerialPortInfo>
#include <QStringList>

#include <algorithm>

namespace corvane {

namespace {

bool ApplySettings(QSerialPort& port, const QString& settings)
{
    const QStringList parts = settings.split(QLatin1Char(','));
    if (parts.size() != 4) {
        return false;
    }
    bool ok = false;
    const int baud = parts[0].trimmed().toInt(&ok);
    if (!ok || baud <= 0) {
        return false;
    }

    QSerialPort::Parity parity;
    const QString p = parts[1].trimmed().toUpper();
    if (p == QLatin1String("N")) {
        parity = QSerialPort::NoParity;
    } else if (p == QLatin1String("E")) {
        parity = QSerialPort::EvenParity;
    } else if (p == QLatin1String("O")) {
        parity = QSerialPort::OddParity;
    } else if (p == QLatin1String("M")) {
        parity = QSerialPort::MarkParity;
    } else if (p == QLatin1String("S")) {
        parity = QSerialPort::SpaceParity;
    } else {
        return false;
    }

    const int bits = parts[2].trimmed().toInt(&ok);
    if (!ok || bits < 5 || bits > 8) {
        return false;
    }
    const QString s = parts[3].trimmed();
    QSerialPort::StopBits stop;
    if (s == QLatin1String("1")) {
        stop = QSerialPort::OneStop;
    } else if (s == QLatin1String("1.5")) {
        stop = QSerialPort::OneAndHalfStop;
    } else if (s == QLatin1String("2")) {
        stop = QSerialPort::TwoStop;
    } else {
        return false;
    }

    return port.setBaudRate(baud) && port.setParity(parity)
        && port.setDataBits(static_cast<QSerialPort::DataBits>(bits)) && port.setStopBits(stop)
        && port.setFlowControl(QSerialPort::NoFlowControl);
}

}  // namespace

QtSerialPort::QtSerialPort()
{
    // A device that went away (adapter pulled, line hung up) stays unusable:
    // closed, the link sees the failure at once instead of waiting it out. A
    // hung-up line reads as end of file, which the port reports as a read
    // error again on every pass of the event loop for as long as it stays open.
    QObject::connect(&port_, &QSerialPort::errorOccurred, &port_, [this](QSerialPort::SerialPortError error) {
        if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError
            || error == QSerialPort::WriteError) {
            port_.close();
        }
    });
}

namespace {

// The devices that port numbers 1, 2, ... name on this machine.
QStringList NumberedDevices()
{
    QStringList devices;
#ifndef Q_OS_WIN
    if (qEnvironmentVariableIsSet("CORVANE_SERIAL_PORTS")) {
        for (const QString& device : qEnvironmentVariable("CORVANE_SERIAL_PORTS").split(QLatin1Char(':'))) {
            devices << device.trimmed();
        }
        return devices;
    }
#endif
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
#ifdef Q_OS_WIN
        devices << info.portName();
#else
        devices << info.systemLocation();
#endif
    }
    // Numeric order, so that ttyS2 comes before ttyS10 and port numbers
    // stay the same from one run to the next.
    QCollator collator;
    collator.setNumericMode(true);
    std::sort(devices.begin(), devices.end(), collator);
    return devices;
}

QString Describe(const QSerialPortInfo& info)
{
    QStringList parts;
    for (const QString& part : {info.description(), info.manufacturer()}) {
        if (!part.isEmpty() && !parts.contains(part)) {
            parts << part;
        }
    }
    if (info.hasVendorIdentifier() && info.hasProductIdentifier()) {
        parts << QStringLiteral("USB %1:%2")
                     .arg(info.vendorIdentifier(), 4, 16, QLatin1Char('0'))
                     .arg(info.productIdentifier(), 4, 16, QLatin1Char('0'));
    }
    return parts.join(QStringLiteral(", "));
}

}  // namespace

QString QtSerialPort::DeviceName(int number)
{
    if (number < 1) {
        return {};
    }
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(number);
#else
    const QStringList devices = NumberedDevices();
    return number <= devices.size() ? devices[number - 1] : QString();
#endif
}

QList<QtSerialPort::PortInfo> QtSerialPort::Ports()
{
    const QList<QSerialPortInfo> known = QSerialPortInfo::availablePorts();
    QList<PortInfo> ports;
    const QStringList devices = NumberedDevices();
    for (qsizetype i = 0; i < devices.size(); ++i) {
        if (devices[i].isEmpty()) {
            continue;  // an empty entry of CORVANE_SERIAL_PORTS names no port
        }
        QString description;
        for (const QSerialPortInfo& info : known) {
            if (info.systemLocation() == devices[i] || info.portName() == devices[i]) {
                description = Describe(info);
            }
        }
#ifdef Q_OS_WIN
        const int number = devices[i].mid(3).toInt();
#else
        const int number = static_cast<int>(i) + 1;
#endif
        ports.append({number, devices[i], description});
    }
    return ports;
}

bool QtSerialPort::SetPortNumber(int number)
{
    if (port_.isOpen() || number < 1) {
        return false;
    }
    device_ = DeviceName(number);
    port_.setPortName(device_);
    return true;
}

bool QtSerialPort::SetDevice(const QString& path)
{
    if (port_.isOpen() || path.isEmpty()) {
        return false;
    }
    device_ = path;
    port_.setPortName(path);
    return true;
}

bool QtSerialPort::SetSettings(const QString& settings)
{
    return ApplySettings(port_, settings);
}

bool QtSerialPort::SetDtr(bool raised)
{
    dtr_ = raised;
    return !port_.isOpen() || port_.setDataTerminalReady(raised);
}

bool QtSerialPort::Open()
{
    if (port_.isOpen() || port_.portName().isEmpty()) {
        return false;
    }
    if (!port_.open(QIODevice::ReadWrite)) {
        return false;
    }
    // Settings and DTR chosen while closed are applied on open; a pseudo
    // terminal has no DTR line, which is not a failure of the link.
    port_.setDataTerminalReady(dtr_);
    return true;
}

void QtSerialPort::Close()
{
    if (port_.isOpen()) {
        port_.close();
    }
}

bool QtSerialPort::IsOpen() const
{
    return port_.isOpen();
}

int QtSerialPort::BytesWaiting()
{
    return static_cast<int>(std::min<qint64>(port_.bytesAvailable(), 32767));
}

void QtSerialPort::ClearInput()
{
    port_.clear(QSerialPort::Input);
    port_.readAll();
}

std::uint8_t QtSerialPort::ReadByte()
{
    char byte = 0;
    port_.getChar(&byte);
    return static_cast<std::uint8_t>(byte);
}

bool QtSerialPort::Write(const QByteArray& bytes)
{
    if (port_.write(bytes) != bytes.size()) {
        return false;
    }
    // Hand the bytes to the driver now: the link paces its writes and must not
    // have them wait in Qt's buffer for the next pass of the event loop.
    port_.flush();
    return port_.isOpen();
}

}  // namespace corvane
