// Windows printed as pictures: one page each, in order, inside the margins,
// drawn at the printer's resolution.
#include "files/ReportPrinter.h"
#include "support/PrintedPdf.h"

#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using namespace corvane;
using namespace corvane::test;

namespace {

// A never shown window with a layout, as the editors are when printed.
std::unique_ptr<QWidget> Window(const QString& title, const QString& text, int width)
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(title);
    auto* label = new QLabel(text, window.get());
    label->setMinimumWidth(width);
    QFont big = label->font();
    big.setPointSize(18);
    label->setFont(big);
    (new QVBoxLayout(window.get()))->addWidget(label);
    return window;
}

}  // namespace

class tst_ReportPrinter : public QObject {
    Q_OBJECT

private slots:
    void onePagePerWindowInsideTheMargins();
    void windowKeepsTheSizeItGaveItself();
    void printerThatCannotStart();
};

void tst_ReportPrinter::onePagePerWindowInsideTheMargins()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("report.pdf");
    QPrinter printer(QPrinter::HighResolution);
    PrintToPdf(printer, file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    // Far wider than the page, and small.
    auto wide = Window("Wide Window", "WIDE FIRST WINDOW", 3000);
    auto small = Window("Small Window", "SMALL SECOND", 10);

    QVERIFY(ReportPrinter::PrintWindows(printer, {wide.get(), small.get()}));

    QVERIFY(!wide->isVisible() && !small->isVisible());
    QCOMPARE(PdfPageCount(file), 2);
    if (!HavePopplerTools())
        QSKIP("poppler-utils not installed: pages not inspected");
    const QString firstText = PdfPageText(file, 1);
    const QString secondText = PdfPageText(file, 2);
    QVERIFY2(firstText.contains("Wide Window WIDE FIRST WINDOW"), qPrintable(firstText));
    QVERIFY2(secondText.contains("Small Window SMALL SECOND"), qPrintable(secondText));

    // 150 dpi: 20 mm margins are 118 pixels of a 1240 pixel wide page.
    const QImage first = PdfPageImage(file, 1);
    QCOMPARE(first.width(), 1240);
    const QRect wideInk = InkedRect(first);
    QVERIFY2(wideInk.left() >= 116 && wideInk.right() <= 1240 - 116, qPrintable(QString::number(wideInk.right())));
    // Scaled down to the width between the margins, the window's text spans
    // most of it.
    QVERIFY(wideInk.width() > 700);
    // A small window keeps its size on screen: not blown up over the page.
    const QRect smallInk = InkedRect(PdfPageImage(file, 2));
    QVERIFY(smallInk.width() < 700);
    QVERIFY(smallInk.left() >= 116);
}

// A window sized by its own rules (the channel table by its channel count)
// is printed at that size, not at its layout's preferred size.
void tst_ReportPrinter::windowKeepsTheSizeItGaveItself()
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    PrintToPdf(printer, dir.filePath("report.pdf"));
    auto window = Window("Sized", "TEXT", 10);
    window->resize(640, 90);

    QVERIFY(ReportPrinter::PrintWindows(printer, {window.get()}));

    QCOMPARE(window->size(), QSize(640, 90));
}

void tst_ReportPrinter::printerThatCannotStart()
{
    QPrinter printer(QPrinter::HighResolution);
    PrintToPdf(printer, "/nonexistent-folder/report.pdf");
    auto window = Window("Window", "TEXT", 10);
    QVERIFY(!ReportPrinter::PrintWindows(printer, {window.get()}));
    QVERIFY(!QFile::exists("/nonexistent-folder/report.pdf"));
}

QTEST_MAIN(tst_ReportPrinter)
#include "tst_ReportPrinter.moc"
