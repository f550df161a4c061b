// What the main window knows of its configuration: the file in the title and
// the unsaved mark, the recent files, a file given at start-up, handed over
// or dropped, and the status bar.
#include "app/CommandLine.h"
#include "app/MainStatusBar.h"
#include "app/frmMain.h"
#include "link/frmCom.h"
#include "support/NullPort.h"
#include "support/ScriptedDialogs.h"
#include "ui/modPublics.h"
#include "ui/modRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace corvane;
using corvane::test::NullPort;
using corvane::test::ScriptedDialogs;

namespace {

// The exact question the main window asks before it replaces an unsaved image; tests compare
// dialogs_->texts() against it, so the \r\n break must match too.
const QString kLoadUnsaved = QStringLiteral("Current Data Not Saved!\r\nLoad New Data Anyway?");

// "[*]" is Qt's placeholder for the unsaved mark. Qt shows or hides it from isWindowModified(), so
// the title string stays the same whether or not the image is saved.
QString Title(const QString& document) { return document + QStringLiteral("[*] \u2014 Corvane Programmer"); }

// Files opened from outside wait until start-up is over.
bool ShowStarted(frmMain& main)
{
    main.show();
    // Waits up to qWaitFor's default five seconds for start-up to end, and returns false if it
    // never does; callers wrap the result in QVERIFY.
    return QTest::qWaitFor([&main] { return main.StartedUp(); });
}

// A band 2 configuration with the given channel count.
QString WriteConfig(const QTemporaryDir& dir, const QString& name, int channels = 3)
{
    RunState s;
    s.bandIndex = 2;
    // A band 2 image is shown as "UHF: 400-470 MHz" in the status bar once opened.
    BuildDefaultImage(s);
    // Byte 0 of the image is what the window reads as the channel count: WriteConfig(dir_,
    // "site12.cvn", 12) makes the status bar say "12 channels".
    s.image[0] = static_cast<std::uint8_t>(channels);
    QFile file(dir.filePath(name));
    // Only kConfigSize bytes are written. The path is returned even if the file could not be
    // opened, so such a failure shows up only when the test opens it.
    if (file.open(QIODevice::WriteOnly))
        file.write(reinterpret_cast<const char*>(s.image.data()), static_cast<qint64>(kConfigSize));
    return file.fileName();
}

// Changes the time-out timer in Common Data, as the user does.
void EditCommonData(frmMain& main)
{
    main.mnuCommonData_Click();
    // The Common Data window is looked up by object name and used without a check, so
    // mnuCommonData_Click must have opened it.
    auto* tot = modPublics::FindChildWindow(main.MdiArea(), QStringLiteral("frmSysData"))
                    ->findChild<QComboBox*>(QStringLiteral("cmbTOT"));
    tot->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so it is
    // emitted here to take the same path a user's pick takes; the tests then expect the unsaved
    // mark.
    emit tot->activated(0);
}

QStringList RecentCaptions(frmMain& main)
{
    auto* menu = main.findChild<QMenu*>(QStringLiteral("mnuOpenRecent"));
    // Emitting aboutToShow runs what the window does when the menu opens, so the actions read
    // below are the ones a user would see.
    emit menu->aboutToShow();
    QStringList captions;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator())
            captions.append(action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (grey)")));
    }
    return captions;
}

bool Drop(QWidget& target, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &enter);
    // As with a real drag, the drop is sent only if the enter event was accepted; a refused enter
    // returns false.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &drop);
    // Lets anything the drop queued run before the result and the window state are checked.
    QCoreApplication::processEvents();
    return drop.isAccepted();
}

// With CORVANE_SCREENSHOT_DIR set, the window as a user sees it: offscreen
// there is no window manager, so its title bar is drawn above the grab, with
// the unsaved mark where the platform puts it.
void SaveScreenshot(QWidget& window, const QString& name)
{
    const QString folder = qEnvironmentVariable("CORVANE_SCREENSHOT_DIR");
    // Without the variable nothing is drawn or saved, so normal runs leave no files behind.
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QPixmap content = window.grab();
    const int bar = 30;
    QPixmap shot(content.width(), content.height() + bar);
    shot.fill(QColor(0x3c, 0x3c, 0x3c));
    QPainter painter(&shot);
    painter.drawPixmap(0, bar, content);
    painter.setPen(Qt::white);
    QString title = window.windowTitle();
    // Mimics Qt's own handling of the placeholder: "site12.cvn[*] — Corvane Programmer" becomes
    // "site12.cvn* — Corvane Programmer" when modified, or loses the mark when saved.
    title.replace(QStringLiteral("[*]"), window.isWindowModified() ? QStringLiteral("*") : QString());
    painter.drawText(QRect(0, 0, shot.width(), bar), Qt::AlignCenter, title);
    // The painter must end before the pixmap is saved.
    painter.end();
    shot.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

}  // namespace

class tst_mainDocument : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void titleFollowsFileAndSavedFlag();
    void recentFiles();
    void recentFileOpensThroughOpen();
    void commandLine_data();
    void commandLine();
    void fileGivenAtStartOpensAfterStartUp();
    void handedOverFileAsksAboutUnsavedData();
    void drop_data();
    void drop();
    void statusBarFollowsPortBandAndChannels();

private:
    QTemporaryDir dir_;
    NullPort port_;
    // Made again for each test in init(), so queued answers and recorded messages never carry from
    // one test to the next; port_ lives for the whole run.
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<frmMain> main_;
};

void tst_mainDocument::init()
{
    // Recent files and the saved port live in this store, as recentFiles() and the status bar test
    // show, so each test starts from an empty one.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Corvane", "Corvane").clear();
    dialogs_ = std::make_unique<ScriptedDialogs>();
    main_ = std::make_unique<frmMain>(*dialogs_, port_);
    // Other tests expect no start-up message, and this folder gives none;
    // fileGivenAtStartOpensAfterStartUp shows the message a folder without Corvane.hlp gives.
    main_->SetProgramFolder(QCoreApplication::applicationDirPath());
}

void tst_mainDocument::cleanup()
{
    // The window is built from references to the dialogs and the port, so it is destroyed before
    // the dialogs it uses.
    main_.reset();
    dialogs_.reset();
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Corvane", "Corvane").clear();
}

void tst_mainDocument::titleFollowsFileAndSavedFlag()
{
    frmMain& main = *main_;
    QVERIFY(ShowStarted(main));
    QCOMPARE(main.windowTitle(), Title("Untitled"));
    QVERIFY(!main.isWindowModified());

    EditCommonData(main);
    QVERIFY(main.isWindowModified());

    const QString site = WriteConfig(dir_, "site12.cvn");
    dialogs_->fileAnswers.push_back(site);
    // Open over unsaved edits asks kLoadUnsaved first; Yes lets the file load.
    dialogs_->answers.push_back(Answer::Yes);
    main.mnuOpen_Click();
    QCOMPARE(dialogs_->texts(), QStringList{kLoadUnsaved});
    // The title shows the file name only, not its folder.
    QCOMPARE(main.windowTitle(), Title("site12.cvn"));
    QVERIFY(!main.isWindowModified());

    EditCommonData(main);
    QVERIFY(main.isWindowModified());
    // The scripted save dialog answers with this path, and the title follows the saved name.
    dialogs_->fileAnswers.push_back(dir_.filePath("site13.cvn"));
    main.mnuSave_Click();
    QCOMPARE(main.windowTitle(), Title("site13.cvn"));
    QVERIFY(!main.isWindowModified());

    // A cancelled Open keeps the title.
    main.mnuOpen_Click();
    // The Save used up fileAnswers, so this Open gets no file.
    QCOMPARE(main.windowTitle(), Title("site13.cvn"));
}

void tst_mainDocument::recentFiles()
{
    frmMain& main = *main_;
    QVERIFY(ShowStarted(main));
    // With no files yet, only the disabled Clear entry is listed.
    QCOMPARE(RecentCaptions(main), QStringList{"&Clear Recent Files (grey)"});

    QStringList paths;
    for (int i = 1; i <= 9; ++i) {
        paths.append(WriteConfig(dir_, QStringLiteral("f%1.cvn").arg(i)));
        main.OpenFile(paths.last());
    }
    // Expected order, most recent first: f4 moved to the top without a duplicate, then f9 down to
    // f5, then f3 and f2. The list holds eight, so f1 has dropped off.
    main.OpenFile(paths[3]);  // opened again: back to the top, once
    // f9 stays in the list after its file is removed, but shown greyed.
    QVERIFY(QFile::remove(paths[8]));

    const QString folder = QDir::toNativeSeparators(dir_.path());
    QStringList expected;
    int n = 0;
    for (int i : {4, 9, 8, 7, 6, 5, 3, 2}) {
        // Captions read "&n name  (folder)", with the number as the accelerator and the folder in
        // native separators.
        expected.append(QStringLiteral("&%1 f%2.cvn  (%3)").arg(++n).arg(i).arg(folder) +
                        (i == 9 ? QStringLiteral(" (grey)") : QString()));
    }
    expected.append("&Clear Recent Files");
    QCOMPARE(RecentCaptions(main), expected);
    // Kept in the settings store, under the documented key.
    QCOMPARE(QSettings(QSettings::NativeFormat, QSettings::UserScope, "Corvane", "Corvane")
                 .value("RecentFiles/Files").toStringList().size(),
             8);

    // Clearing leaves only the Clear entry, disabled again.
    main.findChild<QAction*>("mnuClearRecent")->trigger();
    QCOMPARE(RecentCaptions(main), QStringList{"&Clear Recent Files (grey)"});
}

void tst_mainDocument::recentFileOpensThroughOpen()
{
    frmMain& main = *main_;
    QVERIFY(ShowStarted(main));
    // The "&" in the name tests accelerator escaping: the menu must double it, while the title
    // shows it once.
    const QString path = WriteConfig(dir_, "a&b.cvn", 7);
    main.OpenFile(path);
    main.State().saved = false;
    // Marking the image unsaved and changing byte 0 by hand stands for an edit without opening an
    // editor.
    main.State().image[0] = 1;

    QStringList captions = RecentCaptions(main);
    QVERIFY2(captions.value(0).startsWith("&1 a&&b.cvn"), qPrintable(captions.value(0)));
    dialogs_->answers.push_back(Answer::No);
    main.findChild<QAction*>("mnuRecent1")->trigger();
    QCOMPARE(dialogs_->texts(), QStringList{kLoadUnsaved});
    // Answering No leaves the image alone, seen in byte 0 still holding 1.
    QCOMPARE(main.State().image[0], std::uint8_t{1});

    main.findChild<QAction*>("mnuRecent1")->trigger();
    // The channel count 7 comes from byte 0 of the file written above.
    QCOMPARE(main.State().channelCount, 7);
    QCOMPARE(main.windowTitle(), Title("a&b.cvn"));
}

void tst_mainDocument::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("file");  // relative to the working folder
    QTest::addColumn<QString>("textStart");

    // The Start values go in as int so the data rows need no metatype for the enum.
    const int run = int(CommandLine::Start::Run);
    const int print = int(CommandLine::Start::Print);
    const int wrong = int(CommandLine::Start::Wrong);
    QTest::newRow("nothing") << QStringList{"corvane"} << run << "" << "";
    QTest::newRow("a file") << QStringList{"corvane", "site12.cvn"} << run << "site12.cvn" << "";
    QTest::newRow("a selection: the first") << QStringList{"corvane", "a.cvn", "b.cvn"} << run << "a.cvn" << "";
    // "--" ends the options, so "-x.cvn" is taken as a file.
    QTest::newRow("a name like an option") << QStringList{"corvane", "--", "-x.cvn"} << run << "-x.cvn" << "";
    // --help wins over a file given beside it: file stays empty.
    QTest::newRow("help") << QStringList{"corvane", "--help", "site12.cvn"} << print << "" << "Usage: ";
    QTest::newRow("version") << QStringList{"corvane", "--version"} << print << "" << "Corvane 1.0.9\n";
    // -h is found even among Qt's own options such as -platform xcb.
    QTest::newRow("help beside Qt's options") << QStringList{"corvane", "-platform", "xcb", "-h"} << print << ""
                                              << "Usage: ";
    QTest::newRow("unknown option") << QStringList{"corvane", "--frobnicate"} << wrong << ""
                                    << "Unknown option 'frobnicate'.";
}

void tst_mainDocument::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, start);
    QFETCH(QString, file);
    QFETCH(QString, textStart);

    QCoreApplication::setApplicationName("Corvane");
    // The version text is built from these, giving the expected "Corvane 1.0.9\n".
    QCoreApplication::setApplicationVersion("1.0.9");
    const CommandLine line = ParseCommandLine(arguments);
    QCOMPARE(int(line.start), start);
    // A file is reported as an absolute path under the current folder, e.g. "site12.cvn" becomes
    // <working folder>/site12.cvn.
    QCOMPARE(line.file, file.isEmpty() ? QString() : QDir::current().absoluteFilePath(file));
    if (textStart.isEmpty())
        QVERIFY2(line.text.isEmpty(), qPrintable(line.text));
    else
        QVERIFY2(line.text.startsWith(textStart), qPrintable(line.text));
}

// The file opens through Open's own path, after the start-up messages, so a
// missing file says what Open says.
void tst_mainDocument::fileGivenAtStartOpensAfterStartUp()
{
    frmMain& main = *main_;
    main.SetProgramFolder(dir_.path());  // no help file: a start-up message first
    main.OpenFile(dir_.filePath("missing.cvn"));
    // A file given before show() is held back: nothing is asked or said yet.
    QVERIFY(dialogs_->messages.isEmpty());
    main.show();
    // Once shown, the help-file message comes first, then Open's own message for the missing file,
    // and the title stays Untitled.
    QTRY_COMPARE(dialogs_->texts(), (QStringList{"File: Corvane.hlp not found!", "File Not Found!"}));
    QCOMPARE(main.windowTitle(), Title("Untitled"));

    auto second = std::make_unique<frmMain>(*dialogs_, port_);
    second->SetProgramFolder(QCoreApplication::applicationDirPath());
    second->OpenFile(WriteConfig(dir_, "site12.cvn", 5));
    second->show();
    // A second window with the usual folder loads its file once started: five channels and band 2
    // from WriteConfig.
    QTRY_COMPARE(second->State().channelCount, 5);
    QCOMPARE(second->State().bandIndex, 2);
    QCOMPARE(second->windowTitle(), Title("site12.cvn"));
}

void tst_mainDocument::handedOverFileAsksAboutUnsavedData()
{
    frmMain& main = *main_;
    QVERIFY(ShowStarted(main));
    EditCommonData(main);
    const QString path = WriteConfig(dir_, "handed.cvn", 6);

    dialogs_->answers.push_back(Answer::No);
    // A file handed over from outside asks the same question as Open.
    main.OpenFile(path);
    QCOMPARE(dialogs_->texts(), QStringList{kLoadUnsaved});
    QVERIFY(!main.State().saved);
    QVERIFY(main.isWindowModified());
    // No keeps the edited default image, whose count is 1, and keeps the unsaved mark.
    QCOMPARE(main.State().channelCount, 1);
    QVERIFY(!modPublics::FindChildWindow(main.MdiArea(), QStringLiteral("frmSysData")));  // closed first

    dialogs_->answers.push_back(Answer::Yes);
    main.OpenFile(path);
    QCOMPARE(main.State().channelCount, 6);
    QCOMPARE(main.windowTitle(), Title("handed.cvn"));
}

void tst_mainDocument::drop_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("taken");

    // Only one local file ending in .cvn, in either case, is taken.
    QTest::newRow("a configuration") << QStringList{"drop.cvn"} << true;
    QTest::newRow("upper case") << QStringList{"DROP.CVN"} << true;
    QTest::newRow("another type") << QStringList{"drop.txt"} << false;
    QTest::newRow("two files") << QStringList{"drop.cvn", "other.cvn"} << false;
}

void tst_mainDocument::drop()
{
    QFETCH(QStringList, names);
    QFETCH(bool, taken);

    frmMain& main = *main_;
    QVERIFY(ShowStarted(main));
    QList<QUrl> urls;
    for (const QString& name : names)
        urls.append(QUrl::fromLocalFile(WriteConfig(dir_, name, 9)));
    QCOMPARE(Drop(main, urls), taken);
    // A refused drop leaves the default image with 1 channel and the title Untitled.
    QCOMPARE(main.State().channelCount, taken ? 9 : 1);
    QCOMPARE(main.windowTitle(), Title(taken ? names.first() : QStringLiteral("Untitled")));
    // A remote URL is refused even with a .cvn name.
    QVERIFY(!Drop(main, {QUrl("https://example.com/remote.cvn")}));
}

void tst_mainDocument::statusBarFollowsPortBandAndChannels()
{
    // Ports are listed separated by ':' and numbered from 1, so saved port 2 is /dev/ttyACM0 and
    // port 1 is /dev/ttyUSB7.
    qputenv("CORVANE_SERIAL_PORTS", "/dev/ttyUSB7:/dev/ttyACM0");
    modRegistry::SavePort("2");
    frmMain& main = *main_;
    QVERIFY(ShowStarted(main));
    auto* bar = main.findChild<MainStatusBar*>();
    QVERIFY(bar && bar->isVisible());
    QCOMPARE(bar->PortText(), QString("Port 2: /dev/ttyACM0"));
    // Before any file is opened, the default band shows VHF.
    QCOMPARE(bar->BandText(), QString("VHF: 136-174 MHz"));
    QCOMPARE(bar->ChannelsText(), QString("1 channel"));

    main.OpenFile(WriteConfig(dir_, "site12.cvn", 12));
    QCOMPARE(bar->BandText(), QString("UHF: 400-470 MHz"));
    QCOMPARE(bar->ChannelsText(), QString("12 channels"));

    main.mnuCommonData_Click();
    auto* count = modPublics::FindChildWindow(main.MdiArea(), QStringLiteral("frmSysData"))
                      ->findChild<QComboBox*>(QStringLiteral("cmbNumChans"));
    count->setCurrentIndex(3);
    // Combo index 3 means 4 channels: the count is the index plus one.
    emit count->activated(3);
    QCOMPARE(bar->ChannelsText(), QString("4 channels"));

    main.mnuCommport_Click();
    // FindChildWindow gives a QWidget; the cast is needed to reach btnOK_Click.
    auto* dialog = static_cast<frmCom*>(modPublics::FindChildWindow(main.MdiArea(), QStringLiteral("frmCom")));
    dialog->findChild<QComboBox*>(QStringLiteral("cmbPort"))->setEditText("7");
    dialog->btnOK_Click();  // no such port: the dialog stays, the number is in use
    // Port 7 is past the two listed ports, yet its number is shown in the bar.
    QCOMPARE(bar->PortText(), QString("Port 7: not on this computer"));

    dialog->findChild<QComboBox*>(QStringLiteral("cmbPort"))->setEditText("1");
    dialog->btnOK_Click();
    QCOMPARE(bar->PortText(), QString("Port 1: /dev/ttyUSB7"));
    // A port that exists closes the dialog.
    QVERIFY(!modPublics::FindChildWindow(main.MdiArea(), QStringLiteral("frmCom")));

    main.resize(900, 560);
    SaveScreenshot(main, "main-window-file");
    // Cleared so these port names don't carry into later tests in this process.
    qputenv("CORVANE_SERIAL_PORTS", "");
}

QTEST_MAIN(tst_mainDocument)
#include "tst_mainDocument.moc"
