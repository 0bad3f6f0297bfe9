// The desktop around the window: whether a window can be shown at all, the
// class and icon that tie the window to the menu entry, and the error box a
// person sees when the app cannot start.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/Assets.h"

namespace tv::sdl {

// The window class (X11) and app id (Wayland) of the menu entry, set before
// video starts unless the person running the app set their own.
void useMenuEntryIdentity();

// Starts SDL's video. False, with the reason, when no display can show a
// window: SDL found none, or fell back to a driver that shows nothing without
// being asked for it (SDL_VIDEODRIVER=dummy or offscreen is honoured).
bool startVideo(std::string& why);

// What to say when there is no display: the headless driver, the tour and xvfb-run.
std::string noDisplayText(const std::string& why);

// Shows a start-up error in a message box where a display can show one; the
// caller prints it on standard error as well.
void showErrorBox(const std::string& text);

// The bundle's icon.svg, the same bee as the menu entry's icon, as the
// window's icon. Does nothing when the bundle has none.
void setWindowIcon(SDL_Window* window, const AssetSource& bundle);

}  // namespace tv::sdl
