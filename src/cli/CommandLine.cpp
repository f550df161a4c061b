/*
 * Shared plumbing for the corvane-cli commands. It provides output and error streams made on first
 * use, and Fail, which prints a prefixed message and hands back an exit status. CommandLine wraps
 * QCommandLineParser and checks how many file arguments follow the command. A command builds its
 * CommandLine, adds options or calls AllowExtra, then calls Parse or ParseAndLoad before using the
 * files.
 */
#include "cli/CommandLine.h"

#include "cli/ExitStatus.h"
#include "cli/ImageFile.h"

#include <algorithm>

namespace corvane::cli {

QTextStream& Out()
{
    // A function-local static, made on the first call and shared by every caller.
    static QTextStream out(stdout);
    return out;
}

QTextStream& Err()
{
    static QTextStream err(stderr);
    return err;
}

int Fail(int status, const QString& message)
{
    // Returning the status lets a command end with return Fail(...).
    Err() << "corvane-cli: " << message << Qt::endl;
    return status;
}

CommandLine::CommandLine(const QString& command, const QString& description, const QStringList& fileNames,
                         const QStringList& fileHelp)
{
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    // The command's name is the first positional argument, with itself as syntax, so the usage
    // line starts with it. fileHelp needs one entry for each file name.
    parser.addPositionalArgument(command, QStringLiteral("the command"), command);
    for (qsizetype i = 0; i < fileNames.size(); ++i) {
        parser.addPositionalArgument(fileNames[i], fileHelp[i]);
    }
    expected_ = fileNames.size();
}

std::optional<int> CommandLine::Parse(const QStringList& arguments)
{
    if (!parser.parse(arguments)) {
        return Fail(ExitStatus::kUsage, parser.errorText());
    }
    if (parser.isSet(QStringLiteral("help"))) {
        Out() << parser.helpText();
        Out().flush();
        return ExitStatus::kSuccess;
    }
    // positionalArguments starts with the command name, which is dropped here. Example: expected 2
    // and extra 0 accept exactly two files.
    files = parser.positionalArguments().mid(1);
    if (files.size() < expected_ || files.size() > expected_ + extra_) {
        return Fail(ExitStatus::kUsage, QStringLiteral("%1 expects %2 file name(s); see %1 --help")
                                             .arg(parser.positionalArguments().first())
                                             .arg(expected_));
    }
    return std::nullopt;
}

std::optional<int> ParseAndLoad(CommandLine& line, const QStringList& arguments, std::vector<Image>& images,
                                qsizetype count)
{
    if (const auto status = line.Parse(arguments)) {
        return status;
    }
    // Files are loaded in order and appended to images; the first file that fails ends the call.
    for (const QString& file : count < 0 ? line.files : line.files.mid(0, count)) {
        QString error;
        const std::optional<Image> image = ImageFile::Load(file, error);
        if (!image) {
            return Fail(ExitStatus::kBadFile, error);
        }
        images.push_back(*image);
    }
    return std::nullopt;
}

void PrintTable(const QList<QStringList>& rows)
{
    QList<qsizetype> widths;
    for (const QStringList& row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (c >= widths.size()) {
                widths << 0;
            }
            widths[c] = std::max(widths[c], row[c].size());
        }
    }
    for (const QStringList& row : rows) {
        QString text;
        for (qsizetype c = 0; c < row.size(); ++c) {
            // Every cell but the row's last is padded to its column's width plus two spaces.
            text += c + 1 < row.size() ? row[c].leftJustified(widths[c] + 2) : row[c];
        }
        Out() << text << '\n';
    }
}

}  // namespace corvane::cli
