#include "link/QtSerialPort.h"

#include "link/PortInfo.h"

#include <QStringList>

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

QString QtSerialPort::DeviceName(int number)
{
#ifdef Q_OS_WIN
    return DeviceName(number, {});
#else
    return number < 1 ? QString() : DeviceName(number, NumberedDevices(SystemPortInfo()));
#endif
}

QString QtSerialPort::DeviceName(int number, const QStringList& numbered)
{
    if (number < 1) {
        return {};
    }
#ifdef Q_OS_WIN
    Q_UNUSED(numbered);
    return QStringLiteral("COM%1").arg(number);
#else
    return number <= numbered.size() ? numbered[number - 1] : QString();
#endif
}

QString QtSerialPort::OpenErrorText(const QString& device, QSerialPort::SerialPortError error,
                                    const QString& systemText)
{
    QString text = device + QStringLiteral(": ") + systemText;
#ifdef Q_OS_LINUX
    // By far the most common reason on Linux: serial devices belong to the
    // group dialout, which a new user is not in.
    if (error == QSerialPort::PermissionError) {
        text += QStringLiteral("\r\nIf you are not in the group \"dialout\", join it with\r\n"
                               "    sudo adduser $USER dialout\r\nthen log out and in again.");
    }
#else
    Q_UNUSED(error);
#endif
    return text;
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
    if (port_.isOpen()) {
        return false;
    }
    if (port_.portName().isEmpty()) {
        errorText_ = QStringLiteral("This computer has no serial port with that number.");
        return false;
    }
    if (!port_.open(QIODevice::ReadWrite)) {
        errorText_ = OpenErrorText(device_, port_.error(), port_.errorString());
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
