// The application's style, but for the parts a window shows many of alike: a
// box's frame and a check box's square are drawn once for each size and look
// and then copied. Drawing their smoothed outlines and shaded fills costs more
// than the rest of such a control, and the channel table shows dozens of each.
// Only with the toolkit's own Fusion style, whose drawing of these parts
// depends on nothing but the option: another style may animate them.
#pragma once

#include <QProxyStyle>

namespace corvane {

class PictureStyle final : public QProxyStyle {
    Q_OBJECT

public:
    // The one instance for all controls, made again should the application
    // be made again.
    static QStyle* Shared();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

private:
    PictureStyle() = default;
};

}  // namespace corvane
