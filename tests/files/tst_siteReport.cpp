// The site report: what its heading says of where the configuration came
// from, and that the pages, the text and the HTML each hold the heading,
// every setting and every channel in use.
#include "files/report/ReportPages.h"
#include "files/report/SiteReport.h"
#include "model/ImageReport.h"
#include "support/PrintedPdf.h"
#include "support/SiteImage.h"

#include <QPdfWriter>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace corvane;
using namespace corvane::test;

namespace {

// Fixed instants keep the heading and footer comparable to exact text; the seconds of kModified
// never show, since the expected "modified" text stops at minutes.
const QDateTime kPrinted(QDate(2026, 12, 13), QTime(9, 30), Qt::UTC);
const QDateTime kModified(QDate(2026, 12, 1), QTime(7, 45, 10), Qt::UTC);
// Shows up after the program name in the heading's Program row.
const QString kVersion = QStringLiteral("9.8.7");

// A saved file with a known modification time and no unsaved changes: the source used wherever the
// heading's source is not what is under test.
SiteReport::Source FromFile()
{
    return {SiteReport::Source::Kind::File, QStringLiteral("site12.cvn"), kModified, false};
}

// The row the report shows for channel k: the channel window's columns in
// its order, one frequency in the band without a TX frequency, and the time
// slot of DMR channels only.
QStringList ExpectedRow(const Image& image, int k, bool simplex)
{
    // The texts are indexed by field number; the lambda turns one std::string field into a
    // QString.
    const auto t = ChannelFieldTexts(image, k);
    auto text = [&t](int field) { return QString::fromStdString(t[static_cast<std::size_t>(field)]); };
    // The row opens with the 1-based channel number, so k = 0 gives "1".
    QStringList row{QString::number(k + 1), text(0)};
    // A simplex band drops this second frequency column, so it has one frequency column instead of
    // two.
    if (!simplex)
        row << text(1);
    // The fields after the slot column do not follow numeric order; the expected row lists them in
    // the order the report prints them.
    row << text(2) << text(3) << text(4) << (text(2) == QLatin1String("DMR") ? text(7) : QStringLiteral("-"))
        << text(5) << text(9) << text(8) << text(10) << text(11) << text(12) << text(6);
    return row;
}

// Each setting becomes "name value" with runs of whitespace collapsed, matching how the PDF text
// and the simplified text lines flatten padded columns.
QStringList SettingRows(const Image& image)
{
    QStringList rows;
    for (const Setting& setting : SystemSettings(image))
        rows << QString::fromStdString(setting.name + " " + setting.value).simplified();
    return rows;
}

// Every table of an HTML page, as rows of cell texts.
QList<QList<QStringList>> HtmlTables(const QString& html, QString& error)
{
    // A table start opens a new table, a tr opens a row in the last table, and each td or th adds
    // its text to the last row, so every row and cell must sit inside a table.
    QList<QList<QStringList>> tables;
    // The page is parsed as XML, so any markup that is not well-formed stops the reader and
    // reports an error.
    QXmlStreamReader xml(html);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("table"))
            tables.append(QList<QStringList>());
        else if (xml.isStartElement() && xml.name() == QLatin1String("tr"))
            tables.last().append(QStringList());
        else if (xml.isStartElement() && (xml.name() == QLatin1String("td") || xml.name() == QLatin1String("th")))
            tables.last().last().append(xml.readElementText());
    }
    // The error is left untouched on success, so the caller's empty string stays empty.
    if (xml.hasError())
        error = xml.errorString();
    return tables;
}

}  // namespace

// Each _data slot feeds rows to the slot of the same name; the last two tests run once, without
// rows.
class tst_siteReport : public QObject {
    Q_OBJECT

private slots:
    void heading_data();
    void heading();
    void channelsInUse_data();
    void channelsInUse();
    void pagesHoldEverything_data();
    void pagesHoldEverything();
    void textHoldsEverything_data();
    void textHoldsEverything();
    void htmlHoldsEverything_data();
    void htmlHoldsEverything();
    void tableHeadingRepeatsOnEveryPage();
    void pagesAreBlackAndWhite();

private:
    // Shared by every test; each PDF gets its own name, so no test overwrites another's file.
    QTemporaryDir dir_;
};

// Each row pairs a source with the heading row expected after File Name: an empty source, a file,
// a file changed since, a file with no time, and a repeater.
void tst_siteReport::heading_data()
{
    using Kind = SiteReport::Source::Kind;
    const QDateTime received(QDate(2026, 12, 12), QTime(16, 5), Qt::UTC);
    QTest::addColumn<SiteReport::Source>("source");
    QTest::addColumn<QStringList>("line");
    QTest::newRow("start-up") << SiteReport::Source{}
                              << QStringList{"File", "none: the start-up configuration, not saved"};
    QTest::newRow("file") << FromFile() << QStringList{"File", "site12.cvn, modified 2026-12-01 07:45"};
    QTest::newRow("file changed since") << SiteReport::Source{Kind::File, "site12.cvn", kModified, true}
                                        << QStringList{"File", "site12.cvn, modified 2026-12-01 07:45, with changes not saved"};
    // An invalid time drops the ", modified" part and leaves the bare file name.
    QTest::newRow("file gone") << SiteReport::Source{Kind::File, "site12.cvn", {}, false}
                               << QStringList{"File", "site12.cvn"};
    // A repeater source has no file name; its time is shown as the row's value.
    QTest::newRow("repeater") << SiteReport::Source{Kind::Repeater, {}, received, false}
                              << QStringList{"Received from repeater", "2026-12-12 16:05"};
    QTest::newRow("repeater, changed since") << SiteReport::Source{Kind::Repeater, {}, received, true}
                                             << QStringList{"Received from repeater", "2026-12-12 16:05, with changes not saved"};
}

void tst_siteReport::heading()
{
    QFETCH(SiteReport::Source, source);
    QFETCH(QStringList, line);
    // The File Name row comes from the image, not from the source's file name, so it reads
    // "SITE<12> & CO" whichever source is given.
    const SiteReport::Document report = SiteReport::Compose(SiteImage(0, 3), source, kPrinted, kVersion);
    const QList<QStringList> expected{{"File Name", "SITE<12> & CO"}, line, {"Printed", "2026-12-13 09:30"},
                                      {"Program", "Corvane Programmer 9.8.7"}};
    QCOMPARE(report.facts.rows, expected);
    // The footer joins the image's name and the print time.
    QCOMPARE(report.footer, QStringLiteral("SITE<12> & CO, printed 2026-12-13 09:30"));
}

void tst_siteReport::channelsInUse_data()
{
    // The count goes into the image's stored channel count; from 1 to 20 that many rows show,
    // while 0 or 21 shows all 20 and names the stored value in the title.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("title");
    QTest::newRow("1") << 1 << 1 << "Channels in use: 1 of 20";
    QTest::newRow("12") << 12 << 12 << "Channels in use: 12 of 20";
    QTest::newRow("20") << 20 << 20 << "Channels in use: 20 of 20";
    QTest::newRow("0: all shown") << 0 << 20 << "Channels: all 20 (stored channel count 0)";
    QTest::newRow("21: all shown") << 21 << 20 << "Channels: all 20 (stored channel count 21)";
}

void tst_siteReport::channelsInUse()
{
    QFETCH(int, count);
    QFETCH(int, rows);
    QFETCH(QString, title);
    Image image = SiteImage(0, 20);
    // The first byte of the image holds the stored channel count.
    image[0] = static_cast<std::uint8_t>(count);
    const SiteReport::Document report = SiteReport::Compose(image, FromFile(), kPrinted, kVersion);
    QCOMPARE(report.channelsTitle, title);
    QCOMPARE(report.channels.rows.size(), rows);
    // The last row's first cell is its 1-based number, so it must equal the row count.
    QCOMPARE(report.channels.rows.last().first(), QString::number(rows));
}

void tst_siteReport::pagesHoldEverything_data()
{
    // The media box is the paper size in PDF points: A4 is 595 by 842, Letter 612 by 792.
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("mediaBox");
    QTest::newRow("band 0, 20 channels, A4") << 0 << 20 << QPageSize::A4 << 2 << "0 0 595.000000 842.000000";
    QTest::newRow("band 0, 20 channels, Letter") << 0 << 20 << QPageSize::Letter << 2 << "0 0 612.000000 792.000000";
    QTest::newRow("band 4, 20 channels, A4") << 4 << 20 << QPageSize::A4 << 2 << "0 0 595.000000 842.000000";
    // Even a single channel gives two pages, because the channels start on a page of their own.
    QTest::newRow("band 2, 1 channel, Letter") << 2 << 1 << QPageSize::Letter << 2 << "0 0 612.000000 792.000000";
}

// The heading, every setting and every channel row, in the PDF's own text.
void tst_siteReport::pagesHoldEverything()
{
    QFETCH(int, band);
    QFETCH(int, channels);
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(int, pages);
    QFETCH(QString, mediaBox);
    const Image image = SiteImage(band, channels);
    // The PDF is named after the data tag, so each row writes its own file.
    const QString file = dir_.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    {
        // The inner block destroys the writer, so the PDF is complete before it is counted and
        // read.
        QPdfWriter pdf(file);
        SiteReport::SetUpPages(pdf, paper);
        QVERIFY(SiteReport::PrintPages(SiteReport::Compose(image, FromFile(), kPrinted, kVersion), pdf));
    }
    QCOMPARE(PdfPageCount(file), pages);
    QFile bytes(file);
    QVERIFY(bytes.open(QIODevice::ReadOnly));
    // The raw bytes must hold one media box with the chosen paper size per page.
    QCOMPARE(QString::fromLatin1(bytes.readAll()).count("/MediaBox [" + mediaBox + "]"), pages);
    if (!HavePopplerTools())
        QSKIP("poppler-utils not installed: pages not read");

    QString text;
    // The pages are joined with a space, so text split across pages still matches.
    for (int page = 1; page <= pages; ++page) {
        const QString pageText = PdfPageText(file, page);
        QVERIFY2(pageText.endsWith(QStringLiteral("SITE<12> & CO, printed 2026-12-13 09:30 page %1 of %2").arg(page).arg(pages)),
                 qPrintable(pageText));
        // The settings on the first page, the channels on the second.
        QVERIFY2(pageText.startsWith(page == 1 ? QStringLiteral("Corvane Site Report")
                                               : QStringLiteral("Channels in use: %1 of 20 Ch").arg(channels)),
                 qPrintable(pageText));
        // As a reader's search finds it, with ligatures such as "fi" taken apart.
        text += pageText.normalized(QString::NormalizationForm_KC) + QLatin1Char(' ');
    }
    // The heading rows and section titles may sit anywhere in the joined text.
    for (const QString& line : {"Corvane Site Report", "File Name SITE<12> & CO",
                                "File site12.cvn, modified 2026-12-01 07:45", "Printed 2026-12-13 09:30",
                                "Program Corvane Programmer 9.8.7", "Common Data", "Setting Value"})
        QVERIFY2(text.contains(line), qPrintable(line + " missing in: " + text));
    for (const QString& setting : SettingRows(image))
        QVERIFY2(text.contains(setting), qPrintable(setting + " missing in: " + text));
    QVERIFY(text.contains(QStringLiteral("Channels in use: %1 of 20").arg(channels)));
    // Band 4 is the simplex band: one frequency column and no Tx frequency.
    const bool simplex = band == 4;
    for (int k = 0; k < channels; ++k) {
        const QString row = ExpectedRow(image, k, simplex).join(' ');
        QVERIFY2(text.contains(row), qPrintable(row + " missing in: " + text));
    }
    // One frequency column, or two.
    QCOMPARE(text.count("Frequency"), simplex ? 1 : 2);
    // Channel 0's Tx frequency is at index 2 of its two-frequency row; it must appear once when
    // shown and never on simplex pages.
    QCOMPARE(text.count(ExpectedRow(image, 0, false).at(2)), simplex ? 0 : 1);
}

void tst_siteReport::textHoldsEverything_data()
{
    QTest::addColumn<int>("band");
    QTest::newRow("band 0") << 0;
    QTest::newRow("band 4") << 4;
}

// The text report is checked line by line: heading block, settings, then a column-aligned channel
// table.
void tst_siteReport::textHoldsEverything()
{
    QFETCH(int, band);
    const Image image = SiteImage(band, 20);
    const QString text = SiteReport::ToText(SiteReport::Compose(image, FromFile(), kPrinted, kVersion));
    QStringList lines = text.split('\n');
    // The text ends in a newline, so the split leaves one empty last item, removed here.
    QCOMPARE(lines.takeLast(), QString());
    // Heading labels are padded to 12 characters, so every value starts in the same column.
    QCOMPARE(lines.mid(0, 6), (QStringList{"Corvane Site Report", "===================",
                                           "File Name:  SITE<12> & CO",
                                           "File:       site12.cvn, modified 2026-12-01 07:45",
                                           "Printed:    2026-12-13 09:30", "Program:    Corvane Programmer 9.8.7"}));
    // Exactly two empty lines remain between the three sections.
    QCOMPARE(lines.count(QString()), 2);
    // Collapsing spaces lets padded columns match the single-spaced rows built by ExpectedRow.
    for (QString& line : lines)
        line = line.simplified();
    for (const QString& setting : SettingRows(image))
        QVERIFY2(lines.contains(setting), qPrintable(setting));
    const bool simplex = band == 4;
    const QString header = simplex ? "Ch # Frequency Signaling Type" : "Ch # Rx Frequency Tx Frequency Signaling Type";
    QVERIFY2(lines.contains(header + " Rx Code Tx Code Slot Lock Tone Key Encryption EMG NB Courtesy Beep Tx Pwr"),
             qPrintable(text));
    for (int k = 0; k < 20; ++k)
        QVERIFY2(lines.contains(ExpectedRow(image, k, simplex).join(' ')), qPrintable(QString::number(k)));
    // Columns line up: each row's type starts under "Signaling".
    const QStringList raw = text.split('\n');
    // The header is found in the raw lines by its two-space indent; the channel rows follow it
    // directly, row k at headerLine + 1 + k.
    const qsizetype headerLine = raw.indexOf(QRegularExpression(QStringLiteral("^  Ch #.*")));
    const qsizetype column = raw.at(headerLine).indexOf(QStringLiteral("Signaling"));
    for (int k = 0; k < 20; ++k) {
        const QString& row = raw.at(headerLine + 1 + k);
        // A space just before the column and a non-space at it means the type starts exactly under
        // "Signaling".
        QVERIFY2(row.at(column - 1) == ' ' && row.at(column) != ' ', qPrintable(row));
    }
}

void tst_siteReport::htmlHoldsEverything_data()
{
    // Reuses the band rows of the text test.
    textHoldsEverything_data();
}

// A well-formed page whose tables hold the heading, the settings and the
// channels cell by cell, with the File Name's "<", "&" and ">" escaped.
void tst_siteReport::htmlHoldsEverything()
{
    QFETCH(int, band);
    const Image image = SiteImage(band, 20);
    const QString html = SiteReport::ToHtml(SiteReport::Compose(image, FromFile(), kPrinted, kVersion));
    QVERIFY(html.startsWith("<!DOCTYPE html>"));
    QVERIFY(html.contains("<title>Corvane Site Report: SITE&lt;12&gt; &amp; CO</title>"));
    QString error;
    const QList<QList<QStringList>> tables = HtmlTables(html, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Three tables: heading facts, settings, channels.
    QCOMPARE(tables.size(), 3);
    // readElementText returns unescaped text, so the escaped title name comes back as the raw
    // "SITE<12> & CO".
    QCOMPARE(tables[0].first(), (QStringList{"File Name", "SITE<12> & CO"}));
    QCOMPARE(tables[0].size(), 4);

    // The settings table starts with its own header row.
    QList<QStringList> settings{{"Setting", "Value"}};
    for (const Setting& setting : SystemSettings(image))
        settings.append({QString::fromStdString(setting.name), QString::fromStdString(setting.value)});
    QCOMPARE(tables[1], settings);

    const bool simplex = band == 4;
    QCOMPARE(tables[2].first().mid(0, 3), simplex ? (QStringList{"Ch #", "Frequency", "Signaling Type"})
                                                  : (QStringList{"Ch #", "Rx Frequency", "Tx Frequency"}));
    // One header row and 20 channel rows.
    QCOMPARE(tables[2].size(), 21);
    for (int k = 0; k < 20; ++k)
        QCOMPARE(tables[2][k + 1], ExpectedRow(image, k, simplex));
}

// On pages too short for the channel table, each page it runs onto starts
// with its heading row, and every channel is on one page only.
void tst_siteReport::tableHeadingRepeatsOnEveryPage()
{
    // With 15 mm margins a 110 mm page leaves 80 mm of height, too little for the 20-row table on
    // one page.
    const QString file = dir_.filePath(QStringLiteral("short-pages.pdf"));
    const Image image = SiteImage(0, 20);
    {
        QPdfWriter pdf(file);
        pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(210, 110), QPageSize::Millimeter), QPageLayout::Portrait,
                                      QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        QVERIFY(SiteReport::PrintPages(SiteReport::Compose(image, FromFile(), kPrinted, kVersion), pdf));
    }
    // The page count depends on layout, so it is read, not fixed.
    const int pages = PdfPageCount(file);
    if (!HavePopplerTools())
        QSKIP("poppler-utils not installed: pages not read");
    int channel = 0;
    int tablePages = 0;
    for (int page = 1; page <= pages; ++page) {
        const QString text = PdfPageText(file, page);
        // Pages before the table starts are skipped: no channel found yet and no "Channels in use"
        // title.
        if (!text.contains("Channels in use") && channel == 0)
            continue;
        ++tablePages;
        // The first table page may start with the title; every table page must then start with the
        // table's heading row.
        QVERIFY2(text.contains(QRegularExpression("^(Channels in use: 20 of 20 )?Ch Rx Tx Signaling ")), qPrintable(text));
        // channel only grows while the next row in order is found on this page, so 20 at the end
        // means all rows appeared in order.
        while (channel < 20 && text.contains(ExpectedRow(image, channel, false).join(' ')))
            ++channel;
        // A table page on which no row has been found yet fails here.
        QVERIFY2(channel > 0, qPrintable(text));
    }
    QCOMPARE(channel, 20);
    // The short pages must split the table over at least two pages.
    QVERIFY2(tablePages >= 2, qPrintable(QString::number(tablePages)));
}

// Nothing on the pages is told by colour alone: every dot is a grey.
void tst_siteReport::pagesAreBlackAndWhite()
{
    if (!HavePopplerTools())
        QSKIP("poppler-utils not installed: pages not drawn");
    const QString file = dir_.filePath(QStringLiteral("grey.pdf"));
    {
        QPdfWriter pdf(file);
        SiteReport::SetUpPages(pdf, QPageSize::A4);
        QVERIFY(SiteReport::PrintPages(SiteReport::Compose(SiteImage(0, 20), FromFile(), kPrinted, kVersion), pdf));
    }
    for (int page = 1; page <= 2; ++page) {
        // Drawn at 100 dpi and converted to RGB32, so each scan line can be read as QRgb values.
        const QImage image = PdfPageImage(file, page, 100).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!image.isNull());
        int inked = 0;
        int coloured = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // A pixel is coloured when its red, green and blue differ.
                coloured += qRed(line[x]) != qGreen(line[x]) || qGreen(line[x]) != qBlue(line[x]);
                // For grey pixels red equals the other channels, so red below 64 counts dark ink.
                inked += qRed(line[x]) < 64;
            }
        }
        QCOMPARE(coloured, 0);
        // Some ink must be present, so zero coloured pixels does not just mean a blank page.
        QVERIFY(inked > 1000);
    }
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_siteReport)
#include "tst_siteReport.moc"
