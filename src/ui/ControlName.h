// The name a person knows a control by, for naming what an edit changed
// ("Undo Channel 3 RX frequency"): the same names a screen reader announces.
#pragma once

#include <QString>

class QObject;

namespace corvane {

// The control's accessible name; else the text of the label that names it
// (without its "&" and a closing ":"); else a check box's or button's own
// text; else, for an option, an option group or a control inside a frame, the
// frame's title; else the title of its window. Empty for null.
QString ControlName(const QObject* control);

}  // namespace corvane
