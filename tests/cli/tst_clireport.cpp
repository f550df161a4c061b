// corvane-cli report as a user runs it, without a display: the same report
// as the desktop's in each format, its pages, and its refusals.
#include "cli/ExitStatus.h"
#include "files/report/SiteReport.h"
#include "support/PrintedPdf.h"
#include "support/SiteImage.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;
using namespace corvane::test;

namespace {

// Runs the real corvane-cli report as a child process and checks its output against the report
// that SiteReport composes in this process from the same site image, file name, modification time,
// print time and version. Each site file is written into dir_ with its modification time set to
// kModified. The child is started without display variables and with TZ set to UTC. PDF rows count
// pages and MediaBox entries, and read page text only when poppler tools are present. Refusal rows
// check the exit status and the message on standard error, and check that the folder gains no
// file.
const QDateTime kModified(QDate(2026, 12, 1), QTime(7, 45, 10), Qt::UTC);
// The expected report is composed with this time, so it must stay the same instant as kDate, which
// the child receives through --date.
const QDateTime kPrinted(QDate(2026, 12, 13), QTime(9, 30), Qt::UTC);
const QString kDate = QStringLiteral("2026-12-13T09:30Z");

// status is -1, with err set to "did not finish", when the child outlives the timeout.
struct Run {
    int status;
    QByteArray out;
    QString err;
};

// No display, no platform chosen and no runtime folder, as over SSH after su;
// times in UTC.
Run Report(const QStringList& arguments)
{
    // Starts from the inherited environment so PATH and the rest still reach the child, then
    // strips only the four display-related names.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    QProcess process;
    process.setProcessEnvironment(environment);
    // The program is looked for beside the test binary, and "report" always comes before the row's
    // own arguments.
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/corvane-cli"),
                  QStringList{QStringLiteral("report")} + arguments);
    // Waits at most 30000 ms; a hung child is killed so it cannot outlive the test.
    if (!process.waitForFinished(30000)) {
        process.kill();
        return {-1, {}, QStringLiteral("did not finish")};
    }
    return {process.exitCode(), process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace

class tst_clireport : public QObject {
    Q_OBJECT

private slots:
    void sameReportAsTheDesktop_data();
    void sameReportAsTheDesktop();
    void pdf_data();
    void pdf();
    void refusals_data();
    void refusals();

private:
    // The site image of the band as "site-BAND.cvn", last modified at kModified.
    QString SiteFile(int band)
    {
        // One name per band, so rows that share a band overwrite the same file inside dir_.
        QFile file(dir_.filePath(QStringLiteral("site-%1.cvn").arg(band)));
        const Image image = SiteImage(band, 20);
        // On failure the empty name is passed on, and the later run fails because of it.
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(kConfigSize));
        file.flush();
        // Set after flush so that no buffered write can move the time; the child reads kModified
        // back as "modified 2026-12-01 07:45".
        file.setFileTime(kModified, QFileDevice::FileModificationTime);
        return file.fileName();
    }

    // Lives as long as the test object, so every row and every test function shares it; refusals
    // relies on its file list.
    QTemporaryDir dir_;
};

void tst_clireport::sameReportAsTheDesktop_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("toFile");
    QTest::newRow("band 0, text") << 0 << "text" << false;
    QTest::newRow("band 0, html") << 0 << "html" << false;
    QTest::newRow("band 4, text, -o") << 4 << "text" << true;
    QTest::newRow("band 4, html, -o") << 4 << "html" << true;
}

// Text and HTML, on standard output or into -o, are the report the program
// composes, named after the file and dated as told.
void tst_clireport::sameReportAsTheDesktop()
{
    QFETCH(int, band);
    QFETCH(QString, format);
    QFETCH(bool, toFile);
    const QString site = SiteFile(band);
    // The name carries band and format, for example "report-4.html", so no two -o rows write the
    // same file.
    const QString out = dir_.filePath(QStringLiteral("report-%1.%2").arg(band).arg(format));
    QStringList arguments{site, "--format", format, "--date", kDate};
    if (toFile)
        arguments << "-o" << out;

    const Run run = Report(arguments);

    QCOMPARE(run.status, int(ExitStatus::kSuccess));
    QCOMPARE(run.err, QString());
    QByteArray written = run.out;
    if (toFile) {
        // With -o the report goes only to the file, and standard output stays empty.
        QVERIFY(run.out.isEmpty());
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        written = file.readAll();
    }
    // Only the bare file name goes into the Source, because the child is expected to name the
    // report after the file, not its full path.
    const SiteReport::Source source{SiteReport::Source::Kind::File, QFileInfo(site).fileName(), kModified, false};
    const SiteReport::Document report =
        SiteReport::Compose(SiteImage(band, 20), source, kPrinted, QStringLiteral(CORVANE_VERSION));
    const QString expected = format == QLatin1String("text") ? SiteReport::ToText(report) : SiteReport::ToHtml(report);
    QCOMPARE(QString::fromUtf8(written), expected);
    // Guards against a report that matches only because both sides dropped the name or the date.
    QVERIFY(expected.contains(QStringLiteral("site-%1.cvn, modified 2026-12-01 07:45").arg(band)));
}

void tst_clireport::pdf_data()
{
    QTest::addColumn<QStringList>("paper");
    QTest::addColumn<QString>("mediaBox");
    // Without --paper the child chooses A4, 595 by 842 points; Letter is 612 by 792.
    QTest::newRow("A4 by default") << QStringList{} << "0 0 595.000000 842.000000";
    QTest::newRow("Letter") << QStringList{"--paper", "letter"} << "0 0 612.000000 792.000000";
}

void tst_clireport::pdf()
{
    QFETCH(QStringList, paper);
    QFETCH(QString, mediaBox);
    // The file is named after the data tag, for example "Letter.pdf".
    const QString out = dir_.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));

    // No --format is given, so PDF is the default; the row's paper arguments are appended last.
    const Run run = Report(QStringList{SiteFile(0), "-o", out, "--date", kDate} + paper);

    QCOMPARE(run.status, int(ExitStatus::kSuccess));
    QCOMPARE(run.err, QString());
    QCOMPARE(PdfPageCount(out), 2);
    QFile pdf(out);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // Counting 2 shows that each of the two pages carries the row's MediaBox.
    QCOMPARE(QString::fromLatin1(pdf.readAll()).count("/MediaBox [" + mediaBox + "]"), 2);
    if (!HavePopplerTools())
        QSKIP("poppler-utils not installed: pages not read");
    // NFKC folds compatibility characters that text extraction may return, so plain ASCII
    // comparisons hold.
    const QString first = PdfPageText(out, 1).normalized(QString::NormalizationForm_KC);
    QVERIFY2(first.startsWith("Corvane Site Report File Name SITE<12> & CO File site-0.cvn, modified 2026-12-01 07:45 "
                              "Printed 2026-12-13 09:30 Program Corvane Programmer " CORVANE_VERSION),
             qPrintable(first));
    QVERIFY(first.endsWith("page 1 of 2"));
    // The second page must hold a channel row built from the site image.
    QVERIFY(PdfPageText(out, 2).contains("20 150.01900 151.01900 P25"));
}

void tst_clireport::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // SITE, SHORT, OUT and paths starting with "no/" are placeholders that refusals() replaces
    // before the run.
    QTest::newRow("PDF without -o") << QStringList{"SITE"} << int(ExitStatus::kUsage) << "a PDF report needs -o FILE.pdf";
    QTest::newRow("unknown format") << QStringList{"SITE", "--format", "rtf"} << int(ExitStatus::kUsage)
                                    << "--format takes pdf, text or html, not \"rtf\"";
    QTest::newRow("unknown paper") << QStringList{"SITE", "-o", "OUT", "--paper", "a3"} << int(ExitStatus::kUsage)
                                   << "--paper takes a4 or letter";
    QTest::newRow("date not ISO") << QStringList{"SITE", "--format", "text", "--date", "13.12.2026"}
                                  << int(ExitStatus::kUsage) << "--date takes a date and time";
    QTest::newRow("two files") << QStringList{"SITE", "SITE", "--format", "text"} << int(ExitStatus::kUsage)
                               << "report expects 1 file name";
    QTest::newRow("no such file") << QStringList{"missing.cvn", "--format", "text"} << int(ExitStatus::kBadFile)
                                  << "missing.cvn";
    // SHORT becomes a file of 100 zero bytes, and the message must report that size.
    QTest::newRow("not a configuration") << QStringList{"SHORT", "--format", "html"} << int(ExitStatus::kBadFile)
                                         << "not a configuration file (100 bytes";
    QTest::newRow("PDF into a missing folder") << QStringList{"SITE", "-o", "no/such/folder/r.pdf"}
                                               << int(ExitStatus::kCannotWrite) << "r.pdf";
    QTest::newRow("text into a missing folder") << QStringList{"SITE", "--format", "text", "-o", "no/such/folder/r.txt"}
                                                << int(ExitStatus::kCannotWrite) << "r.txt";
}

// Nothing is written, not even a part of the report.
void tst_clireport::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFile shortFile(dir_.filePath(QStringLiteral("short.cvn")));
    QVERIFY(shortFile.open(QIODevice::WriteOnly));
    shortFile.write(QByteArray(100, '\0'));
    shortFile.close();
    for (QString& argument : arguments) {
        // OUT and "no/..." are made absolute under dir_, so any stray output would land where the
        // listing can see it.
        if (argument == QLatin1String("SITE"))
            argument = SiteFile(0);
        else if (argument == QLatin1String("SHORT"))
            argument = shortFile.fileName();
        else if (argument == QLatin1String("OUT") || argument.startsWith(QLatin1String("no/")))
            argument = dir_.filePath(argument);
    }
    // Top-level file names only; an equal list afterwards shows that no report, partial or whole,
    // was left behind.
    const QStringList before = QDir(dir_.path()).entryList(QDir::Files);

    const Run run = Report(arguments);

    QCOMPARE(run.status, status);
    QVERIFY(run.out.isEmpty());
    // Every refusal is prefixed "corvane-cli: " and must contain the row's text; on failure the
    // whole message is printed.
    QVERIFY2(run.err.startsWith("corvane-cli: ") && run.err.contains(message), qPrintable(run.err));
    QCOMPARE(QDir(dir_.path()).entryList(QDir::Files), before);
}

// A QCoreApplication is enough here, because only the child does the report work.
QTEST_GUILESS_MAIN(tst_clireport)
#include "tst_clireport.moc"
