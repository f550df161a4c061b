// The port dialog "Com Port": choose the serial port number, store it and
// check the port.
#pragma once

#include <QWidget>

class QComboBox;
class QLabel;

namespace corvane {

class LinkServices;

class frmCom final : public QWidget {
    Q_OBJECT

public:
    explicit frmCom(LinkServices& link, QWidget* parent = nullptr);

    void btnOK_Click();
    void btnCancel_Click();

private:
    void ShowDevice(const QString& text);

    LinkServices& link_;
    QComboBox* cmbPort;
    QLabel* lblDevice;
};

}  // namespace corvane
