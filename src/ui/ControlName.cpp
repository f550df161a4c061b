/*
 * Finds a control's human-readable name by trying, in order, its accessible name, a buddy label, a
 * non-option button's own text, and the title of the nearest enclosing group box or window.
 */
#include "ui/ControlName.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace corvane {

namespace {

// "&RX Freq:" gives "RX Freq": every '&' goes, then outer spaces, then one closing colon.
QString Plain(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

QString LabelOf(const QWidget& control)
{
    // Searches every label in the window, not only the control's siblings, and takes the first
    // whose buddy is this control.
    for (const QLabel* label : control.window()->findChildren<QLabel*>()) {
        if (label->buddy() == &control)
            return Plain(label->text());
    }
    return {};
}

QString FrameOf(const QObject* control)
{
    for (const QObject* up = control; up; up = up->parent()) {
        if (const auto* frame = qobject_cast<const QGroupBox*>(up))
            return Plain(frame->title());
        // A window ends the walk, and its title is returned as it stands, without Plain.
        if (up->isWidgetType() && static_cast<const QWidget*>(up)->isWindow())
            return static_cast<const QWidget*>(up)->windowTitle();
    }
    return {};
}

}  // namespace

QString ControlName(const QObject* control)
{
    if (!control)
        return {};
    if (const auto* group = qobject_cast<const QButtonGroup*>(control))
        return group->buttons().isEmpty() ? QString() : ControlName(group->buttons().constFirst());
    if (!control->isWidgetType())
        return FrameOf(control->parent());
    const auto* widget = static_cast<const QWidget*>(control);
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    if (QString label = LabelOf(*widget); !label.isEmpty())
        return label;
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget);
        button && !qobject_cast<const QRadioButton*>(button) && !button->text().isEmpty())
        return Plain(button->text());
    // A control without a parent starts the walk at itself, so a top-level window gives its own
    // title.
    return FrameOf(widget->parentWidget() ? widget->parentWidget() : widget);
}

}  // namespace corvane
