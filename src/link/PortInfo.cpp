#include "link/PortInfo.h"

#include <QCollator>
#include <QLocale>
#include <QSerialPortInfo>

#include <algorithm>

namespace corvane {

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

QStringList NumberedDevices(const PortInfo& info)
{
    QStringList devices;
    if (qEnvironmentVariableIsSet("CORVANE_SERIAL_PORTS")) {
        for (const QString& device : qEnvironmentVariable("CORVANE_SERIAL_PORTS").split(QLatin1Char(':')))
            devices.append(device.trimmed());
        return devices;
    }
    for (const PortDetails& port : info.Ports())
        devices.append(port.device);
    // Under the C locale Qt compares plainly and ignores the numeric mode.
    QCollator collator{QLocale(QLocale::English)};
    collator.setNumericMode(true);
    std::sort(devices.begin(), devices.end(), collator);
    return devices;
}

QString AboutPort(const PortDetails& port)
{
    QStringList about;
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
    return about.isEmpty() ? port.device : port.device + QStringLiteral(" \u2014 ") + about;
}

}  // namespace corvane
