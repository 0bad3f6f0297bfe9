// Pictures of the screens rendered offscreen: the main menu with its controls
// where the layout puts them, the pressed look, placeholders, letterboxing and
// shaped Arabic text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "driver/HeadlessApp.h"
#include "frontend/sdl/Offscreen.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/TextCache.h"
#include "shell/Look.h"

using namespace tv;

namespace {

// Renders the app's main menu into memory and checks it by comparing pictures with each other, so
// no stored reference images are needed. A typical test draws the screen, changes one thing such
// as hiding or pressing an element, draws again and measures where the pixels differ. Surfaces are
// copied into plain pixel arrays first, because a picture has to outlive later renders on the same
// offscreen target. That target is shared by the whole suite, while the state it draws comes from
// the fixture's h.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;  // ARGB
    uint32_t at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
};

// Copied row by row: the surface's pitch can exceed w * 4, while px is packed. Expects four bytes
// per pixel.
Picture grab(SDL_Surface* s) {
    Picture p;
    p.w = s->w;
    p.h = s->h;
    p.px.resize(size_t(p.w) * size_t(p.h));
    for (int y = 0; y < p.h; ++y)
        std::memcpy(&p.px[size_t(y) * size_t(p.w)], static_cast<uint8_t*>(s->pixels) + y * s->pitch, size_t(p.w) * 4);
    return p;
}

// Sums the red, green and blue differences, 0 to 765, and ignores alpha. Under the limit of 24
// used below, 0x102030 against 0x182838 gives 8 + 8 + 8 = 24 and still counts as the same.
int channelDiff(uint32_t a, uint32_t b) {
    int d = 0;
    for (int sh : {0, 8, 16}) d += std::abs(int((a >> sh) & 0xff) - int((b >> sh) & 0xff));
    return d;
}

// Share of pixels inside (or outside) a rectangle that differ noticeably.
double changed(const Picture& a, const Picture& b, SDL_Rect r, bool inside) {
    // a sets the loops and b is read at the same positions, so both pictures need the same size.
    long n = 0, diff = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            bool in = x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
            if (in != inside) continue;
            ++n;
            if (channelDiff(a.at(x, y), b.at(x, y)) > 24) ++diff;
        }
    // With no pixel in the chosen part the share is 0, which passes a check for little change and
    // fails one for much.
    return n ? double(diff) / double(n) : 0;
}

// The bounding box of the pixels that differ between two pictures.
SDL_Rect inkBox(const Picture& a, const Picture& b) {
    // The box starts inside out, so the first differing pixel sets all four edges, and x1 still at
    // -1 means nothing differed. Edges are inclusive, hence the + 1 below: columns 3 to 5 make a
    // width of 3.
    int x0 = a.w, y0 = a.h, x1 = -1, y1 = -1;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            if (channelDiff(a.at(x, y), b.at(x, y)) > 24) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

SDL_Rect boxOf(const Element* e) {
    const Rect b = e->worldBounds();
    return {int(std::floor(b.x)), int(std::floor(b.y)), int(std::ceil(b.w)), int(std::ceil(b.h))};
}

struct SdlRender : tv::testing::MenuTest {
    static inline std::unique_ptr<sdl::Offscreen> off;
    static void SetUpTestSuite() { off = std::make_unique<sdl::Offscreen>(800, 480, *defaultAssets()); }
    static void TearDownTestSuite() { off.reset(); }
    Picture render() {
        SDL_Surface* s = off->render(h->rt(), &h->ads);
        // EXPECT, because ASSERT cannot be used in a function that returns a value; a failed
        // render yields an empty Picture.
        EXPECT_NE(s, nullptr);
        return s ? grab(s) : Picture{};
    }
    Element* addText(const std::string& text, TextStyle style, float x, float y, float w, float hgt) {
        ElementInit init = look::text(text, x, y, w, hgt, style);
        auto e = std::make_unique<Element>(h->rt(), ElementKind::Text, "probe", init, nullptr, nullptr);
        // The root takes ownership; the returned pointer is for use until removeRuntime.
        return h->root().addRuntime(std::move(e));
    }
    // Ink of a text drawn in an empty corner of the menu's sky.
    SDL_Rect textInk(const std::string& text, TextStyle style) {
        // The pictures before and hidden must match, which shows that nothing else on the screen
        // changed between renders; the difference from hidden to shown is then the text alone. The
        // element is removed at the end so the next call starts from the plain menu.
        Picture before = render();
        Element* e = addText(text, style, 300, 120, 400, 110);
        e->hide();
        Picture hidden = render();
        e->show();
        Picture shown = render();
        h->root().removeRuntime(e);
        EXPECT_EQ(changed(before, hidden, {0, 0, 800, 480}, true), 0.0);
        return inkBox(hidden, shown);
    }
};

}  // namespace

TEST_F(SdlRender, TheMainMenuIsDrawnWithEveryControlWhereTheLayoutPutsIt) {
    Picture menu = render();
    // Not blank: many colours over the whole screen.
    std::vector<uint32_t> colours(menu.px.begin(), menu.px.end());
    // unique drops only neighbouring repeats, so the colours are sorted first.
    std::sort(colours.begin(), colours.end());
    EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 500);
    for (const char* name : {"btn_mulaibelajar", "btn_bermain", "btn_safari", "btn_tentang", "btn_aplikasilain",
                             "btn_facebook", "btn_keluar"}) {
        Element* e = h->root().el(name);
        ASSERT_NE(e, nullptr) << name;
        SDL_Rect box = boxOf(e);
        e->hide();
        Picture without = render();
        // Shown again before the next name, since each picture is compared with the full menu.
        e->show();
        EXPECT_GT(changed(menu, without, box, true), 0.25) << name << " is not drawn in its box";
        EXPECT_LT(changed(menu, without, box, false), 0.001) << name << " draws outside its box";
    }
}

TEST_F(SdlRender, APressedControlIsDrawnSmallerInItsOwnBox) {
    Element* e = h->root().el("btn_bermain");
    ASSERT_NE(e, nullptr);
    e->unwireAll();  // stay on the menu
    // An empty Release handler takes the place of the real ones, so the pointerUp below does not
    // lead to another screen.
    e->wire(EventKind::Release, "keep", [](Event&) {});
    Picture up = render();
    SDL_Rect box = boxOf(e);
    h->rt().pointerDown(float(box.x + box.w / 2), float(box.y + box.h / 2));
    ASSERT_EQ(h->rt().pressedElement(), e);
    Picture down = render();
    EXPECT_GT(changed(up, down, box, true), 0.05);
    EXPECT_LT(changed(up, down, box, false), 0.001);
    // The top-left corner of the box shows what lies behind the shrunken button.
    h->rt().pointerUp(float(box.x + box.w / 2), float(box.y + box.h / 2));
    e->hide();
    Picture behind = render();
    // The point is 4 pixels in from the left edge at half height, a strip the shrunken button must
    // leave bare.
    int cx = box.x + 4, cy = box.y + box.h / 2;
    EXPECT_LE(channelDiff(down.at(cx, cy), behind.at(cx, cy)), 24);
}

TEST_F(SdlRender, MissingArtDrawsAPlaceholderInItsBox) {
    Element* e = h->root().el("btn_tentang");
    ASSERT_NE(e, nullptr);
    SDL_Rect box = boxOf(e);
    // Only the art name changes, so the box measured above still holds.
    e->art = "no_such_picture_anywhere";
    Picture placeholder = render();
    e->hide();
    Picture without = render();
    EXPECT_GT(changed(placeholder, without, box, true), 0.3);
    EXPECT_LT(changed(placeholder, without, box, false), 0.001);
}

TEST_F(SdlRender, AWideOutputHasSoftBarsBesideTheDesign) {
    sdl::Offscreen wide(1000, 480, *defaultAssets());
    SDL_Surface* s = wide.render(h->rt(), &h->ads);
    ASSERT_NE(s, nullptr);
    Picture p = grab(s);
    // The shift drops the low alpha byte of an RGBA colour, and the OR puts a full alpha on top,
    // the ARGB order of the picture.
    uint32_t bar = 0xff000000u | (sdl::kLetterboxColour >> 8);
    // (1000 - 800) / 2 leaves 100 columns on each side, so the probes take the first and last
    // column of each bar.
    for (int y : {0, 240, 479})
        for (int x : {0, 99, 900, 999}) EXPECT_EQ(p.at(x, y), bar) << x << "," << y;
    Picture menu = render();
    // Both outputs are 480 high, so the design keeps its scale and only moves right by 100, and
    // pixels can be compared exactly.
    for (int y : {10, 240, 470}) EXPECT_EQ(p.at(100 + 400, y), menu.at(400, y)) << "the design sits between the bars";
}

TEST_F(SdlRender, ArabicIsJoinedAndKeepsEveryVowelMark) {
    TextStyle st = look::arabic(56);
    // Joined letters are narrower than the same letters forced apart.
    SDL_Rect joined = textInk("كتاب", st);
    // U+200C, the zero width non-joiner, keeps neighbours from joining while the letters
    // themselves stay the same.
    SDL_Rect apart = textInk("ك\u200Cت\u200Cا\u200Cب", st);
    ASSERT_GT(joined.w, 0);
    EXPECT_LT(joined.w, apart.w * 0.9);
    // The vowel marks are drawn above and below the letters.
    SDL_Rect vowelled = textInk("كِتَابٌ", st);
    // y grows downwards, so ink higher up has a smaller y.
    EXPECT_LT(vowelled.y, joined.y - 4) << "marks above the letters";
    EXPECT_GT(vowelled.y + vowelled.h, joined.y + joined.h + 4) << "the kasrah below";
    // The Quranic face draws the same vowelled word too.
    SDL_Rect quran = textInk("كِتَابٌ", look::quran(56));
    EXPECT_GT(quran.w, 0);
}

TEST_F(SdlRender, TextIsDrawnExactlyAsSetAndShrinksToFitItsBox) {
    TextStyle st = look::latin(30);
    SDL_Rect plain = textInk("ba ta", st);
    SDL_Rect ticks = textInk("`ba` `ta`", st);
    EXPECT_GT(ticks.w, plain.w + 10) << "backticks are drawn, not dropped";
    // A long caption stays inside its 400 x 110 box, at a size a child can read.
    std::string caption = "wa 'alaikumussalaam warahmatullaahi wabarakaatuh, ya ikhwani!";
    ASSERT_EQ(caption.size(), 61u);
    // textInk puts its 400 x 110 box at (300, 120), which gives the limits 700 and 230 below.
    SDL_Rect box = textInk(caption, look::latin(40));
    EXPECT_GE(box.x, 300);
    EXPECT_LE(box.x + box.w, 700);
    EXPECT_GE(box.y, 120);
    EXPECT_LE(box.y + box.h, 230);
    EXPECT_GT(box.w, 200) << "not shrunk to a speck";
    // Only a place for the renderer behind the text cache: the fit is measured and nothing is
    // drawn, so 16 x 16 is enough.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    sdl::TextCache cache(r, defaultAssets().get());
    // The same caption, size and box as above: it asks for 40 and may shrink, but not below 18,
    // and has to break into lines.
    FittedText fit = fitText(cache, caption, Font::Latin, false, 40, 400, 110);
    EXPECT_GE(fit.size, 18);
    EXPECT_GT(fit.lines.size(), 1u);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
}

TEST_F(SdlRender, TheTestAdvertisementsAreDrawnOverTheScreen) {
    Picture plain = render();
    h->ads.bannerShown = true;
    Picture banner = render();
    // 320 wide and centred at the top: (800 - 320) / 2 = 240.
    SDL_Rect b{240, 0, 320, 50};
    EXPECT_GT(changed(plain, banner, b, true), 0.5);
    EXPECT_LT(changed(plain, banner, b, false), 0.001);
    // The banner flag stays set, so the full picture is compared with the one that already has the
    // banner.
    h->ads.interstitialShown = true;
    Picture full = render();
    EXPECT_GT(changed(banner, full, {0, 0, 800, 480}, true), 0.8);
}
