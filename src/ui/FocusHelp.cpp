/*
 * Keeps an editor window's help topic and check-box focus cues in step with the focus, through one
 * event filter installed on each registered control. A control's key is copied into the caller's
 * topic string when it gains focus. The string is held by reference and must outlive this object.
 * The filter never consumes an event.
 */
#include "ui/FocusHelp.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QPalette>

namespace corvane {

FocusHelp::FocusHelp(std::string& helpTopic, QObject* parent) : QObject(parent), helpTopic_(helpTopic) {}

void FocusHelp::SetHelpKey(QWidget* control, std::string key)
{
    // Registering a control again replaces its key, because QHash::insert overwrites.
    keys_.insert(control, std::move(key));
    control->installEventFilter(this);
}

void FocusHelp::AddFocusCue(QCheckBox* box)
{
    cued_.insert(box);
    // A box that fills its own background shows the button face from the start.
    if (box->autoFillBackground())
        ShowFocusCue(box, false);
    box->installEventFilter(this);
}

bool FocusHelp::Leaves(const QFocusEvent& event)
{
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

bool FocusHelp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    // The cue follows both focus directions, but the topic changes only on FocusIn, so leaving a
    // control keeps its topic current.
    if (cued_.contains(watched))
        ShowFocusCue(static_cast<QCheckBox*>(watched), event->type() == QEvent::FocusIn);
    if (event->type() == QEvent::FocusIn) {
        if (const auto key = keys_.constFind(watched); key != keys_.cend())
            helpTopic_ = key.value();
    }
    return false;
}

void FocusHelp::ShowFocusCue(QCheckBox* box, bool focused)
{
    // Starting from the application palette, not the box's own, keeps earlier cue colours from
    // piling up.
    QPalette colours = QApplication::palette(box);
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    if (focused)
        colours.setColor(QPalette::WindowText, colours.color(QPalette::Highlight));
    box->setPalette(colours);
}

}  // namespace corvane
