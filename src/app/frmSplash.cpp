#include "app/frmSplash.h"

#include "ui/Dialogs.h"
#include "app/frmMain.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace corvane {

namespace {
constexpr int kSplashMs = 2000;
}

frmSplash::frmSplash(QWidget& mainWindow) : frmSplash([&mainWindow]() -> QWidget& { return mainWindow; }) {}

frmSplash::frmSplash(std::function<QWidget&()> mainWindow)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), mainWindow_(std::move(mainWindow))
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(520, 300);

    lblProductName = new QLabel(kAppTitle, this);
    lblProductName->setObjectName(QStringLiteral("lblProductName"));
    QFont nameFont = font();
    nameFont.setPointSize(30);
    nameFont.setBold(true);
    lblProductName->setFont(nameFont);

    auto* lblSubtitle = new QLabel(tr("Repeater Programmer"), this);
    QFont subtitleFont = font();
    subtitleFont.setPointSize(13);
    lblSubtitle->setFont(subtitleFont);

    lblVersion = new QLabel(VersionText(CORVANE_VERSION_MAJOR, CORVANE_VERSION_MINOR, CORVANE_VERSION_PATCH), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));

    // White on the picture; a palette, not a style sheet, which would bring
    // the style sheet machinery into start-up for three labels.
    QPalette onPicture = palette();
    onPicture.setColor(QPalette::WindowText, Qt::white);
    for (QLabel* label : {lblProductName, lblSubtitle, lblVersion})
        label->setPalette(onPicture);

    auto* text = new QVBoxLayout(this);
    text->setContentsMargins(230, 60, 24, 28);
    text->addWidget(lblProductName);
    text->addWidget(lblSubtitle);
    text->addStretch();
    text->addWidget(lblVersion);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setTimerType(Qt::PreciseTimer);  // a coarse timer may fire up to 5% early
    Timer1->setInterval(kSplashMs);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Finish);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

frmSplash* frmSplash::ShowFor(const std::function<frmMain&()>& mainWindow)
{
    auto* splash = new frmSplash([mainWindow]() -> QWidget& { return mainWindow(); });
    connect(splash, &frmSplash::drawn, splash, [mainWindow] { mainWindow().Prepare(); });
    splash->show();
    return splash;
}

QString frmSplash::VersionText(int major, int minor, int revision)
{
    // The major number carries the blank a number gets in place of a plus sign.
    const QString signedMajor = (major < 0 ? QString() : QStringLiteral(" ")) + QString::number(major);
    return QStringLiteral("Version ") + signedMajor + QLatin1Char('.') + QString::number(minor) + QLatin1Char('.') +
           QString::number(revision);
}

void frmSplash::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!finished_ && !Timer1->isActive())
        Timer1->start();
    activateWindow();
    setFocus();
}

void frmSplash::keyPressEvent(QKeyEvent* event)
{
    // Only keys that type something: Shift, Ctrl or the arrows alone do not.
    if (event->text().isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    Finish();
}

void frmSplash::mouseDoubleClickEvent(QMouseEvent*) { Finish(); }

void frmSplash::Finish()
{
    if (finished_)
        return;
    finished_ = true;
    Timer1->stop();
    // The main window is asked for first: the window manager maps it before
    // it deals with the splash going away.
    mainWindow_().show();
    hide();
    emit finished();
    close();
}

void frmSplash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0.0, QColor(0x13, 0x2f, 0x5a));
    sky.setColorAt(1.0, QColor(0x05, 0x12, 0x26));
    p.fillRect(rect(), sky);

    // A repeater mast on a vehicle roof line, sending on both sides.
    const QPointF top(115, 95);
    p.setPen(QPen(QColor(0xd8, 0xe4, 0xf2), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(top, QPointF(85, 235));
    p.drawLine(top, QPointF(145, 235));
    p.setPen(QPen(QColor(0xd8, 0xe4, 0xf2), 2));
    for (int i = 1; i <= 4; ++i) {
        const double y = top.y() + i * 28.0;
        const double half = (y - top.y()) * 30.0 / 140.0;
        p.drawLine(QPointF(top.x() - half, y), QPointF(top.x() + half, y));
    }
    p.setBrush(QColor(0xff, 0xb3, 0x2e));
    p.setPen(Qt::NoPen);
    p.drawEllipse(top, 7, 7);

    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 3; ++i) {
        QColor wave(0xff, 0xb3, 0x2e);
        wave.setAlphaF(1.0 - 0.25 * i);
        p.setPen(QPen(wave, 3, Qt::SolidLine, Qt::RoundCap));
        const double r = 18.0 * i + 6.0;
        const QRectF arc(top.x() - r, top.y() - r, 2 * r, 2 * r);
        p.drawArc(arc, -40 * 16, 80 * 16);
        p.drawArc(arc, 140 * 16, 80 * 16);
    }

    p.setPen(QPen(QColor(0x3d, 0x6a, 0xa8), 2));
    p.drawLine(QPointF(40, 236), QPointF(190, 236));

    p.setPen(QPen(QColor(0xff, 0xb3, 0x2e), 3));
    p.drawLine(QPointF(232, 146), QPointF(470, 146));

    // Queued: the drawing is handed to the window system after this returns.
    if (!std::exchange(drawn_, true))
        QMetaObject::invokeMethod(this, &frmSplash::drawn, Qt::QueuedConnection);
}

}  // namespace corvane
