#include "ui/Dialogs.h"
#include "app/CommandLine.h"
#include "app/SingleInstance.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "link/Backups.h"
#include "link/QtSerialPort.h"

#include <QApplication>
#include <QDir>
#include <QUrl>

#include <cstdio>
#include <memory>

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("Corvane"));
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));

    // --help and --version answer without a window system: they are looked
    // for before the display is opened. Qt's own options (-platform ...) are
    // still among these arguments, so nothing else is judged yet.
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw.append(QString::fromLocal8Bit(argv[i]));
    if (const corvane::CommandLine early = corvane::ParseCommandLine(raw);
        early.start == corvane::CommandLine::Start::Print) {
        QCoreApplication app(argc, argv);
        std::fputs(corvane::ParseCommandLine(QCoreApplication::arguments()).text.toLocal8Bit().constData(), stdout);
        return 0;
    }

    QApplication app(argc, argv);
    const corvane::CommandLine line = corvane::ParseCommandLine(QApplication::arguments());
    if (line.start == corvane::CommandLine::Start::Wrong) {
        std::fprintf(stderr, "%s\n", qPrintable(line.text));
        return 2;
    }

    // A second copy for the same user brings the first one to the front,
    // hands it the file it was given, and ends before it shows anything.
    corvane::SingleInstance instance;
    if (!instance.TryAcquire(line.file))
        return 0;

    corvane::QtSerialPort port;
    corvane::QtDialogs dialogs(nullptr);
    // The splash comes up first; the main window is made and made ready
    // behind it, so that it is on screen sooner and ending it only swaps the
    // two windows.
    std::unique_ptr<corvane::frmMain> mainWindow;
    const auto makeMainWindow = [&]() -> corvane::frmMain& {
        if (mainWindow)
            return *mainWindow;
        mainWindow = std::make_unique<corvane::frmMain>(dialogs, port);
        dialogs.SetParent(mainWindow.get());
        // The automatic backups are one click away in File > Open.
        QDir().mkpath(corvane::Backups::Folder());
        dialogs.SetOpenPlaces({QUrl::fromLocalFile(corvane::Backups::Folder())});
        // Child windows and message boxes carry the program's icon too.
        QApplication::setWindowIcon(mainWindow->windowIcon());
        if (!line.file.isEmpty())
            mainWindow->OpenFile(line.file);
        return *mainWindow;
    };
    // While the splash still shows, a file handed over opens once the main
    // window has started up.
    QObject::connect(&instance, &corvane::SingleInstance::activationRequested, &instance,
                     [&makeMainWindow](const QString& file) {
                         corvane::frmMain& main = makeMainWindow();
                         if (main.isVisible())
                             corvane::BringToFront(main);
                         if (!file.isEmpty())
                             main.OpenFile(file);
                     });
    corvane::frmSplash::ShowFor(makeMainWindow);
    return QApplication::exec();
}
