// The shared state of one run of the program. The main window owns the one
// instance and hands it to every window and command by reference.
#pragma once

#include "EditHistory.h"
#include "Image.h"

#include <chrono>
#include <functional>
#include <string>

namespace corvane {

// Where the image in memory came from, for the site report's heading: the
// file last opened or saved, or the repeater it was received from and when.
struct ImageOrigin {
    enum class Kind { StartUp, File, Repeater };
    Kind kind = Kind::StartUp;
    std::string path;                                  // Kind::File, UTF-8
    std::chrono::system_clock::time_point received{};  // Kind::Repeater
};

struct RunState {
    Image image{};
    bool saved = true;             // no changes that were not written to a file
    bool quitConfirmed = false;    // the user already agreed to quit with unsaved data
    bool helpFileOpen = false;
    std::string helpTopic;         // "~" and an upper-case topic name
    int bandIndex = 0;             // 0..4
    float bandLower = 0.0f;        // MHz
    float bandUpper = 0.0f;        // MHz
    int channelCount = 1;          // shared copy of image byte 0
    std::string serialPort = "1";  // as the user typed it
    bool timedOut = false;         // set when the link timer runs out
    bool editorLoading = false;    // an editor is filling its controls from the image
    ImageOrigin origin;
    // Told after the saved flag, the band, the channel count or the port
    // changed, so that what the main window shows of them can follow.
    std::function<void()> changed;
    EditHistory history;           // the steps that led to the image, for undo and redo
};

// Calls state.changed, when there is one.
void NotifyChanged(const RunState& state);

// Clears bytes 0..383, builds the start-up image for state.bandIndex, sets the
// band limits, the channel count and the checksum, and sets the saved flag.
// A band index outside 0..4 leaves the channel table, byte 2 and the band
// limits at 0.
void BuildDefaultImage(RunState& state);

// After a whole image was read from a file or received: channel count from
// byte 0, band index and limits from byte 2 (unchanged when no band bit is set).
// The caller persists the band index.
void AdoptImage(RunState& state);

// Band index and limits of the given band (0..4); limits 0 for any other index.
void SetBand(RunState& state, int bandIndex);

}  // namespace corvane
