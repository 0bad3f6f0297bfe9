// Rendering a screen without a display: a software renderer over a surface at
// the design size. The driver's `shot FILE` and the tour use it.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/DisplayList.h"
#include "engine/Runtime.h"
#include "platform/Assets.h"
#include "platform/portable/StandInAds.h"

namespace tv::sdl {

class ArtCache;
class TextCache;
class Renderer;

class Offscreen {
public:
    // `bundle`: the pictures and the faces' copies (it outlives the renderer).
    Offscreen(int w, int h, const AssetSource& bundle);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    // Draws the screen; the surface stays valid until the next call.
    SDL_Surface* render(const Runtime& rt, const StandInAds* ads);
    // Draws a display list built elsewhere (at the design size, one pixel a unit).
    SDL_Surface* render(const DisplayList& list);
    // Draws only `areas` of the list over what the surface holds already.
    SDL_Surface* render(const DisplayList& list, const ChangedAreas& areas);
    bool shot(const Runtime& rt, const StandInAds* ads, const std::string& path, std::string& error);
    // The parts, for the layout checks (null when the renderer could not be made).
    Renderer* renderer() { return draw_.get(); }
    TextCache* texts() { return text_.get(); }
    ArtCache* art() { return art_.get(); }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<ArtCache> art_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<Renderer> draw_;
};

// Makes the driver's `shot FILE` render through an Offscreen at the design size.
void registerShotRenderer();

}  // namespace tv::sdl
