// The help viewer on small help files: which lines a key shows, the caption,
// and how the Help command opens the viewer.
#include "help/frmHelp.h"
#include "model/RunState.h"
#include "support/EqualAdvance.h"

#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;

namespace {

// Lines before the first section, a section directly followed by the next, a
// longer heading before the shorter one it starts with, blank lines, and a
// section that runs to the end of the file without a final line end.
const QByteArray kHelpFile = "Help file for the tests.\r\n"
                             "ABOUT is not a heading without its ~\r\n"
                             "~ABOUT\r\n"
                             "About line 1\r\n"
                             "\r\n"
                             "About line 3\r\n"
                             "~EMPTY\r\n"
                             "~BANDWIDTH\r\n"
                             "Bandwidth text\r\n"
                             "~BAND\r\n"
                             "Band text\r\n"
                             "~TIME OUT TIMER\r\n"
                             "Longest transmission.\r\n"
                             "  10 to 240 seconds.\r\n"
                             "~LAST\r\n"
                             "Last line 1\r\n"
                             "Last line 2";

// The texts of all list items in order, for comparing a viewer's contents as one list.
QStringList Lines(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

}  // namespace

class tst_frmHelp : public QObject {
    Q_OBJECT

private slots:
    void init();

    void section_data();
    void section();
    void captionAndLines();
    void closeUnloads();
    void helpCommandOpensOnceAndOnlyBringsForward();
    void helpCommandDoesNothingWithoutTheFile();
    void opensBesideTheEditor();

private:
    // The folder lives as long as the test object, so the help file path stays valid across tests;
    // init rewrites the file before each one.
    QTemporaryDir dir_;
    QFile file_;
    RunState state_;
};

void tst_frmHelp::init()
{
    // The previous test left the file open for reading; it must be closed before it can be
    // reopened to write.
    file_.close();
    file_.setFileName(dir_.filePath("Corvane.HLP"));
    QVERIFY(file_.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file_.write(kHelpFile);
    file_.close();
    // Opened as the main window opens the real one.
    QVERIFY(file_.open(QIODevice::ReadOnly | QIODevice::Text));
    // A fresh state per test; the topic key carries its ~ as the headings in the file do.
    state_ = RunState{};
    state_.helpFileOpen = true;
    state_.helpTopic = "~ABOUT";
}

void tst_frmHelp::section_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QStringList>("lines");

    // A section runs from the line after its heading to the next line starting with ~, so ~EMPTY,
    // followed at once by ~BANDWIDTH, has no lines.
    QTest::newRow("blank lines kept") << QByteArray("~ABOUT") << QStringList{"About line 1", "", "About line 3"};
    QTest::newRow("followed directly by a heading") << QByteArray("~EMPTY") << QStringList{};
    // "~BANDWIDTH" comes first and starts with "~BAND", so a heading matches when it begins with
    // the key.
    QTest::newRow("first line starting with the key wins")
        << QByteArray("~BAND") << QStringList{"Bandwidth text"};
    QTest::newRow("leading blanks kept") << QByteArray("~TIME OUT TIMER")
                                         << QStringList{"Longest transmission.", "  10 to 240 seconds."};
    QTest::newRow("runs to the end of the file") << QByteArray("~LAST") << QStringList{"Last line 1", "Last line 2"};
    QTest::newRow("key not in the file") << QByteArray("~NOWHERE") << QStringList{};
    // The opposite case of the ~ABOUT heading: matching does not ignore case.
    QTest::newRow("compared with its case") << QByteArray("~about") << QStringList{};
    // The key is longer than "~TIME OUT TIMER", so that heading does not begin with it and nothing
    // matches.
    QTest::newRow("whole key must match") << QByteArray("~TIME OUT TIMERS") << QStringList{};
}

void tst_frmHelp::section()
{
    QFETCH(QByteArray, key);
    QFETCH(QStringList, lines);

    QCOMPARE(frmHelp::ReadSection(file_, key), lines);
    // Reading starts at the top of the file each time.
    QCOMPARE(frmHelp::ReadSection(file_, key), lines);
}

void tst_frmHelp::captionAndLines()
{
    state_.helpTopic = "~TIME OUT TIMER";
    frmHelp viewer(state_, file_);

    QCOMPARE(viewer.objectName(), QString("frmHelp"));
    // The caption is "Corvane Help:", three blanks, then the key without its ~.
    QCOMPARE(viewer.windowTitle(), QString("Corvane Help:   TIME OUT TIMER"));
    auto* list = viewer.findChild<QListWidget*>("List1");
    QVERIFY(list);
    QCOMPARE(Lines(list), (QStringList{"Longest transmission.", "  10 to 240 seconds."}));
    // Help text laid out in columns keeps them.
    QVERIFY(test::EqualAdvance(list->font(), Lines(list).join("") + "M"));
    QCOMPARE(viewer.findChild<QPushButton*>("btnClose")->text(), QString("Close"));

    state_.helpTopic = "~NOWHERE";
    // An unknown key still builds the caption from the key but leaves the list empty.
    frmHelp missing(state_, file_);
    QCOMPARE(missing.windowTitle(), QString("Corvane Help:   NOWHERE"));
    QCOMPARE(missing.findChild<QListWidget*>("List1")->count(), 0);
}

void tst_frmHelp::closeUnloads()
{
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    frmHelp::Show(area, state_, file_);
    QCOMPARE(area.subWindowList().size(), 1);

    // The close button sits on the viewer inside its sub-window; QTRY_VERIFY keeps the event loop
    // running until the sub-window is gone.
    QTest::mouseClick(area.findChild<QPushButton*>("btnClose"), Qt::LeftButton);

    QTRY_VERIFY(area.subWindowList().isEmpty());
}

void tst_frmHelp::helpCommandOpensOnceAndOnlyBringsForward()
{
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    frmHelp::Show(area, state_, file_);
    // A second window is made active so that the next Show has to bring the viewer forward.
    auto* other = new QWidget;
    other->setObjectName("frmSysData");
    area.addSubWindow(other)->show();
    area.setActiveSubWindow(area.subWindowList().last());
    QWidget* viewer = area.findChild<frmHelp*>();
    QVERIFY(viewer);

    // A new key only shows once the viewer was closed.
    state_.helpTopic = "~BAND";
    // The viewer is already open, so it is reused and keeps showing ~ABOUT, not ~BAND.
    frmHelp::Show(area, state_, file_);

    QCOMPARE(area.findChildren<frmHelp*>().size(), 1);
    QCOMPARE(area.findChild<frmHelp*>(), viewer);
    QCOMPARE(area.activeSubWindow()->widget(), viewer);
    QCOMPARE(viewer->windowTitle(), QString("Corvane Help:   ABOUT"));
    QCOMPARE(Lines(viewer->findChild<QListWidget*>("List1")), (QStringList{"About line 1", "", "About line 3"}));
}

void tst_frmHelp::helpCommandDoesNothingWithoutTheFile()
{
    QMdiArea area;
    // With no help file open, Show adds no window at all.
    state_.helpFileOpen = false;
    frmHelp::Show(area, state_, file_);
    QVERIFY(area.subWindowList().isEmpty());
}

void tst_frmHelp::opensBesideTheEditor()
{
    QMdiArea area;
    area.resize(1200, 700);
    area.show();
    auto* editor = new QWidget;
    editor->setObjectName("frmSysData");
    editor->setFixedSize(500, 400);
    // The editor frame covers roughly 100..600 by 50..450 of a 1200-wide area, leaving room for
    // the viewer beside it.
    QMdiSubWindow* editorFrame = area.addSubWindow(editor);
    editorFrame->move(100, 50);
    editorFrame->show();

    frmHelp::Show(area, state_, file_);

    // The frmHelp widget sits inside the QMdiSubWindow that frames it; the frame's geometry is
    // what must avoid the editor and stay in view.
    const auto* viewer = qobject_cast<QMdiSubWindow*>(area.findChild<frmHelp*>()->parentWidget());
    QVERIFY(viewer);
    QVERIFY(!viewer->geometry().intersects(editorFrame->geometry()));
    QVERIFY(area.viewport()->rect().contains(viewer->geometry()));
}

QTEST_MAIN(tst_frmHelp)
#include "tst_frmHelp.moc"
