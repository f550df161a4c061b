/*
 * Keeps the undo and redo steps of the configuration image as run-encoded exclusive-or deltas,
 * with the shared values before and after each step. The outermost EditScope calls Reconcile when
 * it opens, which folds outside changes into the last step. When it closes it calls Record, which
 * pushes one step for the difference from expected_. Undo and Redo reconcile, apply a delta,
 * restore the shared values and settle expected_ to the result.
 */
#include "model/EditHistory.h"

#include "model/RunState.h"

#include <utility>

namespace corvane {

namespace {

// Unchanged bytes a run bridges rather than start a new run (a run header
// costs four bytes).
constexpr std::size_t kBridge = 4;

using Mask = std::array<std::uint8_t, kImageSize>;

// Turns a mask into runs. For changes at 10 and 15 the scan bridges the four unchanged bytes
// between them and writes one run with start 10 and length 6. Changes at 10 and 16 give two runs.
std::vector<std::uint8_t> Encode(const Mask& mask)
{
    std::vector<std::uint8_t> delta;
    std::size_t i = 0;
    while (i < kImageSize) {
        if (mask[i] == 0) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;  // one past the last changed byte of the run
        // The bound is read again after end moves, so a run keeps growing as long as each gap
        // between changes is at most kBridge bytes.
        for (std::size_t j = end; j < kImageSize && j <= end + kBridge; ++j) {
            if (mask[j] != 0)
                end = j + 1;
        }
        const std::size_t length = end - i;
        delta.push_back(static_cast<std::uint8_t>(i & 0xFF));
        delta.push_back(static_cast<std::uint8_t>(i >> 8));
        delta.push_back(static_cast<std::uint8_t>(length & 0xFF));
        delta.push_back(static_cast<std::uint8_t>(length >> 8));
        delta.insert(delta.end(), mask.begin() + static_cast<std::ptrdiff_t>(i),
                     mask.begin() + static_cast<std::ptrdiff_t>(end));
        i = end;
    }
    return delta;
}

Mask Difference(const Image& from, const Image& to)
{
    Mask mask{};
    for (std::size_t i = 0; i < kImageSize; ++i)
        mask[i] = static_cast<std::uint8_t>(from[i] ^ to[i]);
    return mask;
}

bool IsEmpty(const Mask& mask)
{
    for (std::uint8_t m : mask) {
        if (m != 0)
            return false;
    }
    return true;
}

}  // namespace

std::string EditHistory::UndoLabel() const { return CanUndo() ? steps_[position_ - 1].label : std::string(); }

std::string EditHistory::RedoLabel() const { return CanRedo() ? steps_[position_].label : std::string(); }

std::size_t EditHistory::PayloadBytes() const
{
    std::size_t bytes = 0;
    for (const Step& step : steps_)
        bytes += step.delta.capacity() + step.label.size();
    return bytes;
}

EditHistory::Shared EditHistory::SharedOf(const RunState& state)
{
    return {state.channelCount, state.bandIndex, state.bandLower, state.bandUpper};
}

// Exclusive-or with the stored bytes turns the image before a step into the image after it and
// back again, so Undo and Redo both use this. A trailing header shorter than four bytes is
// ignored.
void EditHistory::ApplyDelta(const std::vector<std::uint8_t>& delta, Image& image)
{
    std::size_t at = 0;
    while (at + 4 <= delta.size()) {
        const std::size_t start = delta[at] | (std::size_t{delta[at + 1]} << 8);
        const std::size_t length = delta[at + 2] | (std::size_t{delta[at + 3]} << 8);
        at += 4;
        for (std::size_t k = 0; k < length; ++k)
            image[start + k] ^= delta[at + k];
        at += length;
    }
}

void EditHistory::Restore(RunState& state, const Shared& shared)
{
    state.channelCount = shared.channelCount;
    state.bandIndex = shared.bandIndex;
    state.bandLower = shared.bandLower;
    state.bandUpper = shared.bandUpper;
}

void EditHistory::Settle(const RunState& state)
{
    expected_ = state.image;
    expectedShared_ = SharedOf(state);
    started_ = true;
}

void EditHistory::Tell() const
{
    if (listener_)
        listener_();
}

// Once the steps past position_ are cut, a saved position among them can no longer be reached, so
// it becomes -1.
void EditHistory::DropRedo()
{
    steps_.resize(position_);
    if (savedAt_ > static_cast<std::ptrdiff_t>(position_))
        savedAt_ = -1;
}

void EditHistory::Reconcile(const RunState& state)
{
    if (!started_) {
        Settle(state);
        return;
    }
    Mask mask = Difference(expected_, state.image);
    if (IsEmpty(mask) && SharedOf(state) == expectedShared_)
        return;
    // The steps ahead were recorded from a state that is gone.
    DropRedo();
    // With a step done, the outside change joins it. Applying the last delta to expected_ gives
    // the image before that step, and the new delta runs from there to the current image. With no
    // step done, the change simply becomes the new starting point.
    if (position_ > 0) {
        Step& last = steps_[position_ - 1];
        Image before = expected_;
        ApplyDelta(last.delta, before);
        last.delta = Encode(Difference(before, state.image));
        last.after = SharedOf(state);
    }
    Settle(state);
    Tell();
}

void EditHistory::Record(const RunState& state, std::string label)
{
    const Mask mask = Difference(expected_, state.image);
    const Shared shared = SharedOf(state);
    if (IsEmpty(mask) && shared == expectedShared_)
        return;
    DropRedo();
    steps_.push_back(Step{std::move(label), Encode(mask), expectedShared_, shared});
    ++position_;
    // Dropping the oldest step shifts every position down by one; a saved position that falls
    // below 0 stays at -1.
    if (steps_.size() > kLimit) {
        steps_.pop_front();
        --position_;
        --savedAt_;
        if (savedAt_ < 0)
            savedAt_ = -1;
    }
    Settle(state);
    Tell();
}

bool EditHistory::Undo(RunState& state)
{
    // Reconciling first makes the undone step also take back changes made since it was recorded.
    Reconcile(state);
    if (!CanUndo())
        return false;
    const Step& step = steps_[--position_];
    ApplyDelta(step.delta, state.image);
    Restore(state, step.before);
    state.saved = static_cast<std::ptrdiff_t>(position_) == savedAt_;
    Settle(state);
    Tell();
    return true;
}

bool EditHistory::Redo(RunState& state)
{
    Reconcile(state);
    if (!CanRedo())
        return false;
    const Step& step = steps_[position_++];
    ApplyDelta(step.delta, state.image);
    Restore(state, step.after);
    state.saved = static_cast<std::ptrdiff_t>(position_) == savedAt_;
    Settle(state);
    Tell();
    return true;
}

void EditHistory::MarkSaved(RunState& state)
{
    Reconcile(state);
    savedAt_ = static_cast<std::ptrdiff_t>(position_);
}

// openScopes_ is read before it is incremented, so only the scope that found it at 0 reconciles
// now and records later.
EditScope::EditScope(RunState& state, std::string label)
    : state_(state), label_(std::move(label)), outermost_(state.history.openScopes_++ == 0)
{
    if (outermost_)
        state_.history.Reconcile(state_);
}

EditScope::~EditScope()
{
    --state_.history.openScopes_;
    if (outermost_)
        state_.history.Record(state_, std::move(label_));
}

}  // namespace corvane
