// Vector pictures: each art key names <key>.svg in the bundle's art folder
// (or the source tree's art folder when the bundle lacks it). Files are parsed
// once and rasterised with librsvg at the pixel size they are drawn at, so
// pictures stay sharp on any screen; textures are cached per key and size.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _RsvgHandle RsvgHandle;

namespace tv::sdl {

class ArtCache {
public:
    ArtCache(SDL_Renderer* r, std::vector<std::string> dirs);
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    // Every SVG file in the art folders: key and size in bytes (first folder wins).
    std::vector<std::pair<std::string, uint64_t>> listFiles() const;
    // Parses one picture now; false when it has no file or cannot be parsed.
    bool load(const std::string& key);
    bool has(const std::string& key);

    // A texture of the picture at w x h pixels (rounded up to a small step);
    // a missing picture gives a soft rounded placeholder.
    SDL_Texture* get(const std::string& key, int w, int h);
    // Parses an SVG document held in memory under `key` (front-end art).
    void define(const std::string& key, const std::string& svg);

    // Ends a drawn frame; past the budget, pictures not drawn lately are freed.
    void endFrame();
    void setBudget(size_t bytes) { budget_ = bytes; }
    size_t budget() const { return budget_; }
    size_t textures() const { return textures_.size(); }
    size_t textureBytes() const { return bytes_; }
    size_t peakTextureBytes() const { return peak_; }
    uint64_t rasterised() const { return rasterised_; }  // textures made so far
    static int quantise(int px);

private:
    RsvgHandle* handle(const std::string& key);
    SDL_Texture* rasterise(RsvgHandle* h, int w, int h2);
    struct Tex {
        SDL_Texture* tex = nullptr;
        uint64_t lastUsed = 0;
        size_t bytes = 0;
    };
    SDL_Renderer* r_;
    std::vector<std::string> dirs_;
    std::unordered_map<std::string, RsvgHandle*> handles_;  // null: known missing
    std::unordered_map<std::string, Tex> textures_;
    size_t bytes_ = 0, peak_ = 0;
    size_t budget_ = 64u << 20;
    uint64_t frame_ = 0, rasterised_ = 0;
};

}  // namespace tv::sdl
