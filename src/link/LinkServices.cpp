/*
 * Holds the port, dialogs and run state that the transfers share. OpenPort turns the stored port
 * setting into a number and opens the port, recording why it failed in openError_. PortErrorText
 * appends that reason to the fixed heading. TryPort and CheckPort open the port and close it again
 * at once, only to test it.
 */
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
    const QString text = QString::fromStdString(state_.serialPort).trimmed();
    const std::optional<int> number = PortNumberFromText(text);
    // PortNumberFromText accepts -32768 to 32767, so "0" or "-3" are turned away here with the
    // same message.
    if (!number || *number < 1) {
        // The setting may hold anything; it is not repeated back.
        openError_ = QStringLiteral("The port setting is not a number from 1 to 32767.");
        return false;
    }
    const bool opened = port_.SetPortNumber(*number) && OpenWithLineSettings(port_);
    // Cleared on success, so a later message never carries the reason from an earlier failure.
    openError_ = opened ? QString() : port_.ErrorText();
    return opened;
}

void LinkServices::ClosePort()
{
    if (port_.IsOpen()) {
        port_.Close();
    }
}

QString LinkServices::PortErrorText() const
{
    const QString message = QStringLiteral("Error Opening Com Port");
    return openError_.isEmpty() ? message : message + QStringLiteral("\r\n\r\n") + openError_;
}

void LinkServices::ShowPortError() { dialogs_.Tell(PortErrorText()); }

QString LinkServices::TryPort()
{
    const bool ok = OpenPort();
    // Closed even after a failure, since a failed step may leave the port open.
    ClosePort();
    return ok ? QString() : PortErrorText();
}

bool LinkServices::CheckPort()
{
    const bool opened = TryPort().isEmpty();
    if (!opened)
        ShowPortError();
    return opened;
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
