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
    corvane::frmMain mainWindow(dialogs, port);
    dialogs.SetParent(&mainWindow);
    // The automatic backups are one click away in File > Open.
    QDir().mkpath(corvane::Backups::Folder());
    dialogs.SetOpenPlaces({QUrl::fromLocalFile(corvane::Backups::Folder())});
    // Child windows and message boxes carry the program's icon too.
    QApplication::setWindowIcon(mainWindow.windowIcon());
    // While the splash still shows, the main window is on its way anyway; a
    // file handed over then opens once it has loaded.
    QObject::connect(&instance, &corvane::SingleInstance::activationRequested, &mainWindow,
                     [&mainWindow](const QString& file) {
                         if (mainWindow.isVisible())
                             corvane::BringToFront(mainWindow);
                         if (!file.isEmpty())
                             mainWindow.OpenFile(file);
                     });
    if (!line.file.isEmpty())
        mainWindow.OpenFile(line.file);

    auto* splash = new corvane::frmSplash(mainWindow);
    splash->show();
    return QApplication::exec();
}
