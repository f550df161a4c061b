/*
 * Draws line-edit frames and check-box indicators into a pixmap once and copies it afterwards. The
 * pixmap is stored in the global QPixmapCache under a key built from every input that shapes the
 * drawing. Any other element or case passes straight to the base style.
 */
#include "ui/PictureStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleOption>

#include <array>
#include <bit>
#include <cstring>

namespace corvane {

QStyle* PictureStyle::Shared()
{
    // QPointer turns null when qApp deletes its child style, so a new application gets a fresh
    // instance rather than a dangling one.
    static QPointer<PictureStyle> style;
    if (!style) {
        style = new PictureStyle;
        style->setParent(qApp);
    }
    return style;
}

void PictureStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    const bool pictured = (element == PE_FrameLineEdit && frame) ||
                          (element == PE_IndicatorCheckBox && qstyleoption_cast<const QStyleOptionButton*>(option));
    // Plain drawing is used when the element is not pictured or the painter is transformed, since
    // a device-pixel pixmap would not match. It is also used for an empty rect, which would give a
    // zero-size pixmap, and for any base style other than Fusion.
    if (!pictured || !painter->transform().isIdentity() || option->rect.isEmpty() ||
        baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatio();
    // The key holds everything the drawing reads, as it is: the check mark's
    // stroke follows the font's resolution.
    const auto ratioBits = std::bit_cast<quint64>(static_cast<double>(ratio));
    const auto dpiBits = std::bit_cast<quint64>(static_cast<double>(option->fontMetrics.fontDpi()));
    constexpr std::size_t kFixed = 10;
    // The array holds ten fixed words, then one ARGB value per colour role of the current group.
    // Each double is split into its low and high 32 bits.
    std::array<quint32, kFixed + QPalette::NColorRoles> look{static_cast<quint32>(element),
                                                             static_cast<quint32>(option->rect.width()),
                                                             static_cast<quint32>(option->rect.height()),
                                                             static_cast<quint32>(option->state),
                                                             static_cast<quint32>(option->direction),
                                                             static_cast<quint32>(frame ? frame->lineWidth : 0),
                                                             static_cast<quint32>(ratioBits),
                                                             static_cast<quint32>(ratioBits >> 32),
                                                             static_cast<quint32>(dpiBits),
                                                             static_cast<quint32>(dpiBits >> 32)};
    const QPalette::ColorGroup group = option->palette.currentColorGroup();
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        look[kFixed + static_cast<std::size_t>(role)] = option->palette.color(group, QPalette::ColorRole(role)).rgba();
    // Each quint32 becomes two UTF-16 units, so the key carries the raw bytes of the look,
    // sizeof(look)/2 units long.
    std::array<char16_t, sizeof(look) / sizeof(char16_t)> units{};
    std::memcpy(units.data(), look.data(), sizeof(look));
    QString key = QStringLiteral("corvane-picture:");
    key.append(QStringView(units.data(), static_cast<qsizetype>(units.size())));
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        // The pixmap is sized in device pixels, so a 16×16 rect at ratio 2 gives 32×32. Tagging it
        // with the ratio makes drawPixmap paint it back at 16×16.
        picture = QPixmap(option->rect.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter onPicture(&picture);
        // This shift lets the base style draw at option->rect while landing at the pixmap's
        // origin.
        onPicture.translate(-option->rect.topLeft());
        QProxyStyle::drawPrimitive(element, option, &onPicture, widget);
        onPicture.end();
        // If the cache evicts this entry, a later call just draws it again.
        QPixmapCache::insert(key, picture);
    }
    painter->drawPixmap(option->rect.topLeft(), picture);
}

}  // namespace corvane
