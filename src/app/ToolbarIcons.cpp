/*
 * Draws each toolbar picture in code with QPainter. ToolbarPicture maps a key text to a draw
 * function, Render scales the shared 24 unit grid to the requested pixel size on a transparent
 * pixmap, and ToolbarIcon gathers several sizes into one QIcon. An unknown key gives a null pixmap
 * and an empty icon.
 */
#include "app/ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <cmath>
#include <functional>

namespace corvane {

namespace {

// Every picture is drawn on a 24 x 24 grid with the same outline colour and
// stroke, filled in soft colours.
const QColor kOutline(0x26, 0x34, 0x48);
constexpr double kStroke = 1.6;

// Round caps and joins let the corners of polylines meet without notches at every size.
QPen OutlinePen(double width = kStroke)
{
    return QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void DrawOpen(QPainter& p)
{
    p.setPen(OutlinePen());
    p.setBrush(QColor(0xe0, 0xa8, 0x3a));
    // The back of the folder is an open outline; the slanted front drawn next is filled over it.
    p.drawPolyline(QPolygonF({{2.5, 19.5}, {2.5, 5.5}, {8.5, 5.5}, {10.5, 7.5}, {19.5, 7.5}, {19.5, 10.5}}));
    p.setBrush(QColor(0xf6, 0xcd, 0x62));
    p.drawPolygon(QPolygonF({{2.5, 19.5}, {6.0, 10.5}, {22.0, 10.5}, {18.5, 19.5}}));
}

void DrawSave(QPainter& p)
{
    p.setPen(OutlinePen());
    p.setBrush(QColor(0x3f, 0x74, 0xc9));
    p.drawPolygon(QPolygonF({{3.5, 3.5}, {17.5, 3.5}, {20.5, 6.5}, {20.5, 20.5}, {3.5, 20.5}}));
    p.setBrush(QColor(0xee, 0xf2, 0xf8));
    p.drawRect(QRectF(7.0, 3.5, 9.0, 6.0));
    p.setBrush(QColor(0xff, 0xff, 0xff));
    p.drawRect(QRectF(6.5, 13.0, 11.0, 7.5));
    p.setPen(QPen(kOutline, 1.2));
    p.drawLine(QPointF(8.5, 15.5), QPointF(15.5, 15.5));
    p.drawLine(QPointF(8.5, 18.0), QPointF(15.5, 18.0));
}

void DrawPrint(QPainter& p)
{
    p.setPen(OutlinePen());
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 2.5, 11.0, 7.0));
    p.setBrush(QColor(0x8d, 0x9a, 0xab));
    p.drawRoundedRect(QRectF(2.5, 8.5, 19.0, 9.0), 2.0, 2.0);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 13.5, 11.0, 8.0));
    p.setPen(QPen(kOutline, 1.2));
    p.drawLine(QPointF(8.5, 16.5), QPointF(15.5, 16.5));
    p.drawLine(QPointF(8.5, 19.0), QPointF(13.5, 19.0));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4c, 0xc2, 0x6a));
    // No pen, so the dot is a plain filled circle.
    p.drawEllipse(QPointF(18.5, 11.0), 1.1, 1.1);
}

void DrawFrequencies(QPainter& p)
{
    p.setPen(OutlinePen());
    p.setBrush(QColor(0x1d, 0x2b, 0x3d));
    p.drawRoundedRect(QRectF(2.5, 4.5, 19.0, 15.0), 2.0, 2.0);
    QPainterPath wave;
    wave.moveTo(4.5, 12.0);
    // Thirty steps of half a unit span x from 4.5 to 19.5. The sine's period is 7.5 units, so the
    // wave makes two full cycles with an amplitude of 4.5 around y 12.
    for (int i = 1; i <= 30; ++i) {
        const double x = 4.5 + i * 0.5;
        wave.lineTo(x, 12.0 - 4.5 * std::sin((x - 4.5) * 3.14159265 / 3.75));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x5c, 0xe0, 0x7e), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(wave);
}

void DrawCommonData(QPainter& p)
{
    // Three sliders at y 6, 12 and 18, each knob 4 wide and 6 tall, centred at x 15, 8 and 13.
    const double rows[] = {6.0, 12.0, 18.0};
    const double knobs[] = {15.0, 8.0, 13.0};
    for (int i = 0; i < 3; ++i) {
        p.setPen(OutlinePen(2.0));
        p.drawLine(QPointF(3.5, rows[i]), QPointF(20.5, rows[i]));
        p.setPen(OutlinePen());
        p.setBrush(QColor(0x3f, 0x74, 0xc9));
        p.drawRoundedRect(QRectF(knobs[i] - 2.0, rows[i] - 3.0, 4.0, 6.0), 1.0, 1.0);
    }
}

// The repeater: a box with an antenna, above an arrow that leaves it (read)
// or enters it (send).
void DrawRepeater(QPainter& p)
{
    p.setPen(OutlinePen());
    p.drawLine(QPointF(17.0, 6.5), QPointF(19.0, 1.5));
    p.setBrush(QColor(0x8d, 0x9a, 0xab));
    p.drawRoundedRect(QRectF(3.5, 6.5, 17.0, 7.0), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4c, 0xc2, 0x6a));
    p.drawEllipse(QPointF(7.0, 10.0), 1.2, 1.2);
    p.setBrush(kOutline);
    p.drawRect(QRectF(10.0, 9.2, 7.5, 1.6));
}

void DrawArrow(QPainter& p, bool down, const QColor& colour)
{
    // Shaft from the box's edge, head at the far end.
    const double tail = down ? 14.5 : 23.0;
    const double shoulder = down ? 18.0 : 19.5;
    const double tip = down ? 23.0 : 14.5;
    // With down true the tail is at 14.5, the shoulder at 18 and the tip at 23, so the head points
    // away from the box; with down false the tip is at 14.5, pointing up into it. The shaft runs
    // from x 10 to 14 and the head from 7 to 17.
    const QPolygonF arrow({{10.0, tail}, {14.0, tail}, {14.0, shoulder}, {17.0, shoulder}, {12.0, tip},
                           {7.0, shoulder}, {10.0, shoulder}});
    p.setPen(OutlinePen(1.2));
    p.setBrush(colour);
    p.drawPolygon(arrow);
}

void DrawUpload(QPainter& p)
{
    DrawRepeater(p);
    DrawArrow(p, true, QColor(0x4c, 0xc2, 0x6a));
}

void DrawDownload(QPainter& p)
{
    DrawRepeater(p);
    DrawArrow(p, false, QColor(0xf0, 0x8a, 0x24));
}

void DrawHelp(QPainter& p)
{
    p.setPen(OutlinePen());
    p.setBrush(QColor(0x3f, 0x74, 0xc9));
    p.drawEllipse(QPointF(12.0, 12.0), 9.5, 9.5);
    QFont font;
    font.setPixelSize(15);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    // The question mark is text 15 units high on the grid, so it scales with the rest of the
    // picture.
    p.drawText(QRectF(2.5, 2.5, 19.0, 19.0), Qt::AlignCenter, QStringLiteral("?"));
}

// A bent arrow: back to the left for undo, mirrored for redo.
void DrawTurn(QPainter& p, bool back)
{
    // For redo the painter is mirrored: translating by 24 and scaling x by -1 maps x to 24 - x, so
    // the head's point at x 2 ends at x 22.
    if (!back) {
        p.translate(24.0, 0.0);
        p.scale(-1.0, 1.0);
    }
    QPainterPath bend;
    bend.moveTo(8.0, 9.5);
    bend.lineTo(14.0, 9.5);
    bend.cubicTo(23.0, 9.5, 23.0, 20.5, 14.0, 20.5);
    bend.lineTo(9.0, 20.5);
    p.setBrush(Qt::NoBrush);
    // The bend is stroked twice, first with a wide outline pen and then with a narrower blue one,
    // leaving a 1.3 unit outline on each side of the blue band.
    p.setPen(OutlinePen(5.2));
    p.drawPath(bend);
    p.setPen(QPen(QColor(0x3f, 0x74, 0xc9), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(bend);
    p.setPen(OutlinePen());
    p.setBrush(QColor(0x3f, 0x74, 0xc9));
    // The triangular head sits at the start of the bend, its point at x 2.
    p.drawPolygon(QPolygonF({{2.0, 9.5}, {9.5, 3.0}, {9.5, 16.0}}));
}

void DrawUndo(QPainter& p) { DrawTurn(p, true); }

void DrawRedo(QPainter& p) { DrawTurn(p, false); }

QPixmap Render(const std::function<void(QPainter&)>& draw, int size)
{
    QPixmap pixmap(size, size);
    // A new QPixmap's contents are undefined, so it is cleared to transparent before drawing.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Scaling by size / 24 lets every draw function use the 24 unit grid; at size 48 a 1.6 stroke
    // becomes 3.2 pixels.
    p.scale(size / 24.0, size / 24.0);
    draw(p);
    return pixmap;
}

}  // namespace

// Returns a null pixmap for an unknown key, without painting.
QPixmap ToolbarPicture(const QString& key, int size)
{
    std::function<void(QPainter&)> draw;
    if (key == QLatin1String("Open"))
        draw = DrawOpen;
    else if (key == QLatin1String("Save"))
        draw = DrawSave;
    else if (key == QLatin1String("Print"))
        draw = DrawPrint;
    else if (key == QLatin1String("Undo"))
        draw = DrawUndo;
    else if (key == QLatin1String("Redo"))
        draw = DrawRedo;
    else if (key == QLatin1String("Frequencies"))
        draw = DrawFrequencies;
    else if (key == QLatin1String("Common Data"))
        draw = DrawCommonData;
    else if (key == QLatin1String("Upload"))
        draw = DrawUpload;
    else if (key == QLatin1String("Download"))
        draw = DrawDownload;
    else if (key == QLatin1String("Help"))
        draw = DrawHelp;
    else
        return {};
    return Render(draw, size);
}

QIcon ToolbarIcon(const QString& key)
{
    QIcon icon;
    // Up to four times the toolbar's 24 pixels, for scaled screens.
    for (int size : {16, 24, 32, 48, 72, 96}) {
        const QPixmap picture = ToolbarPicture(key, size);
        // Every size uses the same key, so the first size, 16, already decides whether the whole
        // icon is empty.
        if (picture.isNull())
            return {};
        // Each size is stored separately, so QIcon can pick the closest one for the screen's
        // scale.
        icon.addPixmap(picture);
    }
    return icon;
}

}  // namespace corvane
