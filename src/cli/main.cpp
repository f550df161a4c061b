// corvane-cli: reads and writes Corvane repeaters and works on configuration
// files from the command line, with the same protocols and texts as the
// desktop program.
#include "cli/ChannelCsv.h"
#include "cli/ExitStatus.h"
#include "cli/ImageFile.h"
#include "cli/ReportCommand.h"
#include "link/LinkTimer.h"
#include "link/Protocol.h"
#include "link/QtSerialPort.h"
#include "model/ChannelRecord.h"
#include "model/HexDump.h"
#include "model/ImageReport.h"
#include "model/SystemBlock.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <map>

#ifdef Q_OS_WIN
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

using namespace corvane;

namespace {

QTextStream& Out()
{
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
    Err() << "corvane-cli: " << message << Qt::endl;
    return status;
}

QString FromStd(const std::string& text) { return QString::fromStdString(text); }

const char* const kDescription =
    "Reads and writes Corvane repeaters and works on configuration files (*.cvn).\n"
    "\n"
    "Commands (corvane-cli COMMAND --help for each):\n"
    "  read     read a repeater's configuration into a file\n"
    "  write    write a file into a repeater, with --verify read back and compared\n"
    "  show     the system settings and the channel table of a file\n"
    "  diff     the settings that differ between two files\n"
    "  export   the channel table of a file as CSV on standard output\n"
    "  import   a channel table in CSV into a file\n"
    "  hexdump  the hex dump of a file\n"
    "  report   the site report of a file, as PDF, plain text or HTML\n"
    "\n"
    "Exit statuses:\n"
    "  0 success        1 diff: the files differ   2 wrong command line\n"
    "  3 bad input file 4 output file not written  5 port cannot be opened\n"
    "  6 no answer      7 refused by the repeater  8 time-out during the transfer\n"
    "  9 line lost      10 checksum error          11 write --verify: mismatch";

// One command's parser: its usage line starts with the command's name.
struct CommandLine {
    QCommandLineParser parser;
    QStringList files;

    CommandLine(const QString& command, const QString& description, const QStringList& fileNames,
                const QStringList& fileHelp)
    {
        parser.setApplicationDescription(description);
        parser.addHelpOption();
        parser.addPositionalArgument(command, QStringLiteral("the command"), command);
        for (qsizetype i = 0; i < fileNames.size(); ++i) {
            parser.addPositionalArgument(fileNames[i], fileHelp[i]);
        }
        expected_ = fileNames.size();
    }

    // Empty when the command line is complete; otherwise the exit status.
    std::optional<int> Parse(const QStringList& arguments)
    {
        if (!parser.parse(arguments)) {
            return Fail(ExitStatus::kUsage, parser.errorText());
        }
        if (parser.isSet(QStringLiteral("help"))) {
            Out() << parser.helpText();
            Out().flush();
            return ExitStatus::kSuccess;
        }
        files = parser.positionalArguments().mid(1);
        if (files.size() != expected_) {
            return Fail(ExitStatus::kUsage, QStringLiteral("%1 expects %2 file name(s); see %1 --help")
                                                 .arg(parser.positionalArguments().first())
                                                 .arg(expected_));
        }
        return std::nullopt;
    }

private:
    qsizetype expected_ = 0;
};

// The progress of a transfer on standard error: a bar on a terminal, plain
// lines otherwise.
class ProgressReport final : public TransferObserver {
public:
    explicit ProgressReport(QString what) : what_(std::move(what)), terminal_(isatty(fileno(stderr)) != 0) {}
    ~ProgressReport() override { Finish(); }

    void DataStarted() override { Show(0); }
    void Progress(int step) override { Show(step); }
    void DataEnded() override { Finish(); }

private:
    void Show(int step)
    {
        // A receive reports every byte; show each step once.
        if (step == shown_) {
            return;
        }
        shown_ = step;
        const int percent = step * 100 / 12;
        if (terminal_) {
            Err() << '\r' << what_ << " [" << QString(step * 2, QLatin1Char('#')) << QString(24 - step * 2, QLatin1Char('.'))
                  << "] " << percent << '%';
            Err().flush();
            open_ = true;
        } else {
            Err() << what_ << ": " << percent << '%' << Qt::endl;
        }
    }
    void Finish()
    {
        if (open_) {
            Err() << Qt::endl;
            open_ = false;
        }
    }

    QString what_;
    bool terminal_;
    bool open_ = false;
    int shown_ = -1;
};

// The repeater on a port chosen by --port or --device.
class Repeater {
public:
    Repeater() : timer_(timedOut_) {}
    ~Repeater() { port_.Close(); }

    static void AddOptions(QCommandLineParser& parser)
    {
        parser.addOption({QStringLiteral("port"),
                          QStringLiteral("serial port number N, as the desktop program numbers its ports "
                                         "(COMN on Windows, the N-th entry of CORVANE_SERIAL_PORTS or the N-th "
                                         "serial device elsewhere)"),
                          QStringLiteral("N")});
        parser.addOption({QStringLiteral("device"), QStringLiteral("the serial device itself, e.g. /dev/ttyUSB0"),
                          QStringLiteral("PATH")});
    }

    // Empty when the port is open; otherwise the exit status.
    std::optional<int> Open(const QCommandLineParser& parser)
    {
        const bool byNumber = parser.isSet(QStringLiteral("port"));
        const bool byDevice = parser.isSet(QStringLiteral("device"));
        if (byNumber == byDevice) {
            return Fail(ExitStatus::kUsage, QStringLiteral("give either --port N or --device PATH"));
        }
        QString name;
        if (byNumber) {
            const QString text = parser.value(QStringLiteral("port"));
            const std::optional<int> number = PortNumberFromText(text);
            if (!number || !port_.SetPortNumber(*number) || port_.Device().isEmpty()) {
                return Fail(ExitStatus::kPortError,
                            QStringLiteral("Error Opening Com Port: there is no port %1 on this computer").arg(text));
            }
            name = QStringLiteral("port %1 (%2)").arg(*number).arg(port_.Device());
        } else {
            name = parser.value(QStringLiteral("device"));
            port_.SetDevice(name);
        }
        if (!OpenWithLineSettings(port_)) {
            return Fail(ExitStatus::kPortError, QStringLiteral("Error Opening Com Port: cannot open %1").arg(name));
        }
        return std::nullopt;
    }

    TransferResult Send(Image& image)
    {
        ProgressReport progress(QStringLiteral("Sending Data to Corvane"));
        return SendImageTo(port_, timer_, image, progress);
    }

    TransferResult Receive()
    {
        ProgressReport progress(QStringLiteral("Receiving Data from Corvane"));
        return ReceiveImageFrom(port_, timer_, progress);
    }

private:
    bool timedOut_ = false;
    QtSerialPort port_;
    LinkTimer timer_;
};

// A failed transfer: its message (the desktop program's text and what
// happened) and its exit status.
int TransferFailed(const TransferResult& result, bool sending)
{
    const QString bytes = QStringLiteral("after %1 of 384 bytes").arg(result.bytes);
    switch (result.outcome) {
    case TransferOutcome::Success:
        break;
    case TransferOutcome::NoAnswer:
        return Fail(ExitStatus::kNoAnswer, QStringLiteral("Corvane Time Out! The repeater did not answer the request."));
    case TransferOutcome::NotReady:
        return Fail(ExitStatus::kRefused,
                    QStringLiteral("Corvane Not Responding! The repeater did not acknowledge the request."));
    case TransferOutcome::BlockRefused:
        return Fail(ExitStatus::kRefused, QStringLiteral("Error Sending Data To Corvane! The repeater refused block %1.")
                                              .arg(result.bytes / 64 - 1));
    case TransferOutcome::Refused:
        return Fail(ExitStatus::kRefused,
                    QStringLiteral("Wrong Protocol Detected!  Check Corvane Model # and Programming Signaling."));
    case TransferOutcome::Stalled:
        if (!sending) {
            return Fail(ExitStatus::kTimeOut, QStringLiteral("Corvane Time Out Error! The image stopped %1.").arg(bytes));
        }
        return Fail(ExitStatus::kTimeOut, result.bytes < 384
                                              ? QStringLiteral("Corvane Time Out! No answer to block %1.").arg(result.bytes / 64 - 1)
                                              : QStringLiteral("Corvane Time Out! The final answer did not come."));
    case TransferOutcome::LineLost:
        return Fail(ExitStatus::kLineLost,
                    QStringLiteral("%1 The line was lost %2.")
                        .arg(sending ? QStringLiteral("Error Sending Data To Corvane!") : QStringLiteral("Corvane Time Out Error!"), bytes));
    case TransferOutcome::ChecksumError:
        return Fail(ExitStatus::kChecksum, sending ? QStringLiteral("Check Sum Error! The repeater's checksum differs from the image's.")
                                                   : QStringLiteral("Check Sum Error! The received image is damaged."));
    }
    return ExitStatus::kSuccess;
}

int Read(const QStringList& arguments)
{
    CommandLine line(QStringLiteral("read"),
                     QStringLiteral("Reads the repeater's configuration into OUT.cvn. The file is written only "
                                    "once the whole image arrived with a correct checksum."),
                     {QStringLiteral("OUT.cvn")}, {QStringLiteral("the file to write")});
    Repeater::AddOptions(line.parser);
    if (const auto status = line.Parse(arguments)) {
        return *status;
    }
    Repeater repeater;
    if (const auto status = repeater.Open(line.parser)) {
        return *status;
    }
    const TransferResult result = repeater.Receive();
    if (result.outcome != TransferOutcome::Success) {
        return TransferFailed(result, false);
    }
    QString error;
    if (!ImageFile::Save(line.files[0], result.image, error)) {
        return Fail(ExitStatus::kCannotWrite, error);
    }
    Err() << "Receive Data Successful: " << line.files[0] << Qt::endl;
    return ExitStatus::kSuccess;
}

int Write(const QStringList& arguments)
{
    CommandLine line(QStringLiteral("write"),
                     QStringLiteral("Writes IN.cvn into the repeater. Its checksum byte is computed afresh, as "
                                    "the desktop program does before every send."),
                     {QStringLiteral("IN.cvn")}, {QStringLiteral("the configuration to write")});
    Repeater::AddOptions(line.parser);
    line.parser.addOption({QStringLiteral("verify"),
                           QStringLiteral("read the configuration back after the write and compare it byte for "
                                          "byte")});
    if (const auto status = line.Parse(arguments)) {
        return *status;
    }
    QString error;
    std::optional<Image> image = ImageFile::Load(line.files[0], error);
    if (!image) {
        return Fail(ExitStatus::kBadFile, error);
    }
    Repeater repeater;
    if (const auto status = repeater.Open(line.parser)) {
        return *status;
    }
    const TransferResult sent = repeater.Send(*image);
    if (sent.outcome != TransferOutcome::Success) {
        return TransferFailed(sent, true);
    }
    Err() << "Send Data Successful" << Qt::endl;
    if (!line.parser.isSet(QStringLiteral("verify"))) {
        return ExitStatus::kSuccess;
    }
    const TransferResult back = repeater.Receive();
    if (back.outcome != TransferOutcome::Success) {
        return TransferFailed(back, false);
    }
    if (!std::equal(image->begin(), image->begin() + kConfigSize, back.image.begin())) {
        for (const std::string& difference : DescribeDifferences(*image, back.image)) {
            Err() << "  " << FromStd(difference) << Qt::endl;
        }
        return Fail(ExitStatus::kVerifyMismatch,
                    QStringLiteral("verify failed: the repeater holds a configuration other than %1").arg(line.files[0]));
    }
    Err() << "Verified: the repeater holds " << line.files[0] << Qt::endl;
    return ExitStatus::kSuccess;
}

// Loads the files of a command that only reads configurations.
std::optional<int> LoadAll(const QStringList& files, std::vector<Image>& images)
{
    for (const QString& file : files) {
        QString error;
        const std::optional<Image> image = ImageFile::Load(file, error);
        if (!image) {
            return Fail(ExitStatus::kBadFile, error);
        }
        images.push_back(*image);
    }
    return std::nullopt;
}

// Parses the command line, then loads its first `count` files (all of them
// when count is negative). Empty when both worked; otherwise the exit status.
std::optional<int> ParseAndLoad(CommandLine& line, const QStringList& arguments, std::vector<Image>& images,
                                qsizetype count = -1)
{
    if (const auto status = line.Parse(arguments)) {
        return status;
    }
    return LoadAll(count < 0 ? line.files : line.files.mid(0, count), images);
}

// Left-aligned columns, as wide as their widest cell.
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
            text += c + 1 < row.size() ? row[c].leftJustified(widths[c] + 2) : row[c];
        }
        Out() << text << '\n';
    }
}

int Show(const QStringList& arguments)
{
    CommandLine line(QStringLiteral("show"),
                     QStringLiteral("Shows the system settings and the channels in use, with the texts of the "
                                    "Common Data and channel windows."),
                     {QStringLiteral("FILE.cvn")}, {QStringLiteral("the configuration")});
    std::vector<Image> images;
    if (const auto status = ParseAndLoad(line, arguments, images)) {
        return *status;
    }
    const Image& image = images[0];
    Out() << "Common Data\n";
    QList<QStringList> system;
    for (const Setting& s : SystemSettings(image)) {
        system << QStringList{QStringLiteral("  ") + FromStd(s.name), FromStd(s.value)};
    }
    PrintTable(system);

    const int count = image[0];
    const int shown = count >= 1 && count <= kChannelSlots ? count : kChannelSlots;
    Out() << "\nChannel Data (" << shown << " of 20)\n";
    QStringList titles{QStringLiteral("  ") + FromStd(std::string(Column(ChannelControl::lblNum).header))};
    for (const ChannelColumn* column : ChannelFields()) {
        titles << FromStd(std::string(column->reportLabel));
    }
    QList<QStringList> channels{titles};
    for (int k = 0; k < shown; ++k) {
        QStringList row{QStringLiteral("  %1").arg(k + 1)};
        for (const std::string& text : ChannelFieldTexts(image, k)) {
            row << FromStd(text);
        }
        channels << row;
    }
    PrintTable(channels);
    Out().flush();
    return ExitStatus::kSuccess;
}

int Diff(const QStringList& arguments)
{
    CommandLine line(QStringLiteral("diff"),
                     QStringLiteral("Names every setting that differs from A.cvn to B.cvn. Exit status 0 when "
                                    "the configurations are the same, 1 when they differ."),
                     {QStringLiteral("A.cvn"), QStringLiteral("B.cvn")},
                     {QStringLiteral("the first configuration"), QStringLiteral("the second configuration")});
    std::vector<Image> images;
    if (const auto status = ParseAndLoad(line, arguments, images)) {
        return *status;
    }
    const std::vector<std::string> differences = DescribeDifferences(images[0], images[1]);
    for (const std::string& difference : differences) {
        Out() << FromStd(difference) << '\n';
    }
    Out().flush();
    return differences.empty() ? ExitStatus::kSuccess : ExitStatus::kDifferent;
}

int Export(const QStringList& arguments)
{
    CommandLine line(QStringLiteral("export"),
                     QStringLiteral("Writes the 20 channels of FILE.cvn as CSV (RFC 4180) to standard output."),
                     {QStringLiteral("FILE.cvn")}, {QStringLiteral("the configuration")});
    std::vector<Image> images;
    if (const auto status = ParseAndLoad(line, arguments, images)) {
        return *status;
    }
    Out() << ChannelCsv::Export(images[0]);
    Out().flush();
    return ExitStatus::kSuccess;
}

int Import(const QStringList& arguments)
{
    CommandLine line(QStringLiteral("import"),
                     QStringLiteral("Puts the channels of a CSV file (as export writes it) into FILE.cvn, or into "
                                    "OUT.cvn with -o. Every cell is checked as the channel window checks it; "
                                    "nothing is written unless the whole file is valid."),
                     {QStringLiteral("FILE.cvn"), QStringLiteral("channels.csv")},
                     {QStringLiteral("the configuration"), QStringLiteral("the channel table")});
    line.parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                           QStringLiteral("write the result to OUT.cvn instead of FILE.cvn"), QStringLiteral("OUT.cvn")});
    std::vector<Image> images;
    if (const auto status = ParseAndLoad(line, arguments, images, 1)) {
        return *status;
    }
    QFile csv(line.files[1]);
    if (!csv.open(QIODevice::ReadOnly)) {
        return Fail(ExitStatus::kBadFile, QStringLiteral("%1: %2").arg(line.files[1], csv.errorString()));
    }
    QStringList errors;
    if (!ChannelCsv::Import(images[0], QString::fromUtf8(csv.readAll()), errors)) {
        for (const QString& error : errors) {
            Err() << line.files[1] << ": " << error << Qt::endl;
        }
        return Fail(ExitStatus::kBadFile, QStringLiteral("nothing was written"));
    }
    const QString out = line.parser.isSet(QStringLiteral("o")) ? line.parser.value(QStringLiteral("o")) : line.files[0];
    QString error;
    if (!ImageFile::Save(out, images[0], error)) {
        return Fail(ExitStatus::kCannotWrite, error);
    }
    return ExitStatus::kSuccess;
}

int HexDump(const QStringList& arguments)
{
    CommandLine line(QStringLiteral("hexdump"),
                     QStringLiteral("Shows the 384 bytes of FILE.cvn as the desktop program's hex dump does."),
                     {QStringLiteral("FILE.cvn")}, {QStringLiteral("the configuration")});
    std::vector<Image> images;
    if (const auto status = ParseAndLoad(line, arguments, images)) {
        return *status;
    }
    const QString text = QString::fromLatin1(HexDumpText(images[0]));
    Out() << "     0  1  2  3  4  5  6  7  8  9  A  B  C  D  E  F\n";
    for (std::size_t row = 0; row < kHexDumpRows; ++row) {
        Out() << QStringLiteral("%1  ").arg(row * 16, 3, 16, QLatin1Char(' ')).toUpper()
              << text.mid(static_cast<qsizetype>(row * kHexDumpRowWidth), kHexDumpRowWidth).trimmed() << '\n';
    }
    Out().flush();
    return ExitStatus::kSuccess;
}

}  // namespace

int main(int argc, char* argv[])
{
    const auto app = ReportCommand::CreateApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corvane-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(kDescription));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("what to do (list above)"),
                                 QStringLiteral("COMMAND [options] [files]"));
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    if (!parser.parse(QCoreApplication::arguments())) {
        return Fail(ExitStatus::kUsage, parser.errorText());
    }
    if (parser.isSet(QStringLiteral("version"))) {
        Out() << "corvane-cli " << CORVANE_VERSION << Qt::endl;
        return ExitStatus::kSuccess;
    }
    const QStringList rest = parser.positionalArguments();
    if (rest.isEmpty()) {
        if (parser.isSet(QStringLiteral("help"))) {
            Out() << parser.helpText();
            return ExitStatus::kSuccess;
        }
        return Fail(ExitStatus::kUsage, QStringLiteral("no command given; see corvane-cli --help"));
    }
    static const std::map<QString, std::function<int(const QStringList&)>> kCommands = {
        {QStringLiteral("read"), Read},     {QStringLiteral("write"), Write},   {QStringLiteral("show"), Show},
        {QStringLiteral("diff"), Diff},     {QStringLiteral("export"), Export}, {QStringLiteral("import"), Import},
        {QStringLiteral("hexdump"), HexDump}, {QStringLiteral("report"), ReportCommand::Run}};
    const auto command = kCommands.find(rest.first());
    if (command == kCommands.end()) {
        return Fail(ExitStatus::kUsage, QStringLiteral("unknown command \"%1\"; see corvane-cli --help").arg(rest.first()));
    }
    return command->second(QStringList{QCoreApplication::arguments().first()} + rest);
}
