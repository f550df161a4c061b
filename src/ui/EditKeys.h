// The editing keys of an editor window. Ctrl+C, Ctrl+X and Ctrl+V (and the
// other keys of copy, cut and paste) act on the focused control and never
// reach the main window's menu, where the same keys open a window or quit:
// a text box copies, cuts and pastes as usual; a list copies its current
// entry and ignores cut and paste; any other control ignores all three.
// Undo and redo (Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z) always go to the main window's
// commands, which serve a text box's own typing first.
#pragma once

#include <QObject>

class QWidget;

namespace corvane {

class EditKeys final : public QObject {
public:
    // Watches the window and every control it holds now; owned by the window.
    // A control made later is watched once the returned filter is installed
    // on it.
    static EditKeys* Install(QWidget& window);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

}  // namespace corvane
