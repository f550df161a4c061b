// Every hostile configuration file through the main window: opened, shown in
// every window a technician looks at, and saved again. Nothing may crash,
// hang or leave a box open, and looking at a file must not change it.
#include "link/ScriptedPort.h"
#include "link/ShownMain.h"
#include "support/PrintedPdf.h"
#include "support/HostileFiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace corvane;
using namespace corvane::test;

namespace {

using Program = BasicShownMain<ScriptedPort>;

// Closes the child window the way its user would: with its own button, once
// the window has had the events that come with showing it.
// Closes the child window with its button, or with its close box when no
// button is named.
void CloseWith(Program& program, const char* window, const char* button)
{
    QCoreApplication::processEvents();
    QWidget* shown = modPublics::FindChildWindow(program.main.MdiArea(), QLatin1String(window));
    QVERIFY2(shown, window);
    if (button) {
        auto* close = shown->findChild<QPushButton*>(QLatin1String(button));
        QVERIFY2(close, button);
        close->click();
    } else {
        shown->parentWidget()->close();
    }
    QTRY_VERIFY(!modPublics::FindChildWindow(program.main.MdiArea(), QLatin1String(window)));
}

// What a technician may do with a file just opened, one line each: none of it
// may change the image.
struct Look {
    const char* name;
    std::function<void(Program&)> run;
};

const Look kLooks[] = {
    {"Common Data",
     [](Program& program) {
         program.main.mnuCommonData_Click();
         CloseWith(program, "frmSysData", "btnOK");
     }},
    // Its OK button writes the digital codes back in their canonical form; the
    // close box only closes.
    {"Frequencies",
     [](Program& program) {
         program.main.mnuChanData_Click();
         CloseWith(program, "frmChanData", nullptr);
     }},
    {"hex dump",
     [](Program& program) {
         program.main.Toolbar1_MouseUp(Qt::LeftButton, Qt::NoButton, Qt::AltModifier, 3700, 100);
         CloseWith(program, "frmSram", nullptr);
     }},
    {"print to PDF",
     [](Program& program) {
         QTemporaryDir folder;
         const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
         program.dialogs.printerAnswers = {PrintChoice::Print};
         program.dialogs.onPrinter = [&](QPrinter& printer) { test::PrintToPdf(printer, pdf); };
         program.main.mnuPrint_Click();
         program.dialogs.onPrinter = nullptr;
         QVERIFY(QFileInfo(pdf).size() > 0);
     }},
};

QByteArray Config(const Image& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(kConfigSize));
}

}  // namespace

class HostileFilesTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    // A box opened past the scripted dialogs would wait for a user for ever:
    // it is noted and closed.
    QTimer boxWatch_;
    QStringList strayBoxes_;

private slots:
    void initTestCase()
    {
        boxWatch_.setInterval(50);
        connect(&boxWatch_, &QTimer::timeout, this, [this] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                strayBoxes_ << box->windowTitle();
                box->close();
            }
        });
        boxWatch_.start();
    }

    void openLookAndSave_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        for (const HostileFile& file : HostileFiles())
            QTest::newRow(qPrintable(file.name)) << file.bytes;
    }

    void openLookAndSave()
    {
        QFETCH(QByteArray, bytes);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        const QString path = dir_.filePath(tag + QStringLiteral(".cvn"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        strayBoxes_.clear();

        Program program;
        program.dialogs.fileAnswers = {path};
        program.main.mnuOpen_Click();

        QVERIFY(program.dialogs.messages.isEmpty());
        const RunState& state = program.main.State();
        Image expected{};
        std::copy_n(bytes.cbegin(), std::min<qsizetype>(bytes.size(), kImageSize), expected.begin());
        QVERIFY(state.image == expected);
        QCOMPARE(state.channelCount, int(expected[0]));
        QVERIFY(state.saved);

        for (const Look& look : kLooks) {
            look.run(program);
            QVERIFY2(state.image == expected, look.name);
            QVERIFY2(state.saved, look.name);
        }

        const QString saved = dir_.filePath(tag + QStringLiteral(" saved.cvn"));
        program.dialogs.fileAnswers = {saved};
        program.main.mnuSave_Click();
        // Whatever the name bytes hold, the proposed file stays in the folder
        // the dialog starts in: the one the file was opened from.
        QCOMPARE(program.dialogs.saveRequests.size(), 1);
        QCOMPARE(QFileInfo(program.dialogs.saveRequests[0]).absolutePath(), QDir(dir_.path()).absolutePath());
        QFile out(saved);
        QVERIFY(out.open(QIODevice::ReadOnly));
        QCOMPARE(out.readAll(), Config(expected));
        QVERIFY(program.dialogs.messages.isEmpty());
        QCOMPARE(strayBoxes_, QStringList{});
    }
};

QTEST_MAIN(HostileFilesTest)
#include "tst_hostileFiles.moc"
