// The app's own time, moved on by the platform's wall clock. It stands still
// while the app is paused (in the background, minimised, a hidden page), and
// after a stall (the process stopped, a frame that took long) it moves on by
// a few frames at most, so a countdown never jumps and no lost time is
// replayed in one go. Front ends pass wall times in; the runtime moves on by
// what `advance` returns.
#pragma once

#include <cstdint>

namespace tv {

class AppClock {
public:
    // `maxStepUs`: the most app time one call may add (a few frame periods).
    explicit AppClock(int64_t maxStepUs) : maxStepUs_(maxStepUs) {}

    // The app time that passed since the last call, at wall time `wallUs`
    // (microseconds, any monotonic origin): 0 while paused, at most `maxStepUs`.
    int64_t advance(int64_t wallUs);
    // App time stops; `resume` at wall time `wallUs` lets it go on from where
    // it stopped. Each does nothing when the clock is already in that state.
    void pause() { paused_ = true; }
    void resume(int64_t wallUs);
    bool paused() const { return paused_; }
    int64_t maxStepUs() const { return maxStepUs_; }

private:
    int64_t maxStepUs_;
    int64_t lastWallUs_ = 0;
    bool started_ = false;
    bool paused_ = false;
};

}  // namespace tv
