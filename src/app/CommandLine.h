// What `corvane` was started with: `--help`, `--version`, or the
// configuration file to open at start-up (a file manager passes it, `%F`).
#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

struct CommandLine {
    enum class Start { Run, Print, Wrong };
    Start start = Start::Run;
    QString text;  // Print: the help or version text; Wrong: what is wrong
    QString file;  // Run: the file to open, made absolute; empty for none
};

// The name and version in the text come from the application's settings.
// With several files (a file manager may pass a selection) the first one
// counts: there is only one configuration at a time.
CommandLine ParseCommandLine(const QStringList& arguments);

}  // namespace corvane
