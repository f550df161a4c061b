// Reading back what a test printed to a PDF file: its pages, the text on a
// page and a page as a picture (the last two through poppler-utils).
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

namespace corvane::test {

// Points a printer at a PDF file, as choosing "Print to File (PDF)" does.
inline void PrintToPdf(QPrinter& printer, const QString& file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
}

inline bool HavePopplerTools()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

inline int PdfPageCount(const QString& file)
{
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return static_cast<int>(QString::fromLatin1(pdf.readAll()).count(page));
}

// The text of page `page` (from 1), blanks and line ends squeezed to one blank.
inline QString PdfPageText(const QString& file, int page)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                             QString::number(page), QStringLiteral("-layout"), file,
                                             QStringLiteral("-")});
    tool.waitForFinished(30000);
    return QString::fromUtf8(tool.readAllStandardOutput()).simplified();
}

// Page `page` (from 1) as a picture at `dpi`.
inline QImage PdfPageImage(const QString& file, int page, int dpi = 150)
{
    QTemporaryDir dir;
    const QString stem = QDir(dir.path()).filePath(QStringLiteral("page"));
    QProcess tool;
    tool.start(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                            QString::number(page), QStringLiteral("-r"), QString::number(dpi),
                                            QStringLiteral("-png"), QStringLiteral("-singlefile"), file, stem});
    tool.waitForFinished(30000);
    return QImage(stem + QStringLiteral(".png"));
}

// The smallest rectangle holding every pixel that is not white: text, lines
// and the grey face of a window.
inline QRect InkedRect(const QImage& page)
{
    QRect inked;
    const QImage image = page.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] < 250)
                inked |= QRect(x, y, 1, 1);
        }
    }
    return inked;
}

}  // namespace corvane::test
