/*
 * Runs the report command and builds the application it needs. CreateApplication reads argv before
 * Qt exists and builds a QGuiApplication only when the command is report, on the offscreen
 * platform and with Qt's notices filtered. For that reason it has to run before any other Qt use
 * in main. Run parses the report's own options, loads the file through ImageFile and composes the
 * SiteReport. WriteText then writes it as text or HTML, to standard output without -o; WritePdf
 * writes a PDF, which always needs a file.
 */
#include "cli/ReportCommand.h"

#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"
#include "cli/ImageFile.h"
#include "files/report/ReportPages.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QSaveFile>

#include <cstring>

namespace corvane::ReportCommand {

namespace {

using cli::Fail;

const QString kCommand = QStringLiteral("report");

// Written to a temporary file and put in place once complete, so a failed
// report never leaves a damaged file behind.
int WriteText(const QString& path, const QString& text)
{
    // No -o: the text goes straight to standard output, with no temporary file.
    if (path.isEmpty()) {
        cli::Out() << text;
        cli::Out().flush();
        return ExitStatus::kSuccess;
    }
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    // The written size is compared with the UTF-8 bytes, not the QString's length, which differs
    // for non-ASCII text.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Fail(ExitStatus::kCannotWrite, QStringLiteral("%1: %2").arg(path, file.errorString()));
    return ExitStatus::kSuccess;
}

int WritePdf(const QString& path, const SiteReport::Document& report, QPageSize::PageSizeId paper)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(ExitStatus::kCannotWrite, QStringLiteral("%1: %2").arg(path, file.errorString()));
    // The writer sits in its own block so that it is destroyed before commit puts the file in
    // place.
    bool drawn = false;
    {
        QPdfWriter pdf(&file);
        pdf.setTitle(report.title + QStringLiteral(": ") + report.facts.rows.first().at(1));
        pdf.setCreator(QStringLiteral("corvane-cli %1").arg(QCoreApplication::applicationVersion()));
        SiteReport::SetUpPages(pdf, paper);
        drawn = SiteReport::PrintPages(report, pdf);
    }
    // Pages that could not be drawn also skip commit, and an uncommitted QSaveFile is thrown away,
    // so no partial PDF is left.
    if (!drawn || !file.commit())
        return Fail(ExitStatus::kCannotWrite, QStringLiteral("%1: %2").arg(path, file.errorString()));
    return ExitStatus::kSuccess;
}

}  // namespace

std::unique_ptr<QCoreApplication> CreateApplication(int& argc, char** argv)
{
    // The command is the first argument that is not an option.
    int first = 1;
    // Scans argv by hand because no Qt object exists yet: for corvane-cli -x report f.cvn the loop
    // stops at 2.
    while (first < argc && argv[first][0] == '-')
        ++first;
    if (first == argc || std::strcmp(argv[first], "report") != 0)
        return std::make_unique<QCoreApplication>(argc, argv);
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Only on Unix other than macOS, and never over a platform the user chose.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // Qt's own notes on the session (say, no XDG_RUNTIME_DIR under su or
    // cron) tell the user nothing about the report, whose failures have
    // messages of their own; only Qt's errors are passed on.
    static QtMessageHandler passOn = nullptr;
    // passOn is static because a captureless lambda must convert to a plain function pointer; it
    // keeps the previously installed handler, which the lambda calls for errors only. Installing
    // it before QGuiApplication is built filters the notices given while it starts up too.
    passOn = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            passOn(type, context, text);
    });
    return std::make_unique<QGuiApplication>(argc, argv);
}

int Run(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes the site report of FILE.cvn: its File Name, where it came from, the date printed and the "
        "program's version, the Common Data settings and the channels in use, as a PDF file (-o), or as plain "
        "text or HTML on standard output or into -o."));
    parser.addHelpOption();
    // Declared so that help shows it; the parsed positional list still begins with it, hence
    // mid(1) below.
    parser.addPositionalArgument(kCommand, QStringLiteral("the command"), kCommand);
    parser.addPositionalArgument(QStringLiteral("FILE.cvn"), QStringLiteral("the configuration"));
    parser.addOption({{QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("the file to write"),
                      QStringLiteral("OUT")});
    parser.addOption({QStringLiteral("format"), QStringLiteral("pdf (the default), text or html"),
                      QStringLiteral("FORMAT"), QStringLiteral("pdf")});
    parser.addOption({QStringLiteral("paper"), QStringLiteral("the PDF's paper: a4 (the default) or letter"),
                      QStringLiteral("PAPER"), QStringLiteral("a4")});
    parser.addOption({QStringLiteral("date"),
                      QStringLiteral("the date printed, ISO 8601 (e.g. 2026-12-13T09:30); the default is now"),
                      QStringLiteral("DATE")});
    if (!parser.parse(arguments))
        return Fail(ExitStatus::kUsage, parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        cli::Out() << parser.helpText();
        cli::Out().flush();
        return ExitStatus::kSuccess;
    }
    const QStringList files = parser.positionalArguments().mid(1);
    if (files.size() != 1)
        return Fail(ExitStatus::kUsage, QStringLiteral("report expects 1 file name; see report --help"));
    const QString format = parser.value(QStringLiteral("format"));
    const QString paper = parser.value(QStringLiteral("paper"));
    const QString out = parser.value(QStringLiteral("o"));
    if (format != QLatin1String("pdf") && format != QLatin1String("text") && format != QLatin1String("html"))
        return Fail(ExitStatus::kUsage, QStringLiteral("--format takes pdf, text or html, not \"%1\"").arg(format));
    if (paper != QLatin1String("a4") && paper != QLatin1String("letter"))
        return Fail(ExitStatus::kUsage, QStringLiteral("--paper takes a4 or letter, not \"%1\"").arg(paper));
    // Checked with the other options, before the file is loaded, so a usage error is told first.
    if (format == QLatin1String("pdf") && out.isEmpty())
        return Fail(ExitStatus::kUsage, QStringLiteral("a PDF report needs -o FILE.pdf (or --format text or html)"));
    QDateTime printed = QDateTime::currentDateTime();
    if (parser.isSet(QStringLiteral("date"))) {
        // A text that does not parse gives an invalid QDateTime, which is refused just below.
        printed = QDateTime::fromString(parser.value(QStringLiteral("date")), Qt::ISODate);
        if (!printed.isValid())
            return Fail(ExitStatus::kUsage,
                        QStringLiteral("--date takes a date and time such as 2026-12-13T09:30, not \"%1\"")
                            .arg(parser.value(QStringLiteral("date"))));
    }

    QString error;
    const std::optional<Image> image = ImageFile::Load(files[0], error);
    if (!image)
        return Fail(ExitStatus::kBadFile, error);
    const QFileInfo info(files[0]);
    // The report names the file and its modification time as they stand on disk.
    const SiteReport::Source source{SiteReport::Source::Kind::File, info.fileName(), info.lastModified(), false};
    const SiteReport::Document report =
        SiteReport::Compose(*image, source, printed, QCoreApplication::applicationVersion());

    if (format == QLatin1String("text"))
        return WriteText(out, SiteReport::ToText(report));
    if (format == QLatin1String("html"))
        return WriteText(out, SiteReport::ToHtml(report));
    // Only pdf is left here, and out is known not to be empty; the paper was checked to be a4 or
    // letter.
    return WritePdf(out, report, paper == QLatin1String("letter") ? QPageSize::Letter : QPageSize::A4);
}

}  // namespace corvane::ReportCommand
