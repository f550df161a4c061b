// The masked entry box: fixed positions, the prompt character and typing over,
// checked through the keyboard as a user types.
#include "support/ImageDifference.h"
#include "ui/MaskedEdit.h"

#include <QLineEdit>
#include <QTest>

using namespace corvane;

namespace {

// The typing script: ordinary characters are typed, "<" is Backspace, "#" is
// Delete, "^" is Home.
void Play(MaskedEdit& box, const QString& script)
{
    // keyClicks on a one-character string sends a single key event, so each character reaches the
    // box as a user's keystroke rather than as text set by the program.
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

// Each slot builds its own MaskedEdit or window, so no state carries over from one test to the
// next. Each _data function feeds rows to the slot of the same name.
class TestMaskedEdit : public QObject {
    Q_OBJECT

private slots:
    void typing_data();
    void typing();
    void setTextFillsPositions_data();
    void setTextFillsPositions();
    void editingKeysThatBypassThePositionsDoNothing();
    void undoTakesBackTypingOneKeyAtATime();
    void gettingTheFocusSelectsEveryPosition_data();
    void gettingTheFocusSelectsEveryPosition();
    void clickIntoTheFocusedBoxPlacesTheCursor();
    void looksLikeALineEdit_data();
    void looksLikeALineEdit();
};

void TestMaskedEdit::typing_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("text");
    // The columns are mask, prompt character, starting text, whether everything is selected first,
    // the typing script, and the expected text. Typing over a full selection replaces every
    // position, and the unused tail shows the prompt.
    QTest::newRow("frequency over a selection") << "999.99999" << " " << "815.61250" << true << "450.125" << "450.125  ";
    // Typing "15" fills positions 0 and 1. The "." jumps to the literal at position 3, leaving the
    // prompt " " at position 2, and "5" lands at position 4, giving "15 .5    ".
    QTest::newRow("point typed early jumps") << "999.99999" << " " << "" << false << "15.5" << "15 .5    ";
    QTest::newRow("typing over keeps the rest") << "999.99999" << " " << "815.61250" << false << "^46" << "465.61250";
    // The digits "151" overwrite positions 0 to 2. The "." then clears the fraction "61000" before
    // "5" is placed. Compare "^46", which overwrites only positions 0 and 1 and keeps the rest.
    QTest::newRow("point typed over clears the fraction")
        << "999.99999" << " " << "160.61000" << false << "151.5" << "151.5    ";
    QTest::newRow("point typed early clears what it skips")
        << "999.99999" << " " << "160.61000" << false << "15.5" << "15 .5    ";
    // Typing 4, 5 and 0 fills positions 0 to 2, skipping the dot, and "1" goes to position 4. The
    // first Backspace clears position 4; the second steps back over the dot and clears position 2,
    // leaving prompts in both.
    QTest::newRow("backspace leaves a prompt") << "999.99999" << " " << "" << false << "4501<<" << "45 .     ";
    QTest::newRow("delete clears without shifting") << "999.99999" << " " << "815.61250" << false << "^#" << " 15.61250";
    // The "a" is refused by a digit position and uses no position, so "5" takes position 1.
    QTest::newRow("letters refused by digits") << "999" << "_" << "" << false << "0a5" << "05_";
    QTest::newRow("full box refuses more") << "999" << "_" << "" << false << "0519" << "051";
    QTest::newRow("erased RAN") << "999" << "_" << "025" << true << "<" << "___";
    QTest::newRow("colour code") << "99" << "_" << "" << false << "1" << "1_";
    // An A position takes letters in the case typed and refuses signs such as "-".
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
    // The prompt column holds a single character.
    box.SetPromptChar(prompt.at(0));
    box.SetText(start);
    box.setCursorPosition(0);
    if (selectAll)
        box.selectAll();
    // Text set by SetText does not count as modified; only the typed script must set the flag.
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

// Here the prompt is set before the mask, the reverse of typing(). Characters the mask refuses
// show as the prompt, characters beyond the last position are cut, and empty input shows prompts
// around the literal dot.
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

// These are keys a plain QLineEdit uses to undo, or to delete whole runs of text. Pressed at the
// end of a full entry, they must leave all nine positions with the dot still at position 3.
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
    // "46" overwrites positions 0 and 1, giving 465.61250. One undo takes back only the "6",
    // bringing back the "1": 415.61250.
    Play(box, QStringLiteral("46"));
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box.text(), QStringLiteral("415.61250"));
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box.text(), QStringLiteral("815.61250"));
    // Back where the program put it: nothing typed, nothing more to take.
    QVERIFY(!box.isModified());
    QCOMPARE(box.cursorPosition(), 0);
    // The undo history stops at the text the program set, so a further undo finds nothing to take
    // back.
    QVERIFY(!box.UndoTyping());

    QVERIFY(box.RedoTyping());
    QCOMPARE(box.text(), QStringLiteral("415.61250"));
    QVERIFY(box.isModified());
    // New typing ends the way forward; a new text ends both ways.
    Play(box, QStringLiteral("7"));
    QVERIFY(!box.RedoTyping());
    QCOMPARE(box.text(), QStringLiteral("475.61250"));
    // SetText clears the undo history as well as the redo history.
    box.SetText(QStringLiteral("160.61000"));
    QVERIFY(!box.UndoTyping());
    QCOMPARE(box.text(), QStringLiteral("160.61000"));
}

void TestMaskedEdit::gettingTheFocusSelectsEveryPosition_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    // Each of the four ways of getting focus is tried with a frequency and a RAN entry. The NAC
    // entry is tried with a click only.
    for (const char* how : {"click", "Tab", "Shift+Tab", "program"}) {
        QTest::addRow("%s, 151.5", how) << how << "999.99999" << "160.61000" << "151.5" << "151.5    ";
        QTest::addRow("%s, 151", how) << how << "999.99999" << "160.61000" << "151" << "151.     ";
        QTest::addRow("%s, RAN 99", how) << how << "999" << "025" << "99" << "99_";
    }
    QTest::newRow("click, NAC A") << "click" << "AAA" << "293" << "A" << "A__";
}

void TestMaskedEdit::gettingTheFocusSelectsEveryPosition()
{
    QFETCH(QString, how);
    QFETCH(QString, mask);
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* box = new MaskedEdit(&window);
    // Focus order follows creation order. Tab from before and Shift+Tab from after both land on
    // the box.
    auto* after = new QLineEdit(&window);
    // As the channel window shows them: blank frequency, "_" code positions.
    box->SetPromptChar(mask.contains(QLatin1Char('.')) ? QLatin1Char(' ') : QLatin1Char('_'));
    box->SetMaskText(mask);
    box->SetText(start);
    box->move(0, 30);
    after->move(0, 60);
    window.show();
    window.activateWindow();
    // Focus changes and key events need the window to be active, so the test waits for that first.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();

    if (how == QLatin1String("click")) {
        // Into the middle of the old entry, where the cursor would land.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
    } else if (how == QLatin1String("Tab")) {
        QTest::keyClick(before, Qt::Key_Tab);
    } else if (how == QLatin1String("Shift+Tab")) {
        after->setFocus();
        QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    } else {
        box->setFocus();
    }
    // Getting focus must select every position, so the first key replaces the old entry wherever
    // the cursor was. With "151", the fraction comes out blank even though no "." was typed.
    QVERIFY(box->hasFocus());
    QTest::keyClicks(box, typed);
    QTEST(box->text(), "text");
}

void TestMaskedEdit::clickIntoTheFocusedBoxPlacesTheCursor()
{
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* box = new MaskedEdit(&window);
    box->move(0, 30);
    box->SetMaskText(QStringLiteral("999.99999"));
    box->SetText(QStringLiteral("160.61000"));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    // Tab focus selects the whole entry. A later click into the already focused box must instead
    // place the cursor.
    box->setFocus(Qt::TabFocusReason);
    QCOMPARE(box->selectedText(), QStringLiteral("160.61000"));

    // Clicking near the right edge puts the cursor after position 8. Backspace clears that
    // position, and "5" fills it, giving 160.61005.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 2, box->height() / 2));
    QVERIFY(!box->hasSelectedText());
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("5"));
    QCOMPARE(box->text(), QStringLiteral("160.61005"));
}

QTEST_MAIN(TestMaskedEdit)
// A box draws its frame from a picture shared by boxes of the same size and
// look: side by side with a plain line edit, in each look, it shows the same,
// but for a shade of rounding in the smoothed outline.
void TestMaskedEdit::looksLikeALineEdit_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QColor>("base");
    // An invalid QColor means the default palette is kept.
    QTest::newRow("plain") << false << true << QColor();
    QTest::newRow("focused") << true << true << QColor();
    QTest::newRow("disabled") << false << false << QColor();
    QTest::newRow("shaded") << false << true << QColor(255, 255, 220);
}

void TestMaskedEdit::looksLikeALineEdit()
{
    QFETCH(bool, focused);
    QFETCH(bool, enabled);
    QFETCH(QColor, base);
    // With a flash time of 0 the focused cursor is always drawn, so both grabs catch it in the
    // same state.
    QApplication::setCursorFlashTime(0);  // the cursor shows steadily
    QWidget window;
    window.resize(200, 60);
    MaskedEdit box(&window);
    box.SetMaskText(QStringLiteral("999.99999"));
    box.SetText(QStringLiteral("160.61000"));
    QLineEdit plain(&window);
    plain.setText(box.text());
    // Both edits get the same size, enabled state and palette, so any difference in the grabs
    // comes from how they are drawn.
    for (QLineEdit* edit : {static_cast<QLineEdit*>(&box), &plain}) {
        edit->resize(81, 21);
        edit->setEnabled(enabled);
        if (base.isValid()) {
            QPalette colours = edit->palette();
            colours.setColor(QPalette::Base, base);
            edit->setPalette(colours);
        }
    }
    // The plain edit is moved down so the two edits do not overlap in the window.
    plain.move(0, 30);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const auto grab = [&](QLineEdit& edit) {
        // The cursor is placed at 0 with no selection in both edits, so focus draws the same frame
        // and cursor in each.
        if (focused) {
            edit.setFocus(Qt::OtherFocusReason);
            edit.setCursorPosition(0);
            edit.deselect();
        } else {
            edit.clearFocus();
        }
        return edit.grab().toImage();
    };
    const QImage drawn = grab(box);
    const QImage expected = grab(plain);
    QCOMPARE(drawn.size(), expected.size());
    // The images must match in size; the size is compared first, before the largest difference is
    // measured.
    const int largest = test::LargestDifference(drawn, expected);
    QVERIFY2(largest <= 3, qPrintable(QStringLiteral("differs by %1").arg(largest)));
}

#include "tst_MaskedEdit.moc"
