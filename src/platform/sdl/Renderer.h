// Draws the runtime's element tree, front to back as the hit test sees it,
// into an SDL renderer through the letterbox, and the stand-in advertising
// SDK's test banner and interstitial over it.
#pragma once

#include <SDL.h>

#include "engine/Runtime.h"
#include "platform/portable/StandInAds.h"
#include "platform/sdl/ArtCache.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/TextCache.h"

namespace tv::sdl {

// Where the test advertisements sit, in design coordinates.
namespace adlayout {
inline constexpr SDL_FRect banner{240, 0, 320, 50};
inline constexpr SDL_FRect interstitialCard{100, 50, 600, 380};
inline constexpr SDL_FRect interstitialClose{676, 20, 96, 96};
inline bool inside(const SDL_FRect& r, float x, float y) {
    return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
}
}  // namespace adlayout

inline constexpr uint32_t kLetterboxColour = 0xfdf1d6ff;  // soft cream bars
inline constexpr float kPressedScale = 0.93f;

class Renderer {
public:
    Renderer(SDL_Renderer* r, ArtCache& art, TextCache& text);
    // One whole frame: bars, the screen, the advertisements.
    void draw(const Runtime& rt, const Letterbox& box, const StandInAds* ads);
    // Counters of the last frame.
    int drawCalls() const { return drawCalls_; }

private:
    struct Xf {
        float k = 1, ox = 0, oy = 0;  // output = design * k + o
        Xf about(float cx, float cy, float s) const {
            // Scale by s about the design point (cx, cy).
            return {k * s, ox + k * cx * (1 - s), oy + k * cy * (1 - s)};
        }
    };
    void element(const Element& e, Xf xf, float alpha, const Element* pressed);
    void sprite(const Sprite& s, float ax, float ay, float sx, float sy, Xf xf, float alpha);
    void art(const std::string& key, float x, float y, float w, float h, float rotation, Xf xf, float alpha);
    void text(const std::string& t, const TextStyle& st, float x, float y, float w, float h, float sizeScale,
              float rotation, Xf xf, float alpha);
    void adverts(const StandInAds& ads, Xf xf);
    void defineBuiltInArt();

    SDL_Renderer* r_;
    ArtCache& art_;
    TextCache& text_;
    int drawCalls_ = 0;
};

}  // namespace tv::sdl
