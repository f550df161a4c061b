#include "ui/modPublics.h"

#include "ui/WheelGuard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

#include <array>
#include <cmath>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace corvane::modPublics {

namespace {

constexpr double kTwipsPerInch = 1440.0;

double LogicalDpi(const QWidget* widget)
{
    if (widget)
        return widget->logicalDpiX();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchX();
    return 96.0;
}

QMdiSubWindow* SubWindowOf(QWidget& child)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(&child))
        return sub;
    return qobject_cast<QMdiSubWindow*>(child.parentWidget());
}

// A child window that closes itself (its own OK or Close button) would leave
// an empty frame behind in the area: when its close is accepted, the frame
// goes too. A close that starts at the frame reaches the window as well and
// needs nothing more.
class FrameCloser final : public QObject {
public:
    FrameCloser(QMdiSubWindow& sub, QWidget& window) : QObject(&sub), sub_(sub), window_(window)
    {
        sub.installEventFilter(this);
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        if (watched == &sub_) {
            fromFrame_ = true;
            return false;
        }
        if (watched != &window_ || forwarding_)
            return false;
        if (fromFrame_) {
            fromFrame_ = false;
            return false;
        }
        // Let the window decide first, exactly once.
        forwarding_ = true;
        QCoreApplication::sendEvent(&window_, event);
        forwarding_ = false;
        if (event->isAccepted()) {
            // Taken out of the area, the window would hand the focus on to
            // its next control, whose lost-focus handler then writes the
            // image although the user never went there. The focused control
            // loses the focus here, once, as when the user leaves it.
            if (QWidget* focused = QApplication::focusWidget(); focused && sub_.isAncestorOf(focused))
                focused->clearFocus();
            if (QMdiArea* area = sub_.mdiArea())
                area->removeSubWindow(&sub_);
            sub_.hide();
            sub_.deleteLater();
        }
        return true;
    }

private:
    QMdiSubWindow& sub_;
    QWidget& window_;
    bool fromFrame_ = false;
    bool forwarding_ = false;
};

}  // namespace

int TwipsToPixels(double twips, const QWidget* widget)
{
    return static_cast<int>(std::lround(twips * LogicalDpi(widget) / kTwipsPerInch));
}

double PixelsToTwips(int pixels, const QWidget* widget)
{
    return pixels * kTwipsPerInch / LogicalDpi(widget);
}

QWidget* FindChildWindow(QMdiArea& area, const QString& objectName)
{
    for (QMdiSubWindow* sub : area.subWindowList()) {
        if (sub->widget() && sub->widget()->objectName() == objectName)
            return sub->widget();
    }
    return nullptr;
}

void CloseChildWindows(QMdiArea& area, const QString& keep)
{
    static const std::array<QString, 5> kNames = {
        QStringLiteral("Help"), QStringLiteral("Com"), QStringLiteral("ChanData"),
        QStringLiteral("SysData"), QStringLiteral("Sram")};
    for (const QString& name : kNames) {
        if (name != keep)
            CloseChildWindow(area, QStringLiteral("frm") + name);
    }
}

void CloseChildWindow(QMdiArea& area, const QString& objectName)
{
    QWidget* window = FindChildWindow(area, objectName);
    if (!window)
        return;
    QMdiSubWindow* sub = SubWindowOf(*window);
    // A window that refuses to close stays open, as an unload that is
    // cancelled would.
    if (!sub->close())
        return;
    // Out of the area at once, so the next command never finds it; freed
    // later, because one of its own handlers may be running below us.
    if (area.subWindowList().contains(sub))
        area.removeSubWindow(sub);
    sub->deleteLater();
}

// Written out because std::nearbyint follows the floating-point rounding
// mode, which a library may have changed.
double RoundHalfEven(double value)
{
    const double down = std::floor(value);
    const double fraction = value - down;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(down, 2.0) != 0.0))
        return down + 1.0;
    return down;
}

QPoint ChildPositionTwips(double mainWidthTw, double mainHeightTw, double childWidthTw, double childHeightTw)
{
    const int left = static_cast<int>(RoundHalfEven(mainWidthTw / 2.0 - childWidthTw / 2.0));
    int top = static_cast<int>(RoundHalfEven(mainHeightTw / 3.0 - childHeightTw / 2.0));
    if (top < 0)
        top = 500;
    return {left, top};
}

void PlaceChildWindow(QWidget& child, QWidget& mainWindow)
{
    QMdiSubWindow* sub = SubWindowOf(child);
    if (!sub || !sub->mdiArea() || !mainWindow.isAncestorOf(sub->mdiArea()))
        return;
    const QSize mainSize = mainWindow.frameGeometry().size();
    const QSize childSize = sub->frameGeometry().size();
    const QPoint tw = ChildPositionTwips(PixelsToTwips(mainSize.width(), &mainWindow),
                                         PixelsToTwips(mainSize.height(), &mainWindow),
                                         PixelsToTwips(childSize.width(), &mainWindow),
                                         PixelsToTwips(childSize.height(), &mainWindow));
    sub->move(TwipsToPixels(tw.x(), &mainWindow), TwipsToPixels(tw.y(), &mainWindow));
}

void BringToFront(QWidget& child)
{
    QMdiSubWindow* sub = SubWindowOf(child);
    if (!sub)
        return;
    sub->showNormal();
    if (QMdiArea* area = sub->mdiArea())
        area->setActiveSubWindow(sub);
    sub->raise();
}

QWidget* ShowChildWindow(QMdiArea& area, QWidget* window)
{
    if (QWidget* open = FindChildWindow(area, window->objectName())) {
        delete window;
        BringToFront(*open);
        return open;
    }
    WheelGuard::Protect(*window);
    // The frame elides its title anew at every step of its sizing, though
    // the title's length changes none of it: it gets the title to draw.
    const QString title = window->windowTitle();
    window->setWindowTitle(QString());
    QMdiSubWindow* sub = area.addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
#ifdef __GLIBC__
    // The C library keeps the memory a closed window freed for the program,
    // scattered between what is still in use, and the next window would
    // take fresh memory beside it: it goes back to the system once the
    // window and its controls are gone.
    QObject::connect(sub, &QObject::destroyed, [] { malloc_trim(0); });
#endif
    new FrameCloser(*sub, *window);
    sub->adjustSize();
    PlaceChildWindow(*window, *area.window());
    sub->show();
    window->setWindowTitle(title);
    area.setActiveSubWindow(sub);
    return window;
}

}  // namespace corvane::modPublics
