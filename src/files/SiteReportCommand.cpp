/*
 * Print builds the report document from the image and from the source record that SourceOf derives
 * out of the run state, sets up a high-resolution printer and lets the user print, preview or
 * cancel. Printing and preview paint through the same lambda, so both show the same report. The
 * help topic is "~PRINT" while the printer dialog and preview run. SourceOf maps the run state's
 * origin kind onto the report's source kind, file name and time.
 */
#include "files/SiteReportCommand.h"

#include "files/report/ReportPages.h"
#include "model/RunState.h"
#include "ui/Dialogs.h"

#include <QFileInfo>
#include <QPrinter>

namespace corvane::SiteReportCommand {

void Print(RunState& state, Dialogs& dialogs, const QDateTime& printed)
{
    state.helpTopic = "~PRINT";
    const SiteReport::Document report =
        SiteReport::Compose(state.image, SourceOf(state), printed, QStringLiteral(CORVANE_VERSION));
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Corvane site report"));
    SiteReport::SetUpPages(printer, printer.pageLayout().pageSize().id());
    // The printer is a parameter so that the preview can paint the report onto the device it
    // passes.
    const auto paint = [&report](QPrinter& target) { SiteReport::PrintPages(report, target); };
    switch (dialogs.ChoosePrinter(printer)) {
    case PrintChoice::Print:
        paint(printer);
        break;
    case PrintChoice::Preview:
        dialogs.PreviewPrint(printer, paint);
        break;
    case PrintChoice::Cancel:
        break;
    }
    // Set to "~ABOUT" after all three choices, not back to whatever topic was set before.
    state.helpTopic = "~ABOUT";
}

SiteReport::Source SourceOf(const RunState& state)
{
    SiteReport::Source source;
    source.unsaved = !state.saved;
    switch (state.origin.kind) {
    // A start-up image keeps the Source defaults: no file name and no time.
    case ImageOrigin::Kind::StartUp:
        break;
    case ImageOrigin::Kind::File: {
        const QFileInfo file(QString::fromStdString(state.origin.path));
        source.kind = SiteReport::Source::Kind::File;
        source.fileName = file.fileName();
        // A file that no longer exists keeps its name but gets no time.
        if (file.exists())
            source.time = file.lastModified();
        break;
    }
    case ImageOrigin::Kind::Repeater:
        source.kind = SiteReport::Source::Kind::Repeater;
        // The receive time is carried over as its count of milliseconds since its clock's epoch.
        source.time = QDateTime::fromMSecsSinceEpoch(
            std::chrono::duration_cast<std::chrono::milliseconds>(state.origin.received.time_since_epoch()).count());
        break;
    }
    return source;
}

}  // namespace corvane::SiteReportCommand
