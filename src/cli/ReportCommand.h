// corvane-cli report: the site report of a configuration file as PDF, plain
// text or HTML.
#pragma once

#include <QStringList>

#include <memory>

class QCoreApplication;

namespace corvane::ReportCommand {

// The application corvane-cli runs in. The report lays out text, which takes
// Qt's GUI side, on the offscreen platform unless QT_QPA_PLATFORM names
// another: it never opens a window, so it runs without a display (over SSH).
// Every other command needs QtCore alone.
std::unique_ptr<QCoreApplication> CreateApplication(int& argc, char** argv);

// The command; `arguments` start with the program and the command's name.
int Run(const QStringList& arguments);

}  // namespace corvane::ReportCommand
