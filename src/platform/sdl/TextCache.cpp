#include "platform/sdl/TextCache.h"

#include "platform/sdl/CacheBudget.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace tv::sdl {

std::string fontPath(Font face, const std::string& bundleDir) {
    // The bundle carries its own copies of the three faces; the system's are the fallback.
    static const char* bundled[] = {"Andika-Regular.ttf", "Amiri-Regular.ttf", "AmiriQuran.ttf"};
    std::error_code ec;
    if (!bundleDir.empty()) {
        std::string p = bundleDir + "/fonts/" + bundled[int(face)];
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    std::vector<const char*> candidates;
    switch (face) {
    case Font::Quran:
        candidates = {"/usr/share/fonts/opentype/fonts-hosny-amiri/AmiriQuran.ttf",
                      "/usr/share/fonts/truetype/fonts-hosny-amiri/AmiriQuran.ttf",
                      "/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf",
                      "/usr/share/fonts/truetype/scheherazade/Scheherazade-Regular.ttf"};
        break;
    case Font::Arabic:
        candidates = {"/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf",
                      "/usr/share/fonts/truetype/fonts-hosny-amiri/Amiri-Regular.ttf",
                      "/usr/share/fonts/truetype/scheherazade/Scheherazade-Regular.ttf",
                      "/usr/share/fonts/truetype/scheherazade/ScheherazadeNew-Regular.ttf"};
        break;
    case Font::Latin:
        candidates = {"/usr/share/fonts/truetype/andika/Andika-Regular.ttf",
                      "/usr/share/fonts/truetype/andika/AndikaNewBasic-R.ttf",
                      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
        break;
    }
    for (const char* c : candidates)
        if (std::filesystem::exists(c, ec)) return c;
    return {};
}

TextCache::TextCache(SDL_Renderer* r, std::string bundleDir) : r_(r), bundle_(std::move(bundleDir)) {
    if (!TTF_WasInit()) TTF_Init();
}

TextCache::~TextCache() {
    for (auto& [k, e] : cache_) SDL_DestroyTexture(e.img.texture);
    for (TTF_Font*& f : fonts_)
        if (f) TTF_CloseFont(f);
}

uint64_t TextCache::open(Font face) {
    int i = int(face);
    std::string path = fontPath(face, bundle_);
    if (path.empty()) {
        std::fprintf(stderr, "no font file for face %d: install fonts-hosny-amiri and fonts-sil-andika\n", i);
        return 0;
    }
    if (!fonts_[i]) {
        fonts_[i] = TTF_OpenFont(path.c_str(), 24);
        sizes_[i] = 24;
        if (!fonts_[i]) {
            std::fprintf(stderr, "cannot open %s: %s\n", path.c_str(), TTF_GetError());
            return 0;
        }
        if (face == Font::Latin) {
            TTF_SetFontDirection(fonts_[i], TTF_DIRECTION_LTR);
            TTF_SetFontScriptName(fonts_[i], "Latn");
        } else {
            TTF_SetFontDirection(fonts_[i], TTF_DIRECTION_RTL);
            TTF_SetFontScriptName(fonts_[i], "Arab");
        }
        TTF_SetFontHinting(fonts_[i], TTF_HINTING_LIGHT);
    }
    std::error_code ec;
    return std::filesystem::file_size(path, ec);
}

void TextCache::openAll() {
    for (Font f : {Font::Latin, Font::Arabic, Font::Quran}) open(f);
}

TTF_Font* TextCache::font(Font face, int px) {
    int i = int(face);
    if (!fonts_[i]) open(face);
    if (!fonts_[i]) return nullptr;
    if (sizes_[i] != px) {
        TTF_SetFontSize(fonts_[i], px);
        sizes_[i] = px;
    }
    return fonts_[i];
}

TextFit TextCache::fit(const std::string& text, Font face, int px, int boxW, int boxH) {
    TextFit out{px < 1 ? 1 : px, false};
    if (text.empty() || boxW <= 0) return out;
    const int minPx = 6;
    for (int round = 0; round < 24; ++round) {
        TTF_Font* f = font(face, out.px);
        if (!f) return out;
        int w = 0, h = 0;
        TTF_SizeUTF8(f, text.c_str(), &w, &h);
        if (w <= boxW) {
            out.wrapped = false;
            return out;
        }
        // Too wide for one line: try lines broken at spaces inside the box.
        if (text.find(' ') != std::string::npos && boxH > 0) {
            SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{0, 0, 0, 255}, Uint32(boxW));
            bool fits = s && s->w <= boxW && s->h <= boxH;
            if (s) SDL_FreeSurface(s);
            if (fits) {
                out.wrapped = true;
                return out;
            }
        }
        if (out.px <= minPx) {
            out.wrapped = false;
            return out;
        }
        int next = std::min(out.px - 1, int(out.px * 0.92f));
        if (text.find(' ') == std::string::npos) next = std::min(next, std::max(minPx, out.px * boxW / std::max(1, w)));
        out.px = std::max(minPx, next);
    }
    return out;
}

TextImage TextCache::get(const std::string& text, const TextStyle& style, int px, int boxW, int boxH) {
    if (text.empty() || px <= 0) return {};
    std::string key;
    key.reserve(text.size() + 40);
    key += char('0' + int(style.font));
    key += char('0' + int(style.align));
    key += ':' + std::to_string(px) + ':' + std::to_string(boxW) + ':' + std::to_string(boxH) + ':' +
           std::to_string(style.color) + ':' + (style.bold ? "b" : "r") + ':' + text;
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastUsed = frame_;
        return it->second.img;
    }
    TextFit fitted = fit(text, style.font, px, boxW, boxH);
    TTF_Font* f = font(style.font, fitted.px);
    TextImage img;
    if (f) {
        TTF_SetFontStyle(f, style.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        SDL_Color c{Uint8(style.color >> 24), Uint8(style.color >> 16), Uint8(style.color >> 8), Uint8(style.color)};
        SDL_Surface* s = nullptr;
        if (fitted.wrapped) {
            TTF_SetFontWrappedAlign(f, style.align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                       : style.align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                     : TTF_WRAPPED_ALIGN_CENTER);
            s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), c, Uint32(boxW));
        } else {
            s = TTF_RenderUTF8_Blended(f, text.c_str(), c);
        }
        TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
        if (s) {
            img.texture = SDL_CreateTextureFromSurface(r_, s);
            img.w = s->w;
            img.h = s->h;
            SDL_FreeSurface(s);
            if (img.texture) {
                SDL_SetTextureBlendMode(img.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(img.texture, SDL_ScaleModeLinear);
            }
        }
    }
    Entry e{img, frame_, size_t(img.w) * size_t(img.h) * 4};
    bytes_ += e.bytes;
    cache_.emplace(std::move(key), e);
    return img;
}

void TextCache::endFrame() {
    ++frame_;
    evictOverBudget(cache_, bytes_, budget_, frame_, [](Entry& e) { SDL_DestroyTexture(e.img.texture); });
}

}  // namespace tv::sdl
