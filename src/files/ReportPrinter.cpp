#include "files/ReportPrinter.h"

#include <QFont>
#include <QFontMetrics>
#include <QLayout>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QWidget>

#include <algorithm>

namespace corvane::ReportPrinter {

namespace {

// A window that was never shown has not laid itself out yet; one that sizes
// itself keeps its size.
void LayOut(QWidget& window)
{
    window.ensurePolished();
    if (QLayout* layout = window.layout())
        layout->activate();
    if (!window.testAttribute(Qt::WA_Resized))
        window.adjustSize();
}

void PrintPage(QPainter& painter, const QRectF& page, QWidget& window)
{
    QFont headingFont = window.font();
    headingFont.setPointSizeF(14);
    headingFont.setBold(true);
    painter.setFont(headingFont);
    const QFontMetrics heading(headingFont, painter.device());
    painter.drawText(page.topLeft() + QPointF(0, heading.ascent()), window.windowTitle());

    const QRectF room = page.adjusted(0, heading.height() * 1.5, 0, 0);
    const QSize size = window.size();
    // At its size on screen when that fits, otherwise as large as fits.
    const double natural = static_cast<double>(painter.device()->logicalDpiX()) / window.logicalDpiX();
    const double scale =
        std::min({natural, room.width() / size.width(), room.height() / size.height()});

    // Drawn straight onto a printer, a window arrives as one big bitmap;
    // recorded as drawing commands first, its text and lines stay sharp at
    // any resolution.
    QPicture picture;
    QPainter recorder(&picture);
    window.render(&recorder, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    recorder.end();

    painter.save();
    painter.translate(room.topLeft());
    // Playing a picture scales it from its own resolution to the device's.
    const double played = scale * picture.logicalDpiX() / painter.device()->logicalDpiX();
    painter.scale(played, played);
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

}  // namespace

bool PrintWindows(QPrinter& printer, const QList<QWidget*>& windows)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    bool ok = true;
    for (qsizetype i = 0; ok && i < windows.size(); ++i) {
        if (i > 0)
            ok = printer.newPage();
        if (ok) {
            LayOut(*windows[i]);
            // The painter's origin is the corner of the printable area.
            PrintPage(painter, QRectF(QPointF(0, 0), page.size()), *windows[i]);
        }
    }
    return painter.end() && ok;
}

}  // namespace corvane::ReportPrinter
