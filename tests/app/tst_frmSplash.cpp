/*
 * Checks the splash screen: its labels, which key presses and mouse actions close it, its
 * two-second timer, and that the window handed to it is shown exactly once however it closes. Each
 * closing test builds the splash over a CountingWindow, holds it through a QPointer and waits for
 * that pointer to become null, so the splash must delete itself. The last test drives ShowFor with
 * a factory that makes a real frmMain over ScriptedDialogs and ScriptedPort, and checks the order
 * in which the splash, the main window and a port error reach the user.
 */
#include "app/frmSplash.h"

#include "app/frmMain.h"
#include "link/ScriptedPort.h"
#include "support/ScriptedDialogs.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>
#include <QWindow>

#include <memory>

using namespace corvane;

namespace {

// Stands in for the main window and counts how often it is shown.
class CountingWindow : public QWidget {
public:
    int shown = 0;

protected:
    // Counts show events, which Qt sends when the widget goes from hidden to shown.
    void showEvent(QShowEvent* event) override
    {
        ++shown;
        QWidget::showEvent(event);
    }
};

}  // namespace

class tst_frmSplash : public QObject {
    Q_OBJECT

private slots:
    void labels();
    void keys_data();
    void keys();
    void doubleClickCloses();
    void timerClosesAfterTwoSeconds();
    void mainWindowGetsReadyBehind_data();
    void mainWindowGetsReadyBehind();
};

void tst_frmSplash::labels()
{
    CountingWindow main;
    frmSplash splash(main);
    // The version label has two spaces after Version, and VersionText joins its three numbers with
    // dots.
    QCOMPARE(splash.findChild<QLabel*>("lblVersion")->text(), QString("Version  1.0.9"));
    QCOMPARE(splash.findChild<QLabel*>("lblProductName")->text(), QString("Corvane"));
    QCOMPARE(frmSplash::VersionText(12, 3, 45), QString("Version  12.3.45"));
}

void tst_frmSplash::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("closes");

    // Each row gives the text the press carries; only rows with non-empty text expect the splash
    // to close, while Shift, Ctrl and an arrow carry none and leave it open.
    QTest::newRow("letter") << int(Qt::Key_A) << "a" << true;
    QTest::newRow("digit") << int(Qt::Key_5) << "5" << true;
    QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << true;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << "\x1b" << true;
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << "" << false;
    QTest::newRow("Ctrl alone") << int(Qt::Key_Control) << "" << false;
    QTest::newRow("arrow") << int(Qt::Key_Left) << "" << false;
}

// A key before the timer shows the main window once; the timer that would
// have fired later shows it no second time.
void tst_frmSplash::keys()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, closes);

    CountingWindow main;
    // The QPointer clears itself when the splash is deleted, so the test can wait for the
    // self-deletion and still delete a splash that stays open.
    QPointer<frmSplash> splash = new frmSplash(main);
    QSignalSpy finished(splash.data(), &frmSplash::finished);
    splash->show();
    QVERIFY(QTest::qWaitForWindowExposed(splash.data()));

    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    // sendEvent delivers the press at once, so the counts can be checked right after it.
    QCoreApplication::sendEvent(splash.data(), &press);

    QCOMPARE(main.shown, closes ? 1 : 0);
    QCOMPARE(finished.count(), closes ? 1 : 0);
    if (!closes) {
        QVERIFY(splash->isVisible());
        delete splash;
        return;
    }
    QTRY_VERIFY(splash.isNull());
    // The short wait gives a pending timer or late event time to show the window a second time,
    // which the count would reveal.
    QTest::qWait(50);
    QCOMPARE(main.shown, 1);
}

void tst_frmSplash::doubleClickCloses()
{
    CountingWindow main;
    QPointer<frmSplash> splash = new frmSplash(main);
    splash->show();
    QVERIFY(QTest::qWaitForWindowExposed(splash.data()));

    // A double-click shows the window and the splash then deletes itself, not necessarily at once,
    // hence QTRY_VERIFY.
    QTest::mouseDClick(splash.data(), Qt::LeftButton);

    QCOMPARE(main.shown, 1);
    QVERIFY(main.isVisible());
    QTRY_VERIFY(splash.isNull());
}

void tst_frmSplash::timerClosesAfterTwoSeconds()
{
    CountingWindow main;
    QPointer<frmSplash> splash = new frmSplash(main);
    // The clock starts before show(), so the measured time covers the splash's whole life; the
    // 5000 ms timeout leaves room past two seconds, and a failure prints the elapsed milliseconds.
    QElapsedTimer clock;
    clock.start();
    splash->show();

    QTRY_VERIFY_WITH_TIMEOUT(main.shown == 1, 5000);
    QVERIFY2(clock.elapsed() >= 2000, qPrintable(QString::number(clock.elapsed())));
    QTRY_VERIFY(splash.isNull());
    // A key reaching a dying splash, or any later event, opens nothing more.
    QTest::qWait(100);
    QCOMPARE(main.shown, 1);
}

void tst_frmSplash::mainWindowGetsReadyBehind_data()
{
    QTest::addColumn<bool>("portFails");
    QTest::newRow("port opens") << false;
    QTest::newRow("port fails") << true;
}

// What the user sees: the splash, then the main window, then any port error.
// The main window is made, loaded (the port tried) and drawn behind the
// splash, which the key only swaps for it.
void tst_frmSplash::mainWindowGetsReadyBehind()
{
    QFETCH(bool, portFails);
    test::ScriptedDialogs dialogs;
    test::ScriptedPort port;
    port.openFails = portFails;
    // Declared after dialogs and port, so main is destroyed before the objects it was built over.
    std::unique_ptr<frmMain> main;
    // The factory builds the window only on its first call and returns the same one afterwards,
    // with the program folder set to the test's own folder, where the help file lies.
    QPointer<frmSplash> splash = frmSplash::ShowFor([&]() -> frmMain& {
        if (!main) {
            main = std::make_unique<frmMain>(dialogs, port);
            main->SetProgramFolder(QCoreApplication::applicationDirPath());
        }
        return *main;
    });
    // ShowFor returns before calling the factory; the window is then made through the event loop
    // and gets a native handle while still hidden, after its load has tried to open the port.
    QVERIFY(!main);  // made once the splash is on screen
    QTRY_VERIFY(main && main->windowHandle());
    QVERIFY(!main->isVisible());
    QVERIFY(port.calls.contains("open"));
    QVERIFY(!port.IsOpen());
    // Even when opening the port fails, no message appears while the splash is up.
    QVERIFY(dialogs.messages.isEmpty());

    bool mainOnScreen = false;
    bool splashGone = false;
    // Records, at the moment of any message, whether the main window is visible and exposed and
    // whether the splash is gone or hidden.
    dialogs.onMessage = [&](const Message&) {
        mainOnScreen = main->isVisible() && main->windowHandle()->isExposed();
        splashGone = splash.isNull() || !splash->isVisible();
    };
    QTest::keyClick(splash.data(), Qt::Key_A, Qt::NoModifier);
    QVERIFY(main->isVisible());
    QVERIFY(dialogs.messages.isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return main->StartedUp(); }));
    QCOMPARE(dialogs.texts(), portFails ? QStringList{"Error Opening Com Port"} : QStringList{});
    // With a working port no message comes and both flags stay false; with a failing one the
    // single error must arrive with the main window on screen and the splash gone, so the
    // comparison holds exactly when the port fails.
    QCOMPARE(mainOnScreen && splashGone, portFails);
    main->State().quitConfirmed = true;
}

QTEST_MAIN(tst_frmSplash)
#include "tst_frmSplash.moc"
