// File > Print Site Report… through the main window: the print dialog, the
// report of the image in memory on the chosen printer or in the preview, and
// nothing changed by it.
#include "app/frmMain.h"
#include "model/ChannelRecord.h"
#include "model/SystemBlock.h"
#include "support/NullPort.h"
#include "support/PrintedPdf.h"
#include "support/ScriptedDialogs.h"
#include "support/SiteImage.h"

#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;
using namespace corvane::test;

namespace {

// Minute precision serves both the file's modification time in the heading and the "Printed"
// stamp. A print that runs across a minute boundary is still accepted, because the stamp is
// compared with the time both before and after the trigger.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm");

// The text of every page, as a reader's search finds it.
QString AllPages(const QString& file)
{
    // Pages are numbered from 1. Each page's text is folded to NFKC, so compatibility forms such
    // as ligatures match plain search strings. A space follows each page so that the last word of
    // one page never runs into the first word of the next.
    QString text;
    for (int page = 1; page <= PdfPageCount(file); ++page)
        text += PdfPageText(file, page).normalized(QString::NormalizationForm_KC) + QLatin1Char(' ');
    return text;
}

}  // namespace

// Every slot gets its own main window, scripted dialogs and null port from init. The temporary
// folder dir_ lives as long as the test object, so every row of a data-driven slot writes its PDF
// and site file into one folder.
class tst_siteReportCommand : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuEntryFollowsPrint();
    void reportsTheImageInMemory_data();
    void reportsTheImageInMemory();
    void cancelPrintsNothing();

private:
    // port_ and dialogs_ are handed to main_'s constructor in init. port_ is declared before
    // main_, so it is destroyed after it. cleanup resets main_ before dialogs_ for the same
    // reason.
    NullPort port_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<frmMain> main_;
    QTemporaryDir dir_;
};

void tst_siteReportCommand::init()
{
    // Stored settings in the user scope under Corvane/Corvane are wiped before each window is
    // built. Anything kept by an earlier slot or row, such as a file just opened or saved,
    // therefore cannot shape this window.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Corvane", "Corvane").clear();
    dialogs_ = std::make_unique<ScriptedDialogs>();
    main_ = std::make_unique<frmMain>(*dialogs_, port_);
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    // Messages raised while the window starts are dropped, so the later isEmpty checks see only
    // what the command itself shows.
    dialogs_->messages.clear();
}

void tst_siteReportCommand::cleanup()
{
    // The quit is marked as already confirmed before the window is destroyed. main_ is destroyed
    // before the dialogs it was built with.
    main_->State().quitConfirmed = true;
    main_.reset();
    dialogs_.reset();
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Corvane", "Corvane").clear();
}

// The picture print stays as it was; the report comes right after it.
void tst_siteReportCommand::menuEntryFollowsPrint()
{
    QStringList names;
    QAction* entry = nullptr;
    for (QAction* action : main_->findChild<QMenu*>("mnuFile")->actions()) {
        names << action->objectName();
        if (action->objectName() == QLatin1String("mnuSiteReport"))
            entry = action;
    }
    // This is the exact order of the File menu's entries. An entry added or moved anywhere fails
    // this comparison, not only one next to the report.
    QCOMPARE(names, (QStringList{"mnuOpen", "mnuOpenRecent", "mnuSave", "mnuPrint", "mnuSiteReport", "mnuExit"}));
    QVERIFY(entry);
    // Removing '&' makes the mnemonic's position irrelevant. The title must end in the single
    // ellipsis character U+2026, not three full stops.
    QCOMPARE(entry->text().remove('&'), QString::fromUtf8("Print Site Report\u2026"));
}

void tst_siteReportCommand::reportsTheImageInMemory_data()
{
    // origin picks how the image reached memory: start-up, opened from a file or saved to one.
    // edited adds an unsaved change, and choice is the answer given in the print dialog. Only the
    // edited row asks for the preview.
    QTest::addColumn<QString>("origin");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<PrintChoice>("choice");
    QTest::newRow("start-up image, Print") << "start-up" << false << PrintChoice::Print;
    QTest::newRow("opened file, Print") << "open" << false << PrintChoice::Print;
    QTest::newRow("opened file with changes, Preview") << "open" << true << PrintChoice::Preview;
    QTest::newRow("saved file, Print") << "save" << false << PrintChoice::Print;
}

// The heading tells where the image came from; the settings and the channels
// in use are the image's, unsaved changes included; printing changes nothing
// and closes the editors first, as every command does.
void tst_siteReportCommand::reportsTheImageInMemory()
{
    QFETCH(QString, origin);
    QFETCH(bool, edited);
    QFETCH(PrintChoice, choice);
    RunState& state = main_->State();
    const QString site = dir_.filePath(QStringLiteral("site12.cvn"));
    // The folder is shared by all rows, so a site file left by an earlier row is removed first.
    // Open and Save then make it afresh and give it a new modification time.
    QFile::remove(site);
    QString fileLine = QStringLiteral("File none: the start-up configuration, not saved");
    if (origin == QLatin1String("open")) {
        const Image image = SiteImage(0, 12);
        QFile file(site);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(kConfigSize));
        file.close();
        // The queued path answers the file dialog that the Open command asks, so the 12-channel
        // image written just above is loaded.
        dialogs_->fileAnswers.push_back(site);
        main_->findChild<QAction*>("mnuOpen")->trigger();
    } else if (origin == QLatin1String("save")) {
        dialogs_->fileAnswers.push_back(site);
        main_->findChild<QAction*>("mnuSave")->trigger();
    }
    if (origin != QLatin1String("start-up"))
        fileLine = "File site12.cvn, modified " + QFileInfo(site).lastModified().toString(kTimeFormat);
    if (edited) {
        // This edits record index 11 straight in the image, bypassing any editor. The saved flag
        // is therefore cleared by hand, and the heading must then say that changes are not saved.
        ChannelRecord(state.image, 11).SetRxFrequency("159.98765");
        state.saved = false;
        fileLine += QStringLiteral(", with changes not saved");
    }
    main_->mnuCommonData_Click();
    dialogs_->messages.clear();
    // The image bytes and the saved flag are kept from just before the trigger. After printing,
    // both must compare equal.
    const Image before = state.image;
    const bool saved = state.saved;
    const QString file = dir_.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    std::string topicWhileAsking;
    dialogs_->printerAnswers.push_back(choice);
    // This runs while the printer dialog is up. It captures the help topic, requires that no child
    // window is still open, and writes the printout to a PDF named after the row's tag.
    dialogs_->onPrinter = [&](QPrinter& printer) {
        topicWhileAsking = state.helpTopic;
        QVERIFY(main_->MdiArea().subWindowList().isEmpty());
        PrintToPdf(printer, file);
    };
    // from and to bracket the trigger. The printed stamp must match one of them at minute
    // precision.
    const QDateTime from = QDateTime::currentDateTime();

    main_->findChild<QAction*>("mnuSiteReport")->trigger();

    const QDateTime to = QDateTime::currentDateTime();
    QCOMPARE(dialogs_->printerRequests, 1);
    // The preview is asked for only in the Preview row. Print sends the pages straight to the
    // printer.
    QCOMPARE(dialogs_->previewRequests, choice == PrintChoice::Preview ? 1 : 0);
    // The help topic is ~PRINT while the question is open and back to ~ABOUT once the command has
    // finished.
    QCOMPARE(topicWhileAsking, std::string("~PRINT"));
    QCOMPARE(state.helpTopic, std::string("~ABOUT"));
    QVERIFY(state.image == before);
    QCOMPARE(state.saved, saved);
    QVERIFY(dialogs_->messages.isEmpty());
    QVERIFY(main_->MdiArea().subWindowList().isEmpty());
    // Reading pages needs poppler-utils. Without them the row is skipped, but only after every
    // state check above has already passed.
    if (!HavePopplerTools())
        QSKIP("poppler-utils not installed: pages not read");

    const QString text = AllPages(file);
    // Byte 0 of the image is taken as the number of channels in use. It feeds the "of 20" line and
    // picks the last channel to find.
    const int channels = state.image[0];
    // The text must start with the title, the trimmed file name from the system block, the file
    // line built above, and then "Printed".
    QVERIFY2(text.startsWith("Corvane Site Report File Name " +
                             QString::fromStdString(SystemBlock(state.image).FileName()).trimmed() + ' ' + fileLine +
                             " Printed "),
             qPrintable(text));
    QVERIFY2(text.contains("Printed " + from.toString(kTimeFormat)) || text.contains("Printed " + to.toString(kTimeFormat)),
             qPrintable(text));
    QVERIFY(text.contains("Program Corvane Programmer " CORVANE_VERSION " "));
    QVERIFY(text.contains(QStringLiteral("Channels in use: %1 of 20").arg(channels)));
    // The last channel in use must be listed with its RX frequency. Record index channels - 1 is
    // channel number channels.
    QVERIFY(text.contains(QStringLiteral("%1 %2 ").arg(channels).arg(QString::fromStdString(ChannelRecord(state.image, channels - 1).RxFrequency()))));
    // The next record must not be listed. The leading space keeps a longer number ending in the
    // same digits from matching.
    QVERIFY(!text.contains(QStringLiteral(" %1 %2 ").arg(channels + 1).arg(QString::fromStdString(ChannelRecord(state.image, channels).RxFrequency()))));
    QVERIFY(text.contains("page 1 of "));
}

// No printer answer is queued here. The dialog is still asked for once, but no PDF may appear and
// no preview may be asked for. Image, saved flag and help topic must be as before.
void tst_siteReportCommand::cancelPrintsNothing()
{
    const QString file = dir_.filePath("cancelled.pdf");
    dialogs_->onPrinter = [&](QPrinter& printer) { PrintToPdf(printer, file); };
    const Image before = main_->State().image;

    main_->findChild<QAction*>("mnuSiteReport")->trigger();

    QCOMPARE(dialogs_->printerRequests, 1);
    QCOMPARE(dialogs_->previewRequests, 0);
    QVERIFY(!QFile::exists(file));
    QVERIFY(main_->State().image == before);
    // The start-up image counts as saved, and a cancelled report must leave it so.
    QVERIFY(main_->State().saved);
    QCOMPARE(main_->State().helpTopic, std::string("~ABOUT"));
}

QTEST_MAIN(tst_siteReportCommand)
#include "tst_siteReportCommand.moc"
