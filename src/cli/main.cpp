// corvane-cli: reads and writes Corvane repeaters and works on configuration
// files from the command line, with the same protocols and texts as the
// desktop program.
#include "cli/Commands.h"
#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"
#include "cli/Repeater.h"
#include "cli/ReportCommand.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <functional>
#include <map>

using namespace corvane;
using namespace corvane::cli;

namespace {

const char* const kDescription =
    "Reads and writes Corvane repeaters and works on configuration files (*.cvn).\n"
    "\n"
    "Commands (corvane-cli COMMAND --help for each):\n"
    "  ports    the serial ports by number, with device and description\n"
    "  read     read a repeater's configuration into a file\n"
    "  write    write a file into a repeater, with --verify read back and compared\n"
    "  check    the checks write runs before it sends\n"
    "  show     the system settings and the channel table of a file\n"
    "  set      system settings of a file, by the names show prints\n"
    "  diff     the settings that differ between two files\n"
    "  export   the channel table of a file as CSV on standard output\n"
    "  import   a channel table in CSV into a file\n"
    "  hexdump  the hex dump of a file\n"
    "\n"
    "Wherever a file is read or written, \"-\" stands for standard input or output.\n"
    "\n"
    "Exit statuses:\n"
    "  0 success        1 diff: the files differ   2 wrong command line\n"
    "  3 bad input file 4 output file not written  5 port cannot be opened\n"
    "  6 no answer      7 refused by the repeater  8 time-out during the transfer\n"
    "  9 line lost      10 checksum error          11 write --verify: mismatch\n"
    "  12 write, check: the file cannot be a valid configuration";

}  // namespace

int main(int argc, char* argv[])
{
    // Comes before any other Qt call: it picks QGuiApplication for report and QCoreApplication
    // otherwise. The object must live for the whole of main, since QCoreApplication::arguments()
    // needs it.
    const auto app = ReportCommand::CreateApplication(argc, argv);
    // The desktop program's names: the backups go to its per-user data folder.
    QCoreApplication::setApplicationName(QStringLiteral("Corvane"));
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));

    // This parser knows only the options that come before the command.
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(kDescription));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("what to do (list above)"),
                                 QStringLiteral("COMMAND [options] [files]"));
    // Everything from the command on, options included, stays positional, so each command parses
    // its own options: for corvane-cli write --verify a.cvn, rest is write, --verify, a.cvn.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    // Only options before the command are checked here; an unknown one is a usage error.
    if (!parser.parse(QCoreApplication::arguments())) {
        return Fail(ExitStatus::kUsage, parser.errorText());
    }
    // --version before the command wins over the command, since it is checked first.
    if (parser.isSet(QStringLiteral("version"))) {
        Out() << "corvane-cli " << CORVANE_VERSION << Qt::endl;
        return ExitStatus::kSuccess;
    }
    const QStringList rest = parser.positionalArguments();
    // No command: either --help was asked for, or it is a usage error.
    if (rest.isEmpty()) {
        // --help before any command shows this program's help; read --help reaches read instead,
        // since after the command it is positional.
        if (parser.isSet(QStringLiteral("help"))) {
            Out() << parser.helpText();
            return ExitStatus::kSuccess;
        }
        return Fail(ExitStatus::kUsage, QStringLiteral("no command given; see corvane-cli --help"));
    }
    // Built once, on the first run through main; the names must match exactly, case included.
    static const std::map<QString, std::function<int(const QStringList&)>> kCommands = {
        {QStringLiteral("ports"), Ports},
        {QStringLiteral("read"), Read},
        {QStringLiteral("write"), Write},
        {QStringLiteral("check"), Check},
        {QStringLiteral("show"), Show},
        {QStringLiteral("set"), Set},
        {QStringLiteral("diff"), Diff},
        {QStringLiteral("export"), Export},
        {QStringLiteral("import"), Import},
        {QStringLiteral("hexdump"), HexDump},
        {QStringLiteral("report"), ReportCommand::Run},
    };
    // Only the first positional argument is the command; the rest belong to it.
    const auto command = kCommands.find(rest.first());
    if (command == kCommands.end()) {
        return Fail(ExitStatus::kUsage, QStringLiteral("unknown command \"%1\"; see corvane-cli --help").arg(rest.first()));
    }
    // The program's name is put back in front, so each command sees a full command line with the
    // program and the command name first, as its own parser expects.
    return command->second(QStringList{QCoreApplication::arguments().first()} + rest);
}
