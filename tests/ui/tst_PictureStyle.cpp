// The style that draws a check box's square from a picture shared by boxes of
// the same size and look: side by side with a plain check box, in each look, a
// box shows the same, but for a shade of rounding in the smoothed outline.
#include "support/ImageDifference.h"
#include "ui/PictureStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>


using namespace corvane;

class TestPictureStyle : public QObject {
    Q_OBJECT

private slots:
    void drawsOverFusion();
    void checkBoxLooksLikeAPlainOne_data();
    void checkBoxLooksLikeAPlainOne();
};

// Only over Fusion does it draw from pictures; the comparison below would
// otherwise compare a style with itself.
void TestPictureStyle::drawsOverFusion()
{
    const auto* style = qobject_cast<QProxyStyle*>(PictureStyle::Shared());
    QVERIFY(style);
    QCOMPARE(style->baseStyle()->name().toLower(), QStringLiteral("fusion"));
}

void TestPictureStyle::checkBoxLooksLikeAPlainOne_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QColor>("base");
    QTest::newRow("clear") << false << false << true << QColor();
    QTest::newRow("ticked") << true << false << true << QColor();
    QTest::newRow("ticked, focused from the keyboard") << true << true << true << QColor();
    QTest::newRow("clear, focused from the keyboard") << false << true << true << QColor();
    QTest::newRow("ticked, disabled") << true << false << false << QColor();
    QTest::newRow("ticked, shaded") << true << false << true << QColor(255, 255, 220);
}

void TestPictureStyle::checkBoxLooksLikeAPlainOne()
{
    QFETCH(bool, checked);
    QFETCH(bool, focused);
    QFETCH(bool, enabled);
    QFETCH(QColor, base);
    QWidget window;
    window.resize(100, 60);
    QCheckBox pictured(&window);
    pictured.setStyle(PictureStyle::Shared());
    QCheckBox plain(&window);
    plain.move(0, 30);
    for (QCheckBox* box : {&pictured, &plain}) {
        box->resize(20, 20);
        box->setChecked(checked);
        box->setEnabled(enabled);
        if (base.isValid()) {
            QPalette colours = box->palette();
            colours.setColor(QPalette::Base, base);
            box->setPalette(colours);
        }
    }
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const auto grab = [&](QCheckBox& box) {
        if (focused)
            box.setFocus(Qt::TabFocusReason);
        else
            box.clearFocus();
        return box.grab().toImage();
    };
    // Twice each, so that the second drawing comes from the picture.
    grab(pictured);
    const QImage drawn = grab(pictured);
    const QImage expected = grab(plain);
    QCOMPARE(drawn.size(), expected.size());
    const int largest = test::LargestDifference(drawn, expected);
    QVERIFY2(largest <= 3, qPrintable(QStringLiteral("differs by %1").arg(largest)));
}

QTEST_MAIN(TestPictureStyle)
#include "tst_PictureStyle.moc"
