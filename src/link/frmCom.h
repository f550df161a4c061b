// The port dialog "Com Port": choose the serial port number, store it and
// check the port. The list shows beside each number the device it names on
// this computer, with a USB adapter's description, maker and serial number,
// and marks the numbers that name no port.
#pragma once

#include "link/PortInfo.h"

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;

namespace corvane {

class LinkServices;

class frmCom final : public QWidget {
    Q_OBJECT

public:
    // The ports are asked for once, as the dialog opens.
    explicit frmCom(LinkServices& link, const PortInfo& ports = SystemPortInfo(), QWidget* parent = nullptr);

    void btnOK_Click();
    void btnCancel_Click();

private:
    void ShowDevice(const QString& text);
    // What port number n names here; empty when it names no port.
    QString Describe(int number) const;

    LinkServices& link_;
    QStringList numbered_;
    QList<PortDetails> present_;
    QComboBox* cmbPort;
    QLabel* lblDevice;
};

}  // namespace corvane
