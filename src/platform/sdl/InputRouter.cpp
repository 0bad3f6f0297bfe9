/*
 * Turns SDL events into pointer calls on the gate, in design coordinates, and key presses for the
 * runtime. handle() returns an action only when the window must quit or switch fullscreen. The
 * last position and whether a cursor is inside the window are kept between events for
 * handWanted().
 */
#include "platform/sdl/InputRouter.h"

namespace tv::sdl {

namespace {
// SDL's finger ids are the system's own; the mouse's id is below them all.
int64_t finger(SDL_FingerID id) { return int64_t(id) < 0 ? int64_t(id) - 1 : int64_t(id); }
}  // namespace

void InputRouter::at(float x, float y) {
    x_ = x;
    y_ = y;
}

InputRouter::Action InputRouter::handle(const SDL_Event& ev) {
    float dx = 0, dy = 0;
    switch (ev.type) {
    case SDL_QUIT:
        return Action::Quit;
    case SDL_MOUSEBUTTONDOWN:
        // SDL can also report a touch as a mouse event; taking both would press twice.
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        box_.toDesign(float(ev.button.x), float(ev.button.y), dx, dy);
        inside_ = true;
        at(dx, dy);
        gate_.down(PointerGate::kMouse, dx, dy);
        break;
    case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
        box_.toDesign(float(ev.motion.x), float(ev.motion.y), dx, dy);
        inside_ = true;
        at(dx, dy);
        gate_.move(PointerGate::kMouse, dx, dy, true);
        break;
    case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        box_.toDesign(float(ev.button.x), float(ev.button.y), dx, dy);
        at(dx, dy);
        gate_.up(PointerGate::kMouse, dx, dy);
        break;
    case SDL_FINGERDOWN:
        box_.normalisedToDesign(ev.tfinger.x, ev.tfinger.y, dx, dy);
        // While the gate is active a new finger is dropped before it can move the stored position.
        if (gate_.active()) break;
        inside_ = false;  // no cursor on a touch screen
        at(dx, dy);
        gate_.down(finger(ev.tfinger.fingerId), dx, dy);
        break;
    case SDL_FINGERMOTION:
        box_.normalisedToDesign(ev.tfinger.x, ev.tfinger.y, dx, dy);
        // Only a move the gate accepts changes the stored position, so a stray finger cannot drag
        // it away.
        if (gate_.move(finger(ev.tfinger.fingerId), dx, dy, false)) at(dx, dy);
        break;
    case SDL_FINGERUP:
        box_.normalisedToDesign(ev.tfinger.x, ev.tfinger.y, dx, dy);
        gate_.up(finger(ev.tfinger.fingerId), dx, dy);
        break;
    case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_LEAVE) inside_ = false;
        break;
    case SDL_KEYDOWN: {
        SDL_Keycode k = ev.key.keysym.sym;
        if (k == SDLK_F11) {
            // A held key repeats, and each repeat would switch the mode again.
            if (!ev.key.repeat) return Action::ToggleFullscreen;
            break;
        }
        if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
            if (ev.key.repeat) break;
            // The gate gets the first chance to use the key; the program quits only when it
            // declines.
            if (!gate_.back()) return Action::Quit;
            break;
        }
        if (!ev.key.repeat) rt_.key(int(k));
        break;
    }
    default:
        break;
    }
    return Action::None;
}

// After a touch, or once the mouse has left the window, the stored position is stale as a cursor
// and asks for no hand.
bool InputRouter::handWanted() const { return inside_ && gate_.handAt(x_, y_); }

}  // namespace tv::sdl
