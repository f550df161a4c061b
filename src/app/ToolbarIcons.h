// The toolbar's pictures, drawn by the program in one style so that they stay
// sharp at any screen scale.
#pragma once

#include <QIcon>
#include <QString>

namespace corvane {

// The picture of the toolbar button with that key; an empty icon for any other key.
QIcon ToolbarIcon(const QString& key);

}  // namespace corvane
