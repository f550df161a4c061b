// The editor-loading flag for the length of a scope: an editor filling its
// controls from the image sets it, so that no change handler writes meanwhile.
#pragma once

namespace corvane {

// Sets the flag for a scope and puts the previous value back.
class LoadingScope {
public:
    explicit LoadingScope(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
    ~LoadingScope() { flag_ = previous_; }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    bool& flag_;
    bool previous_;
};

}  // namespace corvane
