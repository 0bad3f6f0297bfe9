/*
 * Turns successive wall-clock readings into bounded steps of app time.
 */
#include "engine/AppClock.h"

namespace tv {

int64_t AppClock::advance(int64_t wallUs) {
    if (!started_) {
        started_ = true;
        lastWallUs_ = wallUs;
        return 0;
    }
    int64_t passed = wallUs - lastWallUs_;
    // Moved even while paused or after a backward reading, so skipped time is not returned later.
    lastWallUs_ = wallUs;
    if (paused_ || passed <= 0) return 0;
    return passed < maxStepUs_ ? passed : maxStepUs_;
}

void AppClock::resume(int64_t wallUs) {
    if (!paused_) return;
    paused_ = false;
    lastWallUs_ = wallUs;
    started_ = true;
}

}  // namespace tv
