/*
 * Draws a display list in two passes over its commands. The first tells the art cache which
 * pictures the frame needs and at what pixel sizes; the second draws fills, pictures and texts in
 * list order, so later commands cover earlier ones. Both caches are told when the frame ends, and
 * positions go from stage to output pixels by the letterbox's scale and offset.
 */
#include "platform/sdl/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/portable/StandInAds.h"

namespace tv::sdl {

Renderer::Renderer(SDL_Renderer* r, ArtCache& art, TextCache& text) : r_(r), art_(art), text_(text) {
    for (auto& [key, svg] : testAdArt()) art_.define(key, svg);
}

static void setColour(SDL_Renderer* r, uint32_t rgba) {
    // Red sits in the top byte: 0xfdf1d6ff gives fd, f1, d6 and alpha ff.
    SDL_SetRenderDrawColor(r, Uint8(rgba >> 24), Uint8(rgba >> 16), Uint8(rgba >> 8), Uint8(rgba));
}

static Uint8 alphaByte(float a) { return Uint8(std::lround(std::clamp(a, 0.0f, 1.0f) * 255)); }

// Where a picture lands in output pixels.
static SDL_FRect pictureBox(const PictureCommand& p, const Letterbox& box) {
    return SDL_FRect{p.box.x * box.scale + box.offX, p.box.y * box.scale + box.offY, p.box.w * box.scale,
                     p.box.h * box.scale};
}

static bool tooSmall(const SDL_FRect& dst) { return dst.w < 0.5f || dst.h < 0.5f; }

void Renderer::draw(const DisplayList& list, const Letterbox& box) {
    drawCalls_ = 0;
    wanted_.clear();
    for (const DrawCommand& c : list.commands)
        if (auto* p = std::get_if<PictureCommand>(&c)) {
            const SDL_FRect dst = pictureBox(*p, box);
            // The size and the cull test match those in picture(), so that what is announced here
            // is what get() later asks for.
            if (!tooSmall(dst)) wanted_.push_back({p->art, int(std::ceil(dst.w)), int(std::ceil(dst.h))});
        }
    art_.beginFrame(wanted_);
    SDL_RenderSetClipRect(r_, nullptr);
    setColour(r_, kLetterboxColour);
    SDL_RenderClear(r_);
    SDL_Rect area{int(std::lround(box.offX + list.stage.x * box.scale)),
                  int(std::lround(box.offY + list.stage.y * box.scale)), int(std::lround(list.stage.w * box.scale)),
                  int(std::lround(list.stage.h * box.scale))};
    SDL_RenderSetClipRect(r_, &area);
    for (const DrawCommand& c : list.commands) {
        if (auto* f = std::get_if<FillCommand>(&c)) fill(*f, box);
        else if (auto* p = std::get_if<PictureCommand>(&c)) picture(*p, box);
        else if (auto* t = std::get_if<TextCommand>(&c)) text(*t, box);
    }
    SDL_RenderSetClipRect(r_, nullptr);
    art_.endFrame();
    text_.endFrame();
}

void Renderer::fill(const FillCommand& f, const Letterbox& box) {
    setColour(r_, f.colour);
    // An alpha byte of ff needs no blending, so the fill simply overwrites.
    SDL_SetRenderDrawBlendMode(r_, (f.colour & 0xff) == 0xff ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_FRect dst{f.box.x * box.scale + box.offX, f.box.y * box.scale + box.offY, f.box.w * box.scale,
                  f.box.h * box.scale};
    SDL_RenderFillRectF(r_, &dst);
    ++drawCalls_;
}

void Renderer::picture(const PictureCommand& p, const Letterbox& box) {
    const SDL_FRect dst = pictureBox(p, box);
    if (tooSmall(dst)) return;
    SDL_Texture* tex = art_.get(p.art, int(std::ceil(dst.w)), int(std::ceil(dst.h)));
    if (!tex) return;
    SDL_SetTextureAlphaMod(tex, alphaByte(p.alpha));
    if (p.rotation != 0) SDL_RenderCopyExF(r_, tex, nullptr, &dst, p.rotation, nullptr, SDL_FLIP_NONE);
    else SDL_RenderCopyF(r_, tex, nullptr, &dst);
    ++drawCalls_;
}

SDL_FRect textPlacement(const TextCommand& t, const Letterbox& box, const TextImage& img) {
    const int boxW = int(std::floor(t.box.w * box.scale));
    const float boxH = t.box.h * box.scale;
    const float bx = t.box.x * box.scale + box.offX, by = t.box.y * box.scale + box.offY;
    // An image wider than its box makes the difference negative: centred text spills equally on
    // both sides, right-aligned text to the left. With boxW 200, an image 120 wide and bx 10,
    // centring gives 50 and right alignment 90.
    const float left = t.align == Align::Left    ? bx
                       : t.align == Align::Right ? bx + float(boxW - img.w)
                                                 : bx + float(boxW - img.w) / 2;
    const bool byInk = t.face != Font::Latin && img.inkBottom > img.inkTop;
    // The ink's midpoint goes to the middle of the box: in a box 60 high, ink from row 10 to 50
    // has its middle at 30, so top equals by, whereas an image 80 high centred by its full height
    // would start at by - 10.
    const float top = byInk ? by + (boxH - float(img.inkTop + img.inkBottom)) / 2 : by + (boxH - float(img.h)) / 2;
    // Whole pixels and the image's own size keep an unrotated copy one to one, without resampling.
    return SDL_FRect{std::round(left), std::round(top), float(img.w), float(img.h)};
}

void Renderer::text(const TextCommand& t, const Letterbox& box) {
    const int px = int(std::lround(t.size * box.scale));
    const int boxW = int(std::floor(t.box.w * box.scale));
    if (px < 1 || boxW < 1) return;
    TextImage img = text_.get(t.lines, t.face, t.bold, t.align, t.colour, px);
    if (!img.texture) return;
    const SDL_FRect dst = textPlacement(t, box, img);
    SDL_SetTextureAlphaMod(img.texture, alphaByte(t.alpha));
    if (t.rotation != 0) SDL_RenderCopyExF(r_, img.texture, nullptr, &dst, t.rotation, nullptr, SDL_FLIP_NONE);
    else SDL_RenderCopyF(r_, img.texture, nullptr, &dst);
    ++drawCalls_;
}

}  // namespace tv::sdl
