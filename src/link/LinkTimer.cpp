#include "link/LinkTimer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocale>

#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace corvane {

namespace {

using namespace std::chrono_literals;

// How long before a deadline the event loop hands over to the precise wait:
// enough to absorb the event loop's own wake-up lateness.
constexpr auto kEventLoopLead = 2ms;
// How long before a deadline the thread stops sleeping and watches the clock.
constexpr auto kSpinLead = 150us;

// While it lives, the thread's sleeps end as close to their deadline as the
// system can: Linux otherwise lets a sleep overrun by up to 50 µs.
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
    // The default rounding mode takes halves to the even neighbour.
    const double rounded = std::nearbyint(value);
    if (rounded < std::numeric_limits<std::int16_t>::min() || rounded > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(rounded);
}

LinkTimer::LinkTimer(bool& timedOut, QObject* parent) : QObject(parent), timedOut_(timedOut)
{
    timer1_.setObjectName(QStringLiteral("Timer1"));
    timer1_.setTimerType(Qt::PreciseTimer);
    timer1_.setSingleShot(true);
    connect(&timer1_, &QTimer::timeout, this, [this] {
        timedOut_ = true;
        timer1_.stop();
    });
    wake_.setTimerType(Qt::PreciseTimer);
    wake_.setSingleShot(true);
}

void LinkTimer::StartTimeout(int milliseconds)
{
    timer1_.stop();
    timedOut_ = false;
    timer1_.setInterval(milliseconds);
    timer1_.start();
}

void LinkTimer::Pause(int milliseconds)
{
    timer1_.stop();
    timedOut_ = false;
    WaitUntil(Clock::now() + std::chrono::milliseconds(milliseconds));
    timedOut_ = true;
}

void LinkTimer::WaitUntil(Clock::time_point deadline)
{
    const TightTimers tight;
    for (;;) {
        // Qt's timers count whole milliseconds: wake no later than the lead.
        const auto sleep = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now() - kEventLoopLead);
        if (sleep < 1ms) {
            break;
        }
        wake_.start(sleep);
        while (wake_.isActive()) {
            WaitForEvents();
        }
    }
    // The last two or three milliseconds: the thread sleeps, then watches the clock for
    // the final fraction, so the deadline is met to the microsecond.
    if (deadline - Clock::now() > kSpinLead) {
        std::this_thread::sleep_until(deadline - kSpinLead);
    }
    while (Clock::now() < deadline) {
    }
}

void LinkTimer::WaitForEvents()
{
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace corvane
