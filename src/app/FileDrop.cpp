/*
 * Makes the target widget accept drops and watches its drag events through an event filter; the
 * filter object is parented to the target, so it lives as long as the target does. DroppedFile
 * decides every event: drag enter and drag move are accepted only when the data carries exactly
 * one local file ending in .cvn, in any case. Each drop of such a file is accepted, and dropped is
 * emitted after the current event has returned.
 */
#include "app/FileDrop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace corvane {

FileDrop::FileDrop(QWidget& target) : QObject(&target)
{
    target.setAcceptDrops(true);
    target.installEventFilter(this);
}

QString FileDrop::DroppedFile(const QMimeData* data)
{
    // Two or more URLs are refused as a whole rather than taking the first one.
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    // The suffix after the last dot is compared without case, so "site.CVN" is taken but
    // "site.cvn.bak" (suffix "bak") is not.
    if (QFileInfo(path).suffix().compare(QStringLiteral("cvn"), Qt::CaseInsensitive) != 0)
        return {};
    return path;
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* drag = static_cast<QDropEvent*>(event);
        if (DroppedFile(drag->mimeData()).isEmpty())
            drag->ignore();
        else
            drag->acceptProposedAction();
        // Returning true stops the target widget from also handling the drag.
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = DroppedFile(drop->mimeData());
        if (path.isEmpty())
            return QObject::eventFilter(watched, event);
        drop->acceptProposedAction();
        // The drag source waits for the drop to finish; the file opens (and
        // may ask its question) once it has.
        QMetaObject::invokeMethod(this, [this, path] { emit dropped(path); }, Qt::QueuedConnection);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace corvane
