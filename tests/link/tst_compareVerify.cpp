// "Compare With Repeater" and the verified send through the main window
// against the repeater emulator, including a repeater that acknowledges a
// send but keeps a different image.
#include "link/ProgramOnEmulator.h"

#include "link/Backups.h"
#include "link/frmCompare.h"
#include "model/ImageReport.h"

#include <QDir>
#include <QSettings>

using namespace corvane;
using namespace corvane::test;

namespace {

frmCompare* CompareWindow(ShownProgram& program)
{
    return static_cast<frmCompare*>(modPublics::FindChildWindow(program.main.MdiArea(), QStringLiteral("frmCompare")));
}

// Closed and gone, with the window menu of its frame.
void CloseCompareWindow(ShownProgram& program)
{
    modPublics::CloseChildWindow(program.main.MdiArea(), QStringLiteral("frmCompare"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The backups kept so far, by content.
QList<QByteArray> KeptBackups()
{
    QList<QByteArray> contents;
    const QDir folder(Backups::Folder());
    for (const QString& name : folder.entryList({QStringLiteral("*.cvn")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            contents.append(file.readAll());
    }
    return contents;
}

QByteArray Bytes(const Image& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(kConfigSize));
}

}  // namespace

class CompareVerifyTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Corvane", "Corvane").clear();
        QDir(Backups::Folder()).removeRecursively();
    }

    // The repeater's band 3 image with 4 channels against the program's
    // start-up image: the differences by setting, nothing in the program
    // changed, not even the unsaved mark.
    void compareShowsTheDifferences()
    {
        FaultBench bench;
        bench.Start(QStringLiteral("none"));
        ShownProgram program;
        program.main.State().saved = false;
        program.main.State().image[kChecksumIndex] ^= 0xFF;  // stale until a send makes it afresh
        const RunState before = program.main.State();

        program.main.findChild<QAction*>(QStringLiteral("mnuCompare"))->trigger();

        QCOMPARE(Boxes(program.dialogs), QStringList{Box(kCable, "Compare With Repeater", Buttons::OkCancel)});
        frmCompare* window = CompareWindow(program);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Compare With Repeater"));
        const QList<QStringList> rows = window->Rows();
        QCOMPARE(rows.size(), 43);  // band, channel count, both frequencies of 20 channels, checksum
        QCOMPARE(rows[0], (QStringList{"", "Band", "VHF: 136-174 MHz", "UHF: 450-530 MHz"}));
        QCOMPARE(rows[1], (QStringList{"", "Num of Channels", "1", "4"}));
        QCOMPARE(rows[2], (QStringList{"1", "RX frequency", "160.61000", "460.61250"}));
        // The program's checksum as a send would make it, not the stale byte.
        QCOMPARE(rows[42], (QStringList{"", "checksum", "A7", "01"}));
        QVERIFY(window->Summary().endsWith("settings differ between the program and the repeater:"));
        const RunState& after = program.main.State();
        QVERIFY(after.image == before.image);
        QVERIFY(!after.saved);
        QCOMPARE(after.channelCount, before.channelCount);
        QVERIFY(program.main.isWindowModified());
        QVERIFY(KeptBackups().isEmpty());
        // With CORVANE_SCREENSHOT_DIR set, the window as the user sees it.
        if (const QString folder = qEnvironmentVariable("CORVANE_SCREENSHOT_DIR"); !folder.isEmpty())
            window->parentWidget()->grab().save(QDir(folder).filePath("compare-window.png"));
        CloseCompareWindow(program);
        CheckLinkAtRest(program);
    }

    void compareSaysWhenThereIsNoDifference()
    {
        FaultBench bench;
        bench.Start(QStringLiteral("none"));
        ShownProgram program;
        program.main.mnuUpload_Click();
        program.dialogs.messages.clear();

        program.main.findChild<QAction*>(QStringLiteral("mnuCompare"))->trigger();

        frmCompare* window = CompareWindow(program);
        QVERIFY(window);
        QVERIFY(window->Rows().isEmpty());
        QCOMPARE(window->Summary(), QString("The repeater holds the same configuration as the program."));
    }

    // A repeater that does not answer the first read is not written.
    void verifiedSendStopsWhenTheRepeaterCannotBeRead()
    {
        FaultBench bench;
        bench.Start(QStringLiteral("silent"));
        ShownProgram program;
        program.main.findChild<QAction*>(QStringLiteral("mnuVerify"))->setChecked(true);

        program.main.mnuDownload_Click();

        QCOMPARE(Boxes(program.dialogs), (QStringList{Box(kCable, "Send Data To Corvane", Buttons::OkCancel),
                                                      Box("Corvane Time Out!")}));
        QVERIFY(!QFileInfo::exists(bench.SavedFile()));
        QVERIFY(KeptBackups().isEmpty());
        CheckLinkAtRest(program);
    }

    void verifiedSend_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<bool>("differs");

        QTest::newRow("keeps what was sent")
            << "none" << Box("Verified: the repeater holds the configuration sent.", "Verify") << false;
        QTest::newRow("keeps another image")
            << "store-other"
            << Box("Verify failed: the repeater holds a configuration other than the one sent.", "Verify",
                   Buttons::Ok, Icon::Critical)
            << true;
    }

    // The option is remembered; the send backs up what the repeater held and
    // what was sent, then reads back.
    void verifiedSend()
    {
        QFETCH(QString, fault);
        QFETCH(QString, verdict);
        QFETCH(bool, differs);

        FaultBench bench;
        Emulator emulator({"--image", bench.ImageFile(), "--save", bench.SavedFile(), "--fault", fault});
        {
            ShownProgram first;
            first.main.findChild<QAction*>(QStringLiteral("mnuVerify"))->setChecked(true);
        }
        ShownProgram program;
        QVERIFY(program.main.findChild<QAction*>(QStringLiteral("mnuVerify"))->isChecked());
        program.main.State().saved = false;

        program.main.mnuDownload_Click();

        QCOMPARE(Boxes(program.dialogs), (QStringList{Box(kCable, "Send Data To Corvane", Buttons::OkCancel),
                                                      Box("Send Data Successful", "Send Data"), verdict}));
        QVERIFY(!program.main.State().saved);  // a send is not a save
        const QList<QByteArray> backups = KeptBackups();
        QCOMPARE(backups.size(), 2);
        QVERIFY(backups.contains(Bytes(bench.RepeaterImage())));
        QVERIFY(backups.contains(Bytes(program.main.State().image)));
        frmCompare* window = CompareWindow(program);
        QCOMPARE(window != nullptr, differs);
        if (window) {
            // What the repeater keeps: channel 1's receive frequency changed.
            QFile saved(bench.SavedFile());
            QVERIFY(saved.open(QIODevice::ReadOnly));
            Image kept{};
            const QByteArray bytes = saved.readAll();
            std::copy(bytes.begin(), bytes.end(), kept.begin());
            const Image& sent = program.main.State().image;
            const QList<QStringList> shown = window->Rows();
            QCOMPARE(shown.size(), 2);
            QCOMPARE(shown[0], (QStringList{"1", "RX frequency", QString::fromStdString(ChannelFieldTexts(sent, 0)[0]),
                                            QString::fromStdString(ChannelFieldTexts(kept, 0)[0])}));
            QVERIFY(shown[0][2] != shown[0][3]);
            QCOMPARE(shown[1][1], QString("checksum"));
            CloseCompareWindow(program);
        }
        CheckLinkAtRest(program);
    }
};

QTEST_MAIN(CompareVerifyTest)
#include "tst_compareVerify.moc"
