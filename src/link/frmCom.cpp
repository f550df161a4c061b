/*
 * A window for choosing the port number the link uses. The constructor numbers the system's
 * devices once and fills an editable combo box with a two-column list: the numbers from 1 up, each
 * with what it names. Beside the box it shows the device that the typed text names, refreshed on
 * every text change. OK stores the trimmed text in the run state and the registry, notifies,
 * closes the open port and closes the window only when the link's port check passes; Cancel and
 * Esc just close it. Descriptions come from the device list taken at construction, so ports
 * plugged in later do not appear until the window is opened again.
 */
#include "link/frmCom.h"

#include "ui/modRegistry.h"
#include "link/LinkServices.h"
#include "link/QtSerialPort.h"
#include "model/RunState.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QHeaderView>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {

namespace {
// The list shows at least the numbers 1 to 20, more when more ports are there.
constexpr int kListedNumbers = 20;
}  // namespace

frmCom::frmCom(LinkServices& link, const PortInfo& ports, QWidget* parent)
    : QWidget(parent), link_(link), numbered_(NumberedDevices(ports)), present_(ports.Ports()),
      cmbPort(new QComboBox), lblDevice(new QLabel)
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

    // Two columns in the list: the number (what the box takes) and the port.
    auto* model = new QStandardItemModel(0, 2, cmbPort);
    // With 23 numbered devices the list runs from 1 to 23; with 3 it still runs from 1 to 20.
    const int count = std::max(kListedNumbers, static_cast<int>(numbered_.size()));
    for (int n = 1; n <= count; ++n) {
        auto* number = new QStandardItem(QString::number(n));
        const QString about = Describe(n);
        auto* port = new QStandardItem(about.isEmpty() ? tr("(no port)") : about);
        // Numbers with no device stay in the list but are greyed, so row n always carries number
        // n.
        if (about.isEmpty())
            port->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
        model->appendRow({number, port});
    }
    auto* list = new QTreeView;
    list->setObjectName(QStringLiteral("lstPorts"));
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setAllColumnsShowFocus(true);
    cmbPort->setModel(model);
    cmbPort->setView(list);
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The width is taken after the model and the resize mode are set, so the header length covers
    // both columns, plus the frame and a 24-pixel margin.
    list->setMinimumWidth(list->header()->length() + list->frameWidth() * 2 + 24);
    // The edit text is set after the model, so a stored text that matches no row still shows.
    // ShowDevice is called by hand because the text-change connection is made only below.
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
    // While a transfer holds the link, OK does nothing, so the port is neither changed nor closed
    // under it.
    if (link_.Busy()) {
        return;
    }
    const QString port = cmbPort->currentText().trimmed();
    link_.State().serialPort = port.toStdString();
    modRegistry::SavePort(port);
    NotifyChanged(link_.State());
    // The open port is closed first so that CheckPort tries the new choice. When the check fails,
    // the window stays open for another try.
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
    // Text that parses as no number gets its own message, separate from a number with no port
    // behind it.
    const std::optional<int> number = PortNumberFromText(text);
    if (!number) {
        lblDevice->setText(tr("Not a port number"));
        return;
    }
    const QString about = Describe(*number);
    lblDevice->setText(about.isEmpty() ? tr("No such port on this computer") : about);
}

QString frmCom::Describe(int number) const
{
    const QString device = QtSerialPort::DeviceName(number, numbered_);
    if (device.isEmpty())
        return {};
    // A port listed by the system is matched by its exact device string and described with its
    // details.
    for (const PortDetails& port : present_) {
        if (port.device == device)
            return DescribePort(port);
    }
    // Named by CORVANE_SERIAL_PORTS (a pseudo-terminal is not listed as a
    // serial port), or a COM number with nothing behind it.
    return QFileInfo::exists(device) ? device : device + tr(" (not present)");
}

}  // namespace corvane
