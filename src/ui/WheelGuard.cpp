/*
 * Keeps unfocused combo boxes and spin boxes from reacting to the mouse wheel, by installing a
 * filter that stops wheel events while the control lacks focus.
 */
#include "ui/WheelGuard.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QWidget>

namespace corvane::WheelGuard {

namespace {

class Filter final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A focused control receives wheel events as usual.
        if (event->type() != QEvent::Wheel || static_cast<QWidget*>(watched)->hasFocus())
            return false;
        // Ignored, the event goes on to the parents.
        event->ignore();
        return true;
    }
};

void Guard(QWidget* control, Filter* filter)
{
    // WheelFocus contains the StrongFocus bits plus the wheel bit, so all of them are tested.
    // Dropping to StrongFocus keeps click and Tab focus.
    if ((control->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
        control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(filter);
}

}  // namespace

void Protect(QWidget& window)
{
    // One filter serves every control and is deleted along with the window that parents it.
    auto* filter = new Filter(&window);
    for (QComboBox* list : window.findChildren<QComboBox*>())
        Guard(list, filter);
    for (QAbstractSpinBox* box : window.findChildren<QAbstractSpinBox*>())
        Guard(box, filter);
}

void ProtectControl(QWidget& control) { Guard(&control, new Filter(&control)); }

}  // namespace corvane::WheelGuard
