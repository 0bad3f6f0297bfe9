/*
 * Decides which pointer events reach the runtime. A press records its pointer and whether the
 * interstitial was showing, and the release or cancel clears that again. A gesture begun on the
 * interstitial therefore never reaches the app, even if the interstitial closes midway.
 */
#include "frontend/portable/PointerGate.h"

namespace tv {

namespace {
// Where a cancelled gesture lifts: outside the stage, away from every control.
constexpr float kAway = -10000.0f;
}  // namespace

bool PointerGate::down(int64_t id, float x, float y) {
    if (active_) return false;
    active_ = true;
    id_ = id;
    adGesture_ = interstitial();
    // The pointer already owns the gesture here, so its later moves and its release still match
    // and are swallowed.
    if (adGesture_) return false;
    rt_.pointerDown(x, y);
    return true;
}

bool PointerGate::move(int64_t id, float x, float y, bool hover) {
    // Hover alone counts only while nothing is down, so a mouse cannot disturb a finger's drag.
    if (!owns(id) && !(hover && !active_)) return false;
    if (adGesture_ || interstitial()) return false;
    rt_.pointerMove(x, y);
    return true;
}

bool PointerGate::up(int64_t id, float x, float y) {
    if (!owns(id)) return false;
    active_ = false;
    if (adGesture_) {
        adGesture_ = false;
        if (interstitial() && testads::interstitialClose.contains(x, y)) ads_->closeInterstitial();
        return false;
    }
    if (interstitial()) return false;
    rt_.pointerUp(x, y);
    return true;
}

bool PointerGate::cancel(int64_t id) {
    if (!owns(id)) return false;
    active_ = false;
    if (adGesture_) {
        adGesture_ = false;
        return false;
    }
    if (interstitial()) return false;
    rt_.pointerUp(kAway, kAway);
    return true;
}

bool PointerGate::back() {
    if (interstitial()) {
        ads_->closeInterstitial();
        return true;
    }
    return rt_.key(kKeyBack);
}

bool PointerGate::handAt(float x, float y) const {
    if (interstitial()) return testads::interstitialClose.contains(x, y);
    return rt_.handCursorAt(x, y);
}

}  // namespace tv
