/*
 * Renders text with SDL_ttf into textures and keeps them for reuse, opening a face's font when it
 * is first needed. get looks up a finished image by text and settings, and on a miss goes through
 * render, inkRows and a texture upload. Measuring uses the same font objects, so their size and
 * style are shared state: font sets the size on request, and users of bold put the style back to
 * normal. endFrame advances the frame number that entries are stamped with and runs the eviction.
 */
#include "platform/sdl/TextCache.h"

#include "frontend/portable/TextPixels.h"
#include "platform/portable/FontFiles.h"
#include "platform/sdl/CacheBudget.h"
#include "platform/sdl/SdlAssets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace tv::sdl {

TextCache::TextCache(SDL_Renderer* r, const AssetSource* bundle) : r_(r), bundle_(bundle) {
    if (!TTF_WasInit()) TTF_Init();
}

// Has to run while the renderer and SDL_ttf are still up, since textures and fonts belong to them.
TextCache::~TextCache() {
    for (auto& [k, e] : cache_) SDL_DestroyTexture(e.img.texture);
    for (TTF_Font*& f : fonts_)
        if (f) TTF_CloseFont(f);
}

uint64_t TextCache::open(Font face) {
    int i = int(face);
    const FaceFile file = findFace(face, bundle_);
    if (!file.found()) {
        std::fprintf(stderr, "no font file %s: install the package %s\n", fontSource(face).file,
                     fontSource(face).package);
        return 0;
    }
    // A second call keeps the open font and just reports the size. For a bundled file, the 1
    // passed to TTF_OpenFontRW makes the font own its stream and close it with itself.
    if (!fonts_[i]) {
        // A package's file by its path; the bundle's copy through the bundle.
        fonts_[i] = file.path.empty() ? TTF_OpenFontRW(rwopsOf(bundle_->open(file.bundled)), 1, 24)
                                      : TTF_OpenFont(file.path.c_str(), 24);
        // Must match the size the font was opened at, or font would skip a resize it needs.
        sizes_[i] = 24;
        if (!fonts_[i]) {
            std::fprintf(stderr, "cannot open %s: %s\n", file.path.empty() ? file.bundled.c_str() : file.path.c_str(),
                         TTF_GetError());
            return 0;
        }
        if (face == Font::Latin) {
            // Direction and script follow the face, not the text being drawn.
            TTF_SetFontDirection(fonts_[i], TTF_DIRECTION_LTR);
            TTF_SetFontScriptName(fonts_[i], "Latn");
        } else {
            TTF_SetFontDirection(fonts_[i], TTF_DIRECTION_RTL);
            TTF_SetFontScriptName(fonts_[i], "Arab");
        }
        TTF_SetFontHinting(fonts_[i], TTF_HINTING_LIGHT_SUBPIXEL);
    }
    return fileBytes(face);
}

uint64_t TextCache::fileBytes(Font face) const {
    const FaceFile file = findFace(face, bundle_);
    if (!file.path.empty()) {
        // The error_code overload reports failure without throwing; the size is then 0.
        std::error_code ec;
        const uint64_t bytes = std::filesystem::file_size(file.path, ec);
        return ec ? 0 : bytes;
    }
    return file.bundled.empty() ? 0 : bundle_->size(file.bundled).value_or(0);
}

void TextCache::openAll() {
    for (Font f : {Font::Latin, Font::Arabic, Font::Quran}) open(f);
}

TTF_Font* TextCache::font(Font face, int px) {
    int i = int(face);
    if (!fonts_[i]) open(face);
    if (!fonts_[i]) return nullptr;
    // Changing the size discards the font's cached glyphs, so an unchanged size is left alone.
    if (sizes_[i] != px) {
        TTF_SetFontSize(fonts_[i], px);
        sizes_[i] = px;
    }
    return fonts_[i];
}

int TextCache::pixels(float size) const { return std::max(1, textPixels(size, scale_)); }

float TextCache::lineWidth(const std::string& text, Font face, float size, bool bold) {
    TTF_Font* f = font(face, pixels(size));
    if (!f || text.empty()) return 0;
    // Bold changes the advance widths, so the style has to be set while measuring.
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    int w = 0, h = 0;
    TTF_SizeUTF8(f, text.c_str(), &w, &h);
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
    // Back from pixels to layout units: 300 pixels at a scale of 2 are 150.
    return float(w) / scale_;
}

float TextCache::lineHeight(Font face, float size) {
    TTF_Font* f = font(face, pixels(size));
    return f ? float(TTF_FontLineSkip(f)) / scale_ : size;
}

TextCache::Ink TextCache::ink(const std::string& line, Font face, float size, bool bold) {
    // Opaque white keeps the colour's own alpha from lowering the values that inkRows compares
    // with its threshold.
    SDL_Surface* s = render({line}, face, bold, Align::Left, 0xffffffff, pixels(size));
    if (!s) return TextMeasure::ink(line, face, size, bold);
    int top = 0, bottom = 0;
    inkRows(s, top, bottom);
    SDL_FreeSurface(s);
    return {float(top) / scale_, float(bottom) / scale_};
}

// The cache keeps ownership of the returned texture: callers must not destroy it, nor hold it past
// endFrame, which may evict it.
TextImage TextCache::get(const std::vector<std::string>& lines, Font face, bool bold, Align align, uint32_t rgba,
                         int px) {
    if (lines.empty() || px <= 0) return {};
    std::string joined;
    for (auto& l : lines) {
        if (!joined.empty()) joined += '\n';
        joined += l;
    }
    if (joined.empty()) return {};
    std::string key;
    key.reserve(joined.size() + 32);
    // Face 0, align 0, 24 px, opaque white, regular "Hi" gives "00:24:4294967295:r:Hi". The text
    // comes last, so colons in it cannot be mistaken for separators.
    key += char('0' + int(face));
    key += char('0' + int(align));
    key += ':' + std::to_string(px) + ':' + std::to_string(rgba) + ':' + (bold ? "b" : "r") + ':' + joined;
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastUsed = frame_;
        return it->second.img;
    }
    TextImage img;
    if (SDL_Surface* s = render(lines, face, bold, align, rgba, px)) {
        img.texture = SDL_CreateTextureFromSurface(r_, s);
        img.w = s->w;
        img.h = s->h;
        inkRows(s, img.inkTop, img.inkBottom);
        SDL_FreeSurface(s);
        if (img.texture) {
            SDL_SetTextureBlendMode(img.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(img.texture, SDL_ScaleModeLinear);
        }
    }
    // Four bytes per pixel: a 200 by 30 image counts 24000. A failed render is stored as well,
    // with 0 bytes, so it is not retried while the entry lasts.
    Entry e{img, frame_, size_t(img.w) * size_t(img.h) * 4};
    bytes_ += e.bytes;
    cache_.emplace(std::move(key), e);
    return img;
}

// The caller frees the surface. Null when the text is empty, the size is not positive or the font
// cannot be opened.
SDL_Surface* TextCache::render(const std::vector<std::string>& lines, Font face, bool bold, Align align,
                               uint32_t rgba, int px) {
    std::string joined;
    for (auto& l : lines) {
        if (!joined.empty()) joined += '\n';
        joined += l;
    }
    TTF_Font* f = joined.empty() || px <= 0 ? nullptr : font(face, px);
    if (!f) return nullptr;
    TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    // Red is in the top byte and alpha in the lowest: 0x11223380 gives 0x11, 0x22, 0x33 and alpha
    // 0x80.
    SDL_Color c{Uint8(rgba >> 24), Uint8(rgba >> 16), Uint8(rgba >> 8), Uint8(rgba)};
    SDL_Surface* s = nullptr;
    if (lines.size() > 1) {
        TTF_SetFontWrappedAlign(f, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
        s = TTF_RenderUTF8_Blended_Wrapped(f, joined.c_str(), c, 0);  // breaks at the newlines only
    } else {
        s = TTF_RenderUTF8_Blended(f, joined.c_str(), c);
    }
    // lineWidth sets no style for regular text, so a bold left behind would distort its widths.
    TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
    return s;
}

void inkRows(SDL_Surface* s, int& top, int& bottom) {
    // The full height stands if the conversion fails or no row has ink.
    top = 0;
    bottom = s->h;
    // Gives a known layout with alpha in the top byte of each pixel.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!c) return;
    auto rowHasInk = [&](int y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + y * c->pitch);
        for (int x = 0; x < c->w; ++x)
            if (int(row[x] >> 24) >= kInkAlpha) return true;
        return false;
    };
    // `b` is exclusive: ink in rows 8 to 29 gives top 8 and bottom 30.
    int t = 0, b = c->h;
    while (t < b && !rowHasInk(t)) ++t;
    while (b > t && !rowHasInk(b - 1)) --b;
    if (t < b) {
        top = t;
        bottom = b;
    }
    SDL_FreeSurface(c);
}

void TextCache::endFrame() {
    // Advanced before the eviction, so images used in the frame just ended carry frame_ - 1.
    ++frame_;
    evictOverBudget(cache_, bytes_, budget_, frame_, [](Entry& e) { SDL_DestroyTexture(e.img.texture); });
}

}  // namespace tv::sdl
