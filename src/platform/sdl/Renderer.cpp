#include "platform/sdl/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/portable/StandInAds.h"

namespace tv::sdl {

Renderer::Renderer(SDL_Renderer* r, ArtCache& art, TextCache& text) : r_(r), art_(art), text_(text) {
    for (auto& [key, svg] : testAdArt()) art_.define(key, svg);
}

static void setColour(SDL_Renderer* r, uint32_t rgba) {
    SDL_SetRenderDrawColor(r, Uint8(rgba >> 24), Uint8(rgba >> 16), Uint8(rgba >> 8), Uint8(rgba));
}

static Uint8 alphaByte(float a) { return Uint8(std::lround(std::clamp(a, 0.0f, 1.0f) * 255)); }

// Where a picture lands in output pixels.
static SDL_FRect pictureBox(const PictureCommand& p, const Letterbox& box) {
    return SDL_FRect{p.box.x * box.scale + box.offX, p.box.y * box.scale + box.offY, p.box.w * box.scale,
                     p.box.h * box.scale};
}

static bool tooSmall(const SDL_FRect& dst) { return dst.w < 0.5f || dst.h < 0.5f; }

void Renderer::settle(const DisplayList& list, const Letterbox& box) { sizes_.next(list, box.scale); }

void Renderer::draw(const DisplayList& list, const Letterbox& box) {
    draw(list, box, ChangedAreas{true, {list.stage}});
}

static SDL_Rect sdlRect(const PixelRect& p) { return SDL_Rect{p.x, p.y, p.w, p.h}; }

static bool meets(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

void Renderer::draw(const DisplayList& list, const Letterbox& box, const ChangedAreas& areas) {
    drawCalls_ = 0;
    pixels_ = 0;
    wanted_.clear();
    sizes_.next(list, box.scale);
    for (const DrawCommand& c : list.commands)
        if (auto* p = std::get_if<PictureCommand>(&c)) {
            const RasterSize r = sizes_.of(*p);
            if (r.w > 0) wanted_.push_back({p->art, r.w, r.h});
        }
    art_.beginFrame(wanted_);
    SDL_Rect stage{int(std::lround(box.offX + list.stage.x * box.scale)),
                   int(std::lround(box.offY + list.stage.y * box.scale)), int(std::lround(list.stage.w * box.scale)),
                   int(std::lround(list.stage.h * box.scale))};
    if (areas.whole) {
        SDL_RenderSetClipRect(r_, nullptr);
        setColour(r_, kLetterboxColour);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_RenderClear(r_);
        SDL_RenderSetClipRect(r_, &stage);
        for (const DrawCommand& c : list.commands) command(c, box);
        pixels_ = int64_t(stage.w) * stage.h;
    } else {
        drawnHere_.assign(list.commands.size(), false);
        for (const Rect& area : areas.rects) {
            const SDL_Rect px = sdlRect(toPixels(area, box.scale, box.offX, box.offY));
            SDL_Rect clip;
            if (!SDL_IntersectRect(&px, &stage, &clip)) continue;
            SDL_RenderSetClipRect(r_, &clip);
            pixels_ += int64_t(clip.w) * clip.h;
            for (size_t i = 0; i < list.commands.size(); ++i) {
                if (!meets(paintedBounds(list.commands[i]), area)) continue;
                command(list.commands[i], box);
                drawnHere_[i] = true;
            }
        }
        for (size_t i = 0; i < list.commands.size(); ++i)
            if (!drawnHere_[i]) keep(list.commands[i], box);
    }
    SDL_RenderSetClipRect(r_, nullptr);
    art_.endFrame();
    text_.endFrame();
}

void Renderer::command(const DrawCommand& c, const Letterbox& box) {
    if (auto* f = std::get_if<FillCommand>(&c)) fill(*f, box);
    else if (auto* p = std::get_if<PictureCommand>(&c)) picture(*p, box);
    else if (auto* t = std::get_if<TextCommand>(&c)) text(*t, box);
}

void Renderer::keep(const DrawCommand& c, const Letterbox& box) {
    if (auto* p = std::get_if<PictureCommand>(&c)) {
        if (const RasterSize r = sizes_.of(*p); r.w > 0) art_.get(p->art, r.w, r.h);
    } else if (auto* t = std::get_if<TextCommand>(&c)) {
        const int px = int(std::lround(t->size * box.scale));
        if (px >= 1) text_.get(t->lines, t->face, t->bold, t->align, t->colour, px);
    }
}

void Renderer::fill(const FillCommand& f, const Letterbox& box) {
    setColour(r_, f.colour);
    SDL_SetRenderDrawBlendMode(r_, (f.colour & 0xff) == 0xff ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_FRect dst{f.box.x * box.scale + box.offX, f.box.y * box.scale + box.offY, f.box.w * box.scale,
                  f.box.h * box.scale};
    SDL_RenderFillRectF(r_, &dst);
    ++drawCalls_;
}

void Renderer::picture(const PictureCommand& p, const Letterbox& box) {
    const SDL_FRect dst = pictureBox(p, box);
    if (tooSmall(dst)) return;
    const RasterSize r = sizes_.of(p);
    SDL_Texture* tex = r.w > 0 ? art_.get(p.art, r.w, r.h) : nullptr;
    if (!tex) return;
    SDL_SetTextureAlphaMod(tex, alphaByte(p.alpha));
    if (r.exact && p.rotation == 0) {
        // Pixel for pixel at whole pixels, as the page blits it.
        const SDL_Rect at{int(std::lround(dst.x)), int(std::lround(dst.y)), r.w, r.h};
        SDL_RenderCopy(r_, tex, nullptr, &at);
    } else if (p.rotation != 0) SDL_RenderCopyExF(r_, tex, nullptr, &dst, p.rotation, nullptr, SDL_FLIP_NONE);
    else SDL_RenderCopyF(r_, tex, nullptr, &dst);
    ++drawCalls_;
}

SDL_FRect textPlacement(const TextCommand& t, const Letterbox& box, const TextImage& img) {
    const int boxW = int(std::floor(t.box.w * box.scale));
    const float bx = t.box.x * box.scale + box.offX;
    const float left = t.align == Align::Left    ? bx
                       : t.align == Align::Right ? bx + float(boxW - img.w)
                                                 : bx + float(boxW - img.w) / 2;
    const float top = t.top * box.scale + box.offY;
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
