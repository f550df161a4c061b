// The link services, the port number mapping and the port dialog.
#include "link/LinkRig.h"

#include "ui/modPublics.h"
#include "ui/modRegistry.h"
#include "link/QtSerialPort.h"
#include "link/frmCom.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QtTest>


using namespace corvane;
using namespace corvane::test;

namespace {

// The computer's ports as a test wants them.
class ScriptedPortInfo final : public PortInfo {
public:
    explicit ScriptedPortInfo(QList<PortDetails> ports) : ports_(std::move(ports)) {}
    // Returns the list exactly as given, unsorted, so the dialog's own ordering and numbering are
    // what portDialogListsThePresentPorts checks.
    QList<PortDetails> Ports() const override { return ports_; }

private:
    QList<PortDetails> ports_;
};

// Collects one model column for every row of the combo box rather than the displayed text; the
// port dialog keeps port numbers in column 0 and device descriptions in column 1.
QStringList ListColumn(QComboBox& combo, int column)
{
    QStringList texts;
    for (int row = 0; row < combo.count(); ++row)
        texts << combo.model()->index(row, column).data().toString();
    return texts;
}

}  // namespace

class LinkServicesTest : public QObject {
    Q_OBJECT

private slots:
    void portNumberFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");  // -1: not a number
        QTest::newRow("plain") << "3" << 3;
        QTest::newRow("blanks") << "  12 " << 12;
        // Halves round to the even neighbour, so 2.5 gives 2 while 3.5 gives 4.
        QTest::newRow("half to even down") << "2.5" << 2;
        QTest::newRow("half to even up") << "3.5" << 4;
        QTest::newRow("word") << "COM1" << -1;
        QTest::newRow("empty") << "" << -1;
        // 40000 is above 32767, the largest signed 16-bit value, so it is rejected like text,
        // which matches the 1 to 32767 range the port error names.
        QTest::newRow("beyond 16 bits") << "40000" << -1;
    }

    void portNumberFromText()
    {
        QFETCH(QString, text);
        QFETCH(int, number);
        // value_or(-1) turns a rejected text, an empty optional, into the table's -1.
        QCOMPARE(PortNumberFromText(text).value_or(-1), number);
    }

    void openPortSetsUpThePortInOrder()
    {
        LinkRig rig;
        // Blanks around the stored setting are ignored, so " 3 " selects port 3.
        rig.state.serialPort = " 3 ";
        QVERIFY(rig.link.OpenPort());
        // The port is configured before it is opened: number first, then 19200 baud, no parity, 8
        // data bits and 1 stop bit, then DTR raised, then the open itself.
        QCOMPARE(rig.port.calls,
                 (QStringList{"port 3", "settings 19200,N,8,1", "dtr 1", "open"}));
        rig.link.ClosePort();
        // A second ClosePort on a port that is already closed must not reach the port, so only one
        // close is recorded.
        rig.link.ClosePort();
        QCOMPARE(rig.port.calls.count("close"), 1);
    }

    void checkPortFailures_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("openFails");
        QTest::newRow("not a number") << "abc" << false;
        // "7" parses, so this failure comes from the open rather than from the number.
        QTest::newRow("no such port") << "7" << true;
    }

    void checkPortFailures()
    {
        QFETCH(QString, port);
        QFETCH(bool, openFails);
        LinkRig rig;
        rig.state.serialPort = port.toStdString();
        rig.port.openFails = openFails;
        QVERIFY(!rig.link.CheckPort());
        // Only unparsable text gets the appended reason; a failed open of a valid number shows the
        // title with nothing after it here.
        const QString reason = openFails ? QString() : "\r\n\r\nThe port setting is not a number from 1 to 32767.";
        QCOMPARE(Boxes(rig.dialogs), QStringList{Box("Error Opening Com Port" + reason)});
        QVERIFY(!rig.port.IsOpen());
    }

    // How close to 10 ms a pause comes and how little processor it uses while
    // waiting are measured by the transfer benchmark, not here.
    void pauseLastsAtLeastItsInterval()
    {
        LinkRig rig;
        QElapsedTimer clock;
        // Twenty rounds, so a timer that fires early in any one of them fails the check;
        // 10'000'000 ns is the 10 ms asked for.
        for (int i = 0; i < 20; ++i) {
            clock.start();
            rig.link.Pause(10);
            const qint64 ns = clock.nsecsElapsed();
            QVERIFY2(ns >= 10'000'000, qPrintable(QString::number(ns)));
            // Pause returns only after the time-out flag is set, and it leaves Timer1 stopped.
            QVERIFY(rig.state.timedOut);
            QVERIFY(!rig.link.Timer1().isActive());
        }
    }

    void startTimeoutReturnsAtOnceAndRearmingRestarts()
    {
        LinkRig rig;
        rig.link.StartTimeout(100);
        QVERIFY(!rig.state.timedOut);
        // Worked timing: armed at 0 ms, re-armed at 60 ms, checked at 120 ms; only 60 of the new
        // 100 ms have run, so the flag must still be clear.
        QTest::qWait(60);
        rig.link.StartTimeout(100);  // restarts the 100 ms
        QTest::qWait(60);
        QVERIFY(!rig.state.timedOut);
        // The re-armed time-out is due near 160 ms, about 40 ms after this point; the 200 ms limit
        // leaves room for a slow event loop.
        QTRY_VERIFY_WITH_TIMEOUT(rig.state.timedOut, 200);
        // Arming clears a flag left set from before, so a stale time-out is not seen right after
        // StartTimeout.
        rig.state.timedOut = true;
        rig.link.StartTimeout(100);
        QVERIFY(!rig.state.timedOut);
    }

    void deviceNames()
    {
        // The variable is a colon-separated device list numbered from 1: port 1 is the first path,
        // port 2 the second, and 0 or a number past the end gives an empty name.
        qputenv("CORVANE_SERIAL_PORTS", "/dev/ttyUSB3:/dev/pts/7");
        QCOMPARE(QtSerialPort::DeviceName(1), QStringLiteral("/dev/ttyUSB3"));
        QCOMPARE(QtSerialPort::DeviceName(2), QStringLiteral("/dev/pts/7"));
        QCOMPARE(QtSerialPort::DeviceName(3), QString());
        QCOMPARE(QtSerialPort::DeviceName(0), QString());

        QtSerialPort port;
        // Number and settings are accepted even though the named path does not exist; the failure
        // comes only at Open, which leaves the port closed.
        qputenv("CORVANE_SERIAL_PORTS", "/nonexistent/tty");
        QVERIFY(port.SetPortNumber(1));
        QVERIFY(port.SetSettings("19200,N,8,1"));
        QVERIFY(!port.Open());
        QVERIFY(!port.IsOpen());
        // An unknown parity letter is refused.
        QVERIFY(!port.SetSettings("19200,X,8,1"));
        // Emptied afterwards, as the other tests here do, so later tests do not inherit these
        // devices.
        qputenv("CORVANE_SERIAL_PORTS", "");
    }

#ifdef Q_OS_LINUX
    // Which entries of the tty class folder are serial ports, by Qt's rules:
    // one entry each in a folder laid out as sysfs has it.
    void serialDevicesInSysfs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("hasParent");
        QTest::addColumn<QString>("driver");  // of the parent; empty: none
        QTest::addColumn<bool>("uartAnswers");
        QTest::addColumn<QString>("device");  // empty: not a serial port

        // Taken together the rows say: an entry without a parent device counts only for rfcomm 0
        // to 255, tnt and ttyGS names; a serial8250 parent counts only when the UART probe
        // answers; any other parent driver, or none, counts.
        QTest::newRow("virtual console") << "tty5" << false << "" << false << "";
        QTest::newRow("UART of the board") << "ttyS0" << true << "port" << false << "/dev/ttyS0";
        QTest::newRow("8250 UART that answers") << "ttyS1" << true << "serial8250" << true << "/dev/ttyS1";
        QTest::newRow("8250 UART with nothing behind") << "ttyS2" << true << "serial8250" << false << "";
        QTest::newRow("USB adapter") << "ttyUSB0" << true << "ftdi_sio" << false << "/dev/ttyUSB0";
        QTest::newRow("parent without a driver") << "ttyACM0" << true << "" << false << "/dev/ttyACM0";
        QTest::newRow("Bluetooth") << "rfcomm255" << false << "" << false << "/dev/rfcomm255";
        QTest::newRow("Bluetooth out of range") << "rfcomm256" << false << "" << false << "";
        QTest::newRow("Bluetooth without number") << "rfcommx" << false << "" << false << "";
        QTest::newRow("null modem pair") << "tnt0" << false << "" << false << "/dev/tnt0";
        QTest::newRow("USB gadget") << "ttyGS1" << false << "" << false << "/dev/ttyGS1";
        // A "!" in a sysfs entry name stands for "/" in the device path, so usb!ttyX0 becomes
        // /dev/usb/ttyX0.
        QTest::newRow("device in a subfolder") << "usb!ttyX0" << true << "cdc" << false << "/dev/usb/ttyX0";
    }

    void serialDevicesInSysfs()
    {
        QFETCH(QString, name);
        QFETCH(bool, hasParent);
        QFETCH(QString, driver);
        QFETCH(bool, uartAnswers);
        QFETCH(QString, device);

        QTemporaryDir sys;
        const QDir root(sys.path());
        // Built as sysfs lays it out: class/tty/<name> is a link to devices/<name>, whose device
        // link leads to the parent, whose driver link leads to drivers/<driver>.
        QVERIFY(root.mkpath("class/tty") && root.mkpath("devices/" + name));
        QVERIFY(QFile::link(root.filePath("devices/" + name), root.filePath("class/tty/" + name)));
        if (hasParent) {
            QVERIFY(root.mkpath("parent") && root.mkpath("drivers/" + driver));
            QVERIFY(QFile::link(root.filePath("parent"), root.filePath("devices/" + name + "/device")));
            // With an empty driver the drivers folder is made but no driver link, which is the
            // "parent without a driver" row.
            if (!driver.isEmpty())
                QVERIFY(QFile::link(root.filePath("drivers/" + driver), root.filePath("parent/driver")));
        }
        QStringList asked;
        // The probe records each path it is asked about and answers as the row says, so the row
        // decides whether an 8250 UART counts.
        const QStringList found = SerialDevicesInSysfs(root.filePath("class/tty"), [&](const QString& path) {
            asked << path;
            return uartAnswers;
        });
        QCOMPARE(found, device.isEmpty() ? QStringList{} : QStringList{device});
        // The probe runs only for serial8250 parents and is given the /dev path, not the sysfs
        // one.
        QCOMPARE(asked, driver == "serial8250" ? QStringList{"/dev/" + name} : QStringList{});
        // A class folder that does not exist yields an empty list rather than a failure.
        QVERIFY(SerialDevicesInSysfs(root.filePath("class/none"), [](const QString&) { return true; }).isEmpty());
    }

    // The devices the port numbers name at start-up, read from sysfs, are
    // those the port dialog describes through Qt's listing, on this computer.
    void systemDevicesAreQtsPorts()
    {
        QStringList listed;
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
            listed << info.systemLocation();
        QStringList read = SystemPortInfo().Devices();
        // Both lists are sorted so only the set of devices is compared, not the order each source
        // returns.
        listed.sort();
        read.sort();
        QCOMPARE(read, listed);
    }
#endif

    void portDialogLoads()
    {
        LinkRig rig;
        // Port 25 lies past the 20 listed numbers, so it can only be shown as edit text.
        rig.state.serialPort = " 25 ";
        qputenv("CORVANE_SERIAL_PORTS", "/dev/ttyUSB0:/dev/ttyUSB1");
        auto* dialog = new frmCom(rig.link);
        modPublics::ShowChildWindow(*rig.area, dialog);
        auto* combo = dialog->findChild<QComboBox*>("cmbPort");
        auto* device = dialog->findChild<QLabel*>("lblDevice");

        QStringList items;
        for (int i = 0; i < combo->count(); ++i) {
            items << combo->itemText(i);
        }
        QStringList expected;
        // Twenty numbers are listed even though the variable names only two devices.
        for (int n = 1; n <= 20; ++n) {
            expected << QString::number(n);
        }
        QCOMPARE(items, expected);
        QCOMPARE(combo->currentText(), QStringLiteral("25"));
        QCOMPARE(device->text(), QStringLiteral("No such port on this computer"));
        combo->setCurrentIndex(1);
        // Index 1 is port 2, the variable's second path; that path is named but reported as not
        // present.
        QCOMPARE(device->text(), QStringLiteral("/dev/ttyUSB1 (not present)"));
        combo->setEditText("x");
        // Text that is no number gets its own description rather than a device.
        QCOMPARE(device->text(), QStringLiteral("Not a port number"));
        qputenv("CORVANE_SERIAL_PORTS", "");
    }

    // Numbered by path in natural order; USB adapters with what tells them
    // apart; numbers without a port marked; more than 20 ports all listed.
    void portDialogListsThePresentPorts()
    {
        const QByteArray saved = qgetenv("CORVANE_SERIAL_PORTS");
        // Unset so the numbers come from the scripted ports rather than from the variable;
        // restored at the end.
        qunsetenv("CORVANE_SERIAL_PORTS");
        // Given unsorted: natural order puts ttyS2 before ttyS10, where plain text order would put
        // ttyS10 first, and the USB adapter last.
        QList<PortDetails> ports{{"/dev/ttyS10", "", "", ""},
                                 {"/dev/ttyUSB0", "FT232R USB UART", "FTDI", "A10K3QX"},
                                 {"/dev/ttyS2", "", "", ""}};
        LinkRig rig;
        rig.state.serialPort = "3";
        auto* dialog = new frmCom(rig.link, ScriptedPortInfo(ports));
        modPublics::ShowChildWindow(*rig.area, dialog);
        auto* combo = dialog->findChild<QComboBox*>("cmbPort");
        // A USB adapter's description joins its path, product text, maker and serial number, which
        // tell adapters apart.
        const QString usb = "/dev/ttyUSB0 — FT232R USB UART, FTDI, serial number A10K3QX";

        QStringList expected{"/dev/ttyS2", "/dev/ttyS10", usb};
        // Numbers up to 20 without a device are filled with "(no port)".
        while (expected.size() < 20)
            expected << "(no port)";
        QCOMPARE(ListColumn(*combo, 1), expected);
        QCOMPARE(ListColumn(*combo, 0).mid(0, 3), (QStringList{"1", "2", "3"}));
        QCOMPARE(combo->currentText(), QString("3"));
        // Port 3 is the third in natural order, the USB adapter, so the label shows its full
        // description.
        QCOMPARE(dialog->findChild<QLabel*>("lblDevice")->text(), usb);

        for (int n = 0; n < 30; ++n)
            ports.append({QString("/dev/ttyS%1").arg(n + 20), "", "", ""});
        // Built on the stack and never shown; the combo is already filled at construction.
        frmCom many(rig.link, ScriptedPortInfo(ports));
        QCOMPARE(many.findChild<QComboBox*>("cmbPort")->count(), 33);
        qputenv("CORVANE_SERIAL_PORTS", saved);
    }

    void openErrorText_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("dialoutHint");
        QTest::newRow("permission") << int(QSerialPort::PermissionError) << true;
        QTest::newRow("no such device") << int(QSerialPort::DeviceNotFoundError) << false;
        QTest::newRow("other") << int(QSerialPort::OpenError) << false;
    }

    void openErrorText()
    {
        QFETCH(int, error);
        QFETCH(bool, dialoutHint);
        const QString text = QtSerialPort::OpenErrorText("/dev/ttyUSB0", QSerialPort::SerialPortError(error),
                                                         "Permission denied");
        QVERIFY(text.startsWith("/dev/ttyUSB0: Permission denied"));
#ifdef Q_OS_LINUX
        // Only a permission error gets the hint to join the dialout group, and only on Linux.
        QCOMPARE(text.contains("sudo adduser $USER dialout"), dialoutHint);
#else
        Q_UNUSED(dialoutHint);
#endif
    }

    // The message names the reason the system gave.
    void portErrorSaysWhy_data()
    {
        QTest::addColumn<QByteArray>("devices");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("message");
        // /dev/null is the only named device, so port 2 has no path at all.
        QTest::newRow("no port with that number")
            << QByteArray("/dev/null") << "2"
            << "Error Opening Com Port\r\n\r\nThis computer has no serial port with that number.";
        // A named path that does not exist gets the system's own reason after "path: ", which
        // varies by platform, so only the prefix and a non-empty rest are checked.
        QTest::newRow("device gone") << QByteArray("/dev/corvane-no-such-device") << "1"
                                     << "Error Opening Com Port\r\n\r\n/dev/corvane-no-such-device: ";
        QTest::newRow("not a number") << QByteArray("/dev/null") << "COM1"
                                      << "Error Opening Com Port\r\n\r\nThe port setting is not a number from 1 to 32767.";
    }

    void portErrorSaysWhy()
    {
        QFETCH(QByteArray, devices);
        QFETCH(QString, port);
        QFETCH(QString, message);
        qputenv("CORVANE_SERIAL_PORTS", devices);
        // QtSerialPort is used instead of the scripted port, so the system's real open error
        // reaches the message.
        BasicLinkRig<QtSerialPort> rig;
        rig.state.serialPort = port.toStdString();
        QVERIFY(!rig.link.CheckPort());
        QCOMPARE(rig.dialogs.messages.size(), 1);
        const QString text = rig.dialogs.messages.constFirst().text;
        QVERIFY2(text.startsWith(message), qPrintable(text));
        if (message.endsWith(": "))  // then the system's own words
            QVERIFY2(text.size() > message.size(), qPrintable(text));
        else
            QCOMPARE(text, message);
        qputenv("CORVANE_SERIAL_PORTS", "");
    }

    void portDialogOk_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("openFails");
        QTest::addColumn<bool>("staysOpen");
        // A present port closes the dialog without a box; an absent port or bad text keeps it open
        // with the error box.
        QTest::newRow("present port") << " 4 " << false << false;
        QTest::newRow("absent port") << "9" << true << true;
        QTest::newRow("not a number") << "abc" << false << true;
    }

    void portDialogOk()
    {
        QFETCH(QString, typed);
        QFETCH(bool, openFails);
        QFETCH(bool, staysOpen);
        LinkRig rig;
        rig.port.openFails = openFails;
        auto* dialog = new frmCom(rig.link);
        modPublics::ShowChildWindow(*rig.area, dialog);
        dialog->findChild<QComboBox*>("cmbPort")->setEditText(typed);

        dialog->btnOK_Click();

        // The trimmed text is stored in the state and in the settings even when the check then
        // fails.
        const QString stored = typed.trimmed();
        QCOMPARE(QString::fromStdString(rig.state.serialPort), stored);
        QCOMPARE(modRegistry::GetSetting("ComPort", "Port", "1"), stored);
        const QString reason = openFails ? QString() : "\r\n\r\nThe port setting is not a number from 1 to 32767.";
        QCOMPARE(Boxes(rig.dialogs), staysOpen ? QStringList{Box("Error Opening Com Port" + reason)} : QStringList{});
        // The check leaves the port closed in every row, also after a successful open.
        QVERIFY(!rig.port.IsOpen());
        QCOMPARE(modPublics::FindChildWindow(*rig.area, "frmCom") != nullptr, staysOpen);
    }

    void portDialogCancelChangesNothing()
    {
        LinkRig rig;
        modRegistry::SavePort("2");
        rig.state.serialPort = "2";
        auto* dialog = new frmCom(rig.link);
        modPublics::ShowChildWindow(*rig.area, dialog);
        dialog->findChild<QComboBox*>("cmbPort")->setEditText("5");
        dialog->btnCancel_Click();
        // Cancel keeps both the state and the saved setting at "2" and never touches the port.
        QCOMPARE(rig.state.serialPort, std::string("2"));
        QCOMPARE(modRegistry::GetSetting("ComPort", "Port", "1"), QStringLiteral("2"));
        QVERIFY(rig.port.calls.isEmpty());
        QVERIFY(!modPublics::FindChildWindow(*rig.area, "frmCom"));
    }
};

QTEST_MAIN(LinkServicesTest)
#include "tst_linkservices.moc"
