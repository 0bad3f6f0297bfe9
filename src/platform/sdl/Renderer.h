// Rasterises the display list into an SDL renderer through the letterbox:
// cream bars outside the stage, then every command in order, clipped to the
// stage.
#pragma once

#include <SDL.h>

#include "engine/DisplayList.h"
#include "platform/sdl/ArtCache.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/TextCache.h"

namespace tv::sdl {

inline constexpr uint32_t kLetterboxColour = 0xfdf1d6ff;  // soft cream bars

// Where a text's image lands in output pixels. Arabic is centred vertically by
// its own ink, marks included, so that the marks above and below get the same
// room whatever the letters (the faces' line boxes hold far more above than the
// marks need); Latin by its line boxes, so that words side by side share a baseline.
SDL_FRect textPlacement(const TextCommand& t, const Letterbox& box, const TextImage& img);

class Renderer {
public:
    // Defines the test advertisements' pictures in `art`.
    Renderer(SDL_Renderer* r, ArtCache& art, TextCache& text);
    // One whole frame: bars, then the list.
    void draw(const DisplayList& list, const Letterbox& box);
    // Counters of the last frame.
    int drawCalls() const { return drawCalls_; }

private:
    void fill(const FillCommand& f, const Letterbox& box);
    void picture(const PictureCommand& p, const Letterbox& box);
    void text(const TextCommand& t, const Letterbox& box);

    SDL_Renderer* r_;
    ArtCache& art_;
    TextCache& text_;
    int drawCalls_ = 0;
    std::vector<ArtCache::Wanted> wanted_;  // the pictures of the frame being drawn
};

}  // namespace tv::sdl
