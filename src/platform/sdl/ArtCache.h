// Vector pictures: each art key names art/<key>.svg of the bundle, read
// through its AssetSource. Pictures are
// rasterised with librsvg at the pixel size they are drawn at, so they stay
// sharp on any screen; textures are cached per key and size. A file's parsed
// form is kept only while the picture is being drawn: the preloader checks each
// file and lets it go, and a texture miss parses it again (a millisecond or two
// for the largest picture), so the parsed art of screens not on show holds no memory.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/portable/PictureRules.h"
#include "platform/Assets.h"

typedef struct _RsvgHandle RsvgHandle;

namespace tv::sdl {

class ArtCache {
public:
    // `assets`: the bundle (it outlives the cache); null: no picture but those defined.
    ArtCache(SDL_Renderer* r, const AssetSource* assets);
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    // Every SVG file of the bundle's art folder: key and size in bytes.
    std::vector<std::pair<std::string, uint64_t>> listFiles() const;
    // Checks one picture now (found and parsed); false when it has no file or
    // cannot be parsed. The parsed form is not kept unless it is being drawn.
    bool load(const std::string& key);
    bool has(const std::string& key);

    // A texture of the picture at w x h pixels (the raster size the picture
    // rules give: frontend/portable/PictureRules.h);
    // a missing picture gives a soft rounded placeholder.
    SDL_Texture* get(const std::string& key, int w, int h);
    // Whether a texture this cache made has no transparent pixel (drawn at
    // full alpha it hides what lies under it).
    static bool opaque(SDL_Texture* t);
    // Parses an SVG document held in memory under `key` (front-end art).
    void define(const std::string& key, const std::string& svg);

    // Before a frame: the pictures the coming list draws, as key and pixel size.
    // When the textures not yet made would take the cache past its budget,
    // those drawn longest ago that the list does not draw are let go first
    // (and the parsed files of pictures not in it), so a screen's pictures are
    // not made while the last screen's are all still held. The textures stay
    // within the budget at every moment (frontend/portable/PictureRules:
    // `RasterKeeper`), except what the frame itself draws.
    struct Wanted {
        std::string key;
        int w = 0, h = 0;
    };
    void beginFrame(const std::vector<Wanted>& wanted);
    // Ends a drawn frame; parsed files not drawn in the last few frames are let go.
    void endFrame();
    void setBudget(size_t bytes) { letGo(keeper_.setBudget(bytes)); }
    size_t budget() const { return keeper_.budget(); }
    size_t textures() const { return textures_.size(); }
    size_t textureBytes() const { return keeper_.bytes(); }
    size_t peakTextureBytes() const { return keeper_.peak(); }
    uint64_t rasterised() const { return rasterised_; }  // textures made so far
    uint64_t parses() const { return parses_; }          // files parsed so far
    size_t parsedHeld() const { return parsed_.size(); }  // parsed files held now

private:
    // The picture's parsed form, parsing its file when not held; null when missing.
    RsvgHandle* handle(const std::string& key);
    RsvgHandle* parseFile(const std::string& key);
    SDL_Texture* rasterise(RsvgHandle* h, int w, int h2);
    // The picture drawn for `key` (the placeholder when missing) and its cache key at w x h.
    std::pair<const std::string&, std::string> textureKey(const std::string& key, int& w, int& h);
    struct Parsed {
        RsvgHandle* handle = nullptr;
        uint64_t lastUsed = 0;
        bool defined = false;  // held in memory only: kept for good
    };
    struct Tex {
        SDL_Texture* tex = nullptr;
        size_t bytes = 0;
    };
    void letGo(const std::vector<std::string>& textureKeys);
    // Lets go of the parsed files (never the ones held in memory only) that `drop(key, parsed)` picks.
    void dropParsed(const std::function<bool(const std::string&, const Parsed&)>& drop);
    SDL_Renderer* r_;
    const AssetSource* assets_;
    std::unordered_map<std::string, bool> known_;  // whether the file is there and parses
    std::unordered_map<std::string, Parsed> parsed_;
    std::unordered_map<std::string, Tex> textures_;
    RasterKeeper keeper_;  // which textures are held
    size_t freed_ = 0;     // bytes let go in this frame
    uint64_t frame_ = 0, rasterised_ = 0, parses_ = 0;
};

}  // namespace tv::sdl
