// Shaped text with SDL_ttf and HarfBuzz: the three type faces, right-to-left
// Arabic with joining and every vowel mark, shrink-to-fit into a box, and a
// cache of the rendered textures.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/Types.h"

namespace tv::sdl {

// The font file of each face: the bundle's copy, else the Debian font package's.
std::string fontPath(Font face, const std::string& bundleDir);

struct TextImage {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;  // pixels
};

// How a text fits its box: the pixel size chosen and whether it wraps.
struct TextFit {
    int px = 0;
    bool wrapped = false;
};

class TextCache {
public:
    TextCache(SDL_Renderer* r, std::string bundleDir);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Opens one face; returns the bytes of its file (0 when it is missing).
    uint64_t open(Font face);
    void openAll();
    bool isOpen(Font face) const { return fonts_[int(face)] != nullptr; }

    // The size and wrapping at which `text` fits a box of boxW x boxH pixels,
    // starting from `px` and shrinking as needed.
    TextFit fit(const std::string& text, Font face, int px, int boxW, int boxH);
    // The rendered text, fitted to the box; null texture for empty text.
    TextImage get(const std::string& text, const TextStyle& style, int px, int boxW, int boxH);

    // Ends a drawn frame; past the budget, texts not drawn lately are freed.
    void endFrame();
    void setBudget(size_t bytes) { budget_ = bytes; }
    size_t budget() const { return budget_; }
    size_t entries() const { return cache_.size(); }
    size_t textureBytes() const { return bytes_; }

private:
    TTF_Font* font(Font face, int px);
    struct Entry {
        TextImage img;
        uint64_t lastUsed = 0;
        size_t bytes = 0;
    };
    SDL_Renderer* r_;
    std::string bundle_;
    TTF_Font* fonts_[3] = {};
    int sizes_[3] = {};
    std::unordered_map<std::string, Entry> cache_;
    size_t bytes_ = 0;
    size_t budget_ = 16u << 20;
    uint64_t frame_ = 0;
};

}  // namespace tv::sdl
