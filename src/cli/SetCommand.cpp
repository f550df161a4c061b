// set: the system settings of a file by the names show prints.
#include "cli/Commands.h"
#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"
#include "cli/ImageFile.h"
#include "model/ImageReport.h"
#include "model/SettingEdit.h"

namespace corvane::cli {

// Applies NAME=VALUE assignments in order to a copy of the loaded image and writes the result only
// when every one was accepted. It then reports each changed setting and the notes on standard
// error.
int Set(const QStringList& arguments)
{
    CommandLine line(QStringLiteral("set"),
                     QStringLiteral("Sets system settings of FILE.cvn (\"-\": standard input and output), or of "
                                    "OUT.cvn with -o, by the names and texts show prints, with the Common Data "
                                    "window's rules: for example\n"
                                    "  corvane-cli set site.cvn \"Num of Channels=4\" time-out-timer=90 "
                                    "\"Band=UHF: 450-530 MHz\"\n"
                                    "Names and values are matched without regard to case, blanks and punctuation; "
                                    "a value may leave out its unit (90 for \"90 Sec\") or be the beginning of one "
                                    "entry only (Tamsel). A band change resets all 20 channels, as in the window. "
                                    "The settings are applied in order; nothing is written unless all are valid."),
                     {QStringLiteral("FILE.cvn"), QStringLiteral("NAME=VALUE")},
                     {QStringLiteral("the configuration"), QStringLiteral("a setting and its new value")});
    // The assignments arrive as further file arguments, which line.files.mid(1) walks below.
    line.AllowExtra(1000);
    line.parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                           QStringLiteral("write the result to OUT.cvn instead of FILE.cvn"), QStringLiteral("OUT.cvn")});
    std::vector<Image> images;
    if (const auto status = ParseAndLoad(line, arguments, images, 1)) {
        return *status;
    }
    // A copy: images[0] stays as loaded, for the comparison after the save.
    Image image = images[0];
    QStringList errors;
    QStringList notes;
    for (const QString& assignment : line.files.mid(1)) {
        // Split at the first '=', so "Name=a=b" sets Name to "a=b".
        const qsizetype equals = assignment.indexOf(QLatin1Char('='));
        if (equals < 0) {
            errors << QStringLiteral("\"%1\" is not NAME=VALUE").arg(assignment);
            // Errors are gathered rather than returned, so every bad assignment is told in one
            // run.
            continue;
        }
        // Each setting acts on the image as the earlier ones left it.
        const SettingOutcome outcome = SetSystemSetting(image, assignment.left(equals).toStdString(),
                                                        assignment.mid(equals + 1).toStdString());
        if (!outcome.error.empty()) {
            errors << FromStd(outcome.error);
        }
        for (const std::string& note : outcome.notes) {
            notes << FromStd(note);
        }
    }
    if (!errors.isEmpty()) {
        for (const QString& error : errors) {
            Err() << "  " << error << Qt::endl;
        }
        // One error is enough for nothing to be saved, to a file or to standard output.
        return Fail(ExitStatus::kUsage, QStringLiteral("nothing was written"));
    }
    // As the window does after every change.
    image[kChecksumIndex] = ImageChecksum(image);
    // Without -o the input file is overwritten; "-" as input then writes to standard output.
    const QString out = line.parser.isSet(QStringLiteral("o")) ? line.parser.value(QStringLiteral("o")) : line.files[0];
    QString error;
    if (!ImageFile::Save(out, image, error)) {
        return Fail(ExitStatus::kCannotWrite, error);
    }
    // Changes are told only after the save succeeded, one line for each setting whose text
    // differs, comparing the two lists by position.
    const std::vector<Setting> before = SystemSettings(images[0]);
    const std::vector<Setting> after = SystemSettings(image);
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i].value != after[i].value) {
            Err() << FromStd(before[i].name) << ": " << FromStd(before[i].value) << " \u2192 " << FromStd(after[i].value)
                  << Qt::endl;
        }
    }
    // Notes come after the changes, in the order the assignments produced them.
    for (const QString& note : notes) {
        Err() << note << Qt::endl;
    }
    return ExitStatus::kSuccess;
}

}  // namespace corvane::cli
