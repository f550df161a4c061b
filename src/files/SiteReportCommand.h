// The desktop's "Print Site Report…" command: the site report of the image
// in memory on the printer the user chooses, or in the print preview.
#pragma once

#include "files/report/SiteReport.h"

#include <QDateTime>

namespace corvane {

class Dialogs;
struct RunState;

namespace SiteReportCommand {

// Runs after child-window closing; `printed` is the date the report shows.
// The image and the saved flag are never changed.
void Print(RunState& state, Dialogs& dialogs, const QDateTime& printed);

// Where the image came from, as the run state records it; a file that is
// gone shows its name without a time.
SiteReport::Source SourceOf(const RunState& state);

}  // namespace SiteReportCommand
}  // namespace corvane
