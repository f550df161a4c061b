// read, write and check: the commands that move a configuration to or from
// a repeater, and the checks a write runs first.
#include "cli/Commands.h"
#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"
#include "cli/ImageFile.h"
#include "cli/Repeater.h"
#include "link/Backups.h"
#include "model/ImageCheck.h"
#include "model/ImageReport.h"

#include <algorithm>

namespace corvane::cli {

namespace {

// The same backup the desktop program keeps; a failure is told and the
// command goes on.
void KeepBackup(const Image& image, const QString& kind)
{
    // An empty result means the backup was written; otherwise the reason is told and the transfer
    // is not stopped.
    const QString failure = Backups::Keep(image, kind);
    if (!failure.isEmpty()) {
        Err() << "corvane-cli: the backup copy of the configuration could not be written (" << failure
              << "); going on" << Qt::endl;
    }
}

// Lists why the image cannot be a configuration; false when it can.
bool TellProblems(const Image& image, QTextStream& stream)
{
    // write lists the problems on standard error and check on standard output; the flush puts them
    // out before any message that follows.
    const std::vector<std::string> problems = ImageProblems(image);
    for (const std::string& problem : problems) {
        stream << "  " << FromStd(problem) << '\n';
    }
    stream.flush();
    return !problems.empty();
}

}  // namespace

int Read(const QStringList& arguments)
{
    CommandLine line(QStringLiteral("read"),
                     QStringLiteral("Reads the repeater's configuration into OUT.cvn (\"-\": standard output). "
                                    "The file is written only once the whole image arrived with a correct "
                                    "checksum. A backup is kept as the desktop program keeps it."),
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
        // false tells Failed that the failure came during a receive, which picks its wording.
        return repeater.Failed(result, false);
    }
    // The backup is kept before the file is saved, so a failed save still leaves a copy of what
    // was received.
    KeepBackup(result.image, QStringLiteral("receive"));
    QString error;
    // "-" writes the image to standard output; the success line goes to standard error so that it
    // does not mix with the image.
    if (!ImageFile::Save(line.files[0], result.image, error)) {
        return Fail(ExitStatus::kCannotWrite, error);
    }
    Err() << "Receive Data Successful: " << line.files[0] << Qt::endl;
    return ExitStatus::kSuccess;
}

// Checks the file, opens the port, sends with a fresh checksum and, with --verify, reads the image
// back to compare it; each step's failure returns its own exit status.
int Write(const QStringList& arguments)
{
    CommandLine line(QStringLiteral("write"),
                     QStringLiteral("Writes IN.cvn (\"-\": standard input) into the repeater. A file that cannot "
                                    "be a valid configuration is refused with every reason (see check). Its "
                                    "checksum byte is computed afresh, as the desktop program does before every "
                                    "send, and a backup is kept as the desktop program keeps it."),
                     {QStringLiteral("IN.cvn")}, {QStringLiteral("the configuration to write")});
    Repeater::AddOptions(line.parser);
    line.parser.addOption({QStringLiteral("verify"),
                           QStringLiteral("read the configuration back after the write and compare it byte for "
                                          "byte")});
    line.parser.addOption({QStringLiteral("force"),
                           QStringLiteral("send the file even when it cannot be a valid configuration")});
    std::vector<Image> images;
    if (const auto status = ParseAndLoad(line, arguments, images)) {
        return *status;
    }
    Image& image = images[0];
    // The checks run before the port is opened, so a refused file never reaches the repeater.
    if (TellProblems(image, Err())) {
        if (!line.parser.isSet(QStringLiteral("force"))) {
            return Fail(ExitStatus::kInvalidImage, QStringLiteral("%1 cannot be a valid configuration; nothing was sent "
                                                                  "(--force sends it anyway)")
                                                       .arg(line.files[0]));
        }
        // With --force the problems already listed stay on standard error and the send goes on.
        Err() << "corvane-cli: " << line.files[0] << " cannot be a valid configuration; sent anyway (--force)"
              << Qt::endl;
    }
    Repeater repeater;
    if (const auto status = repeater.Open(line.parser)) {
        return *status;
    }
    // Set on the in-memory image only, after the checks; the input file keeps its own checksum
    // byte.
    image[kChecksumIndex] = ImageChecksum(image);
    // The backup holds the image exactly as it is sent, with the new checksum.
    KeepBackup(image, QStringLiteral("send"));
    const TransferResult sent = repeater.Send(image);
    if (sent.outcome != TransferOutcome::Success) {
        return repeater.Failed(sent, true);
    }
    Err() << "Send Data Successful" << Qt::endl;
    // Without --verify the send alone decides the exit status.
    if (!line.parser.isSet(QStringLiteral("verify"))) {
        return ExitStatus::kSuccess;
    }
    // The read-back goes over the same open port, right after the send.
    const TransferResult back = repeater.Receive();
    if (back.outcome != TransferOutcome::Success) {
        return repeater.Failed(back, false);
    }
    // Only the first kConfigSize bytes are compared; DescribeDifferences then tells each
    // difference.
    if (!std::equal(image.begin(), image.begin() + kConfigSize, back.image.begin())) {
        for (const std::string& difference : DescribeDifferences(image, back.image)) {
            Err() << "  " << FromStd(difference) << Qt::endl;
        }
        // A read-back that arrives but differs has an exit status of its own, apart from the
        // transfer failures.
        return Fail(ExitStatus::kVerifyMismatch,
                    QStringLiteral("verify failed: the repeater holds a configuration other than %1").arg(line.files[0]));
    }
    Err() << "Verified: the repeater holds " << line.files[0] << Qt::endl;
    return ExitStatus::kSuccess;
}

// Runs the same ImageProblems list that write uses, without opening any port.
int Check(const QStringList& arguments)
{
    CommandLine line(QStringLiteral("check"),
                     QStringLiteral("Runs the checks write runs before it sends: the channel count 1 to 20, a band "
                                    "code of one of the five bands, and for every channel in use frequencies of "
                                    "eight BCD digits inside the band and codes valid for the signalling type. "
                                    "Lists every reason on standard output; exit status 12 when there is one."),
                     {QStringLiteral("FILE.cvn")}, {QStringLiteral("the configuration (\"-\": standard input)")});
    std::vector<Image> images;
    if (const auto status = ParseAndLoad(line, arguments, images)) {
        return *status;
    }
    // Problems go to standard output here, as the help promises, and give kInvalidImage.
    if (TellProblems(images[0], Out())) {
        return Fail(ExitStatus::kInvalidImage, QStringLiteral("%1 cannot be a valid configuration").arg(line.files[0]));
    }
    // Reached only when ImageProblems found nothing.
    Out() << line.files[0] << ": a valid configuration" << Qt::endl;
    return ExitStatus::kSuccess;
}

}  // namespace corvane::cli
