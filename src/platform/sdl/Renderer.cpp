#include "platform/sdl/Renderer.h"

#include <cmath>

namespace tv::sdl {

Renderer::Renderer(SDL_Renderer* r, ArtCache& art, TextCache& text) : r_(r), art_(art), text_(text) {
    defineBuiltInArt();
}

void Renderer::defineBuiltInArt() {
    art_.define("\x01" "ad_banner",
                "<svg xmlns='http://www.w3.org/2000/svg' width='320' height='50' viewBox='0 0 320 50'>"
                "<defs><pattern id='s' width='20' height='20' patternUnits='userSpaceOnUse' "
                "patternTransform='rotate(45)'><rect width='10' height='20' fill='#ffe07a'/>"
                "<rect x='10' width='10' height='20' fill='#fff3c4'/></pattern></defs>"
                "<rect x='2' y='2' width='316' height='46' rx='10' fill='url(#s)' stroke='#e0a800' "
                "stroke-width='4'/></svg>");
    art_.define("\x01" "ad_shade",
                "<svg xmlns='http://www.w3.org/2000/svg' width='80' height='48' viewBox='0 0 80 48' "
                "preserveAspectRatio='none'><rect width='80' height='48' fill='#2b2d42' "
                "fill-opacity='0.82'/></svg>");
    art_.define("\x01" "ad_card",
                "<svg xmlns='http://www.w3.org/2000/svg' width='600' height='380' viewBox='0 0 600 380'>"
                "<rect x='6' y='6' width='588' height='368' rx='36' fill='#fff8e1' stroke='#e0a800' "
                "stroke-width='12' stroke-dasharray='30 16'/></svg>");
    art_.define("\x01" "ad_close",
                "<svg xmlns='http://www.w3.org/2000/svg' width='96' height='96' viewBox='0 0 96 96'>"
                "<circle cx='48' cy='48' r='42' fill='#ff6b6b' stroke='#ffffff' stroke-width='8'/>"
                "<path d='M32 32 L64 64 M64 32 L32 64' stroke='#ffffff' stroke-width='12' "
                "stroke-linecap='round'/></svg>");
}

static void setColour(SDL_Renderer* r, uint32_t rgba) {
    SDL_SetRenderDrawColor(r, Uint8(rgba >> 24), Uint8(rgba >> 16), Uint8(rgba >> 8), Uint8(rgba));
}

void Renderer::draw(const Runtime& rt, const Letterbox& box, const StandInAds* ads) {
    drawCalls_ = 0;
    SDL_RenderSetClipRect(r_, nullptr);
    setColour(r_, kLetterboxColour);
    SDL_RenderClear(r_);
    const float dw = rt.doc().width, dh = rt.doc().height;
    SDL_Rect area{int(std::lround(box.offX)), int(std::lround(box.offY)), int(std::lround(dw * box.scale)),
                  int(std::lround(dh * box.scale))};
    SDL_RenderSetClipRect(r_, &area);
    setColour(r_, 0xffffffff);
    SDL_RenderFillRect(r_, &area);
    Xf xf{box.scale, box.offX, box.offY};
    const Element* pressed = rt.pressedElement();
    // The press shows on the control that reacts to it, which may be a clip
    // whose drawing the pointer hit.
    while (pressed && pressed->wirings().empty() && !pressed->handCursor) pressed = pressed->parent();
    for (const Element* e : rt.root().stack()) element(*e, xf, 1.0f, pressed);
    if (ads) adverts(*ads, xf);
    SDL_RenderSetClipRect(r_, nullptr);
    art_.endFrame();
    text_.endFrame();
}

void Renderer::element(const Element& e, Xf xf, float alpha, const Element* pressed) {
    if (!e.visible) return;
    float a = alpha * e.alpha;
    if (a <= 0.004f) return;
    const Transform t = e.worldTransform();
    const float ax = t.tx, ay = t.ty, sx = t.a, sy = t.d;
    // The element's own box in design units.
    float bw, bh;
    if (e.clipType() && e.clipType()->width > 0 && e.clipType()->height > 0) {
        bw = e.clipType()->width * sx;
        bh = e.clipType()->height * sy;
    } else {
        bw = e.w * sx;
        bh = e.h * sy;
    }
    if (&e == pressed) xf = xf.about(ax + bw / 2, ay + bh / 2, kPressedScale);
    if (!e.art.empty()) art(e.art, ax, ay, bw, bh, 0, xf, a);
    for (const Sprite& s : e.sprites) sprite(s, ax, ay, sx, sy, xf, a);
    if (e.kind() == ElementKind::Text) text(e.text, e.style, ax, ay, bw, bh, sy, 0, xf, a);
    if (e.isClip()) {
        for (const Sprite& s : e.clipArt()) sprite(s, ax, ay, sx, sy, xf, a);
        if (auto* kids = e.children())
            for (auto& c : *kids) element(*c, xf, a, pressed);
    }
}

void Renderer::sprite(const Sprite& s, float ax, float ay, float sx, float sy, Xf xf, float alpha) {
    float a = alpha * s.alpha;
    if (a <= 0.004f) return;
    float x = ax + s.x * sx, y = ay + s.y * sy, w = s.w * sx, h = s.h * sy;
    if (!s.art.empty()) art(s.art, x, y, w, h, s.rotation, xf, a);
    if (!s.text.empty()) text(s.text, s.style, x, y, w, h, sy, s.rotation, xf, a);
}

void Renderer::art(const std::string& key, float x, float y, float w, float h, float rotation, Xf xf,
                   float alpha) {
    SDL_FRect dst{x * xf.k + xf.ox, y * xf.k + xf.oy, w * xf.k, h * xf.k};
    if (dst.w < 0.5f || dst.h < 0.5f) return;
    SDL_Texture* t = art_.get(key, int(std::ceil(dst.w)), int(std::ceil(dst.h)));
    if (!t) return;
    SDL_SetTextureAlphaMod(t, Uint8(std::lround(std::min(1.0f, alpha) * 255)));
    if (rotation != 0) SDL_RenderCopyExF(r_, t, nullptr, &dst, rotation, nullptr, SDL_FLIP_NONE);
    else SDL_RenderCopyF(r_, t, nullptr, &dst);
    ++drawCalls_;
}

void Renderer::text(const std::string& t, const TextStyle& st, float x, float y, float w, float h,
                    float sizeScale, float rotation, Xf xf, float alpha) {
    if (t.empty()) return;
    int px = int(std::lround(st.size * sizeScale * xf.k));
    int boxW = int(std::floor(w * xf.k)), boxH = int(std::floor(h * xf.k));
    if (px < 1 || boxW < 1) return;
    TextImage img = text_.get(t, st, px, boxW, boxH);
    if (!img.texture) return;
    float bx = x * xf.k + xf.ox, by = y * xf.k + xf.oy;
    float left = st.align == Align::Left ? bx : st.align == Align::Right ? bx + float(boxW - img.w)
                                                                         : bx + float(boxW - img.w) / 2;
    SDL_FRect dst{std::round(left), std::round(by + (h * xf.k - float(img.h)) / 2), float(img.w), float(img.h)};
    SDL_SetTextureAlphaMod(img.texture, Uint8(std::lround(std::min(1.0f, alpha) * 255)));
    if (rotation != 0) SDL_RenderCopyExF(r_, img.texture, nullptr, &dst, rotation, nullptr, SDL_FLIP_NONE);
    else SDL_RenderCopyF(r_, img.texture, nullptr, &dst);
    ++drawCalls_;
}

void Renderer::adverts(const StandInAds& ads, Xf xf) {
    using namespace adlayout;
    if (ads.bannerShown) {
        art("\x01" "ad_banner", banner.x, banner.y, banner.w, banner.h, 0, xf, 1);
        TextStyle mark;
        mark.size = 22;
        mark.bold = true;
        mark.color = 0x2b2d42ff;
        text("TEST AD", mark, banner.x, banner.y, banner.w, banner.h, 1, 0, xf, 1);
    }
    if (ads.interstitialShown) {
        art("\x01" "ad_shade", 0, 0, 800, 480, 0, xf, 1);
        const SDL_FRect& c = interstitialCard;
        art("\x01" "ad_card", c.x, c.y, c.w, c.h, 0, xf, 1);
        TextStyle big;
        big.size = 64;
        big.bold = true;
        big.color = 0xe07a00ff;
        text("TEST AD", big, c.x, c.y + 60, c.w, 110, 1, 0, xf, 1);
        TextStyle small;
        small.size = 28;
        small.color = 0x2b2d42ff;
        text("Iklan contoh: tekan X untuk kembali", small, c.x + 30, c.y + 200, c.w - 60, 80, 1, 0, xf, 1);
        const SDL_FRect& x = interstitialClose;
        art("\x01" "ad_close", x.x, x.y, x.w, x.h, 0, xf, 1);
    }
}

}  // namespace tv::sdl
