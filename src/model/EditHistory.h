// The edit history of the configuration image: every change the user makes,
// from one check box to a whole Receive, is one labelled step that can be
// taken back and made again. A step keeps only the bytes it changed (as the
// exclusive-or of their old and new values, so one record serves both ways)
// and the shared values that travel with the image.
#pragma once

#include "Image.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace corvane {

struct RunState;

class EditHistory {
public:
    // Steps kept; the oldest goes when a new one would exceed it.
    static constexpr std::size_t kLimit = 1000;

    // The values beside the image that a step restores with it.
    struct Shared {
        int channelCount = 0;
        int bandIndex = 0;
        float bandLower = 0.0f;
        float bandUpper = 0.0f;
        bool operator==(const Shared&) const = default;
    };

    bool CanUndo() const { return position_ > 0; }
    bool CanRedo() const { return position_ < steps_.size(); }
    // What the next undo or redo takes back or makes again; empty when none.
    std::string UndoLabel() const;
    std::string RedoLabel() const;
    std::size_t StepCount() const { return steps_.size(); }
    // Bytes the kept steps hold beyond their fixed part.
    std::size_t PayloadBytes() const;

    // Put back the image and shared values before (after) the step; the saved
    // flag is set when the result is the state last saved or opened. False
    // when there is nothing to undo (redo).
    bool Undo(RunState& state);
    bool Redo(RunState& state);

    // The image as it is now is the one in the file last saved or opened.
    void MarkSaved(RunState& state);

    // Called whenever what can be undone or redone changed.
    void SetListener(std::function<void()> listener) { listener_ = std::move(listener); }

private:
    friend class EditScope;

    struct Step {
        std::string label;
        // Runs of (start low, start high, length low, length high, length
        // exclusive-or bytes).
        std::vector<std::uint8_t> delta;
        Shared before;
        Shared after;
    };

    static Shared SharedOf(const RunState& state);
    static void Restore(RunState& state, const Shared& shared);
    static void ApplyDelta(const std::vector<std::uint8_t>& delta, Image& image);
    // Takes in changes made outside any step (the checksum a send brings up
    // to date, the codes the channel window writes on OK): they join the last
    // step, so that undoing it still gives back the exact bytes before it.
    void Reconcile(const RunState& state);
    void Record(const RunState& state, std::string label);
    void Settle(const RunState& state);
    void DropRedo();
    void Tell() const;

    std::deque<Step> steps_;
    std::size_t position_ = 0;            // steps_[0, position_) are done
    std::ptrdiff_t savedAt_ = 0;          // position of the saved state; -1 when gone
    Image expected_{};                    // the image the done steps lead to
    Shared expectedShared_{};
    bool started_ = false;                // expected_ holds a state
    int openScopes_ = 0;
    std::function<void()> listener_;
};

// One user action: every change made to the image while the outermost scope
// is open becomes one step with that scope's label (nothing is kept when
// nothing changed). Nested scopes join the outer one.
class EditScope {
public:
    EditScope(RunState& state, std::string label);
    ~EditScope();
    EditScope(const EditScope&) = delete;
    EditScope& operator=(const EditScope&) = delete;

private:
    RunState& state_;
    std::string label_;
    bool outermost_;
};

}  // namespace corvane
