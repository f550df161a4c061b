#include "app/WindowPlacement.h"

#include "ui/modRegistry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace corvane::WindowPlacement {

namespace {

const QString kSection = QStringLiteral("MainWindow");
const QString kKey = QStringLiteral("Geometry");

// The screen most of the window is on, else the primary one.
const QScreen* ScreenOf(const QWidget& window)
{
    if (const QScreen* screen = QGuiApplication::screenAt(window.frameGeometry().center()))
        return screen;
    return QGuiApplication::primaryScreen();
}

// Sizes the window so that, with `frame` around it, it fits the available
// area, and moves it inside; `centre` places it in the middle instead.
void Fit(QWidget& window, const QMargins& frame, bool centre)
{
    const QScreen* screen = ScreenOf(window);
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize room = available.size().shrunkBy(frame);
    const QSize size = window.size().boundedTo(room).expandedTo(window.minimumSize());
    if (size != window.size())
        window.resize(size);
    const QSize outer = window.size().grownBy(frame);
    // A window's position is that of its frame; one already in place is left
    // alone (moved before it is shown, it would shift by its frame).
    QPoint at = centre ? available.center() - QRect(QPoint(), outer).center() : window.pos();
    at.setX(std::clamp(at.x(), available.left(), std::max(available.left(), available.right() + 1 - outer.width())));
    at.setY(std::clamp(at.y(), available.top(), std::max(available.top(), available.bottom() + 1 - outer.height())));
    if (centre || at != window.pos())
        window.move(at);
}

}  // namespace

void Restore(QWidget& window, const QSize& preferred)
{
    const QByteArray saved =
        QByteArray::fromBase64(modRegistry::GetSetting(kSection, kKey, QString()).toLatin1());
    const bool restored = !saved.isEmpty() && window.restoreGeometry(saved);
    if (!restored)
        window.resize(preferred);
    // A title bar and a border, as the style draws them, until the window
    // system tells the real frame.
    const int border = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    Fit(window, QMargins(border, title + border, border, border), !restored);
}

void KeepOnScreen(QWidget& window)
{
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    Fit(window, frame, false);
}

void Save(const QWidget& window)
{
    modRegistry::SaveSetting(kSection, kKey, QString::fromLatin1(window.saveGeometry().toBase64()));
}

}  // namespace corvane::WindowPlacement
