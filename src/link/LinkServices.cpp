#include "link/LinkServices.h"

#include "ui/Dialogs.h"
#include "ui/modPublics.h"
#include "link/SerialPort.h"
#include "model/RunState.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocale>

#include <cmath>
#include <limits>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace corvane {

namespace {

const QString kLineSettings = QStringLiteral("19200,N,8,1");

// While it lives, the thread's timers wake as close to their deadline as the
// system can: Linux otherwise lets a wait overrun by up to 50 µs, which adds
// up over the 384 paced bytes of a send.
class TightTimers {
public:
#ifdef Q_OS_LINUX
    TightTimers() : saved_(prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0)) { prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0); }
    ~TightTimers()
    {
        if (saved_ > 0) {
            prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(saved_), 0, 0, 0);
        }
    }

private:
    int saved_;
#endif
};

}  // namespace

std::optional<int> PortNumberFromText(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    const double rounded = modPublics::RoundHalfEven(value);
    if (rounded < std::numeric_limits<std::int16_t>::min() || rounded > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(rounded);
}

LinkServices::LinkServices(RunState& state, SerialPort& port, Dialogs& dialogs, QObject* parent)
    : QObject(parent), state_(state), port_(port), dialogs_(dialogs)
{
    timer1_.setObjectName(QStringLiteral("Timer1"));
    timer1_.setTimerType(Qt::PreciseTimer);
    timer1_.setSingleShot(true);
    connect(&timer1_, &QTimer::timeout, this, [this] {
        state_.timedOut = true;
        timer1_.stop();
    });
}

bool LinkServices::OpenPort()
{
    const std::optional<int> number = PortNumberFromText(QString::fromStdString(state_.serialPort));
    return number && port_.SetPortNumber(*number) && port_.SetSettings(kLineSettings) && port_.SetDtr(true)
        && port_.Open();
}

void LinkServices::ClosePort()
{
    if (port_.IsOpen()) {
        port_.Close();
    }
}

void LinkServices::StartTimeout(int milliseconds)
{
    timer1_.stop();
    state_.timedOut = false;
    timer1_.setInterval(milliseconds);
    timer1_.start();
}

void LinkServices::Pause(int milliseconds)
{
    const TightTimers tight;
    StartTimeout(milliseconds);
    while (!state_.timedOut) {
        WaitForEvents();
    }
    timer1_.stop();
}

void LinkServices::ShowPortError()
{
    dialogs_.Tell(QStringLiteral("Error Opening Com Port"));
}

bool LinkServices::CheckPort()
{
    const bool ok = OpenPort();
    if (!ok) {
        ShowPortError();
    }
    ClosePort();
    return ok;
}

void LinkServices::WaitForEvents()
{
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace corvane
