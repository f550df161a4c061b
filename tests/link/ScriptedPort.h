// A serial port for the protocol tests: it answers what the program writes
// with scripted bytes, delivered by timers so that the link's waits wake up
// exactly as they do on a real port, and records what the program did.
#pragma once

#include "link/SerialPort.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace corvane::test {

class ScriptedPort final : public QObject, public SerialPort {
public:
    // Once `written` bytes have been written since the port was opened,
    // `bytes` arrive `delayMs` later.
    void Reply(int written, const QByteArray& bytes, int delayMs = 0)
    {
        script_.append({written, bytes, delayMs});
    }

    bool openFails = false;
    // Writes from this byte count on are refused (-1: never).
    int failWriteAt = -1;
    // Runs after every accepted write.
    std::function<void()> onWrite;

    // Every call the link made, in order ("port 3", "settings ...", "dtr 1",
    // "open", "close", "clear").
    QStringList calls;
    // Everything written since the last open, with the time of each byte in
    // milliseconds since the open.
    QByteArray written;
    QList<double> writeTimes;
    // How many bytes had been written when each byte was read, and when it
    // was read (milliseconds since the open).
    QList<int> readsAt;
    QList<double> readTimes;

    bool SetPortNumber(int number) override
    {
        calls << QStringLiteral("port %1").arg(number);
        return number >= 1;
    }
    bool SetSettings(const QString& settings) override
    {
        calls << QStringLiteral("settings ") + settings;
        return true;
    }
    bool SetDtr(bool raised) override
    {
        calls << QStringLiteral("dtr %1").arg(raised);
        return true;
    }
    bool Open() override
    {
        calls << QStringLiteral("open");
        if (openFails || open_) {
            return false;
        }
        open_ = true;
        ++sessions_;
        written.clear();
        writeTimes.clear();
        readsAt.clear();
        readTimes.clear();
        input_.clear();
        clock_.start();
        for (const Step& step : script_) {
            if (step.written == 0) {
                Deliver(step);
            }
        }
        return true;
    }
    void Close() override
    {
        calls << QStringLiteral("close");
        open_ = false;
        input_.clear();
    }
    bool IsOpen() const override { return open_; }

    int BytesWaiting() override { return open_ ? static_cast<int>(input_.size()) : 0; }
    void ClearInput() override
    {
        calls << QStringLiteral("clear");
        input_.clear();
    }
    std::uint8_t ReadByte() override
    {
        readsAt << static_cast<int>(written.size());
        readTimes << static_cast<double>(clock_.nsecsElapsed()) / 1e6;
        const auto byte = static_cast<std::uint8_t>(input_.at(0));
        input_.remove(0, 1);
        return byte;
    }
    bool Write(const QByteArray& bytes) override
    {
        if (!open_ || (failWriteAt >= 0 && written.size() >= failWriteAt)) {
            return false;
        }
        for (char byte : bytes) {
            written.append(byte);
            writeTimes.append(static_cast<double>(clock_.nsecsElapsed()) / 1e6);
            for (const Step& step : script_) {
                if (step.written == written.size()) {
                    Deliver(step);
                }
            }
        }
        if (onWrite) {
            onWrite();
        }
        return true;
    }

private:
    struct Step {
        int written;
        QByteArray bytes;
        int delayMs;
    };

    void Deliver(const Step& step)
    {
        QTimer::singleShot(step.delayMs, Qt::PreciseTimer, this, [this, bytes = step.bytes, session = sessions_] {
            if (open_ && session == sessions_) {
                input_.append(bytes);
            }
        });
    }

    QList<Step> script_;
    QByteArray input_;
    QElapsedTimer clock_;
    bool open_ = false;
    int sessions_ = 0;
};

}  // namespace corvane::test
