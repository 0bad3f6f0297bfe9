// Showing only what changed: under a software GL driver every pixel presented
// costs the CPU, and a whole-window present (or copying a stage target onto
// the window first) costs far more than the few rectangles a frame changes.
// Where the driver offers GLX_MESA_copy_sub_buffer, the window's back buffer
// is the stage itself: it is drawn into and never swapped, so it keeps its
// pixels between presents, and each present copies only the changed
// rectangles of it onto the window.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ChangedAreas.h"

namespace tv::sdl {

class SubBufferPresent {
public:
    // Null unless `r` draws with OpenGL through GLX on X11, its rasteriser is
    // software (llvmpipe, softpipe, Mesa's swrast) and the copy is offered;
    // never with `vsync` (a copy does not wait for the refresh). `why` says
    // which of these was missing.
    static std::unique_ptr<SubBufferPresent> make(SDL_Window* w, SDL_Renderer* r, bool vsync, std::string* why = nullptr);

    // The back buffer's rectangles (output pixels from the top left) onto the
    // window, each cut to it; what the renderer queued is drawn first.
    void show(const std::vector<PixelRect>& rects);
    // The whole back buffer onto the window (exposed, drawn whole).
    void showAll();

private:
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int w, int h);
    SubBufferPresent(SDL_Renderer* r, void* display, unsigned long drawable, CopySubBuffer copy)
        : renderer_(r), display_(display), drawable_(drawable), copy_(copy) {}

    SDL_Renderer* renderer_;
    void* display_;
    unsigned long drawable_;
    CopySubBuffer copy_;
};

// Whether a GL_RENDERER string names a rasteriser that runs on the CPU.
bool softwareRasteriser(const std::string& glRenderer);

}  // namespace tv::sdl
