#include "help/frmHelp.h"

#include "model/RunState.h"
#include "ui/modPublics.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QIODevice>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {

namespace {

const QString kObjectName = QStringLiteral("frmHelp");

// The viewer is no use if it hides the very field it explains: with other
// windows open it goes beside them (right, left, below or above, the first
// where it fits whole), else into the largest free strip, narrowed or
// shortened to it but never below a readable size; only then does it overlap
// them, from that strip's side.
void PlaceBesideOtherWindows(QMdiSubWindow& viewer, QMdiArea& area)
{
    QRect occupied;
    for (QMdiSubWindow* sub : area.subWindowList()) {
        if (sub != &viewer && sub->isVisible())
            occupied |= sub->geometry();
    }
    if (occupied.isNull())
        return;

    constexpr int kGap = 4;
    const QRect free = area.viewport()->rect();
    enum Side { Right, Left, Below, Above };
    const QRect strips[] = {
        QRect(QPoint(occupied.right() + 1 + kGap, free.top()), free.bottomRight()),
        QRect(free.topLeft(), QPoint(occupied.left() - 1 - kGap, free.bottom())),
        QRect(QPoint(free.left(), occupied.bottom() + 1 + kGap), free.bottomRight()),
        QRect(free.topLeft(), QPoint(free.right(), occupied.top() - 1 - kGap)),
    };
    const QSize wanted = viewer.size();
    const QSize least = viewer.minimumSizeHint();
    auto shown = [&](const QRect& strip) { return wanted.boundedTo(strip.size()); };
    auto pixels = [](const QSize& size) { return size.isValid() ? size.width() * size.height() : 0; };
    auto fitsWhole = [&](const QRect& strip) {
        return strip.width() >= wanted.width() && strip.height() >= wanted.height();
    };

    int side = -1;
    for (int s = Right; s <= Above && side < 0; ++s) {
        if (fitsWhole(strips[s]))
            side = s;
    }
    if (side < 0) {
        side = Right;
        for (int s = Left; s <= Above; ++s) {
            if (pixels(shown(strips[s])) > pixels(shown(strips[side])))
                side = s;
        }
    }
    const QRect strip = strips[side];
    const QSize size = shown(strip).expandedTo(least);
    viewer.resize(size);

    QPoint at;
    switch (side) {
    case Right: at = QPoint(strip.left(), occupied.top()); break;
    case Left: at = QPoint(strip.right() + 1 - size.width(), occupied.top()); break;
    case Below: at = QPoint(occupied.left(), strip.top()); break;
    default: at = QPoint(occupied.left(), strip.bottom() + 1 - size.height()); break;
    }
    at.setX(std::clamp(at.x(), free.left(), std::max(free.left(), free.right() + 1 - size.width())));
    at.setY(std::clamp(at.y(), free.top(), std::max(free.top(), free.bottom() + 1 - size.height())));
    viewer.move(at);
}

}  // namespace

frmHelp::frmHelp(const RunState& state, QIODevice& helpFile, QWidget* parent)
    : QWidget(parent), state_(state), helpFile_(helpFile)
{
    setObjectName(kObjectName);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    List1->setAccessibleName(QStringLiteral("Help text"));
    // Still readable when squeezed beside a large editor.
    const QFontMetrics metrics(List1->font());
    List1->setMinimumSize(metrics.horizontalAdvance(QString(30, QLatin1Char('M'))), metrics.lineSpacing() * 5);

    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnClose, &QPushButton::clicked, this, &frmHelp::btnClose_Click);
    // Esc closes the viewer, as it closes a dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &frmHelp::btnClose_Click);
    escape->setContext(Qt::WidgetWithChildrenShortcut);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto* page = new QVBoxLayout(this);
    page->addWidget(List1, 1);
    page->addLayout(buttons);

    Form_Load();
}

QSize frmHelp::sizeHint() const
{
    // A whole help line of 68 characters, and 20 lines at a time.
    const QFontMetrics metrics(List1->font());
    const QMargins margins = layout()->contentsMargins();
    return {metrics.horizontalAdvance(QString(68, QLatin1Char('M'))) + 2 * List1->frameWidth() + 24 +
                margins.left() + margins.right(),
            metrics.lineSpacing() * 20 + btnClose->sizeHint().height() + layout()->spacing() + margins.top() +
                margins.bottom()};
}

void frmHelp::Form_Load()
{
    const QString key = QString::fromLatin1(state_.helpTopic);
    setWindowTitle(QStringLiteral("Corvane Help:   ") + key.mid(1));
    List1->clear();
    List1->addItems(ReadSection(helpFile_, QByteArray::fromStdString(state_.helpTopic)));
}

QStringList frmHelp::ReadSection(QIODevice& helpFile, const QByteArray& key)
{
    QStringList body;
    if (!helpFile.seek(0))
        return body;
    auto nextLine = [&helpFile](QByteArray& line) {
        if (helpFile.atEnd())
            return false;
        line = helpFile.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        return true;
    };
    QByteArray line;
    bool found = false;
    while (!found && nextLine(line))
        found = line.startsWith(key);
    if (!found)
        return body;
    while (nextLine(line) && !line.startsWith('~'))
        body.append(QString::fromLatin1(line));
    return body;
}

void frmHelp::Show(QMdiArea& area, const RunState& state, QIODevice& helpFile)
{
    if (!state.helpFileOpen)
        return;
    if (QWidget* open = modPublics::FindChildWindow(area, kObjectName)) {
        modPublics::BringToFront(*open);
        return;
    }
    auto* viewer = new frmHelp(state, helpFile);
    if (QWidget* focused = QApplication::focusWidget(); focused && area.isAncestorOf(focused))
        viewer->returnTo_ = focused;
    modPublics::ShowChildWindow(area, viewer);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget()))
        PlaceBesideOtherWindows(*sub, area);
}

void frmHelp::btnClose_Click() { close(); }

void frmHelp::closeEvent(QCloseEvent* event)
{
    event->accept();
    QWidget* control = returnTo_;
    if (!control)
        return;
    // Left to the area, the focus would go to the window the area picks, on
    // the control it picks (often the first, a whole name selected for the
    // next key to replace). Once the viewer is gone, and only while the
    // control's window is still open, the control gets it back.
    QTimer::singleShot(0, control, [control] {
        QMdiSubWindow* sub = nullptr;
        for (QWidget* up = control->parentWidget(); up && !sub; up = up->parentWidget())
            sub = qobject_cast<QMdiSubWindow*>(up);
        if (!sub || !sub->mdiArea() || !control->isVisible() || !control->isEnabled())
            return;
        sub->mdiArea()->setActiveSubWindow(sub);
        control->setFocus(Qt::ActiveWindowFocusReason);
    });
}

}  // namespace corvane
