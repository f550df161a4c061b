// Automatic backups: written, named by time, pruned to the newest 100, and a
// folder that cannot be written told once without stopping the transfer.
#include "link/ShownMain.h"

#include "link/Backups.h"
#include "model/RunState.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace corvane;
using namespace corvane::test;

namespace {

QByteArray Bytes(const Image& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(kConfigSize));
}

QStringList BackupNames()
{
    return QDir(Backups::Folder()).entryList({QStringLiteral("*.cvn")}, QDir::Files, QDir::Name);
}

// A repeater that answers a receive with the program's image holding
// `channels` channels.
void AnswerReceive(ShownMain& program, int channels)
{
    Image repeater = program.main.State().image;
    repeater[0] = static_cast<std::uint8_t>(channels);
    repeater[kChecksumIndex] = ImageChecksum(repeater);
    program.port.Reply(1, QByteArray(1, '\x06') + Bytes(repeater));
}

}  // namespace

class BackupsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QDir(Backups::Folder()).removeRecursively(); }

    void keepsTheNewestHundred()
    {
        RunState state;
        BuildDefaultImage(state);
        const QDateTime start(QDate(2026, 12, 13), QTime(3, 0), Qt::UTC);
        QVERIFY(QDir().mkpath(Backups::Folder()));
        QFile foreign(QDir(Backups::Folder()).filePath(QStringLiteral("mine.cvn")));
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        foreign.close();
        // A backup named before backups carried the file name is pruned too.
        QFile older(QDir(Backups::Folder()).filePath(QStringLiteral("2026-12-12T000000.000Z-receive.cvn")));
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.close();
        for (int i = 0; i < 103; ++i) {
            state.image[100] = static_cast<std::uint8_t>(i);
            QCOMPARE(Backups::Keep(state.image, i % 2 ? QStringLiteral("send") : QStringLiteral("receive"),
                                   start.addSecs(i)),
                     QString());
        }
        QStringList names = BackupNames();
        QCOMPARE(names.size(), 101);
        QVERIFY(names.removeOne(QStringLiteral("mine.cvn")));  // not a backup: never pruned
        QCOMPARE(names.first(), QStringLiteral("2026-12-13T030003.000Z-VESTANE_COMMS-send.cvn"));
        QCOMPARE(names.last(), QStringLiteral("2026-12-13T030142.000Z-VESTANE_COMMS-receive.cvn"));
        QFile last(QDir(Backups::Folder()).filePath(names.last()));
        QVERIFY(last.open(QIODevice::ReadOnly));
        QCOMPARE(last.readAll(), Bytes(state.image));

        // Two in the same millisecond both stay.
        QCOMPARE(Backups::Keep(state.image, QStringLiteral("send"), start.addSecs(200)), QString());
        QCOMPARE(Backups::Keep(state.image, QStringLiteral("send"), start.addSecs(200)), QString());
        QVERIFY(BackupNames().contains(QStringLiteral("2026-12-13T030320.000Z-VESTANE_COMMS-send-2.cvn")));
    }

    void namedByTheFileName_data()
    {
        QTest::addColumn<QByteArray>("fileName");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QByteArray("SITE 12        ") << "2026-12-13T030000.000Z-SITE_12-receive.cvn";
        QTest::newRow("separators and wildcards") << QByteArray("../A:B*?\"<>\\ 7 ")
                                                  << "2026-12-13T030000.000Z-.._A_B_______7-receive.cvn";
        QTest::newRow("unreadable name: the default") << QByteArray("site 12        ")
                                                      << "2026-12-13T030000.000Z-VESTANE_COMMS-receive.cvn";
    }

    // The file name goes into the backup's name only as letters, digits, "."
    // and "-", so no name can leave the folder or upset a file system.
    void namedByTheFileName()
    {
        QFETCH(QByteArray, fileName);
        QFETCH(QString, expected);
        RunState state;
        BuildDefaultImage(state);
        std::copy(fileName.begin(), fileName.end(), state.image.begin() + kFileNameStart);
        QCOMPARE(Backups::Keep(state.image, QStringLiteral("receive"), QDateTime(QDate(2026, 12, 13), QTime(3, 0), Qt::UTC)),
                 QString());
        QCOMPARE(BackupNames(), QStringList{expected});
    }

    // A receive keeps what arrived; a send keeps the image with the checksum
    // it is sent with, before the first byte goes out.
    void transfersKeepBackups()
    {
        ShownMain program;
        AnswerReceive(program, 3);
        program.main.mnuUpload_Click();
        QCOMPARE(program.dialogs.messages.last().text, QStringLiteral("Receive Data Successful"));
        QStringList names = BackupNames();
        QCOMPARE(names.size(), 1);
        QVERIFY(names[0].endsWith(QLatin1String("-receive.cvn")));

        program.main.State().image[200] = 0x55;  // a change the checksum does not know yet
        int backupsAtFirstByte = -1;
        program.port.onWrite = [&] {
            if (backupsAtFirstByte < 0) {
                backupsAtFirstByte = static_cast<int>(BackupNames().size());
            }
        };
        program.port.Reply(1, QByteArray(1, '\x06'));  // then silence: the send times out
        program.main.mnuDownload_Click();
        QCOMPARE(backupsAtFirstByte, 2);
        names = BackupNames();
        QVERIFY(names[1].endsWith(QLatin1String("-send.cvn")));
        QFile sent(QDir(Backups::Folder()).filePath(names[1]));
        QVERIFY(sent.open(QIODevice::ReadOnly));
        QCOMPARE(sent.readAll(), Bytes(program.main.State().image));
        QCOMPARE(program.main.State().image[kChecksumIndex], ImageChecksum(program.main.State().image));
    }

    void unwritableFolderDoesNotStopATransfer()
    {
        // A file where the folder should be: nothing can be written there.
        QDir().mkpath(QFileInfo(Backups::Folder()).path());
        QFile blocker(Backups::Folder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        ShownMain program;
        AnswerReceive(program, 2);
        program.main.mnuUpload_Click();

        QCOMPARE(program.dialogs.messages.size(), 3);
        const Message& told = program.dialogs.messages[1];
        QVERIFY2(told.text.startsWith(QLatin1String("The backup copy of the configuration could not be written (")),
                 qPrintable(told.text));
        QVERIFY(told.text.endsWith(QLatin1String("). The transfer goes on.")));
        QCOMPARE(told.icon, Icon::Exclamation);
        QCOMPARE(program.dialogs.messages[2].text, QStringLiteral("Receive Data Successful"));
        QCOMPARE(program.main.State().image[0], 2);
        QFile::remove(Backups::Folder());
    }
};

QTEST_MAIN(BackupsTest)
#include "tst_backups.moc"
