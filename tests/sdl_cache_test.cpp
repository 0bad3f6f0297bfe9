// The texture caches stay within their budgets however many pictures and
// sizes pass through, and never drop what the last frames drew.
#include <gtest/gtest.h>

#include <SDL.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>
#include <string>

#include "driver/HeadlessApp.h"
#include "platform/sdl/ArtCache.h"
#include "frontend/portable/PictureRules.h"
#include "platform/sdl/TextCache.h"

namespace {

struct SoftTarget {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~SoftTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

const char* kDisc =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 100'>"
    "<circle cx='50' cy='50' r='40' fill='#ffcc00'/></svg>";

}  // namespace

TEST(SdlCaches, PicturesStayWithinTheBudgetAndRecentOnesAreKept) {
    SoftTarget t;
    tv::sdl::ArtCache art(t.renderer, nullptr);
    art.define("disc", kDisc);
    art.define("star", kDisc);
    const size_t budget = 2u << 20;
    art.setBudget(budget);
    // A window dragged through many sizes: each frame draws the picture at a
    // new size plus one steady picture.
    SDL_Texture* steady = nullptr;
    std::set<std::pair<int, int>> sizes;
    for (int f = 0; f < 200; ++f) {
        int px = 64 + 4 * f;
        ASSERT_NE(art.get("disc", px, px / 2), nullptr);
        sizes.insert({px, px / 2});
        SDL_Texture* s = art.get("star", 300, 300);
        if (!steady) steady = s;
        ASSERT_EQ(s, steady) << "a picture drawn every frame was rasterised again";
        // The budget holds at every moment; only what this frame draws may pass it.
        const size_t frame = size_t(px) * size_t(px / 2) * 4 + size_t(300) * size_t(300) * 4;
        ASSERT_LE(art.textureBytes(), std::max(budget, frame)) << "frame " << f;
        ASSERT_LE(art.peakTextureBytes(), std::max(budget, frame)) << "frame " << f;
        art.endFrame();
    }
    EXPECT_LT(art.textures(), 60u);
    EXPECT_EQ(art.rasterised(), sizes.size() + 1) << "a size still cached was rasterised again";
}

TEST(SdlCaches, UnderTheBudgetNothingIsRasterisedTwice) {
    SoftTarget t;
    tv::sdl::ArtCache art(t.renderer, nullptr);
    art.define("disc", kDisc);
    art.setBudget(64u << 20);
    for (int round = 0; round < 3; ++round)
        for (int f = 0; f < 40; ++f) {
            art.get("disc", 100 + 10 * f, 100);
            art.endFrame();
        }
    EXPECT_EQ(art.rasterised(), 40u);
}

// Going to another screen, the last screen's pictures go before the new ones
// are made, and what the new list still draws stays; within a screen that fits
// the budget a picture that comes and goes (wings up, wings down) is never made again.
TEST(SdlCaches, AnotherScreenLetsTheLastOneGoFirst) {
    SoftTarget t;
    tv::sdl::ArtCache art(t.renderer, nullptr);
    for (const char* k : {"opening_bg", "menu_bg", "title", "wings_up", "wings_down"}) art.define(k, kDisc);
    const size_t budget = 3050000;  // the opening with both its wings, not the menu beside it
    art.setBudget(budget);
    using Frame = std::vector<tv::sdl::ArtCache::Wanted>;
    auto draw = [&](const Frame& list) {
        art.beginFrame(list);
        for (const auto& p : list) EXPECT_NE(art.get(p.key, p.w, p.h), nullptr);
        art.endFrame();
    };
    auto opening = [](bool up) { return Frame{{"opening_bg", 1000, 600}, {"title", 552, 164}, {up ? "wings_up" : "wings_down", 200, 176}}; };
    for (int f = 0; f < 10; ++f) draw(opening(f % 2 == 0));
    const uint64_t made = art.rasterised();
    EXPECT_EQ(made, 4u);
    for (int f = 0; f < 3 * int(tv::kKeepFrames); ++f) draw(opening(f % 2 == 0));
    EXPECT_EQ(art.rasterised(), made) << "a picture of the same screen was made again";

    SDL_Texture* title = art.get("title", 552, 164);
    const size_t openingBytes = art.textureBytes();
    const Frame menu{{"menu_bg", 1000, 600}, {"title", 552, 164}, {"wings_up", 128, 116}};
    art.beginFrame(menu);
    const size_t coming = size_t(1000) * 600 * 4 + size_t(128) * 116 * 4;
    EXPECT_LE(art.textureBytes() + coming, budget) << "the opening's pictures were still held when the menu's were made";
    EXPECT_EQ(art.get("title", 552, 164), title) << "a picture the new list still draws was let go";
    for (const auto& p : menu) art.get(p.key, p.w, p.h);
    art.endFrame();
    EXPECT_LE(art.peakTextureBytes(), openingBytes);
    EXPECT_EQ(art.rasterised(), made + 2);
}

// Parsed files are held only while their picture is being drawn: the preloader's
// check lets go at once, a texture miss parses again, and a picture no longer
// drawn lets go after the kept frames. Missing and broken files are read once.
TEST(SdlCaches, ParsedPicturesAreHeldOnlyWhileDrawn) {
    SoftTarget t;
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "tolvenira_art_parse";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::create_directories(dir / "art");
    std::ofstream(dir / "art" / "disc.svg") << kDisc;
    std::ofstream(dir / "art" / "broken.svg") << "<svg";
    const tv::DirectoryAssets bundle(dir.string());
    tv::sdl::ArtCache art(t.renderer, &bundle);
    art.setBudget(64u << 20);
    const size_t builtIn = art.parsedHeld();  // the placeholder, kept for good

    EXPECT_TRUE(art.load("disc"));
    EXPECT_FALSE(art.load("broken"));
    EXPECT_FALSE(art.load("absent"));
    EXPECT_EQ(art.parsedHeld(), builtIn) << "the preloader's check kept a parsed file";
    const uint64_t checked = art.parses();
    EXPECT_EQ(checked, 2u);

    SDL_Texture* first = art.get("disc", 100, 100);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(art.parses(), checked + 1);
    EXPECT_EQ(art.parsedHeld(), builtIn + 1);
    art.get("disc", 200, 100);  // another size while it is held: no parse
    EXPECT_EQ(art.parses(), checked + 1);
    EXPECT_NE(art.get("broken", 100, 100), nullptr);  // the placeholder
    EXPECT_NE(art.get("absent", 100, 100), nullptr);
    EXPECT_TRUE(art.has("disc"));
    EXPECT_FALSE(art.has("broken"));
    EXPECT_EQ(art.parses(), checked + 1) << "a missing or broken file was read again";

    for (uint64_t f = 0; f <= tv::kKeepFrames + 1; ++f) {
        EXPECT_EQ(art.get("disc", 100, 100), first) << "a cached texture was made again";
        art.endFrame();
    }
    EXPECT_EQ(art.parsedHeld(), builtIn) << "a picture drawn only from its texture kept its parsed file";
    EXPECT_EQ(art.parses(), checked + 1);
    EXPECT_NE(art.get("disc", 300, 300), nullptr);  // a new size parses again
    EXPECT_EQ(art.parses(), checked + 2);
    std::filesystem::remove_all(dir);
}

TEST(SdlCaches, TextStaysWithinTheBudget) {
    SoftTarget t;
    tv::sdl::TextCache probe(t.renderer, tv::defaultAssets().get());
    if (!probe.open(tv::Font::Latin)) GTEST_SKIP() << "no Latin font";
    tv::TextStyle st;
    st.font = tv::Font::Latin;
    // A score counting up: a new text every frame.
    for (size_t budget : {size_t(0), size_t(256) << 10, size_t(4) << 20}) {
        SCOPED_TRACE(::testing::Message() << "budget " << budget);
        tv::sdl::TextCache text(t.renderer, tv::defaultAssets().get());
        text.setBudget(budget);
        std::deque<size_t> lastFrames;  // bytes drawn by each of the last frames
        for (int f = 0; f < 300; ++f) {
            tv::sdl::TextImage img = text.get({"score " + std::to_string(f)}, st.font, st.bold, st.align, st.color, 40);
            ASSERT_NE(img.texture, nullptr);
            text.endFrame();
            lastFrames.push_back(size_t(img.w) * size_t(img.h) * 4);
            if (lastFrames.size() > tv::kKeepFrames) lastFrames.pop_front();
            size_t recent = std::accumulate(lastFrames.begin(), lastFrames.end(), size_t(0));
            ASSERT_LE(text.textureBytes(), std::max(budget, recent)) << "frame " << f;
        }
        if (budget < (size_t(1) << 20)) {
            EXPECT_LE(text.entries(), tv::kKeepFrames);
        }
    }
}

TEST(SdlCaches, BudgetsFollowTheScreen) {
    using tv::screenBudget;
    const size_t lo = 32u << 20, hi = 128u << 20;
    EXPECT_EQ(screenBudget(1000, 600, 8, lo, hi), lo);
    EXPECT_EQ(screenBudget(1920, 1080, 8, lo, hi), size_t(1920) * 1080 * 4 * 8);
    EXPECT_EQ(screenBudget(3840, 2160, 8, lo, hi), hi);
    EXPECT_EQ(screenBudget(0, 0, 8, lo, hi), lo);
}
