// Turns SDL input events into the runtime's pointer and key input: mouse and
// the first finger map through the letterbox into design coordinates; while
// the test interstitial is shown it takes every touch itself.
#pragma once

#include <SDL.h>

#include "engine/Runtime.h"
#include "platform/portable/StandInAds.h"
#include "platform/sdl/Letterbox.h"

namespace tv::sdl {

class InputRouter {
public:
    InputRouter(Runtime& rt, StandInAds* ads) : rt_(rt), ads_(ads) {}
    void setLetterbox(const Letterbox& box) { box_ = box; }
    const Letterbox& letterbox() const { return box_; }

    enum class Action { None, Quit, ToggleFullscreen };
    Action handle(const SDL_Event& ev);

    // Whether the hand cursor belongs at the last pointer position.
    bool handWanted() const;
    bool pointerInside() const { return inside_; }
    float x() const { return x_; }
    float y() const { return y_; }

private:
    bool interstitial() const { return ads_ && ads_->interstitialShown; }
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);

    Runtime& rt_;
    StandInAds* ads_;
    Letterbox box_;
    float x_ = -1, y_ = -1;
    bool inside_ = false;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    bool adGesture_ = false;  // the current press belongs to the interstitial
};

}  // namespace tv::sdl
