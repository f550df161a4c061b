// Shared routines of the main window's child windows: twips conversion, the
// closing rule (at most one editor-type window open) and the centred placement.
#pragma once

#include <QPoint>
#include <QString>

class QMdiArea;
class QWidget;

namespace corvane::modPublics {

// Window geometry is kept in twips: 15 twips per pixel at 96 dpi, scaled by the
// logical dpi of the widget's screen (the primary screen when widget is null).
// This is the one place that converts.
int TwipsToPixels(double twips, const QWidget* widget);
double PixelsToTwips(int pixels, const QWidget* widget);

// Unloads (closes and deletes) every child window of the area named "Help",
// "Com", "ChanData", "SysData", "Sram", in that order, except the one named
// `keep` (exact comparison; empty keeps none). A window's object name is "frm"
// followed by its name. A window is gone from the area when this returns; its
// memory is freed once control is back in the event loop.
void CloseChildWindows(QMdiArea& area, const QString& keep);

// The open child window (the widget inside the sub-window) with that object
// name, or null.
QWidget* FindChildWindow(QMdiArea& area, const QString& objectName);

// The nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
double RoundHalfEven(double value);

// Top-left corner in twips of a child window centred in the main window: left =
// main width / 2 - child width / 2, top = main height / 3 - child height / 2,
// each rounded to the nearest integer with halves to the even neighbour; a
// negative top becomes 500. Sizes are outer sizes in twips.
QPoint ChildPositionTwips(double mainWidthTw, double mainHeightTw, double childWidthTw, double childHeightTw);

// Moves the child window (its sub-window, size unchanged) to the position
// above. Does nothing unless `child` is a child window of an area inside
// `mainWindow`.
void PlaceChildWindow(QWidget& child, QWidget& mainWindow);

// Brings an open child window (the widget inside the sub-window) to the front
// and activates it, restored if it was minimized.
void BringToFront(QWidget& child);

// Shows `window` as a child window of the area, centred in the area's main
// window and deleted when closed; its lists are guarded from the wheel (see
// WheelGuard). If a child window with the same object name
// is open already, that one comes to the front and `window` is deleted.
// Returns the window shown.
QWidget* ShowChildWindow(QMdiArea& area, QWidget* window);

}  // namespace corvane::modPublics
