// The remote support launcher: the password box, the stored hash, and the
// installer started from the program's folder.
#include "help/SupportLauncher.h"
#include "support/ScriptedDialogs.h"
#include "ui/modRegistry.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;
using corvane::test::ScriptedDialogs;

namespace {

// The one message any rejected password produces, compared in full by the Cancel, near-miss and
// desk-password cases.
const QString kWrong = QStringLiteral("Wrong password. Please call technical support for assistance.");

// An installer at the expected place that leaves a mark when it runs.
QString PutInstaller(const QTemporaryDir& programFolder)
{
    // The installer writes this file when it runs, so its presence is the only sign that the
    // launcher started it.
    const QString marker = programFolder.filePath("installer-ran");
    // Opening the installer for writing creates no folders, so the remhelp folder is made first.
    QDir(programFolder.path()).mkpath("remhelp");
    QFile installer(SupportLauncher::ProgramPath(programFolder.path()));
    if (!installer.open(QIODevice::WriteOnly))
        qFatal("cannot write the test installer");
    // A shell script that writes the marker; the single quotes keep a temporary path with spaces
    // in one piece.
    installer.write("#!/bin/sh\necho started > '" + marker.toUtf8() + "'\n");
    installer.close();
    // Without owner execute permission the script could not be started as a program.
    installer.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return marker;
}

}  // namespace

class tst_SupportLauncher : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void passwords_data();
    void passwords();
    void rightPasswordStartsTheInstaller();
    void missingInstallerEndsQuietly();
    void supportDeskPassword();
    void unreadableHashMatchesNothing_data();
    void unreadableHashMatchesNothing();
};

void tst_SupportLauncher::initTestCase()
{
    // cleanup clears the user's stored settings, so the run must point XDG_CONFIG_HOME at a test
    // home and not at real settings.
    QVERIFY2(qEnvironmentVariable("XDG_CONFIG_HOME").contains("test-home"), "run through ctest");
}

void tst_SupportLauncher::cleanup()
{
    // Runs after every test function, so a desk password stored by supportDeskPassword cannot leak
    // into the next test.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Corvane", "Corvane").clear();
}

void tst_SupportLauncher::passwords_data()
{
    // An empty optional stands for Cancel in the password box, which gets the same answer as a
    // wrong password.
    QTest::addColumn<std::optional<QString>>("typed");

    // Each row misses "qzvk" in one way: case, a trailing blank, nothing typed, or Cancel.
    QTest::newRow("upper case") << std::optional<QString>("QZVK");
    QTest::newRow("longer") << std::optional<QString>("qzvk ");
    QTest::newRow("empty") << std::optional<QString>("");
    QTest::newRow("Cancel") << std::optional<QString>();
}

void tst_SupportLauncher::passwords()
{
    QFETCH(std::optional<QString>, typed);

    QTemporaryDir folder;
    const QString marker = PutInstaller(folder);
    ScriptedDialogs dialogs;
    dialogs.inputAnswers.push_back(typed);

    SupportLauncher::Run(dialogs, folder.path());

    QCOMPARE(dialogs.inputPrompts, QStringList{"Enter Password"});
    QCOMPARE(dialogs.inputTitles, QStringList{"Password Required"});
    // The input box is asked to hide what is typed.
    QCOMPARE(dialogs.inputPasswords, QList<bool>{true});
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages[0].text, kWrong);
    QCOMPARE(dialogs.messages[0].buttons, Buttons::Ok);
    QCOMPARE(dialogs.messages[0].title, QString("Corvane"));
    // The installer would be a separate process, so a short wait gives it the chance to leave its
    // marker before its absence is checked.
    QTest::qWait(200);
    QVERIFY(!QFile::exists(marker));
}

void tst_SupportLauncher::rightPasswordStartsTheInstaller()
{
    QTemporaryDir folder;
    const QString marker = PutInstaller(folder);
    ScriptedDialogs dialogs;
    // "qzvk" is accepted while no desk hash is stored.
    dialogs.inputAnswers.push_back(QString("qzvk"));

    SupportLauncher::Run(dialogs, folder.path());

    QVERIFY(dialogs.messages.isEmpty());
    // QTRY_VERIFY polls because the installer process starts and writes asynchronously.
    QTRY_VERIFY(QFile::exists(marker));
    // The factory password is only ever kept as its hash.
    const QString hash = SupportLauncher::AccessPasswordHash();
    QVERIFY(!hash.contains("qzvk", Qt::CaseInsensitive));
    QVERIFY(hash.startsWith("pbkdf2-sha256$"));
}

void tst_SupportLauncher::missingInstallerEndsQuietly()
{
    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    dialogs.inputAnswers.push_back(QString("qzvk"));

    SupportLauncher::Run(dialogs, folder.path());

    // An accepted password with no installer in the folder shows no message box at all.
    QVERIFY(dialogs.messages.isEmpty());
}

// A support desk replaces the factory password with its own.
void tst_SupportLauncher::supportDeskPassword()
{
    const QString hash = SupportLauncher::HashPassword("Desk-Secret 7");
    QVERIFY(!hash.contains("Desk-Secret"));
    // A fresh salt every time: the same password gives a different hash.
    QVERIFY(hash != SupportLauncher::HashPassword("Desk-Secret 7"));
    SupportLauncher::StoreAccessPasswordHash(hash);
    // StoreAccessPasswordHash keeps the hash under the Support group, key PasswordHash.
    QCOMPARE(modRegistry::GetSetting("Support", "PasswordHash", QString()), hash);

    QVERIFY(SupportLauncher::PasswordMatches("Desk-Secret 7", SupportLauncher::AccessPasswordHash()));
    // Matching is case-sensitive: only the exact typed text passes.
    QVERIFY(!SupportLauncher::PasswordMatches("desk-secret 7", SupportLauncher::AccessPasswordHash()));
    QVERIFY(!SupportLauncher::PasswordMatches("qzvk", SupportLauncher::AccessPasswordHash()));

    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    dialogs.inputAnswers.push_back(QString("qzvk"));
    SupportLauncher::Run(dialogs, folder.path());
    // Once a desk hash is stored, the factory password gets the wrong-password message.
    QCOMPARE(dialogs.texts(), QStringList{kWrong});
}

void tst_SupportLauncher::unreadableHashMatchesNothing_data()
{
    QTest::addColumn<QString>("hash");

    // A fixed salt and 1000 iterations give a known layout, so the rows below can edit one field
    // each, such as the "$1000$" segment.
    const QString good = SupportLauncher::HashPassword("qzvk", "0123456789abcdef", 1000);
    QTest::newRow("readable") << good;
    QTest::newRow("other scheme") << QString(good).replace("pbkdf2-sha256", "md5");
    QTest::newRow("no iterations") << QString(good).replace("$1000$", "$0$");
    QTest::newRow("iterations not a number") << QString(good).replace("$1000$", "$many$");
    // Keeps everything up to and including the last '$' and replaces the key with text that is not
    // base64.
    QTest::newRow("key not base64") << good.left(good.lastIndexOf('$') + 1) + "!!!";
    QTest::newRow("key cut short") << good.chopped(8);
    QTest::newRow("the password itself") << QString("qzvk");
    QTest::newRow("empty") << QString();
}

void tst_SupportLauncher::unreadableHashMatchesNothing()
{
    QFETCH(QString, hash);
    // Only the "readable" row may match; every damaged or missing hash must reject even the right
    // password.
    QCOMPARE(SupportLauncher::PasswordMatches("qzvk", hash), QTest::currentDataTag() == QString("readable"));
}

QTEST_MAIN(tst_SupportLauncher)
#include "tst_SupportLauncher.moc"
