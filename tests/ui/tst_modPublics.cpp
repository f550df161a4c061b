/*
 * Checks modPublics' helpers for child windows in a QMdiArea and its twips–pixel conversions.
 * ChildPositionTwips is fed sizes in twips and its point compared directly. The window tests open
 * real widgets through ShowChildWindow: ChildWindow records the order of close events, EntryWindow
 * counts focus changes on an entry box, and ShownMain supplies a shown main window when geometry
 * or activation must be real. FindChildWindow is then used to confirm that a closed window no
 * longer counts as open.
 */
#include "ui/modPublics.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace corvane;

namespace {

// A child window that records the order in which windows close.
class ChildWindow : public QWidget {
public:
    // The list is held by reference, so it must outlive every window that writes to it.
    ChildWindow(const QString& name, QStringList& closed) : closed_(closed)
    {
        // The tests look windows up, keep them and expect them closed by this object name.
        setObjectName(name);
        resize(300, 200);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Appending here captures the order in which close events arrived, which closeChildWindows
        // compares with its expected list.
        closed_.append(objectName());
        QWidget::closeEvent(event);
    }

private:
    QStringList& closed_;
};

// A child window like the editors: an entry box first in the focus chain,
// whose focus changes are counted, and the button that has the focus.
class EntryWindow : public QWidget {
public:
    // Created in this order so the entry comes before the button in the default focus chain.
    QLineEdit* entry = new QLineEdit(this);
    QPushButton* button = new QPushButton(QStringLiteral("Accept"), this);

    explicit EntryWindow(int& entryFocusEvents) : entryFocusEvents_(entryFocusEvents)
    {
        setObjectName(QStringLiteral("frmSysData"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(entry);
        layout->addWidget(button);
        // The window filters its own entry's events, so focus changes are counted without
        // subclassing QLineEdit.
        entry->installEventFilter(this);
        // Focus starts on the button, so any focus event on the entry later means focus passed
        // through it.
        button->setFocus();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == entry && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            ++entryFocusEvents_;
        // The event is never consumed, so counting does not change how focus is handled.
        return QWidget::eventFilter(watched, event);
    }

private:
    int& entryFocusEvents_;
};

// A main window of 900 by 600 pixels with its area, shown.
struct ShownMain {
    QMainWindow main;
    // Allocated on the heap because setCentralWidget hands ownership to the main window.
    QMdiArea* area = new QMdiArea;

    ShownMain()
    {
        main.setCentralWidget(area);
        main.resize(900, 600);
        // Shown so tests can wait for it to be exposed or active and read real frame geometry.
        main.show();
    }
};

}  // namespace

class tst_modPublics : public QObject {
    Q_OBJECT

private slots:
    void childPosition_data();
    void childPosition();
    void twipsConversion();
    void closeChildWindows_data();
    void closeChildWindows();
    void showChildWindowBringsOpenOneToFront();
    void windowClosingItselfLeavesTheArea();
    void closingMovesNoFocusThroughTheWindow_data();
    void closingMovesNoFocusThroughTheWindow();
    void placeChildWindow();
};

void tst_modPublics::childPosition_data()
{
    QTest::addColumn<double>("mainW");
    QTest::addColumn<double>("mainH");
    QTest::addColumn<double>("childW");
    QTest::addColumn<double>("childH");
    QTest::addColumn<QPoint>("expected");

    // Left is mainW/2 - childW/2 = 6000 - 2000 = 4000; top is mainH/3 - childH/2 = 3000 - 1500 =
    // 1500.
    QTest::newRow("exact") << 12000.0 << 9000.0 << 4000.0 << 3000.0 << QPoint(4000, 1500);
    // 6000 - 2500.5 = 3499.5 -> 3500; 6000 - 2501.5 = 3498.5 -> 3498
    QTest::newRow("half up to even") << 12000.0 << 9000.0 << 5001.0 << 3000.0 << QPoint(3500, 1500);
    QTest::newRow("half down to even") << 12000.0 << 9000.0 << 5003.0 << 3000.0 << QPoint(3498, 1500);
    // 3000/3 - 2001/2 = -0.5 rounds to 0, which is not negative
    QTest::newRow("top -0.5 rounds to 0") << 12000.0 << 3000.0 << 4000.0 << 2001.0 << QPoint(4000, 0);
    // 1000 - 1001.5 = -1.5 is negative, so the top is replaced by 500.
    QTest::newRow("negative top becomes 500") << 12000.0 << 3000.0 << 4000.0 << 2003.0 << QPoint(4000, 500);
    // 1000 - 4500 is far below zero and also becomes 500.
    QTest::newRow("child taller than main") << 12000.0 << 3000.0 << 4000.0 << 9000.0 << QPoint(4000, 500);
    // 1500 - 2500 = -1000: only the top is clamped, and a negative left is kept.
    QTest::newRow("child wider than main keeps negative left") << 3000.0 << 9000.0 << 5000.0 << 3000.0
                                                                << QPoint(-1000, 1500);
}

void tst_modPublics::childPosition()
{
    QFETCH(double, mainW);
    QFETCH(double, mainH);
    QFETCH(double, childW);
    QFETCH(double, childH);
    QFETCH(QPoint, expected);
    // Inputs and result are all in twips, so these rows need no widget or screen.
    QCOMPARE(modPublics::ChildPositionTwips(mainW, mainH, childW, childH), expected);
}

void tst_modPublics::twipsConversion()
{
    QWidget widget;
    // Conversions follow the widget's logical horizontal DPI, so the expectations are built from
    // it.
    const double dpi = widget.logicalDpiX();
    // One inch is 1440 twips, whatever the screen.
    QCOMPARE(modPublics::TwipsToPixels(1440, &widget), qRound(dpi));
    // The reverse conversion is not rounded: a rounded inch of pixels gives 1440 scaled by rounded
    // over exact DPI.
    QCOMPARE(modPublics::PixelsToTwips(qRound(dpi), &widget), 1440.0 * qRound(dpi) / dpi);
    // At 96 DPI one pixel is 15 twips: 239 × 15 = 3585, and 500 / 15 = 33.3 rounds to 33.
    if (dpi == 96.0) {
        QCOMPARE(modPublics::PixelsToTwips(239, &widget), 3585.0);
        QCOMPARE(modPublics::TwipsToPixels(500, &widget), 33);
    }
}

void tst_modPublics::closeChildWindows_data()
{
    QTest::addColumn<QString>("keep");
    QTest::addColumn<QStringList>("closed");

    // The expected closing order, which differs from the opening order below.
    const QStringList all = {"frmHelp", "frmCom", "frmChanData", "frmSysData", "frmSram"};
    QTest::newRow("keep none") << QString() << all;
    QTest::newRow("keep ChanData") << "ChanData" << QStringList{"frmHelp", "frmCom", "frmSysData", "frmSram"};
    // keep is given without the frm prefix; a value in other case matches nothing, so all five
    // close.
    QTest::newRow("keep is case-sensitive") << "chandata" << all;
    QTest::newRow("keep Sram") << "Sram" << QStringList{"frmHelp", "frmCom", "frmChanData", "frmSysData"};
}

void tst_modPublics::closeChildWindows()
{
    QFETCH(QString, keep);
    QFETCH(QStringList, closed);

    QMdiArea area;
    QStringList closeOrder;
    // A QPointer turns null once its widget is deleted, which the end of the test counts.
    QList<QPointer<QWidget>> windows;
    // Opened in an order unlike the closing order, with a window the rule does not know.
    for (const char* name : {"frmSram", "frmProgressBar", "frmSysData", "frmChanData", "frmCom", "frmHelp"})
        windows.append(modPublics::ShowChildWindow(area, new ChildWindow(QLatin1String(name), closeOrder)));

    modPublics::CloseChildWindows(area, keep);

    QCOMPARE(closeOrder, closed);
    QStringList open;
    for (QMdiSubWindow* sub : area.subWindowList())
        open.append(sub->widget()->objectName());
    // frmProgressBar is in none of the expected lists, so it stays open in every row.
    QVERIFY(open.contains("frmProgressBar"));
    QCOMPARE(open.size(), 6 - closed.size());
    for (const QString& name : closed)
        QVERIFY(!modPublics::FindChildWindow(area, name));

    // The closed windows are freed once the event loop runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Only the closed windows are deleted; the others, including frmProgressBar, remain.
    QCOMPARE(std::count_if(windows.cbegin(), windows.cend(), [](const auto& w) { return !w.isNull(); }),
             6 - closed.size());
}

void tst_modPublics::showChildWindowBringsOpenOneToFront()
{
    QMdiArea area;
    QStringList closed;
    QWidget* first = modPublics::ShowChildWindow(area, new ChildWindow("frmCom", closed));
    modPublics::ShowChildWindow(area, new ChildWindow("frmHelp", closed));
    // A second window whose name is already open in the area.
    QPointer<QWidget> second = new ChildWindow("frmCom", closed);

    // The already open window is returned, and the new one is deleted at once, since no events run
    // before the isNull check.
    QCOMPARE(modPublics::ShowChildWindow(area, second), first);
    QVERIFY(second.isNull());
    QCOMPARE(area.subWindowList().size(), 2);
    // The reused window is also made the active one, in front of frmHelp.
    QCOMPARE(area.activeSubWindow()->widget(), first);
}

void tst_modPublics::windowClosingItselfLeavesTheArea()
{
    QMdiArea area;
    area.show();
    QStringList closed;
    QPointer<QWidget> window = modPublics::ShowChildWindow(area, new ChildWindow("frmCom", closed));

    // The content widget closes itself rather than its subwindow frame.
    window->close();

    // Deletion follows the close through the event loop, so the check waits for it.
    QTRY_VERIFY(window.isNull());
    QVERIFY(!modPublics::FindChildWindow(area, "frmCom"));
    QVERIFY(area.subWindowList().isEmpty());
}

void tst_modPublics::closingMovesNoFocusThroughTheWindow_data()
{
    QTest::addColumn<bool>("byFrame");
    QTest::newRow("its own button") << false;
    QTest::newRow("its frame") << true;
}

// Closing a window whose button has the focus must not hand the focus to its
// other controls on the way out: their lost-focus handlers write the image.
void tst_modPublics::closingMovesNoFocusThroughTheWindow()
{
    QFETCH(bool, byFrame);
    ShownMain shown;
    QMdiArea* area = shown.area;
    // Focus only settles inside an active window, so the test waits for activation first.
    QVERIFY(QTest::qWaitForWindowActive(&shown.main));
    int entryFocusEvents = 0;
    auto* window = new EntryWindow(entryFocusEvents);
    modPublics::ShowChildWindow(*area, window);
    QTRY_VERIFY(window->button->hasFocus());
    // Showing the window must have sent the entry no focus events.
    QCOMPARE(entryFocusEvents, 0);

    // One row closes the content widget, the other the QMdiSubWindow that wraps it.
    if (byFrame)
        window->parentWidget()->close();
    else
        window->close();

    QTRY_VERIFY(!modPublics::FindChildWindow(*area, "frmSysData"));
    QCOMPARE(entryFocusEvents, 0);
}

void tst_modPublics::placeChildWindow()
{
    ShownMain shown;
    QMainWindow& main = shown.main;
    QMdiArea* area = shown.area;
    // Waiting for exposure makes the frame geometries below real sizes.
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QStringList closed;

    QWidget* child = modPublics::ShowChildWindow(*area, new ChildWindow("frmSysData", closed));
    QWidget* sub = child->parentWidget();
    // Twips are taken at the main window's DPI, matching how placement is computed.
    const auto tw = [&](int px) { return modPublics::PixelsToTwips(px, &main); };
    // Frame geometry includes borders and title bar for both the main window and the subwindow.
    const QPoint expectedTw = modPublics::ChildPositionTwips(tw(main.frameGeometry().width()),
                                                              tw(main.frameGeometry().height()),
                                                              tw(sub->frameGeometry().width()),
                                                              tw(sub->frameGeometry().height()));
    // Converting back to pixels reproduces the rounding that placement itself applies.
    const QPoint expected(modPublics::TwipsToPixels(expectedTw.x(), &main),
                          modPublics::TwipsToPixels(expectedTw.y(), &main));
    // The subwindow frame, not the content widget, is what gets positioned.
    QCOMPARE(sub->pos(), expected);

    // Moved elsewhere, placing it again puts it back; a window outside the
    // main window is left where it is.
    sub->move(0, 0);
    modPublics::PlaceChildWindow(*child, main);
    QCOMPARE(sub->pos(), expected);

    QMainWindow other;
    modPublics::PlaceChildWindow(*child, other);
    QCOMPARE(sub->pos(), expected);

    // A widget that is not in any area is also left alone.
    QWidget loose;
    loose.move(7, 9);
    modPublics::PlaceChildWindow(loose, main);
    QCOMPARE(loose.pos(), QPoint(7, 9));
}

QTEST_MAIN(tst_modPublics)
#include "tst_modPublics.moc"
