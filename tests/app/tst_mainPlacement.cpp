// The main window on small screens (the test runs on 1280 x 720 and on
// 1366 x 768): whole on the screen, frame included, at the first start; size
// and position kept from one run to the next; put back on the screen when it
// was left where the screen no longer reaches.
#include "app/frmMain.h"
#include "support/NullPort.h"
#include "support/ScriptedDialogs.h"

#include <QScreen>
#include <QSettings>
#include <QtTest>

using namespace corvane;
using namespace corvane::test;

class tst_mainPlacement : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstStartFitsTheScreen();
    void sizeAndPlaceKeptBetweenRuns();
    void placeFromALargerScreenComesBack();

private:
    // One run of the program: shown, then quit by the user.
    std::unique_ptr<frmMain> Start()
    {
        auto main = std::make_unique<frmMain>(dialogs_, port_);
        main->show();
        if (!QTest::qWaitForWindowExposed(main.get()))
            qFatal("main window not shown");
        return main;
    }
    static void Quit(frmMain& main)
    {
        main.State().quitConfirmed = true;
        main.close();
    }
    static QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    NullPort port_;
    ScriptedDialogs dialogs_;
};

void tst_mainPlacement::init()
{
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Corvane", "Corvane").clear();
}

void tst_mainPlacement::cleanup() { init(); }

void tst_mainPlacement::firstStartFitsTheScreen()
{
    QVERIFY(Available().width() <= 1366);
    auto main = Start();
    QTRY_VERIFY2(Available().contains(main->frameGeometry()),
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                .arg(main->frameGeometry().x())
                                .arg(main->frameGeometry().y())
                                .arg(main->frameGeometry().width())
                                .arg(main->frameGeometry().height())));
    // Not a sliver: it uses the room there is.
    QVERIFY(main->frameGeometry().height() > Available().height() * 3 / 4);
    Quit(*main);
}

void tst_mainPlacement::sizeAndPlaceKeptBetweenRuns()
{
    auto first = Start();
    QTRY_VERIFY(Available().contains(first->frameGeometry()));
    first->setGeometry(QRect(QPoint(60, 40), QSize(900, 500)));
    QTRY_COMPARE(first->geometry(), QRect(QPoint(60, 40), QSize(900, 500)));
    Quit(*first);
    first.reset();

    auto second = Start();
    QTRY_COMPARE(second->geometry(), QRect(QPoint(60, 40), QSize(900, 500)));
    Quit(*second);
}

void tst_mainPlacement::placeFromALargerScreenComesBack()
{
    // Left at the lower right of a large monitor, at a size this screen
    // cannot show.
    auto first = Start();
    first->setGeometry(QRect(QPoint(1700, 900), QSize(1600, 1000)));
    QTRY_COMPARE(first->geometry().topLeft(), QPoint(1700, 900));
    Quit(*first);
    first.reset();

    auto second = Start();
    QTRY_VERIFY(Available().contains(second->frameGeometry()));
    Quit(*second);
}

QTEST_MAIN(tst_mainPlacement)
#include "tst_mainPlacement.moc"
