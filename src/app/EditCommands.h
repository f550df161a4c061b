// The Edit menu's Undo and Redo and their toolbar buttons. A text box with
// typing of its own to take back goes first; otherwise they take back and
// make again the steps of the image's history, naming the step, and an open
// editor shows the result at once.
#pragma once

#include <QObject>

class QAction;
class QMdiArea;
class QMenuBar;
class QToolBar;
class QWidget;

namespace corvane {

struct RunState;

class EditCommands : public QObject {
    Q_OBJECT

public:
    // `mainWindow` holds the menu bar, the toolbar and the editors' area.
    EditCommands(RunState& state, QMdiArea& area, QWidget& mainWindow);

    // The "&Edit" menu with "&Undo" (Ctrl+Z) and "&Redo" (Ctrl+Y, Ctrl+Shift+Z),
    // and the channel window's "&Copy", "&Paste" and "Fill &Down" (Ctrl+Shift+D)
    // for its selected rows.
    void AddMenu(QMenuBar& bar);
    // Keeps the toolbar's "Undo" and "Redo" buttons (actions with that "key")
    // enabled and named like the menu items.
    void FollowButtons(QToolBar& toolbar);

    void mnuUndo_Click();
    void mnuRedo_Click();

private:
    void Update();
    // Undo (redo) in the focused text box; false when it has nothing to take.
    bool TextBoxStep(bool undo) const;
    void AfterStep(int previousBand);

    RunState& state_;
    QMdiArea& area_;
    QWidget& mainWindow_;
    QAction* mnuUndo = nullptr;
    QAction* mnuRedo = nullptr;
    QAction* undoButton_ = nullptr;
    QAction* redoButton_ = nullptr;
};

}  // namespace corvane
