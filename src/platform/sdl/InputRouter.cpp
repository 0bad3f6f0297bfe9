/*
 * Takes SDL events one by one, turns their positions into design coordinates and passes them to
 * the runtime or to the test interstitial. Mouse and finger share down, move and up, where
 * adGesture_ decides who owns a press from start to release. Quit and fullscreen are returned to
 * the caller as actions. The letterbox has to be set to the current window for positions to come
 * out right.
 */
#include "platform/sdl/InputRouter.h"

#include "platform/sdl/Renderer.h"

namespace tv::sdl {

void InputRouter::down(float x, float y) {
    x_ = x;
    y_ = y;
    if (interstitial()) {
        // The press stays the interstitial's until release, so the runtime sees no part of it.
        adGesture_ = true;
        return;
    }
    adGesture_ = false;
    rt_.pointerDown(x, y);
}

void InputRouter::move(float x, float y) {
    x_ = x;
    y_ = y;
    // The position above is stored even so, since handWanted needs it over the close button.
    if (adGesture_ || interstitial()) return;
    rt_.pointerMove(x, y);
}

void InputRouter::up(float x, float y) {
    x_ = x;
    y_ = y;
    if (adGesture_) {
        // Cleared whether or not the button was hit, so the next press starts afresh.
        adGesture_ = false;
        // The close button acts on release over it, like every other control.
        if (interstitial() && testads::interstitialClose.contains(x, y)) ads_->closeInterstitial();
        return;
    }
    if (interstitial()) return;
    rt_.pointerUp(x, y);
}

InputRouter::Action InputRouter::handle(const SDL_Event& ev) {
    float dx = 0, dy = 0;
    switch (ev.type) {
    case SDL_QUIT:
        return Action::Quit;
    case SDL_MOUSEBUTTONDOWN:
        // SDL can also report a touch as a mouse event; those are skipped because the finger cases
        // handle the touch.
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        box_.toDesign(float(ev.button.x), float(ev.button.y), dx, dy);
        inside_ = true;
        mouseDown_ = true;
        down(dx, dy);
        break;
    case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
        box_.toDesign(float(ev.motion.x), float(ev.motion.y), dx, dy);
        inside_ = true;
        move(dx, dy);
        break;
    case SDL_MOUSEBUTTONUP:
        // A release counts only if its press was taken here, so one that began elsewhere is
        // ignored.
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        box_.toDesign(float(ev.button.x), float(ev.button.y), dx, dy);
        mouseDown_ = false;
        up(dx, dy);
        break;
    case SDL_FINGERDOWN:
        if (fingerDown_ || mouseDown_) break;  // one pointer at a time
        fingerDown_ = true;
        finger_ = ev.tfinger.fingerId;
        box_.normalisedToDesign(ev.tfinger.x, ev.tfinger.y, dx, dy);
        inside_ = false;  // no cursor on a touch screen
        down(dx, dy);
        break;
    case SDL_FINGERMOTION:
        if (!fingerDown_ || ev.tfinger.fingerId != finger_) break;
        box_.normalisedToDesign(ev.tfinger.x, ev.tfinger.y, dx, dy);
        move(dx, dy);
        break;
    case SDL_FINGERUP:
        // Other fingers are ignored until the one that started the press is lifted.
        if (!fingerDown_ || ev.tfinger.fingerId != finger_) break;
        fingerDown_ = false;
        box_.normalisedToDesign(ev.tfinger.x, ev.tfinger.y, dx, dy);
        up(dx, dy);
        break;
    case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_LEAVE) inside_ = false;
        break;
    case SDL_KEYDOWN: {
        SDL_Keycode k = ev.key.keysym.sym;
        if (k == SDLK_F11) {
            if (!ev.key.repeat) return Action::ToggleFullscreen;
            break;
        }
        if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
            if (ev.key.repeat) break;
            // The back key closes a shown test interstitial, as it would on a phone.
            if (interstitial()) {
                ads_->closeInterstitial();
                break;
            }
            // The runtime gets the back key first; only when it returns false does the key quit
            // the app.
            if (!rt_.key(kKeyBack)) return Action::Quit;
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

bool InputRouter::handWanted() const {
    if (!inside_) return false;
    // Under the interstitial only its close button reacts, so the app's own controls get no hand
    // cursor.
    if (interstitial()) return testads::interstitialClose.contains(x_, y_);
    return rt_.handCursorAt(x_, y_);
}

}  // namespace tv::sdl
