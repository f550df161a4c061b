/*
 * Turns a configuration image into the report Document and writes that Document out as plain text
 * or HTML. Compose fills three tables: the facts, from the first setting's value, the source, the
 * print time and the version; the settings, from SystemSettings; and the channels. The channel
 * columns come from TableColumns and the rows from ChannelRow. ToText and ToHtml only read a
 * composed Document, so both forms show the same cells.
 */
#include "files/report/SiteReport.h"

#include "model/ChannelColumns.h"
#include "model/ImageReport.h"
#include "model/SignallingTypes.h"

#include <algorithm>

namespace corvane::SiteReport {

namespace {

// Minute precision, shared by the source times, the print time and the footer.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm");

// The length is passed with the data, so the view needs no terminating null.
QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The channel window's columns that show a field, in its order, with their
// report labels; the band with one frequency per channel has one frequency
// column, headed as in the window.
QList<const ChannelColumn*> TableColumns(bool simplex)
{
    QList<const ChannelColumn*> columns;
    for (const ChannelColumn& column : ChannelColumns()) {
        // The number column is recognised by its address, since it has no field; every other
        // column needs a field order. In the simplex band, columns marked Hidden are dropped.
        const bool shown = &column == &Column(ChannelControl::lblNum) || column.fieldOrder >= 0;
        if (shown && !(simplex && column.simplex == Simplex::Hidden))
            columns.append(&column);
    }
    return columns;
}

QString Label(const ChannelColumn& column, bool simplex)
{
    // In the simplex band a column's simplex heading wins; otherwise the report label is used, or
    // the window heading when the label is empty.
    if (simplex && !column.simplexHeader.empty())
        return FromView(column.simplexHeader);
    return FromView(column.reportLabel.empty() ? column.header : column.reportLabel);
}

// Whether channels of the type show the column's control; the time slot
// belongs to DMR channels only, and the others show a dash there.
bool Shows(int type, const ChannelColumn& column)
{
    if (&column != &Column(ChannelControl::cmbTimeSlot))
        return true;
    const SignallingTypeInfo* info = SignallingTypeOf(type);
    return info && std::any_of(info->controls.begin(), info->controls.end(), [](const ControlState& state) {
               return state.control == ChannelControl::cmbTimeSlot && state.shown == Turn::On;
           });
}

QStringList ChannelRow(const Image& image, int k, const QList<const ChannelColumn*>& columns)
{
    const auto texts = ChannelFieldTexts(image, k);
    Image copy = image;
    // The signalling type is read through a copy, and `image` is left as given.
    const int type = ChannelRecord(copy, k).SignallingType();
    QStringList row;
    for (const ChannelColumn* column : columns) {
        // Only the number column has no field order. It counts from 1, so k = 0 shows "1"; every
        // other cell shows the field text at its column's field order.
        if (column->fieldOrder < 0)
            row << QString::number(k + 1);
        else if (!Shows(type, *column))
            row << QStringLiteral("-");
        else
            row << QString::fromStdString(texts[static_cast<std::size_t>(column->fieldOrder)]);
    }
    return row;
}

QString SourceText(const Source& source)
{
    QString text;
    switch (source.kind) {
    // The start-up case returns before the unsaved note can be added.
    case Source::Kind::StartUp:
        return QStringLiteral("none: the start-up configuration, not saved");
    case Source::Kind::File:
        // A file with no valid modification time is shown by its name alone.
        text = source.time.isValid()
                   ? QStringLiteral("%1, modified %2").arg(source.fileName, source.time.toString(kTimeFormat))
                   : source.fileName;
        break;
    case Source::Kind::Repeater:
        text = source.time.toString(kTimeFormat);
        break;
    }
    return source.unsaved ? text + QStringLiteral(", with changes not saved") : text;
}

// Left-aligned columns, each as wide as its widest cell.
QString TextTable(const Table& table, const QString& indent)
{
    QList<QStringList> lines = table.rows;
    if (!table.header.isEmpty())
        lines.prepend(table.header);
    QList<qsizetype> widths;
    for (const QStringList& line : lines) {
        widths.resize(std::max(widths.size(), line.size()));
        for (qsizetype c = 0; c < line.size(); ++c)
            widths[c] = std::max(widths[c], line[c].size());
    }
    QString text;
    for (const QStringList& line : lines) {
        QString out = indent;
        for (qsizetype c = 0; c < line.size(); ++c)
            out += c + 1 < line.size() ? line[c].leftJustified(widths[c] + 2) : line[c];
        text += out + QLatin1Char('\n');
    }
    return text;
}

QString HtmlRow(const QStringList& cells, const QString& tag)
{
    QString row = QStringLiteral("<tr>");
    // Every cell is escaped, and %1 names both the opening and the closing tag.
    for (const QString& cell : cells)
        row += QStringLiteral("<%1>%2</%1>").arg(tag, cell.toHtmlEscaped());
    return row + QStringLiteral("</tr>\n");
}

QString HtmlTable(const Table& table)
{
    QString html = QStringLiteral("<table>\n");
    if (!table.header.isEmpty())
        html += QStringLiteral("<thead>") + HtmlRow(table.header, QStringLiteral("th")) + QStringLiteral("</thead>\n");
    html += QStringLiteral("<tbody>\n");
    for (const QStringList& row : table.rows)
        html += HtmlRow(row, QStringLiteral("td"));
    return html + QStringLiteral("</tbody>\n</table>\n");
}

}  // namespace

Document Compose(const Image& image, const Source& source, const QDateTime& printed, const QString& version)
{
    Document report;
    report.title = QStringLiteral("Corvane Site Report");

    for (const Setting& setting : SystemSettings(image))
        report.settings.rows << QStringList{QString::fromStdString(setting.name), QString::fromStdString(setting.value)};
    report.settingsTitle = QStringLiteral("Common Data");
    report.settings.header = QStringList{QStringLiteral("Setting"), QStringLiteral("Value")};

    // The "File Name" setting leads the Common Data window, and the heading.
    const QString fileName = report.settings.rows.first().at(1);
    report.facts.rows = {
        {QStringLiteral("File Name"), fileName},
        {source.kind == Source::Kind::Repeater ? QStringLiteral("Received from repeater") : QStringLiteral("File"),
         SourceText(source)},
        {QStringLiteral("Printed"), printed.toString(kTimeFormat)},
        {QStringLiteral("Program"), QStringLiteral("Corvane Programmer %1").arg(version)},
    };
    report.footer = QStringLiteral("%1, printed %2").arg(fileName, printed.toString(kTimeFormat));

    // A count outside 1..20 cannot say which channels are in use: all are shown.
    const int count = image[0];
    // The count is image[0]. With 0, the title reads "Channels: all" with the slot count and
    // "(stored channel count 0)", and every slot is listed.
    const bool valid = count >= 1 && count <= kChannelSlots;
    report.channelsTitle = valid ? QStringLiteral("Channels in use: %1 of %2").arg(count).arg(kChannelSlots)
                                 : QStringLiteral("Channels: all %1 (stored channel count %2)").arg(kChannelSlots).arg(count);
    // A band index of 4 switches both the column list and the headings to their simplex forms.
    const bool simplex = BandIndexFromCode(image[2]) == 4;
    const QList<const ChannelColumn*> columns = TableColumns(simplex);
    for (const ChannelColumn* column : columns)
        report.channels.header << Label(*column, simplex);
    // Rows are made for channels 0 to count - 1, or for every slot when the count was refused.
    for (int k = 0; k < (valid ? count : kChannelSlots); ++k)
        report.channels.rows << ChannelRow(image, k, columns);
    return report;
}

QString ToText(const Document& report)
{
    // The title is underlined with as many '=' as it has characters.
    QString text = report.title + QLatin1Char('\n') + QString(report.title.size(), QLatin1Char('=')) + QLatin1Char('\n');
    // The facts are copied, so the colon added to each label leaves the report untouched. The
    // facts table has no indent; the other tables are indented two spaces.
    Table facts = report.facts;
    for (QStringList& row : facts.rows)
        row.first() += QLatin1Char(':');
    text += TextTable(facts, QString());
    text += QLatin1Char('\n') + report.settingsTitle + QLatin1Char('\n') + TextTable(report.settings, QStringLiteral("  "));
    text += QLatin1Char('\n') + report.channelsTitle + QLatin1Char('\n') + TextTable(report.channels, QStringLiteral("  "));
    return text;
}

QString ToHtml(const Document& report)
{
    // The page title joins the report title with the first fact's value, which is the file name in
    // a composed report.
    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\" />\n<title>%1: %2</title>\n"
        "<style>\n"
        "table { border-collapse: collapse; margin-bottom: 1em; }\n"
        "th, td { border: 1px solid black; padding: 2px 6px; text-align: left; }\n"
        "table.facts th, table.facts td { border: none; padding-left: 0; }\n"
        "</style>\n</head>\n<body>\n<h1>%1</h1>\n")
                       .arg(report.title.toHtmlEscaped(), report.facts.rows.first().at(1).toHtmlEscaped());
    html += QStringLiteral("<table class=\"facts\">\n");
    // Each fact becomes a th/td pair, and the "facts" class drops their borders and left padding.
    for (const QStringList& row : report.facts.rows)
        html += QStringLiteral("<tr><th>%1</th><td>%2</td></tr>\n").arg(row[0].toHtmlEscaped(), row[1].toHtmlEscaped());
    html += QStringLiteral("</table>\n");
    html += QStringLiteral("<h2>%1</h2>\n").arg(report.settingsTitle.toHtmlEscaped()) + HtmlTable(report.settings);
    html += QStringLiteral("<h2>%1</h2>\n").arg(report.channelsTitle.toHtmlEscaped()) + HtmlTable(report.channels);
    return html + QStringLiteral("</body>\n</html>\n");
}

}  // namespace corvane::SiteReport
