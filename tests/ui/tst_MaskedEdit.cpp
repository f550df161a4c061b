// The masked entry box: fixed positions, the prompt character and typing over,
// checked through the keyboard as a user types.
#include "ui/MaskedEdit.h"

#include <QTest>

using namespace corvane;

namespace {

// The typing script: ordinary characters are typed, "<" is Backspace, "#" is
// Delete, "^" is Home.
void Play(MaskedEdit& box, const QString& script)
{
    for (QChar c : script) {
        if (c == QLatin1Char('<'))
            QTest::keyClick(&box, Qt::Key_Backspace);
        else if (c == QLatin1Char('#'))
            QTest::keyClick(&box, Qt::Key_Delete);
        else if (c == QLatin1Char('^'))
            QTest::keyClick(&box, Qt::Key_Home);
        else
            QTest::keyClicks(&box, QString(c));
    }
}

}  // namespace

class TestMaskedEdit : public QObject {
    Q_OBJECT

private slots:
    void typing_data();
    void typing();
    void setTextFillsPositions_data();
    void setTextFillsPositions();
    void editingKeysThatBypassThePositionsDoNothing();
    void undoTakesBackTypingOneKeyAtATime();
};

void TestMaskedEdit::typing_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("text");
    QTest::newRow("frequency over a selection") << "999.99999" << " " << "815.61250" << true << "450.125" << "450.125  ";
    QTest::newRow("point typed early jumps") << "999.99999" << " " << "" << false << "15.5" << "15 .5    ";
    QTest::newRow("typing over keeps the rest") << "999.99999" << " " << "815.61250" << false << "^46" << "465.61250";
    QTest::newRow("backspace leaves a prompt") << "999.99999" << " " << "" << false << "4501<<" << "45 .     ";
    QTest::newRow("delete clears without shifting") << "999.99999" << " " << "815.61250" << false << "^#" << " 15.61250";
    QTest::newRow("letters refused by digits") << "999" << "_" << "" << false << "0a5" << "05_";
    QTest::newRow("full box refuses more") << "999" << "_" << "" << false << "0519" << "051";
    QTest::newRow("erased RAN") << "999" << "_" << "025" << true << "<" << "___";
    QTest::newRow("colour code") << "99" << "_" << "" << false << "1" << "1_";
    QTest::newRow("NAC keeps lower case") << "AAA" << "_" << "293" << true << "2a3" << "2a3";
    QTest::newRow("NAC refuses signs") << "AAA" << "_" << "" << false << "F-7E" << "F7E";
}

void TestMaskedEdit::typing()
{
    QFETCH(QString, mask);
    QFETCH(QString, prompt);
    QFETCH(QString, start);
    QFETCH(bool, selectAll);
    QFETCH(QString, script);
    QFETCH(QString, text);
    MaskedEdit box;
    box.SetMaskText(mask);
    box.SetPromptChar(prompt.at(0));
    box.SetText(start);
    box.setCursorPosition(0);
    if (selectAll)
        box.selectAll();
    QVERIFY(!box.isModified());
    Play(box, script);
    QTEST(box.text(), "text");
    QVERIFY(box.isModified());
}

void TestMaskedEdit::setTextFillsPositions_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");
    QTest::newRow("frequency") << "999.99999" << "815.61250" << "815.61250";
    QTest::newRow("empty") << "999.99999" << "" << "___._____";
    QTest::newRow("too long is cut") << "99" << "123" << "12";
    QTest::newRow("unfit characters show the prompt") << "999" << "0x5" << "0_5";
    QTest::newRow("NAC") << "AAA" << "F7E" << "F7E";
}

void TestMaskedEdit::setTextFillsPositions()
{
    QFETCH(QString, mask);
    QFETCH(QString, input);
    MaskedEdit box;
    box.SetPromptChar(QLatin1Char('_'));
    box.SetMaskText(mask);
    box.SetText(input);
    QTEST(box.text(), "text");
    QVERIFY(!box.isModified());
}

void TestMaskedEdit::editingKeysThatBypassThePositionsDoNothing()
{
    MaskedEdit box;
    box.SetMaskText(QStringLiteral("999.99999"));
    box.SetText(QStringLiteral("815.61250"));
    box.setCursorPosition(9);
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_Backspace, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(box.text().size(), 9);
    QCOMPARE(box.text().at(3), QLatin1Char('.'));
}

void TestMaskedEdit::undoTakesBackTypingOneKeyAtATime()
{
    MaskedEdit box;
    box.SetMaskText(QStringLiteral("999.99999"));
    box.SetText(QStringLiteral("815.61250"));
    Play(box, QStringLiteral("46"));
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box.text(), QStringLiteral("415.61250"));
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box.text(), QStringLiteral("815.61250"));
    // Back where the program put it: nothing typed, nothing more to take.
    QVERIFY(!box.isModified());
    QCOMPARE(box.cursorPosition(), 0);
    QVERIFY(!box.UndoTyping());

    QVERIFY(box.RedoTyping());
    QCOMPARE(box.text(), QStringLiteral("415.61250"));
    QVERIFY(box.isModified());
    // New typing ends the way forward; a new text ends both ways.
    Play(box, QStringLiteral("7"));
    QVERIFY(!box.RedoTyping());
    QCOMPARE(box.text(), QStringLiteral("475.61250"));
    box.SetText(QStringLiteral("160.61000"));
    QVERIFY(!box.UndoTyping());
    QCOMPARE(box.text(), QStringLiteral("160.61000"));
}

QTEST_MAIN(TestMaskedEdit)
#include "tst_MaskedEdit.moc"
