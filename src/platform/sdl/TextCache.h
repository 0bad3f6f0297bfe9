// Shaped text with SDL_ttf and HarfBuzz: the three type faces, right-to-left
// Arabic with joining and every vowel mark, measuring for the display list's
// fitting, and a cache of the rendered textures.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/TextMeasure.h"
#include "engine/Types.h"
#include "platform/Assets.h"

namespace tv::sdl {

struct TextImage {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;               // pixels
    int inkTop = 0, inkBottom = 0;  // the rows its ink spans, marks included
};

// The rows of a rendered text's surface that hold ink, [top, bottom).
void inkRows(SDL_Surface* s, int& top, int& bottom);

class TextCache : public TextMeasure {
public:
    // `bundle`: where the faces' copies are when the font packages are missing
    // (it outlives the cache); null: the packages' files only.
    TextCache(SDL_Renderer* r, const AssetSource* bundle);
    ~TextCache() override;
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Opens one face; returns the bytes of its file (0 when it is missing).
    uint64_t open(Font face);
    // The bytes of the file a face would be opened from (0 when it is missing).
    uint64_t fileBytes(Font face) const;
    void openAll();
    bool isOpen(Font face) const { return fonts_[int(face)] != nullptr; }

    // Measuring in design units, at the pixel size the text is drawn at:
    // `outputScale` output pixels per design unit.
    void setOutputScale(float outputScale) { scale_ = outputScale > 0 ? outputScale : 1; }
    float outputScale() const { return scale_; }
    float lineWidth(const std::string& text, Font face, float size, bool bold) override;
    float lineHeight(Font face, float size) override;
    // From the line's pixels as drawn at this size.
    Ink ink(const std::string& line, Font face, float size, bool bold) override;

    // The lines rendered at `px` pixels, one under the other, each placed by
    // `align`; null texture for no text.
    TextImage get(const std::vector<std::string>& lines, Font face, bool bold, Align align, uint32_t rgba, int px);
    // The same as pixels, uncached (the layout checks measure its ink); the caller frees it.
    SDL_Surface* render(const std::vector<std::string>& lines, Font face, bool bold, Align align, uint32_t rgba,
                        int px);

    // Ends a drawn frame; past the budget, texts not drawn lately are freed.
    void endFrame();
    void setBudget(size_t bytes) { budget_ = bytes; }
    size_t budget() const { return budget_; }
    size_t entries() const { return cache_.size(); }
    size_t textureBytes() const { return bytes_; }

private:
    TTF_Font* font(Font face, int px);
    int pixels(float size) const;
    struct Entry {
        TextImage img;
        uint64_t lastUsed = 0;
        size_t bytes = 0;
    };
    SDL_Renderer* r_;
    const AssetSource* bundle_;
    TTF_Font* fonts_[3] = {};
    int sizes_[3] = {};
    std::unordered_map<std::string, Entry> cache_;
    size_t bytes_ = 0;
    size_t budget_ = 16u << 20;
    uint64_t frame_ = 0;
    float scale_ = 1;
};

}  // namespace tv::sdl
