#include "files/report/ReportPages.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <memory>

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

void InsertHeading(QTextCursor& cursor, const QString& text, double points, bool first = false)
{
    QTextBlockFormat block;
    block.setTopMargin(first ? 0 : points);
    block.setBottomMargin(points / 3);
    block.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
    QTextCharFormat chars;
    chars.setFont(ReportFont(points, true));
    if (first)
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
    auto fill = [&](int row, const QStringList& cells, bool heading) {
        for (int c = 0; c < columns && c < cells.size(); ++c)
            grid->cellAt(row, c).firstCursorPosition().insertText(cells[c], heading || (!header && c == 0) ? bold : plain);
    };
    int row = 0;
    if (header)
        fill(row++, table.header, true);
    for (const QStringList& cells : table.rows)
        fill(row++, cells, false);
    cursor.movePosition(QTextCursor::End);
}

std::unique_ptr<QTextDocument> Compose(const Document& report, QPaintDevice& device, const QSizeF& body)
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

    QTextCursor cursor(document.get());
    // Laid out once, at the end, rather than after every cell.
    cursor.beginEditBlock();
    InsertHeading(cursor, report.title, kTitlePoints, true);
    cursor.insertBlock();
    InsertTable(cursor, report.facts, kBodyPoints, 70);
    InsertHeading(cursor, report.settingsTitle, kSectionPoints);
    InsertTable(cursor, report.settings, kBodyPoints, 70);
    InsertHeading(cursor, report.channelsTitle, kSectionPoints);
    InsertTable(cursor, report.channels, kChannelPoints, 100);
    cursor.endEditBlock();
    return document;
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
    const std::unique_ptr<QTextDocument> document = Compose(report, device, body);
    const int pages = document->pageCount();

    bool ok = true;
    for (int p = 0; ok && p < pages; ++p) {
        if (p > 0 && !device.newPage()) {
            ok = false;
            break;
        }
        painter.save();
        painter.setClipRect(QRectF(QPointF(0, 0), body));
        painter.translate(0, -p * body.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(QPointF(0, p * body.height()), body);
        context.palette.setColor(QPalette::Text, Qt::black);
        document->documentLayout()->draw(&painter, context);
        painter.restore();

        const QRectF foot(0, page.height() - footerMetrics.height(), page.width(), footerMetrics.height());
        painter.setPen(QPen(Qt::black, 0));
        painter.drawLine(foot.topLeft() - QPointF(0, footerMetrics.height() / 2),
                         foot.topRight() - QPointF(0, footerMetrics.height() / 2));
        painter.setFont(footerFont);
        painter.drawText(foot, Qt::AlignLeft | Qt::AlignVCenter, report.footer);
        painter.drawText(foot, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("page %1 of %2").arg(p + 1).arg(pages));
    }
    return painter.end() && ok;
}

}  // namespace corvane::SiteReport
