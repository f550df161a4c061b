/*
 * Turns the program's arguments into a CommandLine: help or version text to print, a parse error
 * to report, or the file to open. Help and version are checked before the parse result, so either
 * one wins over an error in the same call; an unknown option alone gives Start::Wrong.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace corvane {

CommandLine ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Programs the Corvane repeater's configuration."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A configuration file (*.cvn) to open."),
                                 QStringLiteral("[file]"));
    // parse() reports errors without exiting the process, unlike process(), so the caller decides
    // what to do with the error text.
    const bool parsed = parser.parse(arguments);

    CommandLine line;
    // The literal "help-all" is also treated as help, so the printed text is the same for both
    // spellings.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        line.start = CommandLine::Start::Print;
        line.text = parser.helpText();
    } else if (parser.isSet(version)) {
        line.start = CommandLine::Start::Print;
        line.text = QCoreApplication::applicationName() + QLatin1Char(' ') +
                    QCoreApplication::applicationVersion() + QLatin1Char('\n');
    } else if (!parsed) {
        line.start = CommandLine::Start::Wrong;
        line.text = parser.errorText();
    } else if (!parser.positionalArguments().isEmpty()) {
        // Only the first positional argument is used. It is made absolute against the current
        // directory, so a relative path still works if the directory changes later.
        line.file = QFileInfo(parser.positionalArguments().constFirst()).absoluteFilePath();
    }
    return line;
}

}  // namespace corvane
