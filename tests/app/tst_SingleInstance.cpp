#include "app/SingleInstance.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <QtTest>

using namespace corvane;

class tst_SingleInstance : public QObject {
    Q_OBJECT

private slots:
    void lockIsPerUserAndIsolated();
    void secondHolderRefusedUntilFirstEnds();
    void secondProgramEndsSilentlyAndDeadCopyReleases();
    void secondStartAsksTheHolderToComeForward_data();
    void secondStartAsksTheHolderToComeForward();
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
    void bringToFrontRestoresAMinimizedWindow();
};

void tst_SingleInstance::lockIsPerUserAndIsolated()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QVERIFY2(runtime.contains("test-home"), "run through ctest");
    QCOMPARE(QFileInfo(SingleInstance::DefaultLockPath()).absolutePath(), QDir(runtime).absolutePath());
}

void tst_SingleInstance::secondHolderRefusedUntilFirstEnds()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sub/corvane.lock");
    auto first = std::make_unique<SingleInstance>(path);
    QVERIFY(first->TryAcquire());
    SingleInstance second(path);
    QVERIFY(!second.TryAcquire());
    first.reset();
    QVERIFY(second.TryAcquire());
}

// Two real copies of the program: the second ends at once, without a window
// or a message; when the first dies without cleaning up, its lock is taken over.
void tst_SingleInstance::secondProgramEndsSilentlyAndDeadCopyReleases()
{
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath("corvane");
    QVERIFY(QFileInfo::exists(program));
    const QString lockPath = SingleInstance::DefaultLockPath();

    QProcess first;
    first.start(program, {});
    QVERIFY(first.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(lockPath), 10000);

    QProcess second;
    second.start(program, {});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);

    first.kill();
    QVERIFY(first.waitForFinished(10000));
    QVERIFY(QFileInfo::exists(lockPath));  // left behind by the killed copy
    SingleInstance next;
    QVERIFY(next.TryAcquire());
}

void tst_SingleInstance::secondStartAsksTheHolderToComeForward_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("no file") << QString();
    QTest::newRow("a file") << QStringLiteral("/home/tech/site 12 é.cvn");
}

void tst_SingleInstance::secondStartAsksTheHolderToComeForward()
{
    QFETCH(QString, file);
    QTemporaryDir dir;
    const QString path = dir.filePath("corvane.lock");
    // A socket file left behind by a copy that died is no obstacle.
    QFile stale(dir.filePath("corvane.socket"));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();

    SingleInstance first(path);
    QSignalSpy asked(&first, &SingleInstance::activationRequested);
    QVERIFY(first.TryAcquire());
    QVERIFY(asked.isEmpty());

    // The second copy waits for the first one's answer, which comes from the
    // first one's event loop: run the second start on its own thread.
    bool refused = false;
    std::unique_ptr<QThread> second(QThread::create([&] { refused = !SingleInstance(path).TryAcquire(file); }));
    second->start();
    QTRY_VERIFY(second->isFinished());
    QVERIFY(refused);
    QTRY_COMPARE(asked.size(), 1);
    QCOMPARE(asked.at(0).at(0).toString(), file);
}

// A terminal without a window system: the answer, and no attempt to reach a
// display (which would end the program with an error).
void tst_SingleInstance::helpAndVersionNeedNoDisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("output");
    QTest::newRow("version") << "--version" << "Corvane 1.0.9\n";
    QTest::newRow("help") << "--help" << "Usage: ";
}

void tst_SingleInstance::helpAndVersionNeedNoDisplay()
{
    QFETCH(QString, option);
    QFETCH(QString, output);

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", "xcb");
    program.setProcessEnvironment(env);
    program.start(QDir(QCoreApplication::applicationDirPath()).filePath("corvane"), {option});
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(QString::fromLocal8Bit(program.readAllStandardOutput()).startsWith(output), qPrintable(option));
}

void tst_SingleInstance::bringToFrontRestoresAMinimizedWindow()
{
    QWidget window;
    window.showMinimized();
    QVERIFY(QTest::qWaitForWindowExposed(&window) || window.isMinimized());
    BringToFront(window);
    QVERIFY(!window.isMinimized());
    QVERIFY(window.isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

QTEST_MAIN(tst_SingleInstance)
#include "tst_SingleInstance.moc"
