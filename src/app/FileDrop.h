// Lets a configuration file be dropped on a window, from a file manager.
// Only a single local "*.cvn" file is taken; anything else is refused while
// it is still being dragged.
#pragma once

#include <QObject>
#include <QString>

class QMimeData;
class QWidget;

namespace corvane {

class FileDrop final : public QObject {
    Q_OBJECT

public:
    explicit FileDrop(QWidget& target);

    // The file the drag carries, or an empty text when it is not one to take.
    static QString DroppedFile(const QMimeData* data);

signals:
    void dropped(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace corvane
