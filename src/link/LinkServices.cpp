#include "link/LinkServices.h"

#include "ui/Dialogs.h"
#include "link/Backups.h"
#include "link/Protocol.h"
#include "link/SerialPort.h"

namespace corvane {

LinkServices::LinkServices(RunState& state, SerialPort& port, Dialogs& dialogs, QObject* parent)
    : QObject(parent), state_(state), port_(port), dialogs_(dialogs)
{
}

bool LinkServices::OpenPort()
{
    const std::optional<int> number = PortNumberFromText(QString::fromStdString(state_.serialPort));
    return number && port_.SetPortNumber(*number) && OpenWithLineSettings(port_);
}

void LinkServices::ClosePort()
{
    if (port_.IsOpen()) {
        port_.Close();
    }
}

void LinkServices::ShowPortError()
{
    dialogs_.Tell(QStringLiteral("Error Opening Com Port"));
}

bool LinkServices::CheckPort()
{
    const bool ok = OpenPort();
    if (!ok) {
        ShowPortError();
    }
    ClosePort();
    return ok;
}

void LinkServices::KeepBackup(const Image& image, const QString& kind)
{
    const QString failure = Backups::Keep(image, kind);
    if (!failure.isEmpty()) {
        dialogs_.Tell(QStringLiteral("The backup copy of the configuration could not be written (%1). "
                                     "The transfer goes on.")
                          .arg(failure),
                      kAppTitle, Icon::Exclamation);
    }
}

}  // namespace corvane
