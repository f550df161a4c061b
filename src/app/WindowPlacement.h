// Where the main window opens: where the user left it (size and position
// from the settings store), else centred at its preferred size; always whole,
// frame included, inside the available area of a screen (the taskbar
// excluded), also when the screen has changed since.
#pragma once

class QSize;
class QWidget;

namespace corvane::WindowPlacement {

// Before the first show; the frame is not known yet and is allowed for.
void Restore(QWidget& window, const QSize& preferred);

// Once the window is shown and its frame known: moved, and shrunk where it
// must be, to lie whole inside its screen's available area.
void KeepOnScreen(QWidget& window);

// Into the settings store, for the next run.
void Save(const QWidget& window);

}  // namespace corvane::WindowPlacement
