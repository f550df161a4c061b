// The main window's status bar: the serial port (number and the device it
// names here), the band and the number of channels of the configuration.
#pragma once

#include <QStatusBar>
#include <QString>

class QLabel;

namespace corvane {

struct RunState;

class MainStatusBar final : public QStatusBar {
    Q_OBJECT

public:
    explicit MainStatusBar(QWidget* parent = nullptr);

    void Refresh(const RunState& state);

    QString PortText() const;
    QString BandText() const;
    QString ChannelsText() const;

private:
    QLabel* lblPort;
    QLabel* lblBand;
    QLabel* lblChannels;
    // Finding the device behind a number may list the system's ports; done
    // again only when the number changes.
    QString shownPort_;
    bool portShown_ = false;
};

}  // namespace corvane
