/*
 * Lists serial ports for the port dialog and maps port numbers to devices. SystemPortInfo takes
 * the details from QSerialPortInfo. On Linux its Devices instead scans the sysfs tty class folder
 * directly, keeping entries by Qt's rules and probing 8250 UARTs with TIOCGSERIAL to drop those
 * with no hardware behind them. NumberedDevices either takes the environment list as given or
 * sorts the found devices in natural order, so each number keeps naming the same device. AboutPort
 * and DescribePort turn the details into readable text.
 */
#include "link/PortInfo.h"

#include <QCollator>
#include <QLocale>
#include <QSerialPortInfo>

#include <algorithm>

#ifdef Q_OS_LINUX
#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace corvane {

QStringList PortInfo::Devices() const
{
    QStringList devices;
    for (const PortDetails& port : Ports())
        devices.append(port.device);
    return devices;
}

QList<PortDetails> SystemPortInfo::Ports() const
{
    QList<PortDetails> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
#ifdef Q_OS_WIN
        const QString device = info.portName();  // "COM3", as the port numbers name them
#else
        const QString device = info.systemLocation();
#endif
        ports.append({device, info.description(), info.manufacturer(), info.serialNumber()});
    }
    return ports;
}

#ifdef Q_OS_LINUX
namespace {

// Whether a UART of the 8250 driver is there: the driver makes a terminal for
// each UART it could drive, and answers PORT_UNKNOWN for those with nothing
// behind them.
bool Uart8250Answers(const QString& device)
{
    // O_NONBLOCK keeps the open from waiting on modem lines, and O_NOCTTY keeps the port from
    // becoming the controlling terminal.
    const int fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    serial_struct info{};
    // A failing ioctl also counts as no UART, so the entry is dropped.
    const bool answers = ::ioctl(fd, TIOCGSERIAL, &info) != -1 && info.type != PORT_UNKNOWN;
    ::close(fd);
    return answers;
}

bool IsVirtualSerialPort(const QString& name)
{
    if (name.startsWith(QLatin1String("rfcomm"))) {
        bool ok = false;
        // "rfcomm" is six characters, and the rest must be a number from 0 to 255: "rfcomm12" is
        // kept, "rfcomm" alone or "rfcommX" is not.
        const int number = QStringView(name).mid(6).toInt(&ok);
        return ok && number >= 0 && number <= 255;
    }
    return name.startsWith(QLatin1String("tnt")) || name.startsWith(QLatin1String("ttyGS"));
}

}  // namespace

QStringList SerialDevicesInSysfs(const QString& ttyClassFolder,
                                 const std::function<bool(const QString& device)>& uartAnswers)
{
    QStringList devices;
    DIR* folder = ::opendir(QFile::encodeName(ttyClassFolder).constData());
    if (!folder)
        return devices;
    const int folderFd = ::dirfd(folder);
    while (const dirent* entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith('.'))
            continue;
        const QString portName = QFile::decodeName(name);
        // The kernel writes the "/" of a device in a subfolder of /dev as "!".
        const QString device = QStringLiteral("/dev/") + QString(portName).replace(QLatin1Char('!'), QLatin1Char('/'));
        struct stat parent {};
        // AT_SYMLINK_NOFOLLOW checks the "device" link itself and not its target, so any entry
        // carrying that link counts as having a parent.
        if (::fstatat(folderFd, (name + "/device").constData(), &parent, AT_SYMLINK_NOFOLLOW) != 0) {
            if (IsVirtualSerialPort(portName))
                devices.append(device);
            continue;
        }
        char driver[PATH_MAX];
        // readlinkat does not end the text with a zero, so the returned length bounds it. The last
        // path part is the driver: a link ending in "drivers/serial8250" gives "serial8250".
        const ssize_t length = ::readlinkat(folderFd, (name + "/device/driver").constData(), driver, sizeof driver);
        const QByteArray driverName =
            length > 0 ? QByteArray(driver, static_cast<qsizetype>(length)).split('/').constLast() : QByteArray();
        if (driverName == "serial8250" && !uartAnswers(device))
            continue;
        devices.append(device);
    }
    ::closedir(folder);
    return devices;
}

QStringList SystemPortInfo::Devices() const
{
    return SerialDevicesInSysfs(QStringLiteral("/sys/class/tty"), Uart8250Answers);
}
#endif

QStringList NumberedDevices(const PortInfo& info)
{
    QStringList devices;
    // Once the variable is set, even to an empty value, its entries are used unsorted and
    // unchecked. An empty value gives a single empty entry.
    if (qEnvironmentVariableIsSet("CORVANE_SERIAL_PORTS")) {
        for (const QString& device : qEnvironmentVariable("CORVANE_SERIAL_PORTS").split(QLatin1Char(':')))
            devices.append(device.trimmed());
        return devices;
    }
    devices = info.Devices();
    // Under the C locale Qt compares plainly and ignores the numeric mode.
    QCollator collator{QLocale(QLocale::English)};
    collator.setNumericMode(true);
    // The English collator in numeric mode compares runs of digits as numbers, which gives
    // "/dev/ttyS2" before "/dev/ttyS10".
    std::sort(devices.begin(), devices.end(), collator);
    return devices;
}

QString AboutPort(const PortDetails& port)
{
    QStringList about;
    // Empty parts are skipped, so the joined text never has a stray ", ".
    for (const QString& part : {port.description, port.manufacturer})
        if (!part.isEmpty())
            about.append(part);
    if (!port.serialNumber.isEmpty())
        about.append(QStringLiteral("serial number ") + port.serialNumber);
    return about.join(QStringLiteral(", "));
}

QString DescribePort(const PortDetails& port)
{
    const QString about = AboutPort(port);
    // For example "/dev/ttyUSB0 — FT232R USB UART, FTDI, serial number A1", or just the device
    // when nothing more is known.
    return about.isEmpty() ? port.device : port.device + QStringLiteral(" \u2014 ") + about;
}

}  // namespace corvane
