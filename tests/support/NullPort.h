// A serial port with nothing attached: every operation succeeds and no byte
// ever arrives.
#pragma once

#include "link/SerialPort.h"

namespace corvane::test {

class NullPort final : public SerialPort {
public:
    bool SetPortNumber(int) override { return true; }
    bool SetSettings(const QString&) override { return true; }
    bool SetDtr(bool) override { return true; }
    bool Open() override { return open_ = true; }
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    int BytesWaiting() override { return 0; }
    void ClearInput() override {}
    std::uint8_t ReadByte() override { return 0; }
    bool Write(const QByteArray&) override { return true; }

private:
    bool open_ = false;
};

}  // namespace corvane::test
