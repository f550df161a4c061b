/*
 * Shows three labels: the port, stretching on the left, and the band and channel count as
 * permanent widgets on the right. Refresh reads RunState and rewrites the labels. The port label
 * is rebuilt only when the trimmed port text changes, because looking up its device may list the
 * system's ports; band and channels are set on every call. The Text getters return what the labels
 * currently show.
 */
#include "app/MainStatusBar.h"

#include "link/LinkTimer.h"
#include "link/QtSerialPort.h"
#include "model/RunState.h"

#include <QLabel>

namespace corvane {

MainStatusBar::MainStatusBar(QWidget* parent)
    : QStatusBar(parent), lblPort(new QLabel), lblBand(new QLabel), lblChannels(new QLabel)
{
    setObjectName(QStringLiteral("StatusBar"));
    lblPort->setObjectName(QStringLiteral("lblStatusPort"));
    lblBand->setObjectName(QStringLiteral("lblStatusBand"));
    lblChannels->setObjectName(QStringLiteral("lblStatusChannels"));
    addWidget(lblPort, 1);
    addPermanentWidget(lblBand);
    addPermanentWidget(lblChannels);
}

QString MainStatusBar::PortText() const { return lblPort->text(); }
QString MainStatusBar::BandText() const { return lblBand->text(); }
QString MainStatusBar::ChannelsText() const { return lblChannels->text(); }

void MainStatusBar::Refresh(const RunState& state)
{
    const QString port = QString::fromStdString(state.serialPort).trimmed();
    // portShown_ makes the first call build the label even when the port text is empty and so
    // equals the default shownPort_.
    if (!portShown_ || port != shownPort_) {
        portShown_ = true;
        shownPort_ = port;
        const std::optional<int> number = PortNumberFromText(port);
        const QString device = number ? QtSerialPort::DeviceName(*number) : QString();
        // When the text gives no number or no device name is found, the label reads, for example,
        // "Port 3: not on this computer".
        lblPort->setText(device.isEmpty() ? tr("Port %1: not on this computer").arg(port)
                                          : tr("Port %1: %2").arg(port, device));
    }
    // An index outside 0 to kBandCount - 1, such as -1, shows "No band" instead of indexing the
    // table.
    if (state.bandIndex >= 0 && state.bandIndex < kBandCount) {
        const std::string_view text = Bands()[static_cast<std::size_t>(state.bandIndex)].listText;
        lblBand->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())).simplified());
    } else {
        lblBand->setText(tr("No band"));
    }
    // A count of 1 reads "1 channel"; 0 and 2 read "0 channels" and "2 channels".
    lblChannels->setText(state.channelCount == 1 ? tr("1 channel") : tr("%1 channels").arg(state.channelCount));
}

}  // namespace corvane
