// The toolbar's pictures, drawn by the program in one style so that they stay
// sharp at any screen scale.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace corvane {

// The picture of the toolbar button with that key; an empty icon for any other key.
QIcon ToolbarIcon(const QString& key);

// The same picture drawn at size x size pixels; a null pixmap for any other key.
// The "Frequencies" picture is also the program's icon.
QPixmap ToolbarPicture(const QString& key, int size);

}  // namespace corvane
