#include "platform/sdl/Renderer.h"

#include <algorithm>
#include <cmath>

#include "frontend/portable/TextPixels.h"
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

void Renderer::settle(const DisplayList& list, const Letterbox& box) { sizes_.next(list, box.scale); }

void Renderer::draw(const DisplayList& list, const Letterbox& box) {
    draw(list, box, ChangedAreas{true, {list.stage}});
}

static SDL_Rect sdlRect(const PixelRect& p) { return SDL_Rect{p.x, p.y, p.w, p.h}; }

static bool meets(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// One pixel beyond the output's corner: nothing is drawn of it.
static constexpr SDL_Rect kNothing{-1, -1, 1, 1};

// The whole pixels a rectangle surely covers, drawn at float coordinates by
// GL (pixel centres inside) or by SDL's software renderer (coordinates cut to
// whole pixels): inward, and no further than either reaches.
static SDL_Rect inward(const SDL_FRect& r) {
    const int x0 = int(std::ceil(r.x)), y0 = int(std::ceil(r.y));
    const int x1 = std::min(int(std::floor(r.x + r.w)), int(std::floor(r.x)) + int(std::floor(r.w)));
    const int y1 = std::min(int(std::floor(r.y + r.h)), int(std::floor(r.y)) + int(std::floor(r.h)));
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Renderer::findCovers(const DisplayList& list, const Letterbox& box) {
    covers_.clear();
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        SDL_Rect at{0, 0, 0, 0};
        if (auto* f = std::get_if<FillCommand>(&c)) {
            if ((f->colour & 0xff) != 0xff) continue;
            at = inward(SDL_FRect{f->box.x * box.scale + box.offX, f->box.y * box.scale + box.offY,
                                  f->box.w * box.scale, f->box.h * box.scale});
        } else if (auto* p = std::get_if<PictureCommand>(&c)) {
            const SDL_FRect dst = pictureBox(*p, box);
            if (p->rotation != 0 || alphaByte(p->alpha) != 255 || tooSmall(dst)) continue;
            const RasterSize r = sizes_.of(*p);
            if (r.w <= 0 || !ArtCache::opaque(art_.get(p->art, r.w, r.h))) continue;
            at = r.exact ? SDL_Rect{int(std::lround(dst.x)), int(std::lround(dst.y)), r.w, r.h} : inward(dst);
        }
        if (at.w > 0 && at.h > 0) covers_.push_back({i, at});
    }
}

// What of `v` a cover leaves when that is a rectangle (the cover spans it
// across or down from one side); false when nothing is left.
static bool trim(SDL_Rect& v, const SDL_Rect& c) {
    const int vx1 = v.x + v.w, vy1 = v.y + v.h, cx1 = c.x + c.w, cy1 = c.y + c.h;
    int x0 = v.x, y0 = v.y, x1 = vx1, y1 = vy1;
    if (c.x <= v.x && cx1 >= vx1) {
        if (c.y <= y0 && cy1 > y0) y0 = cy1;
        else if (cy1 >= y1 && c.y < y1) y1 = c.y;
    } else if (c.y <= v.y && cy1 >= vy1) {
        if (c.x <= x0 && cx1 > x0) x0 = cx1;
        else if (cx1 >= x1 && c.x < x1) x1 = c.x;
    }
    v = SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    return v.w > 0 && v.h > 0;
}

void Renderer::drawArea(const DisplayList& list, const Letterbox& box, const SDL_Rect& clip, const Rect* area) {
    SDL_Rect set = clip;
    SDL_RenderSetClipRect(r_, &set);
    size_t firstCover = 0;
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        if (area && !meets(paintedBounds(c), *area)) continue;
        // An opaque picture or fill drawn after it hides what it covers: that
        // part of the area is not drawn twice.
        while (firstCover < covers_.size() && covers_[firstCover].first <= i) ++firstCover;
        SDL_Rect shown = clip;
        bool hidden = false;
        for (size_t k = firstCover; k < covers_.size() && !hidden; ++k) hidden = !trim(shown, covers_[k].second);
        if (hidden) continue;
        if (!SDL_RectEquals(&shown, &set)) {
            set = shown;
            SDL_RenderSetClipRect(r_, &set);
        }
        command(c, box);
        drawnHere_[i] = true;
    }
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
    // A fill outside the output first: SDL's GL renderer (2.26) keeps a stale
    // texturing state once a texture was made since its last batch (making one
    // turns GL's texturing off), and would draw a batch that starts with a
    // picture white. A fill sets it again.
    SDL_RenderFillRect(r_, &kNothing);
    findCovers(list, box);
    SDL_Rect stage{int(std::lround(box.offX + list.stage.x * box.scale)),
                   int(std::lround(box.offY + list.stage.y * box.scale)), int(std::lround(list.stage.w * box.scale)),
                   int(std::lround(list.stage.h * box.scale))};
    drawnHere_.assign(list.commands.size(), false);
    if (areas.whole) {
        SDL_RenderSetClipRect(r_, nullptr);
        setColour(r_, kLetterboxColour);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_RenderClear(r_);
        drawArea(list, box, stage, nullptr);
        pixels_ = int64_t(stage.w) * stage.h;
    } else {
        for (const Rect& area : areas.rects) {
            const SDL_Rect px = sdlRect(toPixels(area, box.scale, box.offX, box.offY));
            SDL_Rect clip;
            if (!SDL_IntersectRect(&px, &stage, &clip)) continue;
            pixels_ += int64_t(clip.w) * clip.h;
            drawArea(list, box, clip, &area);
        }
    }
    for (size_t i = 0; i < list.commands.size(); ++i)
        if (!drawnHere_[i]) keep(list.commands[i], box);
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
    const RasterSize r = sizes_.of(p);
    SDL_Texture* tex = r.w > 0 ? art_.get(p.art, r.w, r.h) : nullptr;
    if (!tex) return;
    const Uint8 alpha = alphaByte(p.alpha);
    SDL_SetTextureAlphaMod(tex, alpha);
    // A picture without a transparent pixel drawn at full alpha gives the
    // same pixels copied as blended, and copying reads nothing under it.
    SDL_SetTextureBlendMode(tex, alpha == 255 && ArtCache::opaque(tex) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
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
    const int px = textPixels(t.size, box.scale);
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
