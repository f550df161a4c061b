// show, diff, export, import and hexdump: the commands that work on
// configuration files only.
#include "files/csv/ChannelCsv.h"
#include "cli/Commands.h"
#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"
#include "cli/ImageFile.h"
#include "model/ChannelRecord.h"
#include "model/HexDump.h"
#include "model/ImageReport.h"
#include "model/SettingEdit.h"

#include <QFile>

#include <algorithm>

namespace corvane::cli {

// Prints the Common Data settings as name and value pairs, then a channel table with the same
// texts that export writes.
int Show(const QStringList& arguments)
{
    CommandLine line(QStringLiteral("show"),
                     QStringLiteral("Shows the system settings and the channels in use, with the texts of the "
                                    "Common Data and channel windows. set takes the settings by these names."),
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
    // Byte 0 holds the channel count. A count from 1 to kChannelSlots limits the rows shown, and
    // any other value shows every slot: 5 shows channels 1 to 5, while 0 shows all.
    const int shown = count >= 1 && count <= kChannelSlots ? count : kChannelSlots;
    Out() << "\nChannel Data (" << shown << " of 20)\n";
    QList<QStringList> channels{{QStringLiteral("  Ch #"), QStringLiteral("Rx Frequency"), QStringLiteral("Tx Frequency"),
                                 QStringLiteral("Signaling Type"), QStringLiteral("Rx Code"), QStringLiteral("Tx Code"),
                                 QStringLiteral("Lock Tone"), QStringLiteral("Tx Pwr"), QStringLiteral("Slot"),
                                 QStringLiteral("Encryption"), QStringLiteral("Key"), QStringLiteral("EMG"),
                                 QStringLiteral("NB"), QStringLiteral("Courtesy Beep")}};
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

// Prints each difference DescribeDifferences reports, one per line, and returns kDifferent when
// there is at least one. --bytes passes true so the checksum byte is compared too.
int Diff(const QStringList& arguments)
{
    CommandLine line(QStringLiteral("diff"),
                     QStringLiteral("Names every setting that differs from A.cvn to B.cvn, and every byte that no "
                                    "setting covers. Byte 383, the checksum, is left out: every send computes it "
                                    "afresh, so a file and the repeater it was written into agree. Exit status 0 "
                                    "when the configurations are the same, 1 when they differ."),
                     {QStringLiteral("A.cvn"), QStringLiteral("B.cvn")},
                     {QStringLiteral("the first configuration"), QStringLiteral("the second configuration")});
    line.parser.addOption({QStringLiteral("bytes"), QStringLiteral("compare all 384 bytes, the checksum too")});
    std::vector<Image> images;
    if (const auto status = ParseAndLoad(line, arguments, images)) {
        return *status;
    }
    const std::vector<std::string> differences =
        DescribeDifferences(images[0], images[1], line.parser.isSet(QStringLiteral("bytes")));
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
    // The CSV goes to standard output only; a shell redirect is needed to make a file.
    Out() << ChannelCsv::Export(images[0]);
    Out().flush();
    return ExitStatus::kSuccess;
}

namespace {

// The text of a file or, for "-", of standard input.
std::optional<QString> ReadText(const QString& path, QString& error)
{
    // For "-", the QFile is bound to the already open stdin, so readAll takes the whole piped
    // input.
    QFile file(path);
    const bool opened = path == ImageFile::kStandardStream ? file.open(stdin, QIODevice::ReadOnly)
                                                           : file.open(QIODevice::ReadOnly);
    if (!opened) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // The text is decoded as UTF-8.
    return QString::fromUtf8(file.readAll());
}

// The channels (1..20) whose records differ.
QList<int> ChangedChannels(const Image& before, const Image& after)
{
    QList<int> changed;
    for (int k = 0; k < kChannelSlots; ++k) {
        // Compares the kRecordSize bytes at each record's offset in both images; bytes outside the
        // channel records never mark a channel as changed.
        const auto from = before.begin() + static_cast<std::ptrdiff_t>(RecordOffset(k));
        if (!std::equal(from, from + kRecordSize, after.begin() + static_cast<std::ptrdiff_t>(RecordOffset(k)))) {
            changed << k + 1;
        }
    }
    return changed;
}

}  // namespace

// The order of steps matters. The command line is parsed and the case of two stdin inputs refused
// before any input is read. Then FILE.cvn is loaded, the CSV is read as text, the channel count is
// optionally set, and the CSV is applied. The file is saved only after ChannelCsv::Import
// succeeds.
int Import(const QStringList& arguments)
{
    CommandLine line(QStringLiteral("import"),
                     QStringLiteral("Puts the channels of a CSV file (as export writes it) into FILE.cvn, or into "
                                    "OUT.cvn with -o. Every cell is checked as the channel window checks it; "
                                    "nothing is written unless the whole file is valid. The CSV may come from a "
                                    "spreadsheet: fields separated by \",\", \";\" or tabs, decimal commas, codes "
                                    "saved as numbers (67 for 067.0, 23 for 023), TRUE/FALSE, 1/0 or x/empty for "
                                    "the switches, words in any case. \"-\" reads either file "
                                    "from standard input; FILE.cvn \"-\" without -o writes the result to standard "
                                    "output."),
                     {QStringLiteral("FILE.cvn"), QStringLiteral("channels.csv")},
                     {QStringLiteral("the configuration"), QStringLiteral("the channel table")});
    line.parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                           QStringLiteral("write the result to OUT.cvn instead of FILE.cvn"), QStringLiteral("OUT.cvn")});
    line.parser.addOption({QStringLiteral("channels"),
                           QStringLiteral("set the channel count (Num of Channels) to N first, as the Common Data "
                                          "window sets it"),
                           QStringLiteral("N")});
    if (const auto status = line.Parse(arguments)) {
        return *status;
    }
    // Both inputs cannot share one stream, so this is refused before anything is read.
    if (line.files[0] == ImageFile::kStandardStream && line.files[1] == ImageFile::kStandardStream) {
        return Fail(ExitStatus::kUsage, QStringLiteral("only one of the two files can come from standard input"));
    }
    std::vector<Image> images;
    // ParseAndLoad parses the same arguments again and, with count 1, loads only FILE.cvn; the CSV
    // path is read separately as text.
    if (const auto status = ParseAndLoad(line, arguments, images, 1)) {
        return *status;
    }
    QString error;
    const std::optional<QString> csv = ReadText(line.files[1], error);
    if (!csv) {
        return Fail(ExitStatus::kBadFile, error);
    }
    // A copy taken before any change, so ChangedChannels later measures the effect of the whole
    // command.
    const Image before = images[0];
    if (line.parser.isSet(QStringLiteral("channels"))) {
        const SettingOutcome outcome = SetSystemSetting(images[0], "Num of Channels",
                                                        line.parser.value(QStringLiteral("channels")).toStdString());
        if (!outcome.error.empty()) {
            return Fail(ExitStatus::kUsage, QStringLiteral("--channels: %1").arg(FromStd(outcome.error)));
        }
        // Setting the count changes the image, so its checksum is recomputed here before the CSV
        // is applied.
        images[0][kChecksumIndex] = ImageChecksum(images[0]);
    }
    QStringList errors;
    QStringList notes;
    // Each import error is printed with the CSV's path, then the command fails with kBadFile and
    // nothing is saved.
    if (!ChannelCsv::Import(images[0], *csv, errors, &notes)) {
        for (const QString& message : errors) {
            Err() << line.files[1] << ": " << message << Qt::endl;
        }
        return Fail(ExitStatus::kBadFile, QStringLiteral("nothing was written"));
    }
    // Without -o, the result goes back to the path given as FILE.cvn.
    const QString out = line.parser.isSet(QStringLiteral("o")) ? line.parser.value(QStringLiteral("o")) : line.files[0];
    if (!ImageFile::Save(out, images[0], error)) {
        return Fail(ExitStatus::kCannotWrite, error);
    }
    // Notes and warnings come only after a successful save, and go to standard error, so they stay
    // out of a result written to standard output.
    for (const QString& note : notes) {
        Err() << line.files[1] << ": note: " << note << Qt::endl;
    }
    const QList<int> changed = ChangedChannels(before, images[0]);
    for (const int channel : changed) {
        // A changed channel numbered above the count in byte 0 is still saved, but it draws a
        // warning. For example, with a count of 8, a changed channel 12 warns.
        if (channel > images[0][0]) {
            Err() << line.files[1] << ": warning: channel " << channel << " lies beyond the channel count ("
                  << images[0][0] << ") and stays unused; --channels N sets the count" << Qt::endl;
        }
    }
    // The summary counts channels whose record bytes differ from the copy taken before, out of
    // kChannelSlots.
    Err() << changed.size() << (changed.size() == 1 ? " channel" : " channels") << " changed, "
          << kChannelSlots - changed.size() << " unchanged" << Qt::endl;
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
    // HexDumpText gives fixed-width rows; each row is cut out by kHexDumpRowWidth and trimmed.
    const QString text = QString::fromLatin1(HexDumpText(images[0]));
    Out() << "     0  1  2  3  4  5  6  7  8  9  A  B  C  D  E  F\n";
    for (std::size_t row = 0; row < kHexDumpRows; ++row) {
        // Row offsets are printed in hexadecimal, padded to three places; row 2 gives " 20", which
        // lines up with the column heading above.
        Out() << QStringLiteral("%1  ").arg(row * 16, 3, 16, QLatin1Char(' ')).toUpper()
              << text.mid(static_cast<qsizetype>(row * kHexDumpRowWidth), kHexDumpRowWidth).trimmed() << '\n';
    }
    Out().flush();
    return ExitStatus::kSuccess;
}

}  // namespace corvane::cli
