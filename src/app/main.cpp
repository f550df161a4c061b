#include "ui/Dialogs.h"
#include "app/SingleInstance.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "link/QtSerialPort.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    QApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));

    // A second copy for the same user brings the first one to the front and
    // ends before it shows anything.
    corvane::SingleInstance instance;
    if (!instance.TryAcquire())
        return 0;

    corvane::QtSerialPort port;
    corvane::QtDialogs dialogs(nullptr);
    corvane::frmMain mainWindow(dialogs, port);
    dialogs.SetParent(&mainWindow);
    // Child windows and message boxes carry the program's icon too.
    QApplication::setWindowIcon(mainWindow.windowIcon());
    // While the splash still shows, the main window is on its way anyway.
    QObject::connect(&instance, &corvane::SingleInstance::activationRequested, &mainWindow, [&mainWindow] {
        if (mainWindow.isVisible())
            corvane::BringToFront(mainWindow);
    });

    auto* splash = new corvane::frmSplash(mainWindow);
    splash->show();
    return QApplication::exec();
}
