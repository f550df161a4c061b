/*
 * Caches a combo box's size hints only under the first-show adjust policy; other policies use Qt's
 * hints unchanged. Each list keeps its last hints in two optionals. Those are filled from a
 * process-wide table keyed by font, style, metrics and entry texts. Font, style and first-show
 * events empty the optionals so the next request looks the key up again.
 */
#include "ui/SizedList.h"

#include <QEvent>
#include <QHash>
#include <QStyle>

namespace corvane {

QSize SizedList::sizeHint() const
{
    return sizeAdjustPolicy() == AdjustToContentsOnFirstShow ? Hint(false) : QComboBox::sizeHint();
}

QSize SizedList::minimumSizeHint() const
{
    return sizeAdjustPolicy() == AdjustToContentsOnFirstShow ? Hint(true) : QComboBox::minimumSizeHint();
}

QSize SizedList::Hint(bool minimum) const
{
    // The reference selects which optional to fill; both are mutable so the const hint methods can
    // store into them.
    std::optional<QSize>& hint = minimum ? minimumHint_ : sizeHint_;
    if (hint)
        return *hint;
    // Everything Qt works the hint out from.
    QString key = font().key();
    // The control-character separators keep fields apart, so entries "ab","c" and "a","bc" give
    // different keys; 0x1d marks an entry that has an icon.
    key += QChar(0x1f) + style()->name();
    for (const int number : {int(minimum), logicalDpiY(), iconSize().width(), iconSize().height(),
                             minimumContentsLength(), int(isEditable()), int(hasFrame())})
        key += QChar(0x1f) + QString::number(number);
    for (int i = 0; i < count(); ++i) {
        key += QChar(0x1e);
        if (!itemIcon(i).isNull())
            key += QChar(0x1d);
        key += itemText(i);
    }
    // This table is shared by all lists and never emptied.
    static QHash<QString, QSize> measured;
    auto found = measured.constFind(key);
    // Qt's own hint is fresh here: this list has not asked for it since Qt
    // last dropped it.
    if (found == measured.constEnd())
        found = measured.insert(key, minimum ? QComboBox::minimumSizeHint() : QComboBox::sizeHint());
    hint = *found;
    return *hint;
}

void SizedList::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        sizeHint_.reset();
        minimumHint_.reset();
    }
    QComboBox::changeEvent(event);
}

void SizedList::showEvent(QShowEvent* event)
{
    // Only the first show drops the cached hints, since std::exchange returns the earlier false
    // just once.
    if (!std::exchange(shownOnce_, true)) {
        sizeHint_.reset();
        minimumHint_.reset();
    }
    QComboBox::showEvent(event);
}

}  // namespace corvane
