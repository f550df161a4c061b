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

    // A second copy for the same user ends before it shows anything.
    corvane::SingleInstance instance;
    if (!instance.TryAcquire())
        return 0;

    corvane::QtSerialPort port;
    corvane::QtDialogs dialogs(nullptr);
    corvane::frmMain mainWindow(dialogs, port);
    dialogs.SetParent(&mainWindow);
    // Child windows and message boxes carry the program's icon too.
    QApplication::setWindowIcon(mainWindow.windowIcon());

    auto* splash = new corvane::frmSplash(mainWindow);
    splash->show();
    return QApplication::exec();
}
