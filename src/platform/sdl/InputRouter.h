// Turns SDL input events into the runtime's pointer and key input: the mouse
// and fingers map through the letterbox into design coordinates and go through
// the pointer gate every front end shares (the first pointer owns the gesture,
// the test interstitial takes every touch while shown).
#pragma once

#include <SDL.h>

#include "engine/Runtime.h"
#include "frontend/portable/Letterbox.h"
#include "frontend/portable/PointerGate.h"
#include "platform/portable/StandInAds.h"

namespace tv::sdl {

class InputRouter {
public:
    InputRouter(Runtime& rt, StandInAds* ads) : rt_(rt), gate_(rt, ads) {}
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
    void at(float x, float y);  // the last pointer position, for the hand cursor
    Runtime& rt_;
    PointerGate gate_;
    Letterbox box_;
    float x_ = -1, y_ = -1;
    bool inside_ = false;
};

}  // namespace tv::sdl
