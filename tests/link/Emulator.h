// The repeater emulator as a child process on its own pseudo-terminal, which
// becomes port 1 of the program.
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

namespace corvane::test {

class Emulator {
public:
    // Starts corvane_emulator (built beside the test) with the arguments;
    // empty device() when it did not come up.
    explicit Emulator(const QStringList& arguments)
    {
        process_.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/corvane_emulator"));
        process_.setArguments(arguments);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        device_ = NextLine();
        qputenv("CORVANE_SERIAL_PORTS", device_.toLocal8Bit());
    }
    ~Emulator()
    {
        qputenv("CORVANE_SERIAL_PORTS", "");
        process_.kill();
        process_.waitForFinished(2000);
    }
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    QString device() const { return device_; }

    // The device goes away at once, as a USB adapter pulled from its socket:
    // the line drops and the device name no longer exists.
    void Vanish()
    {
        process_.kill();
        process_.waitForFinished(2000);
    }

    // The next line the emulator printed, waiting up to timeoutMs for it.
    QString NextLine(int timeoutMs = 5000)
    {
        while (!process_.canReadLine() && process_.waitForReadyRead(timeoutMs)) {
        }
        return QString::fromLocal8Bit(process_.readLine()).trimmed();
    }

private:
    QProcess process_;
    QString device_;
};

}  // namespace corvane::test
