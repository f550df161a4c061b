// The Print command through the main window: the editors printed from the
// image as they open, one page each, and nothing changed by printing.
#include "app/frmMain.h"
#include "model/Image.h"
#include "model/SystemBlock.h"
#include "support/NullPort.h"
#include "support/PrintedPdf.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QMdiArea>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;
using namespace corvane::test;

class tst_printCommand : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void printsTheEditorsFromTheImage_data();
    void printsTheEditorsFromTheImage();
    void cancelPrintsNothing();

private:
    QStringList VisibleEditors() const;

    NullPort port_;
    // Made again for each test in init(), so printer answers, requests and messages start from
    // zero every time.
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<frmMain> main_;
    QTemporaryDir dir_;
};

void tst_printCommand::init()
{
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Corvane", "Corvane").clear();
    dialogs_ = std::make_unique<ScriptedDialogs>();
    main_ = std::make_unique<frmMain>(*dialogs_, port_);
    main_->show();
    // A QVERIFY failing here fails the test function about to run.
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
}

void tst_printCommand::cleanup()
{
    main_.reset();
    dialogs_.reset();
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Corvane", "Corvane").clear();
}

QStringList tst_printCommand::VisibleEditors() const
{
    QStringList names;
    for (QWidget* widget : QApplication::allWidgets()) {
        // Editors are found by the "frm" prefix of their object names; the main window has one
        // too, so it is left out. After Common Data is opened, the result is {"frmSysData"}.
        if (widget->objectName().startsWith("frm") && widget != main_.get() && widget->isVisible())
            names.append(widget->objectName());
    }
    return names;
}

void tst_printCommand::printsTheEditorsFromTheImage_data()
{
    QTest::addColumn<PrintChoice>("choice");
    QTest::addColumn<int>("channels");
    QTest::newRow("Print, 1 channel") << PrintChoice::Print << 1;
    QTest::newRow("Print, 12 channels") << PrintChoice::Print << 12;
    QTest::newRow("Preview, 20 channels") << PrintChoice::Preview << 20;
}

// Unsaved changes are printed, and stay unsaved.
void tst_printCommand::printsTheEditorsFromTheImage()
{
    QFETCH(PrintChoice, choice);
    QFETCH(int, channels);

    RunState& state = main_->State();
    SystemBlock(state.image).SetFileName("BENCH UNIT 7   ");
    // The name and channel count are written into the image itself, so the pages must come from
    // the image and not from any open editor.
    SystemBlock(state.image).SetChannelCount(static_cast<std::uint8_t>(channels));
    state.channelCount = channels;
    state.saved = false;
    const Image before = state.image;
    const QString file = dir_.filePath("report.pdf");
    std::string topicWhileAsking;
    dialogs_->printerAnswers.push_back(choice);
    dialogs_->onPrinter = [&](QPrinter& printer) {
        // Runs while the printer dialog is asking, so the help topic is recorded at that moment;
        // afterwards it must be back to "~ABOUT".
        topicWhileAsking = state.helpTopic;
        PrintToPdf(printer, file);
    };

    main_->findChild<QAction*>("mnuPrint")->trigger();

    QCOMPARE(dialogs_->printerRequests, 1);
    // The printer dialog is asked exactly once; the preview is requested only for the Preview
    // choice.
    QCOMPARE(dialogs_->previewRequests, choice == PrintChoice::Preview ? 1 : 0);
    QCOMPARE(topicWhileAsking, std::string("~PRINT"));
    QCOMPARE(state.helpTopic, std::string("~ABOUT"));
    QCOMPARE(state.image, before);
    QVERIFY(!state.saved);
    QVERIFY(dialogs_->messages.isEmpty());
    QVERIFY(VisibleEditors().isEmpty());
    // The editors opened to print them are closed again, leaving no subwindows.
    QVERIFY(main_->MdiArea().subWindowList().isEmpty());

    // Two pages: Common Data, then the channel table. Only the text and image checks below need
    // the poppler tools.
    QCOMPARE(PdfPageCount(file), 2);
    if (!HavePopplerTools())
        QSKIP("poppler-utils not installed: pages not inspected");
    const QString common = PdfPageText(file, 1);
    QVERIFY2(common.startsWith("Common Data"), qPrintable(common));
    QVERIFY2(common.contains("BENCH UNIT 7"), qPrintable(common));
    QVERIFY2(common.contains("Accept Changes"), qPrintable(common));
    // One row per channel in use, each with its receive and transmit frequency.
    const QString table = PdfPageText(file, 2);
    QVERIFY2(table.startsWith("Corvane Channel Data"), qPrintable(table));
    // Each row shows the frequency twice, so 12 channels give 24 matches.
    QCOMPARE(table.count("160.61000"), 2 * channels);
    QVERIFY(table.contains("OK"));
    // Each whole window, spread over the width of the page inside its margins.
    for (int number = 1; number <= 2; ++number) {
        const QImage page = PdfPageImage(file, number);
        const QRect inked = InkedRect(page);
        // The ink stays more than 50 pixels inside each edge and covers over three quarters of the
        // page width.
        QVERIFY(inked.left() > 50 && inked.right() < page.width() - 50);
        QVERIFY(inked.top() > 50 && inked.bottom() < page.height() - 50);
        QVERIFY2(inked.width() > page.width() * 3 / 4, qPrintable(QString::number(inked.width())));
    }
}

void tst_printCommand::cancelPrintsNothing()
{
    const QString file = dir_.filePath("cancelled.pdf");
    dialogs_->onPrinter = [&](QPrinter& printer) { PrintToPdf(printer, file); };
    main_->mnuCommonData_Click();
    QCOMPARE(VisibleEditors(), QStringList{"frmSysData"});

    // With no printer answer queued, the dialog is treated as cancelled.
    main_->findChild<QAction*>("mnuPrint")->trigger();

    QCOMPARE(dialogs_->printerRequests, 1);
    QVERIFY(!QFile::exists(file));
    // The Common Data editor that was open before printing is closed as well, even though nothing
    // was printed.
    QVERIFY(VisibleEditors().isEmpty());
    QVERIFY(main_->MdiArea().subWindowList().isEmpty());
    QCOMPARE(main_->State().helpTopic, std::string("~ABOUT"));
    // Cancelling leaves the image marked as saved.
    QVERIFY(main_->State().saved);
}

QTEST_MAIN(tst_printCommand)
#include "tst_printCommand.moc"
