/*
 * Tests ConfigFile::Open, Save and DefaultSaveName against a RunState through ScriptedDialogs,
 * which replays queued file-dialog and message-box answers and records every request, filter,
 * suffix and message shown. Before every test function and data row, init empties the temporary
 * folder, resets the dialogs, clears the remembered folder and rebuilds a saved band-1 default
 * image. Each test then checks what the call left behind: image bytes, saved flag, origin, band
 * fields, help topic and the values in the settings store. The _data companions vary file names,
 * answers, band codes, file sizes and name text.
 */
#include "ui/modRegistry.h"
#include "files/ConfigFile.h"
#include "model/RunState.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QtTest>

using namespace corvane;
using corvane::test::ScriptedDialogs;

namespace {

// Copies the first count bytes of an Image so they can be compared with file contents through
// QCOMPARE. The default kConfigSize is the part the save test finds on disk, while
// openReadsUpTo385Bytes passes kImageSize to cover the whole image.
QByteArray ImageBytes(const Image& image, std::size_t count = kConfigSize)
{
    return QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(count));
}

// QVERIFY and QCOMPARE inside this void helper return only from the helper on failure; the failure
// is still recorded, but the calling test carries on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A 384-byte configuration whose every byte differs from the default image.
QByteArray ForeignConfiguration(std::uint8_t bandCode)
{
    // The pattern 0x40 + i % 50 makes every byte non-zero. Byte 0 is set to 7, which the load test
    // later expects as channelCount, and byte 2 carries the band code.
    QByteArray bytes(static_cast<qsizetype>(kConfigSize), '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(0x40 + i % 50);
    bytes[0] = 7;
    bytes[2] = static_cast<char>(bandCode);
    return bytes;
}

}  // namespace

// Fields are shared by all slots; init resets them, so no test sees another test's files, answers
// or state.
class tst_ConfigFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void openChecksNameAndExtension_data();
    void openChecksNameAndExtension();
    void openCancelledChangesNothing();
    void openAsksBeforeReplacingUnsavedData_data();
    void openAsksBeforeReplacingUnsavedData();
    void openAdoptsBand_data();
    void openAdoptsBand();
    void openReadsUpTo385Bytes_data();
    void openReadsUpTo385Bytes();
    void openUnreadableFileEndsQuietly();

    void saveDefaultImage();
    void saveOverwriteQuestion_data();
    void saveOverwriteQuestion();
    void saveFailureKeepsFlagAndFile();
    void saveOverSomethingUnwritableKeepsIt();
    void unreadableFileTellsAndKeepsImage();
    void dialogsStartInTheLastFolder();
    void defaultSaveName_data();
    void defaultSaveName();

private:
    // A run with the band-1 default image, saved, band 1 stored.
    void StartRun();

    QTemporaryDir dir_;
    RunState state_;
    // An empty fileAnswers queue acts as a cancelled file dialog, as openCancelledChangesNothing
    // relies on.
    ScriptedDialogs dialogs_;
};

void tst_ConfigFile::init()
{
    QVERIFY(dir_.isValid());
    // Removing and recreating the folder keeps files from earlier rows from triggering the
    // existence or overwrite checks.
    QDir(dir_.path()).removeRecursively();
    QDir().mkpath(dir_.path());
    dialogs_ = {};
    // Clearing the remembered folder makes the dialogs start from the program folder again, which
    // dialogsStartInTheLastFolder depends on.
    modRegistry::SaveLastFolder(QString());
    StartRun();
}

void tst_ConfigFile::StartRun()
{
    state_ = {};
    state_.bandIndex = 1;
    BuildDefaultImage(state_);
    state_.saved = true;
    // "~ABOUT" is a marker: tests expect it back after Open or Save, while onMessage hooks expect
    // "~LOAD FILE" or "~SAVE FILE" while a message is up.
    state_.helpTopic = "~ABOUT";
    // Keeps the stored band in step with bandIndex, so a refused load can be checked by reading
    // back "1".
    modRegistry::SaveBand(1);
}

void tst_ConfigFile::openChecksNameAndExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("create");
    QTest::addColumn<QString>("message");

    // The extension check ignores case and looks only at the last suffix, so "setup.cvn.bak" is
    // rejected. A missing file gets its own message.
    QTest::newRow("upper-case extension") << "SETUP.CVN" << true << QString();
    QTest::newRow("mixed-case extension") << "site.Cvn" << true << QString();
    QTest::newRow("other extension") << "setup.cfg" << true << "Wrong File Type!";
    QTest::newRow("no extension") << "setup" << true << "Wrong File Type!";
    QTest::newRow("cvn only inside the name") << "setup.cvn.bak" << true << "Wrong File Type!";
    QTest::newRow("missing file") << "gone.cvn" << false << "File Not Found!";
}

void tst_ConfigFile::openChecksNameAndExtension()
{
    QFETCH(QString, name);
    QFETCH(bool, create);
    QFETCH(QString, message);

    const QString path = QDir(dir_.path()).filePath(name);
    if (create)
        WriteFile(path, ForeignConfiguration(0x04));
    const Image before = state_.image;
    dialogs_.fileAnswers.push_back(path);
    // Runs while each message is shown, proving the help topic is switched for the duration of the
    // dialog.
    dialogs_.onMessage = [this](const Message&) { QCOMPARE(state_.helpTopic, std::string("~LOAD FILE")); };

    ConfigFile::Open(state_, dialogs_, dir_.path());

    // Open asks with a "*.cvn" pattern in the start folder and the display|pattern filter pair.
    QCOMPARE(dialogs_.openRequests, QStringList{QDir(dir_.path()).filePath("*.cvn")});
    QCOMPARE(dialogs_.filters, QStringList{"Corvane Files (*.cvn)|*.cvn"});
    QCOMPARE(state_.helpTopic, std::string("~ABOUT"));
    if (message.isEmpty()) {
        QVERIFY(dialogs_.messages.isEmpty());
        QCOMPARE(ImageBytes(state_.image), ForeignConfiguration(0x04));
        // Band code 0x04 has only bit 2 set, so the band becomes 2.
        QCOMPARE(state_.bandIndex, 2);
        return;
    }
    QCOMPARE(dialogs_.messages.size(), 1);
    const Message& m = dialogs_.messages.first();
    QCOMPARE(m.text, message);
    QCOMPARE(m.title, kAppTitle);
    QCOMPARE(m.buttons, Buttons::Ok);
    QCOMPARE(m.icon, Icon::None);
    QVERIFY(state_.image == before);
    QCOMPARE(state_.bandIndex, 1);
}

void tst_ConfigFile::openCancelledChangesNothing()
{
    // No file is queued, so the dialog is cancelled; no message is expected, which shows the
    // unsaved-data question comes only after a file is chosen.
    state_.saved = false;
    const Image before = state_.image;

    ConfigFile::Open(state_, dialogs_, dir_.path());

    QCOMPARE(dialogs_.openRequests.size(), 1);
    QVERIFY(dialogs_.messages.isEmpty());
    QVERIFY(state_.image == before);
    QVERIFY(!state_.saved);
    QCOMPARE(state_.helpTopic, std::string("~ABOUT"));
}

void tst_ConfigFile::openAsksBeforeReplacingUnsavedData_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("loads");
    QTest::newRow("Yes loads") << Answer::Yes << true;
    QTest::newRow("No keeps everything") << Answer::No << false;
}

void tst_ConfigFile::openAsksBeforeReplacingUnsavedData()
{
    QFETCH(Answer, answer);
    QFETCH(bool, loads);

    const QString path = QDir(dir_.path()).filePath("other.cvn");
    WriteFile(path, ForeignConfiguration(0x10));
    // One changed byte makes the unsaved image differ from the default, so a load is visible as a
    // change.
    state_.image[40] = 0x99;  // an edit not yet saved
    state_.saved = false;
    const Image before = state_.image;
    dialogs_.fileAnswers.push_back(path);
    dialogs_.answers.push_back(answer);

    ConfigFile::Open(state_, dialogs_, dir_.path());

    // The file dialog comes first and then exactly one question, whose answer decides the load.
    QCOMPARE(dialogs_.messages.size(), 1);
    const Message& m = dialogs_.messages.first();
    QCOMPARE(m.text, QString("Current Data Not Saved!\r\nLoad New Data Anyway?"));
    QCOMPARE(m.title, QString("Data Not Saved"));
    QCOMPARE(m.buttons, Buttons::YesNo);
    QCOMPARE(m.icon, Icon::Exclamation);
    QCOMPARE(state_.helpTopic, std::string("~ABOUT"));
    if (loads) {
        QCOMPARE(ImageBytes(state_.image), ForeignConfiguration(0x10));
        QVERIFY(state_.saved);
        // A load makes the chosen file the image's origin. Code 0x10 has only bit 4 set, giving
        // band 4, and the file's byte 0 of 7 appears as channelCount.
        QVERIFY(state_.origin.kind == ImageOrigin::Kind::File);
        QCOMPARE(state_.origin.path, path.toStdString());
        QCOMPARE(state_.bandIndex, 4);
        QCOMPARE(state_.channelCount, 7);
        QCOMPARE(modRegistry::GetSetting("FreqBand", "Band", "x"), QString("4"));
    } else {
        QVERIFY(state_.image == before);
        QVERIFY(!state_.saved);
        // Answering No leaves the origin at StartUp and the stored band untouched.
        QVERIFY(state_.origin.kind == ImageOrigin::Kind::StartUp);
        QCOMPARE(state_.bandIndex, 1);
        QCOMPARE(modRegistry::GetSetting("FreqBand", "Band", "x"), QString("1"));
    }
}

void tst_ConfigFile::openAdoptsBand_data()
{
    QTest::addColumn<int>("bandCode");
    QTest::addColumn<int>("band");
    // Traces: 0x08 gives 3; 0x05 has bits 0 and 2 and the lowest wins, giving 0. Codes 0x00 and
    // 0xE0 set no bit from 0 to 4, so the current band 1 stays.
    QTest::newRow("band code 8") << 0x08 << 3;
    QTest::newRow("lowest bit wins") << 0x05 << 0;
    QTest::newRow("no band bit keeps the band") << 0x00 << 1;
    QTest::newRow("only bits above the bands") << 0xE0 << 1;
}

void tst_ConfigFile::openAdoptsBand()
{
    QFETCH(int, bandCode);
    QFETCH(int, band);

    // A stale stored value shows that the band is written also when it stays.
    modRegistry::SaveBand(3);
    const QString path = QDir(dir_.path()).filePath("band.cvn");
    WriteFile(path, ForeignConfiguration(static_cast<std::uint8_t>(bandCode)));
    dialogs_.fileAnswers.push_back(path);

    ConfigFile::Open(state_, dialogs_, dir_.path());

    QCOMPARE(state_.bandIndex, band);
    // The band limits are taken from the Bands() table at the new index.
    QCOMPARE(state_.bandLower, Bands()[static_cast<std::size_t>(band)].lower);
    QCOMPARE(state_.bandUpper, Bands()[static_cast<std::size_t>(band)].upper);
    // The setting reads back the band even when it stayed 1, overwriting the stale 3.
    QCOMPARE(modRegistry::GetSetting("FreqBand", "Band", "x"), QString::number(band));
}

void tst_ConfigFile::openReadsUpTo385Bytes_data()
{
    QTest::addColumn<int>("size");
    // Rows cover an exact configuration, one extra byte, an overlong file (read is cut at
    // kImageSize), a short file (zero-padded) and an empty file (all zero yet still a load).
    QTest::newRow("384 bytes") << 384;
    QTest::newRow("385 bytes fill the spare byte") << 385;
    QTest::newRow("longer file: only 385 bytes read") << 400;
    QTest::newRow("short file: the rest becomes 0") << 100;
    QTest::newRow("empty file") << 0;
}

void tst_ConfigFile::openReadsUpTo385Bytes()
{
    QFETCH(int, size);

    QByteArray bytes(size, '\0');
    // 0x80 + i % 100 never equals the 0x5A fill or the zero padding, so leftovers and padding both
    // show up.
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(0x80 + i % 100);
    const QString path = QDir(dir_.path()).filePath("sized.cvn");
    WriteFile(path, bytes);
    state_.image.fill(0x5A);  // whatever was there before must not survive
    dialogs_.fileAnswers.push_back(path);

    ConfigFile::Open(state_, dialogs_, dir_.path());

    // Truncating and then padding with zeros gives the expected image; for size 100, 100 file
    // bytes are followed by zeros up to kImageSize.
    const QByteArray expected = bytes.left(static_cast<qsizetype>(kImageSize)).leftJustified(kImageSize, '\0');
    QCOMPARE(ImageBytes(state_.image, kImageSize), expected);
    // Even an empty file leaves the image marked as saved.
    QVERIFY(state_.saved);
}

void tst_ConfigFile::openUnreadableFileEndsQuietly()
{
    // A folder named like a configuration file exists but cannot be read.
    const QString path = QDir(dir_.path()).filePath("folder.cvn");
    // The folder passes the existence and extension checks but cannot be opened as a file.
    QVERIFY(QDir().mkpath(path));
    state_.saved = false;
    const Image before = state_.image;
    dialogs_.fileAnswers.push_back(path);

    ConfigFile::Open(state_, dialogs_, dir_.path());

    // No answer is queued for the question, and the test expects no read error, unchanged data and
    // the help topic restored.
    QCOMPARE(dialogs_.messages.size(), 1);  // only the unsaved-data question
    QVERIFY(state_.image == before);
    QVERIFY(!state_.saved);
    QCOMPARE(state_.helpTopic, std::string("~ABOUT"));
}

void tst_ConfigFile::saveDefaultImage()
{
    state_ = {};
    state_.bandIndex = 0;
    BuildDefaultImage(state_);
    state_.saved = false;
    const QString path = QDir(dir_.path()).filePath("VESTANE COMMS.cvn");
    dialogs_.fileAnswers.push_back(path);
    // A new file name must not raise the overwrite question.
    dialogs_.onMessage = [](const Message&) { QFAIL("no question for a new file"); };

    ConfigFile::Save(state_, dialogs_, dir_.path());

    // The save dialog proposes DefaultSaveName of the image in the start folder, with "cvn" as the
    // default suffix.
    QCOMPARE(dialogs_.saveRequests, QStringList{QDir(dir_.path()).filePath("VESTANE COMMS.cvn")});
    QCOMPARE(dialogs_.filters, QStringList{"Corvane Files (*.cvn)|*.cvn"});
    QCOMPARE(dialogs_.suffixes, QStringList{"cvn"});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file holds only the configuration part. Bytes 368 to 382 are the blank-padded 15-byte
    // name text, and byte 383 has a fixed value.
    QCOMPARE(bytes.size(), 384);
    QCOMPARE(bytes.mid(368, 15), QByteArray("VESTANE COMMS  "));
    QCOMPARE(static_cast<std::uint8_t>(bytes[383]), std::uint8_t{0xA7});
    QCOMPARE(bytes, ImageBytes(state_.image));
    QVERIFY(state_.saved);
    // The image in memory is now that file's.
    QVERIFY(state_.origin.kind == ImageOrigin::Kind::File);
    QCOMPARE(state_.origin.path, path.toStdString());
    QCOMPARE(state_.helpTopic, std::string("~ABOUT"));
}

void tst_ConfigFile::saveOverwriteQuestion_data()
{
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<int>("dialogsShown");
    QTest::addColumn<bool>("written");

    // Each No reopens the save dialog; Cancel ends the whole save, even after earlier Nos.
    QTest::newRow("Yes overwrites") << QList<Answer>{Answer::Yes} << 1 << true;
    QTest::newRow("No twice, then Yes") << QList<Answer>{Answer::No, Answer::No, Answer::Yes} << 3 << true;
    QTest::newRow("Cancel keeps the file") << QList<Answer>{Answer::Cancel} << 1 << false;
    QTest::newRow("No, then Cancel") << QList<Answer>{Answer::No, Answer::Cancel} << 2 << false;
}

void tst_ConfigFile::saveOverwriteQuestion()
{
    QFETCH(QList<Answer>, answers);
    QFETCH(int, dialogsShown);
    QFETCH(bool, written);

    const QString path = QDir(dir_.path()).filePath("existing.cvn");
    const QByteArray old("an older configuration");
    WriteFile(path, old);
    state_.saved = false;
    for (Answer a : answers) {
        dialogs_.fileAnswers.push_back(path);
        dialogs_.answers.push_back(a);
    }
    dialogs_.onMessage = [this](const Message&) { QCOMPARE(state_.helpTopic, std::string("~SAVE FILE")); };

    ConfigFile::Save(state_, dialogs_, dir_.path());

    QCOMPARE(dialogs_.saveRequests.size(), dialogsShown);
    // Every reopened dialog proposes the same path as the first.
    QCOMPARE(dialogs_.saveRequests, QStringList(dialogsShown, dialogs_.saveRequests.first()));
    QCOMPARE(dialogs_.messages.size(), dialogsShown);
    for (const Message& m : dialogs_.messages) {
        QCOMPARE(m.text, QString("File Exists...Overwrite it?"));
        QCOMPARE(m.title, QString("File Warning"));
        QCOMPARE(m.buttons, Buttons::YesNoCancel);
        QCOMPARE(m.icon, Icon::Exclamation);
        QCOMPARE(m.defaultButton, Answer::Cancel);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // After Cancel the older file content must survive byte for byte.
    QCOMPARE(file.readAll(), written ? ImageBytes(state_.image) : old);
    QCOMPARE(state_.saved, written);
    QCOMPARE(state_.helpTopic, std::string("~ABOUT"));
}

void tst_ConfigFile::saveFailureKeepsFlagAndFile()
{
    // The target folder is missing, so nothing can be written.
    const QString path = QDir(dir_.path()).filePath("no such folder/site.cvn");
    state_.saved = false;
    dialogs_.fileAnswers.push_back(path);

    const Image before = state_.image;

    ConfigFile::Save(state_, dialogs_, dir_.path());

    // The file name and the system's reason.
    QCOMPARE(dialogs_.messages.size(), 1);
    const Message& m = dialogs_.messages.first();
    // The text is a heading, the native path and then the system's reason; the length check only
    // confirms that some reason follows.
    QVERIFY2(m.text.startsWith("File could not be saved!\r\n" + QDir::toNativeSeparators(path) + "\r\n"),
             qPrintable(m.text));
    QVERIFY(m.text.size() > path.size() + 30);
    QCOMPARE(m.title, QString("File Error"));
    QCOMPARE(m.icon, Icon::Critical);
    // A failed save leaves no partial file, and the next line shows the image is untouched.
    QVERIFY(!QFile::exists(path));
    QVERIFY(state_.image == before);
    QVERIFY(!state_.saved);
    // The folder of a failed save is not remembered.
    QVERIFY(modRegistry::LastFolder().isEmpty());
    QCOMPARE(state_.helpTopic, std::string("~ABOUT"));
    // No temporary file is left behind either.
    QCOMPARE(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void tst_ConfigFile::saveOverSomethingUnwritableKeepsIt()
{
    // Where the file would go stands a folder; it survives the attempt.
    const QString path = QDir(dir_.path()).filePath("taken.cvn");
    // A non-empty folder stands at the target path; answering Yes to the overwrite question must
    // still not remove it.
    QDir().mkpath(path + "/inside");
    state_.saved = false;
    dialogs_.fileAnswers.push_back(path);
    dialogs_.answers.push_back(Answer::Yes);

    ConfigFile::Save(state_, dialogs_, dir_.path());

    // Two messages are expected: the overwrite question, then the save error.
    QCOMPARE(dialogs_.texts().size(), 2);
    QVERIFY(dialogs_.texts().last().startsWith("File could not be saved!\r\n" + QDir::toNativeSeparators(path)));
    QVERIFY(QFileInfo(path + "/inside").isDir());
    QVERIFY(!state_.saved);
}

void tst_ConfigFile::unreadableFileTellsAndKeepsImage()
{
    // A folder with the extension: it exists, but cannot be read as a file.
    const QString path = QDir(dir_.path()).filePath("folder.cvn");
    QDir().mkpath(path);
    state_.saved = false;
    const Image before = state_.image;
    dialogs_.fileAnswers.push_back(path);
    // Yes answers the unsaved-data question, so the read is tried and its error arrives as the
    // second message.
    dialogs_.answers.push_back(Answer::Yes);

    ConfigFile::Open(state_, dialogs_, dir_.path());

    QCOMPARE(dialogs_.texts().size(), 2);
    const Message& m = dialogs_.messages.last();
    QVERIFY2(m.text.startsWith("File could not be read!\r\n" + QDir::toNativeSeparators(path) + "\r\n"),
             qPrintable(m.text));
    QVERIFY(m.text.size() > path.size() + 30);
    QCOMPARE(m.icon, Icon::Critical);
    QVERIFY(state_.image == before);
    QVERIFY(!state_.saved);
    QCOMPARE(state_.bandIndex, 1);
}

void tst_ConfigFile::dialogsStartInTheLastFolder()
{
    // No folder used yet: the program's folder while it is writable, else the
    // user's documents.
    ConfigFile::Open(state_, dialogs_, dir_.path());
    // When the program folder does not exist, the dialog falls back to the user's documents
    // folder.
    const QString missing = QDir(dir_.path()).filePath("not installed here");
    ConfigFile::Open(state_, dialogs_, missing);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QCOMPARE(dialogs_.openRequests,
             QStringList({QDir(dir_.path()).filePath("*.cvn"), QDir(documents).filePath("*.cvn")}));

    // A save elsewhere is remembered, in the settings store, for both dialogs.
    const QString site = QDir(dir_.path()).filePath("sites");
    QDir().mkpath(site);
    dialogs_.fileAnswers.push_back(QDir(site).filePath("north.cvn"));
    // Saving into another folder stores it as LastFolder, even though the passed program folder is
    // missing.
    ConfigFile::Save(state_, dialogs_, missing);
    QCOMPARE(modRegistry::GetSetting("Files", "LastFolder", QString()), site);
    dialogs_.openRequests.clear();
    dialogs_.saveRequests.clear();
    // Both dialogs now start in the remembered folder, whatever program folder is passed; Save
    // still proposes the name from the image.
    ConfigFile::Open(state_, dialogs_, dir_.path());
    ConfigFile::Save(state_, dialogs_, dir_.path());
    QCOMPARE(dialogs_.openRequests, QStringList{QDir(site).filePath("*.cvn")});
    QCOMPARE(dialogs_.saveRequests, QStringList{QDir(site).filePath("VESTANE COMMS.cvn")});
}

void tst_ConfigFile::defaultSaveName_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("name");

    // Traces: blanks are trimmed at both ends, and an all-blank field gives an empty name. Each
    // "/", "\" and ":" becomes "_", and each ".." becomes "_", so "../../" turns into four
    // underscores. A single dot is kept.
    QTest::newRow("default") << QByteArray("VESTANE COMMS  ") << "VESTANE COMMS";
    QTest::newRow("blanks both sides") << QByteArray("  SITE 4       ") << "SITE 4";
    QTest::newRow("all blank") << QByteArray("               ") << "";
    QTest::newRow("climbs out") << QByteArray("../../etc/pass ") << "____etc_pass";
    QTest::newRow("drive and backslash") << QByteArray("C:\\WINDOWS\\X   ") << "C__WINDOWS_X";
    QTest::newRow("dots alone") << QByteArray("..             ") << "_";
    QTest::newRow("single dots stay") << QByteArray("SITE.V2        ") << "SITE.V2";
    // The explicit length of 15 is needed because the embedded NUL would end a plain C-string
    // constructor early.
    QTest::newRow("control bytes") << QByteArray("AB\0\nCD         ", 15) << "AB__CD";
    // DEL and bytes 0x80 to 0x9F become "_", while 0xE9 stays as its Latin-1 character.
    QTest::newRow("DEL and high control bytes") << QByteArray("A\x7f" "B\x85" "C\x9f" "D\xe9       ", 15)
                                               << QString::fromLatin1("A_B_C_D\xe9");
}

void tst_ConfigFile::defaultSaveName()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, name);
    // Each row must fill exactly the 15-byte name field.
    QCOMPARE(text.size(), 15);

    // The rest of the image stays zero, so only the name field can affect the result.
    Image image{};
    std::copy(text.cbegin(), text.cend(), image.begin() + kFileNameStart);
    QCOMPARE(ConfigFile::DefaultSaveName(image), name);
}

void tst_ConfigFile::initTestCase()
{
    // The tests write settings: only ever into the folder ctest gives them.
    QVERIFY2(qEnvironmentVariable("XDG_CONFIG_HOME").contains("test-home"), "run through ctest");
}

// QTEST_MAIN creates the application object and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_ConfigFile)
#include "tst_ConfigFile.moc"
