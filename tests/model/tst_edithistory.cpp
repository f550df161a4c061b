/*
 * Exercises EditHistory through RunState. An EditScope opened on the state records one labelled
 * step when it closes, and Undo and Redo move the image, channel count and band between steps.
 * Each test starts from Started, which marks the freshly built state as saved. That lets the saved
 * flag be checked against the history's mark as steps are undone, redone, cut off by a new edit or
 * dropped beyond kLimit. The Edit helper stands for one editor action: a scope around a single
 * byte write.
 */
#include "ImageFixtures.h"
#include "model/EditHistory.h"
#include "model/RunState.h"

#include <QtTest>

using namespace corvane;

namespace {

// A user action through a scope: the editors clear the saved flag themselves.
void Edit(RunState& state, const std::string& label, std::size_t at, std::uint8_t value)
{
    // The scope opens before the write so the step can hold the byte's old value. Inside an outer
    // scope, the write joins the outer step instead.
    EditScope step(state, label);
    state.image[at] = value;
    state.saved = false;
}

RunState Started(std::uint8_t seed = 1)
{
    RunState state;
    state.image = test::PatternedImage(seed);
    // SetBand sets the band index and both band limits together, and undo must bring back all
    // three.
    SetBand(state, 0);
    state.channelCount = 1;
    // Marking after the state is complete makes this starting point the saved one, so undoing back
    // to it sets state.saved again.
    state.history.MarkSaved(state);
    return state;
}

}  // namespace

class TestEditHistory : public QObject {
    Q_OBJECT
private slots:
    void undoAndRedoGiveBackExactBytesAndSharedValues_data();
    void undoAndRedoGiveBackExactBytesAndSharedValues();
    void nestedScopesAreOneStepUnderTheOuterLabel();
    void savedFlagFollowsTheHistory();
    void changeOutsideAStepJoinsTheLastStep();
    void keepsTheNewestStepsUpToTheLimit();
};

void TestEditHistory::undoAndRedoGiveBackExactBytesAndSharedValues_data()
{
    QTest::addColumn<Image>("after");
    QTest::addColumn<int>("channelCount");
    QTest::addColumn<int>("band");
    Image one = test::PatternedImage(1);
    one[200] ^= 0x40;
    QTest::newRow("one bit") << one << 1 << 0;
    Image scattered = test::PatternedImage(1);
    // The indexes cover the first byte and index 384, so a step must restore changes at both ends
    // of the image.
    for (std::size_t i : {0u, 2u, 7u, 40u, 41u, 45u, 383u, 384u})
        scattered[i] = static_cast<std::uint8_t>(~scattered[i]);
    QTest::newRow("scattered, both ends") << scattered << 12 << 3;
    QTest::newRow("whole image replaced") << test::PatternedImage(99) << 20 << 4;
}

void TestEditHistory::undoAndRedoGiveBackExactBytesAndSharedValues()
{
    QFETCH(Image, after);
    QFETCH(int, channelCount);
    QFETCH(int, band);
    RunState state = Started();
    const Image before = state.image;
    {
        EditScope step(state, "Receive");
        state.image = after;
        state.channelCount = channelCount;
        SetBand(state, band);
    }
    QCOMPARE(state.history.UndoLabel(), std::string("Receive"));
    // A step holds only what changed: even a whole new image stays within a
    // few hundred bytes.
    QVERIFY(state.history.PayloadBytes() <= 400);

    QVERIFY(state.history.Undo(state));
    QVERIFY(state.image == before);
    QCOMPARE(state.channelCount, 1);
    QCOMPARE(state.bandIndex, 0);
    // 174 is band 0's upper limit, which shows undo restores the derived band limits and not only
    // bandIndex.
    QCOMPARE(state.bandUpper, 174.0f);
    QVERIFY(!state.history.CanUndo());
    QCOMPARE(state.history.RedoLabel(), std::string("Receive"));

    QVERIFY(state.history.Redo(state));
    QVERIFY(state.image == after);
    QCOMPARE(state.channelCount, channelCount);
    QCOMPARE(state.bandIndex, band);
    QCOMPARE(state.bandLower, Bands()[static_cast<std::size_t>(band)].lower);
    // Only one step was redone, so there is nothing left to redo.
    QVERIFY(!state.history.Redo(state));
}

void TestEditHistory::nestedScopesAreOneStepUnderTheOuterLabel()
{
    RunState state = Started();
    const Image before = state.image;
    {
        EditScope outer(state, "Channel 3 signaling type");
        Edit(state, "Channel 3 RX code", 74, 0x23);
        Edit(state, "Channel 3 lock tone", 77, 0x00);
    }
    {
        // A scope that changes nothing adds no step, which keeps StepCount at 1.
        EditScope nothing(state, "Channel 4 TX power");
    }
    QCOMPARE(state.history.StepCount(), std::size_t{1});
    QCOMPARE(state.history.UndoLabel(), std::string("Channel 3 signaling type"));
    // One undo takes back both inner writes at bytes 74 and 77.
    state.history.Undo(state);
    QVERIFY(state.image == before);
}

void TestEditHistory::savedFlagFollowsTheHistory()
{
    RunState state = Started();
    Edit(state, "a", 10, 1);
    Edit(state, "b", 11, 2);
    state.history.Undo(state);
    // One step away from the mark is unsaved, and undoing the second step lands back on it.
    QVERIFY(!state.saved);
    state.history.Undo(state);
    QVERIFY(state.saved);
    state.history.Redo(state);
    QVERIFY(!state.saved);

    // A save moves the mark.
    state.saved = true;
    state.history.MarkSaved(state);
    // The mark now sits after "a", so redoing "b" leaves it and undoing "b" returns to it.
    state.history.Redo(state);
    QVERIFY(!state.saved);
    state.history.Undo(state);
    QVERIFY(state.saved);

    // A new edit after an undo ends the way forward, and the saved state with it.
    state.history.Redo(state);
    state.history.MarkSaved(state);
    state.history.Undo(state);
    Edit(state, "c", 12, 3);
    QVERIFY(!state.history.CanRedo());
    state.history.Undo(state);
    QVERIFY(!state.saved);
    QCOMPARE(state.history.UndoLabel(), std::string("a"));
}

void TestEditHistory::changeOutsideAStepJoinsTheLastStep()
{
    RunState state = Started();
    const Image before = state.image;
    Edit(state, "Channel 1 RX frequency", 36, 0x45);
    Edit(state, "Channel 1 TX frequency", 32, 0x45);
    // The RX edit stays applied, and the TX edit waits to be redone.
    state.history.Undo(state);
    // A send brings the checksum byte up to date outside any step.
    state.image[kChecksumIndex] = ImageChecksum(state.image);
    // The outside change ends the way forward, so the TX edit can no longer be redone.
    QVERIFY(!state.history.Redo(state));
    // The checksum write was folded into the RX step. One undo therefore restores every byte,
    // checksum included, and reaches the saved mark.
    QVERIFY(state.history.Undo(state));
    QVERIFY(state.image == before);
    QVERIFY(state.saved);
}

void TestEditHistory::keepsTheNewestStepsUpToTheLimit()
{
    RunState state = Started(0);
    // Five edits more than the history keeps, so the oldest five steps must be dropped.
    const std::size_t edits = EditHistory::kLimit + 5;
    for (std::size_t k = 0; k < edits; ++k) {
        // Positions cycle through bytes 32 to 351, and each edit inverts the byte it hits, so
        // every edit really changes the image.
        const std::size_t at = 32 + k % 320;
        Edit(state, std::to_string(k), at, static_cast<std::uint8_t>(~state.image[at]));
    }
    QCOMPARE(state.history.StepCount(), EditHistory::kLimit);
    int undone = 0;
    // Counting until Undo returns false gives the number of steps kept.
    while (state.history.Undo(state))
        ++undone;
    QCOMPARE(undone, static_cast<int>(EditHistory::kLimit));
    // The first five edits cannot be taken back, so the saved state is out of reach.
    QVERIFY(!state.saved);
    // Undoing every kept step leaves the image as it was after edits 0 to 4: the seed-0 pattern
    // with bytes 32 to 36 inverted once.
    Image expected = test::PatternedImage(0);
    for (std::size_t k = 0; k < 5; ++k)
        expected[32 + k] = static_cast<std::uint8_t>(~expected[32 + k]);
    QVERIFY(state.image == expected);
}

QTEST_APPLESS_MAIN(TestEditHistory)
#include "tst_edithistory.moc"
