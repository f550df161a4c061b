#include "link/frmCom.h"

#include "ui/modRegistry.h"
#include "link/LinkServices.h"
#include "link/QtSerialPort.h"
#include "model/RunState.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace corvane {

frmCom::frmCom(LinkServices& link, QWidget* parent)
    : QWidget(parent), link_(link), cmbPort(new QComboBox), lblDevice(new QLabel)
{
    setObjectName(QStringLiteral("frmCom"));
    setWindowTitle(QStringLiteral("Com Port"));

    auto* frame = new QGroupBox;
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* label1 = new QLabel(QStringLiteral("Select Com Port"));
    label1->setObjectName(QStringLiteral("Label1"));
    cmbPort->setObjectName(QStringLiteral("cmbPort"));
    cmbPort->setEditable(true);
    cmbPort->setInsertPolicy(QComboBox::NoInsert);
    cmbPort->setMaxVisibleItems(20);
    cmbPort->setMinimumContentsLength(4);
    lblDevice->setObjectName(QStringLiteral("lblDevice"));
    lblDevice->setMinimumWidth(lblDevice->fontMetrics().horizontalAdvance(QStringLiteral("No such port on this computer")));
    lblDevice->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* row = new QHBoxLayout;
    row->addWidget(cmbPort);
    row->addWidget(lblDevice, 1);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(label1);
    frameLayout->addLayout(row);

    auto* btnOK = new QPushButton(QStringLiteral("Ok"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    auto* btnCancel = new QPushButton(QStringLiteral("Cancel"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    for (int n = 1; n <= 20; ++n) {
        cmbPort->addItem(QString::number(n));
    }
    cmbPort->setEditText(QString::fromStdString(link_.State().serialPort).trimmed());
    ShowDevice(cmbPort->currentText());

    connect(cmbPort, &QComboBox::currentTextChanged, this, &frmCom::ShowDevice);
    connect(btnOK, &QPushButton::clicked, this, &frmCom::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmCom::btnCancel_Click);
    // Esc is Cancel, as in any dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &frmCom::btnCancel_Click);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
}

void frmCom::btnOK_Click()
{
    if (link_.Busy()) {
        return;
    }
    const QString port = cmbPort->currentText().trimmed();
    link_.State().serialPort = port.toStdString();
    modRegistry::SavePort(port);
    NotifyChanged(link_.State());
    link_.ClosePort();
    if (link_.CheckPort()) {
        btnCancel_Click();
    }
}

void frmCom::btnCancel_Click()
{
    close();
}

// Which device the number names here, so that a user with several USB cables
// can tell them apart.
void frmCom::ShowDevice(const QString& text)
{
    const std::optional<int> number = PortNumberFromText(text);
    if (!number) {
        lblDevice->setText(tr("Not a port number"));
        return;
    }
    const QString device = QtSerialPort::DeviceName(*number);
    lblDevice->setText(device.isEmpty() ? tr("No such port on this computer") : device);
}

}  // namespace corvane
