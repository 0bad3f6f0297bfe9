// What an opaque picture or fill drawn later hides is left out of the drawing
// (Renderer): only what is truly hidden. Small lists of flat pictures over a
// 100 x 60 stage, each drawn whole and only in a changed area over a frame
// that holds something else, and the colour read where each command shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/sdl/Offscreen.h"
#include "platform/portable/Bundle.h"
#include "platform/sdl/ArtCache.h"

using namespace tv;

namespace {

// Draws short command lists on a small stage and reads single pixels, to show that leaving hidden
// commands out does not change what is seen. Plain squares and one with a hole are defined as art
// and stretched into boxes; each case lists its commands from bottom to top, with probes for the
// colours expected. Every list is drawn twice, once whole and once as a changed area over a grey
// frame, and both must give the same colours. White lies under the red picture, so red dropped by
// mistake shows up as white.
std::string square(const char* colour, bool holed = false) {
    const std::string shape = holed ? "<path fill-rule=\"evenodd\" d=\"M0 0h10v10h-10z M3 3h4v4h-4z\" fill=\"" +
                                          std::string(colour) + "\"/>"
                                    : "<rect width=\"10\" height=\"10\" fill=\"" + std::string(colour) + "\"/>";
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 10\" preserveAspectRatio=\"none\">" + shape + "</svg>";
}

PictureCommand picture(const char* art, Rect box, float alpha = 1, float rotation = 0) {
    PictureCommand p;
    p.art = art;
    p.box = box;
    p.alpha = alpha;
    p.rotation = rotation;
    return p;
}

// pitch is in bytes and may include padding, so rows are stepped by pitch / 4 pixels rather than
// by the width. The mask drops alpha and leaves 0xRRGGBB.
uint32_t rgbAt(SDL_Surface* s, int x, int y) {
    return static_cast<const uint32_t*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)] & 0xffffff;
}

}  // namespace

TEST(SdlRenderCovers, OnlyWhatAnOpaqueCommandHidesIsLeftOut) {
    sdl::Offscreen off(100, 60, *defaultAssets());
    if (!off.renderer()) GTEST_SKIP() << "no software renderer";
    off.art()->define("t_red", square("#ff0000"));
    off.art()->define("t_blue", square("#0000ff"));
    off.art()->define("t_green", square("#00ff00"));
    // The hole spans 3 to 7 of 10 units, so over the 100 x 60 stage it covers x 30 to 70 and y 18
    // to 42: (50, 30) looks through it, (5, 5) does not.
    off.art()->define("t_green_holed", square("#00ff00", true));
    const Rect stage{0, 0, 100, 60};
    const FillCommand white{stage, 0xffffffff};
    const PictureCommand redAll = picture("t_red", stage);
    // Probe colours lack the alpha byte that ends a fill colour. Blue at alpha 0x80 over red
    // leaves 255 - 128 = 127 red and 128 blue, hence 0x7f0080.
    struct Probe {
        int x, y;
        uint32_t rgb;
    };
    struct Case {
        const char* what;
        std::vector<DrawCommand> commands;
        std::vector<Probe> probes;
    };
    // Edges are probed on both sides: the lower cover starts at y 30, so 29 is red and 30 green.
    // For the turned square, (21, 1) lies inside the unturned box, so hiding by that box would
    // lose the red there.
    const std::vector<Case> cases = {
        {"an opaque cover over the lower half: the red shows above it",
         {white, redAll, picture("t_green", {0, 30, 100, 30})},
         {{50, 10, 0xff0000}, {50, 29, 0xff0000}, {50, 30, 0x00ff00}, {50, 59, 0x00ff00}}},
        {"a cover on the right: the red shows left of it",
         {white, redAll, picture("t_green", {60, 0, 40, 60})},
         {{59, 30, 0xff0000}, {60, 30, 0x00ff00}}},
        {"a cover with a hole hides nothing through the hole",
         {white, redAll, picture("t_green_holed", stage)},
         {{50, 30, 0xff0000}, {5, 5, 0x00ff00}}},
        {"a translucent picture over an opaque one shows",
         {white, redAll, picture("t_blue", {0, 0, 100, 60}, 0.5f)},
         {{50, 30, 0x7f0080}}},
        {"a translucent fill over an opaque picture shows it",
         {white, redAll, FillCommand{stage, 0x0000ff80}},
         {{50, 30, 0x7f0080}}},
        {"a translucent fill hides nothing under an opaque picture drawn later",
         {white, redAll, picture("t_green", {0, 0, 50, 60}), FillCommand{stage, 0x0000ff80}},
         {{25, 30, 0x007f80}, {75, 30, 0x7f0080}}},
        {"a turned opaque picture hides nothing outside its turned shape",
         {white, redAll, picture("t_green", {20, 0, 60, 60}, 1, 45)},
         {{21, 1, 0xff0000}, {50, 30, 0x00ff00}}},
        {"a cover in the middle hides neither side",
         {white, redAll, picture("t_green", {0, 20, 100, 20})},
         {{50, 10, 0xff0000}, {50, 30, 0x00ff00}, {50, 50, 0xff0000}}},
        {"the last opaque picture wins over the ones under it",
         {white, redAll, picture("t_blue", stage), picture("t_green", {0, 0, 50, 60})},
         {{25, 30, 0x00ff00}, {75, 30, 0x0000ff}}},
    };
    for (const Case& c : cases) {
        DisplayList list{stage, c.commands};
        // Whole, then again only within a changed area over a frame holding another picture.
        for (int pass = 0; pass < 2; ++pass) {
            SDL_Surface* s = nullptr;
            if (pass == 0) s = off.render(list);
            else {
                // Gives the area pass something old to replace: a pixel the second render skips
                // stays 0x22 in each channel and misses its probe.
                off.render(DisplayList{stage, {FillCommand{stage, 0x222222ff}}});
                s = off.render(list, ChangedAreas{false, {stage}});
            }
            for (const Probe& p : c.probes) {
                const uint32_t got = rgbAt(s, p.x, p.y);
                int gap = 0;
                // Keeps the largest difference of the three channels; up to 2 is allowed for
                // rounding in blends.
                for (int sh : {0, 8, 16}) gap = std::max(gap, std::abs(int((got >> sh) & 0xff) - int((p.rgb >> sh) & 0xff)));
                EXPECT_LE(gap, 2) << c.what << (pass ? " (in an area)" : " (whole)") << ": at (" << p.x << ", " << p.y
                                  << ") " << std::hex << got << " instead of " << p.rgb;
            }
        }
    }
}
