// A settings file damaged or edited by hand: the program still starts with a
// whole image, its port dialog works, and choosing a port there mends the file.
#include "link/ScriptedPort.h"

#include "app/frmMain.h"
#include "ui/modPublics.h"
#include "ui/modRegistry.h"
#include "support/ScriptedDialogs.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

using namespace corvane;
using namespace corvane::test;

namespace {

QString SettingsFile()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Corvane"),
                     QStringLiteral("Corvane"))
        .fileName();
}

// Every byte value once, line ends and the characters the file format uses
// among them.
QByteArray Junk()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(static_cast<char>(b));
    return bytes;
}

// The port last, so that junk in it cannot take the band line with it.
QByteArray File(const QByteArray& port, const QByteArray& band)
{
    return "[FreqBand]\nBand=" + band + "\n[ComPort]\nPort=" + port + "\n";
}

}  // namespace

class DamagedSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void startsAndTheDialogWorks_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("band");         // the band index the program starts with
        QTest::addColumn<bool>("portUsable");  // the stored port opens at start-up

        QTest::newRow("band x") << File("1", "x") << 0 << true;
        QTest::newRow("band 7") << File("1", "7") << 7 << true;
        QTest::newRow("band -1") << File("1", "-1") << -1 << true;
        QTest::newRow("band 2.5") << File("1", "2.5") << 0 << true;
        QTest::newRow("port empty") << File("", "2") << 2 << false;
        QTest::newRow("port 0") << File("0", "2") << 2 << false;
        QTest::newRow("port COM3") << File("COM3", "2") << 2 << false;
        QTest::newRow("port 99999999999") << File("99999999999", "2") << 2 << false;
        QTest::newRow("port of 300 characters") << File(QByteArray(300, '7'), "2") << 2 << false;
        QTest::newRow("port of binary junk") << File(Junk(), "2") << 2 << false;
        QTest::newRow("port of a stored variant of junk") << File("@Variant(" + Junk() + ")", "2") << 2 << false;
        QTest::newRow("port of a stored list of 2^31 entries")
            << File("@Variant(\\0\\0\\0\\v\\0\\x7f\\xff\\xff\\xff)", "2") << 2 << false;
        QTest::newRow("whole file junk") << Junk() + Junk() << 0 << true;
    }

    void startsAndTheDialogWorks()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, band);
        QFETCH(bool, portUsable);

        const QString path = SettingsFile();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        // A time of its own, so that no cached copy of an earlier file is taken.
        file.setFileTime(QDateTime::currentDateTime().addSecs(-10 * (QTest::currentDataTag()[0] + 1)),
                         QFileDevice::FileModificationTime);
        file.close();

        ScriptedDialogs dialogs;
        ScriptedPort port;
        frmMain main(dialogs, port);
        main.SetProgramFolder(QCoreApplication::applicationDirPath());
        main.show();
        QVERIFY(QTest::qWaitFor([&main] { return main.StartedUp(); }));

        RunState expected;
        expected.bandIndex = band;
        BuildDefaultImage(expected);
        const RunState& state = main.State();
        QCOMPARE(state.bandIndex, band);
        QVERIFY(state.image == expected.image);
        const QString reason = "\r\n\r\nThe port setting is not a number from 1 to 32767.";
        QCOMPARE(dialogs.texts(), portUsable ? QStringList{} : QStringList{"Error Opening Com Port" + reason});
        QVERIFY(!port.IsOpen());

        main.mnuCommport_Click();
        QWidget* dialog = modPublics::FindChildWindow(main.MdiArea(), QStringLiteral("frmCom"));
        QVERIFY(dialog);
        auto* cmbPort = dialog->findChild<QComboBox*>(QStringLiteral("cmbPort"));
        QVERIFY(cmbPort);
        QCOMPARE(cmbPort->count(), 20);
        cmbPort->setEditText(QStringLiteral("1"));
        dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        QCOMPARE(dialogs.messages.size(), portUsable ? 0 : 1);
        QTRY_VERIFY(!modPublics::FindChildWindow(main.MdiArea(), QStringLiteral("frmCom")));
        QCOMPARE(modRegistry::GetSetting("ComPort", "Port", ""), QStringLiteral("1"));
        QVERIFY(!port.IsOpen());
    }
};

QTEST_MAIN(DamagedSettingsTest)
#include "tst_damagedSettings.moc"
