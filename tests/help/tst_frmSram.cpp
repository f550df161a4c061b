// The hex dump window: every row of the dump on its own line beside its
// offset, and a snapshot nobody can write through.
#include "help/frmSram.h"
#include "model/HexDump.h"
#include "model/Image.h"
#include "model/RunState.h"
#include "support/EqualAdvance.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <QtTest>

using namespace corvane;

namespace {

RunState StartupState()
{
    RunState state;
    state.bandIndex = 0;
    BuildDefaultImage(state);
    return state;
}

}  // namespace

class tst_frmSram : public QObject {
    Q_OBJECT

private slots:
    void rowsOfTheStartupImage();
    void windowShowsEveryRowBesideItsOffset();
    void snapshotThatEditsNothing();
};

void tst_frmSram::rowsOfTheStartupImage()
{
    const RunState state = StartupState();
    frmSram window(state);

    const QStringList rows = window.findChild<QPlainTextEdit*>("Text1")->toPlainText().split('\n');

    QCOMPARE(rows.size(), 24);
    for (const QString& row : rows)
        QCOMPARE(row.size(), 65);
    QCOMPARE(rows.join(QString()), QString::fromLatin1(HexDumpText(state.image)));
    QVERIFY(rows[0].startsWith("01 01 01 4B 3C 00 00 00 "));
    // Row 0x170: the file name text, the two blanks after it and the checksum 0xA7.
    QCOMPARE(rows[0x17], QString("56 45 53 54 41 4E 45 20 43 4F 4D 4D 53 20 20 A7 VESTANE COMMS  . "));
}

void tst_frmSram::windowShowsEveryRowBesideItsOffset()
{
    const RunState state = StartupState();
    frmSram window(state);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.objectName(), QString("frmSram"));
    QCOMPARE(window.windowTitle(), QString("Hexdump"));
    auto* text = window.findChild<QPlainTextEdit*>("Text1");
    auto* columns = window.findChild<QLabel*>("Label1");
    auto* offsets = window.findChild<QLabel*>("Label2");
    QVERIFY(text && columns && offsets);
    // The bytes and their offsets stand in columns.
    QVERIFY(test::EqualAdvance(text->font(), text->toPlainText() + columns->text() + offsets->text()));
    QCOMPARE(columns->text().simplified(), QString("0 1 2 3 4 5 6 7 8 9 A B C D E F 0123456789ABCDEF"));
    const QStringList rowOffsets = offsets->text().split('\n');
    QCOMPARE(rowOffsets.size(), 24);
    QCOMPARE(rowOffsets.first().trimmed(), QString("00"));
    QCOMPARE(rowOffsets[15].trimmed(), QString("F0"));
    QCOMPARE(rowOffsets.last().trimmed(), QString("170"));

    // All 24 rows in full, each on its own line, with no scrolling.
    const QTextDocument* document = text->document();
    QCOMPARE(document->blockCount(), 24);
    const QRect lastRow = text->cursorRect(QTextCursor(document->lastBlock()));
    QVERIFY(text->viewport()->rect().contains(lastRow));
    QTextCursor rowEnd(document->lastBlock());
    rowEnd.movePosition(QTextCursor::EndOfBlock);
    QVERIFY(text->viewport()->rect().contains(text->cursorRect(rowEnd)));
    // The last offset sits on the line of the last row.
    const int offsetLine = offsets->mapTo(&window, QPoint(0, offsets->contentsRect().top())).y() +
                           23 * offsets->fontMetrics().lineSpacing();
    const int rowLine = text->viewport()->mapTo(&window, lastRow.topLeft()).y();
    QVERIFY2(qAbs(offsetLine - rowLine) <= 2, qPrintable(QString("%1 %2").arg(offsetLine).arg(rowLine)));
}

void tst_frmSram::snapshotThatEditsNothing()
{
    RunState state = StartupState();
    const Image before = state.image;
    frmSram window(state);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* text = window.findChild<QPlainTextEdit*>("Text1");
    const QString shown = text->toPlainText();

    text->setFocus();
    QTest::keyClicks(text, "FF FF");
    QTest::keyClick(text, Qt::Key_Delete);
    state.image[0] = 0x14;

    QCOMPARE(text->toPlainText(), shown);
    state.image[0] = before[0];
    QCOMPARE(state.image, before);
    QVERIFY(state.saved);
}

QTEST_MAIN(tst_frmSram)
#include "tst_frmSram.moc"
