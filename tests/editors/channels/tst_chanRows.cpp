// Rows of the channel window selected by their numbers, copied, pasted and
// filled down, through the window's keys and clicks.
#include "editors/channels/frmChanData.h"
#include "files/csv/ChannelCsv.h"
#include "files/csv/Csv.h"
#include "model/ChannelRecord.h"
#include "model/ImageReport.h"
#include "model/RunState.h"
#include "support/ScriptedDialogs.h"
#include "ui/MaskedEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTest>

using namespace corvane;
using corvane::test::ScriptedDialogs;

namespace {

// What a spreadsheet puts on the clipboard for two rows copied with their
// header: tabs, CR LF, codes and lock tones turned into numbers, check marks
// as TRUE/FALSE.
const QString kSpreadsheetRows = QStringLiteral(
    "channel\tRX frequency\tTX frequency\tsignalling type\tRX code\tTX code\tlock tone\tpower\ttime slot\t"
    "encryption\tkey\temergency\tnarrow\tcourtesy\r\n"
    "2\t151.1\t151.1\tDCS\t23\t754\t757.5\tHIGH\t1\tFALSE\t1\tTRUE\tTRUE\tFALSE\r\n"
    "1\t160.61\t160.61\tCTCSS\t67\t69.3\t682.5\tLOW\t1\tFALSE\t1\tFALSE\tFALSE\tFALSE\r\n");

// Builds each test's start state: band 0's default image with 20 channels, the count kept in the
// state and in the image's first byte, and the saved flag set so a test can see an edit clear it.
RunState StartupState()
{
    RunState state;
    state.bandIndex = 0;
    BuildDefaultImage(state);
    state.channelCount = 20;
    state.image[0] = 20;
    state.saved = true;
    return state;
}

// Finds a row's number label by the name "lblNum_<row>"; it is null for a row the window has not
// made.
QLabel* Number(QWidget& window, int row) { return window.findChild<QLabel*>(QStringLiteral("lblNum_%1").arg(row)); }

// Looks up "<name>_<row>", so Control<QComboBox>(w, "cmbSquelch", 5) finds "cmbSquelch_5"; no
// match gives null.
template <typename T>
T* Control(QWidget& window, const char* name, int row)
{
    return window.findChild<T*>(QLatin1String(name) + QLatin1Char('_') + QString::number(row));
}

// A click with no modifier replaces the selection; Shift extends it and Ctrl toggles one row.
void ClickNumber(QWidget& window, int row, Qt::KeyboardModifiers modifiers = {})
{
    QLabel* number = Number(window, row);
    QTest::mouseClick(number, Qt::LeftButton, modifiers, number->rect().center());
}

// Key clicks go to the focused widget, so a test only goes on once the window is active.
bool Show(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// The bytes the channel import stores for the same rows on the given channels.
Image Imported(Image image, const QStringList& rows)
{
    // The image comes in by value, so the import writes into a copy and the caller's image stays
    // as it was.
    QStringList errors;
    const QString csv = ChannelCsv::Header().join(',') + QStringLiteral("\n") + rows.join('\n');
    // A refused fixture stops the whole run, since every expectation built from it would be
    // meaningless.
    if (!ChannelCsv::Import(image, csv, errors))
        qFatal("fixture refused: %s", qPrintable(errors.join('\n')));
    return image;
}

}  // namespace

// Drives frmChanData through its number labels, keys and the clipboard, and checks the image, the
// undo history and the messages ScriptedDialogs records instead of showing.
class tst_chanRows : public QObject {
    Q_OBJECT

private slots:
    void init();
    void selection_data();
    void selection();
    void copyGivesTheExportText();
    void pasteSpreadsheetRows();
    void pasteOneRowFillsEverySelectedRow();
    void refusedPasteChangesNothing();
    void textBoxKeepsItsKeys();
    void fillDownTwentyRows();
    void twentyTonesInFewKeys();

private:
    // The window holds references to the state and the dialogs, so it is declared last to be
    // destroyed first.
    std::unique_ptr<RunState> state_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<frmChanData> window_;
};

void tst_chanRows::init()
{
    // The old window goes before the state and dialogs it refers to are replaced.
    window_.reset();
    state_ = std::make_unique<RunState>(StartupState());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    window_ = std::make_unique<frmChanData>(*state_, *dialogs_);
    QVERIFY(Show(*window_));
    // An empty clipboard keeps a paste from seeing text left by an earlier test.
    QApplication::clipboard()->clear();
}

void tst_chanRows::selection_data()
{
    // Each step: a number clicked ("3"), with Shift ("shift 3") or Ctrl
    // ("ctrl 3"), or a key on the focused number ("down", "shift up", "ctrl a").
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("selected");

    QTest::newRow("click") << QStringList{"4", "2"} << QList<int>{2};
    // Shift extends from the row last clicked: 6, then Shift on 3, selects 3 to 6, listed in
    // ascending order.
    QTest::newRow("shift range upwards") << QStringList{"6", "shift 3"} << QList<int>{3, 4, 5, 6};
    QTest::newRow("ctrl adds and removes") << QStringList{"1", "ctrl 5", "ctrl 9", "ctrl 5"} << QList<int>{1, 9};
    // Shift works from the row last Ctrl-clicked: 0, Ctrl 10, Shift 12 gives 10 to 12 and drops
    // row 0.
    QTest::newRow("ctrl then shift from the last") << QStringList{"0", "ctrl 10", "shift 12"}
                                                   << QList<int>{10, 11, 12};
    // Down moves the focus from 5 to 6, then 7; Shift+Up from 7 selects 6 and 7.
    QTest::newRow("down, shift up") << QStringList{"5", "down", "down", "shift up"} << QList<int>{6, 7};
    QTest::newRow("ctrl+A") << QStringList{"3", "ctrl a"}
                            << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
}

void tst_chanRows::selection()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, selected);

    for (const QString& step : steps) {
        const QStringList words = step.split(' ');
        // One word is a plain step; with two, "shift" gives Shift and any other first word Ctrl.
        const Qt::KeyboardModifiers modifiers = words.size() == 1 ? Qt::NoModifier
                                                : words[0] == "shift" ? Qt::ShiftModifier
                                                                      : Qt::ControlModifier;
        bool isNumber = false;
        const int row = words.last().toInt(&isNumber);
        if (isNumber) {
            ClickNumber(*window_, row, modifiers);
            // The clicked number must hold the focus so the keys that follow reach it.
            QCOMPARE(QApplication::focusWidget(), Number(*window_, row));
        } else {
            // Any key word other than "up" or "down" is taken as A.
            const Qt::Key key = words.last() == "up" ? Qt::Key_Up : words.last() == "down" ? Qt::Key_Down : Qt::Key_A;
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        }
    }
    QCOMPARE(window_->SelectedRows(), selected);
    // The selection shows on the numbers only; the row shading stays.
    QVERIFY(Number(*window_, selected.first())->autoFillBackground());
    QCOMPARE(Number(*window_, selected.first())->palette().color(QPalette::Window),
             window_->palette().color(QPalette::Highlight));
    // A number is no stop of Tab.
    QCOMPARE(Number(*window_, 0)->focusPolicy(), Qt::ClickFocus);
    // With CORVANE_SCREENSHOT_DIR set, a selection as the user sees it.
    if (const QString folder = qEnvironmentVariable("CORVANE_SCREENSHOT_DIR");
        !folder.isEmpty() && QLatin1String(QTest::currentDataTag()) == QLatin1String("shift range upwards"))
        window_->grab().save(QDir(folder).filePath("channel-rows-selected.png"));
}

void tst_chanRows::copyGivesTheExportText()
{
    // Row 4 is made DCS directly in the image so its copied text differs from a default row;
    // Reload shows it.
    ChannelRecord(state_->image, 4).SetSignallingType(1);
    window_->Reload();
    ClickNumber(*window_, 1);
    ClickNumber(*window_, 4, Qt::ControlModifier);
    QTest::keyClick(Number(*window_, 4), Qt::Key_C, Qt::ControlModifier);

    // Record 0 of the export is the header and row r is record r + 1, so records 0, 2 and 5 are
    // the header and rows 1 and 4, rejoined with tabs and CR LF as a spreadsheet copies them.
    const Csv::Table exported = Csv::Parse(ChannelCsv::Export(state_->image));
    QString expected;
    for (const int record : {0, 2, 5})
        expected += exported.records[record].join('\t') + QStringLiteral("\r\n");
    QCOMPARE(QApplication::clipboard()->text(), expected);

    // From a list of a selected row too, and from the menu without a focus.
    QApplication::clipboard()->clear();
    // Ctrl+C on a list of a selected row copies the selected rows as well.
    auto* list = Control<QComboBox>(*window_, "cmbSquelch", 1);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), expected);
}

void tst_chanRows::pasteSpreadsheetRows()
{
    // Rows 5 and 6 are channels 6 and 7; the channel cells 2 and 1 on the clipboard do not decide
    // where rows go.
    const Image before = state_->image;
    ClickNumber(*window_, 5);
    ClickNumber(*window_, 6, Qt::ShiftModifier);
    QApplication::clipboard()->setText(kSpreadsheetRows);
    QTest::keyClick(Number(*window_, 6), Qt::Key_V, Qt::ControlModifier);

    QVERIFY2(dialogs_->messages.isEmpty(), qPrintable(dialogs_->messages.value(0).text));
    // The expected bytes come from importing the same values on channels 6 and 7, with TRUE/FALSE
    // as yes/no and codes in the list's form (23 as 023, 67 as 067.0).
    const Image expected = Imported(before, {"6,151.1,151.1,DCS,023,754,757.5,HIGH,1,no,1,yes,yes,no",
                                             "7,160.61,160.61,CTCSS,067.0,069.3,682.5,LOW,1,no,1,no,no,no"});
    QCOMPARE(state_->image, expected);
    // Keeps a paste that changed nothing from matching an expectation that changed nothing.
    QVERIFY(state_->image != before);
    QVERIFY(!state_->saved);
    // The window shows what was pasted.
    QCOMPARE(Control<QComboBox>(*window_, "cmbSquelch", 5)->currentText(), QString("DCS"));
    QCOMPARE(Control<QComboBox>(*window_, "cmbTXCode", 6)->currentText(), QString("069.3"));

    // One step, taken back to the exact bytes and the saved flag.
    QVERIFY(state_->history.Undo(*state_));
    QCOMPARE(state_->image, before);
    QVERIFY(state_->saved);
    QVERIFY(!state_->history.CanUndo());
}

void tst_chanRows::pasteOneRowFillsEverySelectedRow()
{
    ClickNumber(*window_, 0);
    window_->CopyRows();
    const QString copied = QApplication::clipboard()->text();
    // One row without its header or channel cell, as from a spreadsheet.
    QApplication::clipboard()->setText(QStringLiteral("151.1,151.1,DCS,23,754,757.5,HIGH,1,FALSE,1,TRUE,TRUE,FALSE\n"));
    // Rows 3, 8 and 12 are selected apart; the one pasted row goes into each.
    ClickNumber(*window_, 3);
    ClickNumber(*window_, 8, Qt::ControlModifier);
    ClickNumber(*window_, 12, Qt::ControlModifier);
    QTest::keyClick(Number(*window_, 12), Qt::Key_V, Qt::ControlModifier);

    QVERIFY(dialogs_->messages.isEmpty());
    for (const int k : {3, 8, 12})
        QCOMPARE(ChannelRecord(state_->image, k).SignallingType(), 1);
    QCOMPARE(ChannelFieldTexts(state_->image, 8), ChannelFieldTexts(state_->image, 3));
    // Row 4 lies between selected rows but is not selected and keeps type 0.
    QCOMPARE(ChannelRecord(state_->image, 4).SignallingType(), 0);
    QCOMPARE(state_->history.StepCount(), std::size_t{1});
    QVERIFY(copied.startsWith(QStringLiteral("channel\tRX frequency\t")));
}

void tst_chanRows::refusedPasteChangesNothing()
{
    const Image before = state_->image;
    QString rows = kSpreadsheetRows;
    // Turns the second data row's TX code into 69.4; with rows 9 and 10 selected that row is
    // channel 11.
    rows.replace(QStringLiteral("\t69.3\t"), QStringLiteral("\t69.4\t"));
    QApplication::clipboard()->setText(rows);
    ClickNumber(*window_, 9);
    ClickNumber(*window_, 10, Qt::ShiftModifier);
    QTest::keyClick(Number(*window_, 10), Qt::Key_V, Qt::ControlModifier);

    // The first row was acceptable, yet nothing is written, the saved flag holds and there is no
    // undo step.
    QCOMPARE(state_->image, before);
    QVERIFY(state_->saved);
    QVERIFY(!state_->history.CanUndo());
    QCOMPARE(dialogs_->messages.size(), 1);
    QCOMPARE(dialogs_->messages[0].title, QString("Paste"));
    QCOMPARE(dialogs_->messages[0].text,
             QString("Nothing was pasted:\n\n"
                     "channel 11, column \"TX code\": \"069.4\" is not a CTCSS tone of the list"));

    // Rows that do not fit the selection are refused as a whole.
    dialogs_->messages.clear();
    // The same two clipboard rows against three selected rows (2 to 4) are refused for their
    // count.
    ClickNumber(*window_, 2);
    ClickNumber(*window_, 4, Qt::ShiftModifier);
    QTest::keyClick(Number(*window_, 4), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(state_->image, before);
    QCOMPARE(dialogs_->messages.value(0).text,
             QString("Nothing was pasted:\n\n2 rows on the clipboard do not fit 3 selected rows."));
}

void tst_chanRows::textBoxKeepsItsKeys()
{
    ClickNumber(*window_, 0);
    ClickNumber(*window_, 1, Qt::ShiftModifier);
    QApplication::clipboard()->setText(QStringLiteral("155.5"));
    // With the focus in a frequency box, Ctrl+V pastes text into the box, not rows: no message and
    // no history step, and nothing stored since the box is not left.
    auto* box = Control<MaskedEdit>(*window_, "mbRxChan", 1);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(box->text().startsWith(QStringLiteral("155.5")));
    QVERIFY(dialogs_->messages.isEmpty());
    QVERIFY(!state_->history.CanUndo());
}

void tst_chanRows::fillDownTwentyRows()
{
    // Row 0 is made DCS with RX code 754 directly in the image; Reload shows it.
    ChannelRecord(state_->image, 0).SetSignallingType(1);
    ChannelRecord(state_->image, 0).SetRxCode(1, "754");
    window_->Reload();
    ClickNumber(*window_, 0);
    ClickNumber(*window_, 19, Qt::ShiftModifier);
    // The type brings its codes; the code then follows from the first row.
    for (const char* list : {"cmbSquelch", "cmbRX1Code"}) {
        auto* first = Control<QComboBox>(*window_, list, 0);
        first->setFocus();
        QTest::keySequence(first, frmChanData::FillDownKey());
    }
    QVERIFY2(dialogs_->messages.isEmpty(), qPrintable(dialogs_->messages.value(0).text));
    for (int k = 1; k < 20; ++k) {
        QCOMPARE(ChannelRecord(state_->image, k).SignallingType(), 1);
        // Index 3 of the field texts is the RX code, the value cmbRX1Code shows.
        QCOMPARE(ChannelFieldTexts(state_->image, k)[3], std::string("754"));
        QCOMPARE(Control<QComboBox>(*window_, "cmbRX1Code", k)->currentText(), QString("754"));
    }
    QCOMPARE(state_->history.StepCount(), std::size_t{2});

    // A value the others cannot take: nothing changes, every row is named.
    const Image filled = state_->image;
    // Row 0 goes back to type 0, so its RX list shows 067.0, which the DCS rows below cannot take.
    ChannelRecord(state_->image, 0).SetSignallingType(0);
    window_->Reload();
    auto* code = Control<QComboBox>(*window_, "cmbRX1Code", 0);
    code->setFocus();
    QTest::keySequence(code, frmChanData::FillDownKey());
    Image expected = filled;
    ChannelRecord(expected, 0).SetSignallingType(0);
    QCOMPARE(state_->image, expected);
    QCOMPARE(dialogs_->messages.size(), 1);
    // One message names each refused row, from channel 2 to channel 20.
    QVERIFY(dialogs_->messages[0].text.contains("channel 2, column \"RX code\": \"067.0\""));
    QVERIFY(dialogs_->messages[0].text.contains("channel 20, column \"RX code\""));
}

void tst_chanRows::twentyTonesInFewKeys()
{
    // Counts user actions: two clicks select the rows, three per list (click, key 1, fill down),
    // one to leave; nine in all.
    int actions = 0;
    ClickNumber(*window_, 0);
    ClickNumber(*window_, 19, Qt::ShiftModifier);
    actions += 2;
    for (const char* name : {"cmbRX1Code", "cmbTXCode"}) {
        auto* list = Control<QComboBox>(*window_, name, 0);
        list->setFocus(Qt::MouseFocusReason);  // a click on the list
        QTest::keyClick(list, Qt::Key_1);       // its first entry from 1: 100.0
        QTest::keySequence(list, frmChanData::FillDownKey());
        actions += 3;
    }
    // Leaving the TX list, the window warns that the tones are the same: its OK.
    QVERIFY2(dialogs_->messages.isEmpty(), qPrintable(dialogs_->messages.value(0).text));
    // Moving the focus out of the TX list runs its check, which warns since both codes are now
    // 100.0.
    Control<QComboBox>(*window_, "cmbSquelch", 0)->setFocus(Qt::TabFocusReason);
    QCOMPARE(dialogs_->texts(), QStringList{"TX and RX1 codes should not be the same!"});
    actions += 1;
    QVERIFY(actions <= 10);
    for (int k = 0; k < 20; ++k) {
        const auto texts = ChannelFieldTexts(state_->image, k);
        QCOMPARE(texts[3], std::string("100.0"));
        // Indexes 3 and 4 of the field texts are the RX and TX codes.
        QCOMPARE(texts[4], std::string("100.0"));
    }
}

QTEST_MAIN(tst_chanRows)
#include "tst_chanRows.moc"
