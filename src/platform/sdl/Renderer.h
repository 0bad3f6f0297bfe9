// Rasterises the display list into an SDL renderer through the letterbox:
// cream bars outside the stage, then every command in order, clipped to the
// stage.
#pragma once

#include <SDL.h>

#include "engine/DisplayList.h"
#include "frontend/portable/HouseColours.h"
#include "frontend/portable/Letterbox.h"
#include "frontend/portable/PictureRules.h"
#include "platform/sdl/ArtCache.h"
#include "platform/sdl/TextCache.h"

namespace tv::sdl {

inline constexpr uint32_t kLetterboxColour = house::kLetterbox;

// Where a text's image lands in output pixels: its top at the list's first
// line top (the core placed it, Arabic by its ink), across by `align`.
SDL_FRect textPlacement(const TextCommand& t, const Letterbox& box, const TextImage& img);

class Renderer {
public:
    // Defines the test advertisements' pictures in `art`.
    Renderer(SDL_Renderer* r, ArtCache& art, TextCache& text);
    // One whole frame: bars, then the list.
    void draw(const DisplayList& list, const Letterbox& box);
    // What changed: the whole frame when `areas.whole`, else the list again
    // within each area (clipped to it), over what the target holds already.
    void draw(const DisplayList& list, const Letterbox& box, const ChangedAreas& areas);
    // A still moment (a shot): the list's pictures count as held at their
    // sizes, whatever was drawn before, so they are drawn pixel for pixel.
    void settle(const DisplayList& list, const Letterbox& box);
    // Counters of the last frame.
    int drawCalls() const { return drawCalls_; }
    int64_t pixelsDrawn() const { return pixels_; }  // the areas drawn, in output pixels

private:
    // The opaque fills and pictures of the list, by index, with the whole
    // output pixels each surely covers.
    void findCovers(const DisplayList& list, const Letterbox& box);
    // The commands reaching into `area` (every one when null), clipped to
    // `clip` less what an opaque command after each hides of it.
    void drawArea(const DisplayList& list, const Letterbox& box, const SDL_Rect& clip, const Rect* area);
    void command(const DrawCommand& c, const Letterbox& box);
    // Keeps a command's texture in its cache as drawn, without drawing it.
    void keep(const DrawCommand& c, const Letterbox& box);
    void fill(const FillCommand& f, const Letterbox& box);
    void picture(const PictureCommand& p, const Letterbox& box);
    void text(const TextCommand& t, const Letterbox& box);

    SDL_Renderer* r_;
    ArtCache& art_;
    TextCache& text_;
    int drawCalls_ = 0;
    int64_t pixels_ = 0;
    std::vector<ArtCache::Wanted> wanted_;  // the pictures of the frame being drawn
    std::vector<bool> drawnHere_;           // the commands drawn in some changed area
    std::vector<std::pair<size_t, SDL_Rect>> covers_;  // the frame's opaque commands (findCovers)
    RasterSizer sizes_;                     // their raster sizes
};

}  // namespace tv::sdl
