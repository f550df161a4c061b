#include "files/report/ReportPages.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <memory>
#include <vector>

namespace corvane::SiteReport {

namespace {

// Point sizes; the pages are the same on every printer and in every PDF.
constexpr double kBodyPoints = 9;
constexpr double kChannelPoints = 8;
constexpr double kTitlePoints = 16;
constexpr double kSectionPoints = 11;

QFont ReportFont(double points, bool bold = false)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

enum class Place { First, Next };

void InsertHeading(QTextCursor& cursor, const QString& text, double points, Place place)
{
    QTextBlockFormat block;
    block.setTopMargin(place == Place::Next ? points : 0);
    block.setBottomMargin(points / 3);
    QTextCharFormat chars;
    chars.setFont(ReportFont(points, true));
    if (place == Place::First)
        cursor.setBlockFormat(block);
    else
        cursor.insertBlock(block);
    cursor.insertText(text, chars);
}

// A table at the cursor: black lines and a bold heading row that repeats on
// every page the table runs onto; a table without heading has no lines.
void InsertTable(QTextCursor& cursor, const Table& table, double points, double widthPercent)
{
    const bool header = !table.header.isEmpty();
    const int rows = static_cast<int>(table.rows.size()) + (header ? 1 : 0);
    const int columns = static_cast<int>(header ? table.header.size() : table.rows.first().size());

    QTextTableFormat format;
    format.setHeaderRowCount(header ? 1 : 0);
    format.setBorderCollapse(true);
    format.setBorder(header ? 0.5 : 0);
    format.setBorderBrush(Qt::black);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellSpacing(0);
    format.setCellPadding(header ? 2.5 : 1);
    format.setTopMargin(2);
    format.setWidth(QTextLength(QTextLength::PercentageLength, widthPercent));
    QTextTable* grid = cursor.insertTable(rows, columns, format);

    QTextCharFormat plain;
    plain.setFont(ReportFont(points));
    plain.setForeground(Qt::black);
    QTextCharFormat bold = plain;
    bold.setFont(ReportFont(points, true));
    // The heading row is bold, and so are the labels of a table without one
    // (the report's facts).
    QTextTableCellFormat lines;
    lines.setBorder(header ? 0.5 : 0);
    lines.setBorderBrush(Qt::black);
    lines.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    auto fill = [&](int row, const QStringList& cells, bool heading) {
        for (int c = 0; c < columns && c < cells.size(); ++c) {
            QTextTableCell cell = grid->cellAt(row, c);
            cell.setFormat(lines);
            cell.firstCursorPosition().insertText(cells[c], heading || (!header && c == 0) ? bold : plain);
        }
    };
    int row = 0;
    if (header)
        fill(row++, table.header, true);
    for (const QStringList& cells : table.rows)
        fill(row++, cells, false);
    cursor.movePosition(QTextCursor::End);
}

std::unique_ptr<QTextDocument> NewDocument(QPaintDevice& device, const QSizeF& body)
{
    auto document = std::make_unique<QTextDocument>();
    // Laid out with the device's own font metrics, so that what was measured
    // is what is drawn.
    document->documentLayout()->setPaintDevice(&device);
    document->setDefaultFont(ReportFont(kBodyPoints));
    document->setDocumentMargin(0);
    // A cell breaks its text between words only, never inside a frequency.
    QTextOption wrapping = document->defaultTextOption();
    wrapping.setWrapMode(QTextOption::WordWrap);
    document->setDefaultTextOption(wrapping);
    document->setPageSize(body);
    return document;
}

// The report's two parts, each starting on a page of its own: the heading
// with the settings, and the channels. Each fits on one page whatever the
// fonts, so a report always has the same pages and never splits a table
// that would fit whole.
std::vector<std::unique_ptr<QTextDocument>> Compose(const Document& report, QPaintDevice& device, const QSizeF& body)
{
    std::vector<std::unique_ptr<QTextDocument>> parts;
    parts.push_back(NewDocument(device, body));
    QTextCursor cursor(parts.back().get());
    // Laid out once, at the end, rather than after every cell.
    cursor.beginEditBlock();
    InsertHeading(cursor, report.title, kTitlePoints, Place::First);
    cursor.insertBlock();
    InsertTable(cursor, report.facts, kBodyPoints, 70);
    InsertHeading(cursor, report.settingsTitle, kSectionPoints, Place::Next);
    InsertTable(cursor, report.settings, kBodyPoints, 70);
    cursor.endEditBlock();

    parts.push_back(NewDocument(device, body));
    cursor = QTextCursor(parts.back().get());
    cursor.beginEditBlock();
    InsertHeading(cursor, report.channelsTitle, kSectionPoints, Place::First);
    InsertTable(cursor, report.channels, kChannelPoints, 100);
    cursor.endEditBlock();
    return parts;
}

}  // namespace

void SetUpPages(QPagedPaintDevice& device, QPageSize::PageSizeId size)
{
    device.setPageLayout(QPageLayout(QPageSize(size), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                     QPageLayout::Millimeter));
}

bool PrintPages(const Document& report, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The painter's origin is the corner of the printable area.
    const QSizeF page = device.pageLayout().paintRectPixels(device.logicalDpiX()).size();
    const QFont footerFont = ReportFont(kChannelPoints);
    const QFontMetricsF footerMetrics(footerFont, &device);
    const QSizeF body(page.width(), page.height() - 2.5 * footerMetrics.height());
    const std::vector<std::unique_ptr<QTextDocument>> parts = Compose(report, device, body);
    int pages = 0;
    for (const auto& part : parts)
        pages += part->pageCount();

    bool ok = true;
    int number = 0;
    for (const auto& part : parts) {
        for (int p = 0; ok && p < part->pageCount(); ++p) {
            if (number > 0 && !device.newPage()) {
                ok = false;
                break;
            }
            ++number;
            painter.save();
            painter.setClipRect(QRectF(QPointF(0, 0), body));
            painter.translate(0, -p * body.height());
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = QRectF(QPointF(0, p * body.height()), body);
            context.palette.setColor(QPalette::Text, Qt::black);
            part->documentLayout()->draw(&painter, context);
            painter.restore();

            const QRectF foot(0, page.height() - footerMetrics.height(), page.width(), footerMetrics.height());
            painter.setPen(QPen(Qt::black, 0));
            painter.drawLine(foot.topLeft() - QPointF(0, footerMetrics.height() / 2),
                             foot.topRight() - QPointF(0, footerMetrics.height() / 2));
            painter.setFont(footerFont);
            painter.drawText(foot, Qt::AlignLeft | Qt::AlignVCenter, report.footer);
            painter.drawText(foot, Qt::AlignRight | Qt::AlignVCenter,
                             QStringLiteral("page %1 of %2").arg(number).arg(pages));
        }
    }
    return painter.end() && ok;
}

}  // namespace corvane::SiteReport
