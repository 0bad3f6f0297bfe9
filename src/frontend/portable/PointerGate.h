// The rules of touch input that every front end shares, after it has turned
// its device's events into design coordinates:
// - one pointer at a time: the first finger (or the mouse) that goes down owns
//   the gesture until it lifts; other fingers are ignored meanwhile;
// - a mouse moving with no button down still moves the pointer (drags and the
//   hand cursor follow it); a finger only moves while it is down;
// - a gesture the system takes over (a cancel) ends away from every control;
// - while the test interstitial is shown it takes every gesture itself, and
//   its close button acts on release over it, like every other control;
// - the back key closes a shown interstitial, as it would on a phone, and
//   otherwise goes to the app's key listener.
#pragma once

#include <cstdint>

#include "engine/Runtime.h"
#include "platform/portable/StandInAds.h"

namespace tv {

class PointerGate {
public:
    // The mouse's pointer id (fingers have the system's own ids).
    static constexpr int64_t kMouse = -1;

    PointerGate(Runtime& rt, StandInAds* ads) : rt_(rt), ads_(ads) {}

    // Each returns whether the event belonged to the gesture and reached the app.
    bool down(int64_t id, float x, float y);
    // `hover`: a mouse, which moves the pointer with no button down as well.
    bool move(int64_t id, float x, float y, bool hover);
    bool up(int64_t id, float x, float y);
    bool cancel(int64_t id);
    // The back key: true when it was swallowed (an interstitial closed, or the
    // app's listener prevented the default); false means the platform's default,
    // leaving the app.
    bool back();

    // Whether the hand cursor belongs at a design point.
    bool handAt(float x, float y) const;
    bool active() const { return active_; }

private:
    bool interstitial() const { return ads_ && ads_->interstitialShown; }
    bool owns(int64_t id) const { return active_ && id == id_; }

    Runtime& rt_;
    StandInAds* ads_;
    bool active_ = false;
    int64_t id_ = 0;
    bool adGesture_ = false;  // the current gesture belongs to the interstitial
};

}  // namespace tv
