// The strokes of the tracing screen against the letters as the screen draws
// them: each letter rasterised by the desktop's own path (SDL_ttf with
// HarfBuzz, the bundle's Amiri) at its size in its box, alone on the card.
// At least 95 % of the points along its guides lie on its ink (grown by a
// few design units), and at least 85 % of its ink lies within the tracing
// corridor of its guides: the strokes follow the letter and cover all of it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "content/LetterStrokes.h"
#include "driver/HeadlessApp.h"
#include "frontend/sdl/Offscreen.h"
#include "learning/TracingScreen.h"

using namespace tv;

namespace {

constexpr int kGrow = 3;  // design units the ink is grown by for the points along the guides
constexpr double kOnInk = 0.95, kCovered = 0.85;

struct InkMask {
    int w = 0, h = 0;
    std::vector<uint8_t> ink;
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && ink[size_t(y) * size_t(w) + size_t(x)]; }
    bool near(float fx, float fy, int r) const {
        const int cx = int(std::lround(fx)), cy = int(std::lround(fy));
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r && at(x, y)) return true;
        return false;
    }
};

// The letter's ink as the screen draws it, written: the guides hidden and
// the letter in full colour, the card white behind it.
InkMask drawnInk(HeadlessApp& h, sdl::Offscreen& off, const LetterTrace& t) {
    RootTimeline& root = h.root();
    root.stopAt(ScreenRef::label("tulis huruf", "pilihhuruf"));
    h.rt().pressOn(root.el("btn_tulis" + std::string(t.key)));
    h.rt().runFrames(1);
    for (const char* layer : {"gambar_panduan", "gambar_isi", "gambar_mulai", "gambar_tinta"}) root.hide(layer);
    if (Element* e = root.el("txt_hurufbesar")) e->alpha = 1;
    SDL_Surface* s = off.render(h.rt(), &h.ads);
    InkMask m;
    if (!s) return m;
    m.w = s->w;
    m.h = s->h;
    m.ink.assign(size_t(m.w) * size_t(m.h), 0);
    // Inside the letter's box, clear of the card's outline around it.
    const TraceBox& b = kTraceLetterBox;
    constexpr int inset = 8;
    for (int y = int(b.y) + inset; y < int(b.y + b.h) - inset; ++y)
        for (int x = int(b.x) + inset; x < int(b.x + b.w) - inset; ++x) {
            uint32_t px;
            std::memcpy(&px, static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
            // Half covered or more: the letter's colour is berry, its green 0x6a against the card's 0xff.
            const int green = int((px >> 8) & 0xff);
            m.ink[size_t(y) * size_t(m.w) + size_t(x)] = green <= (0xff + 0x6a) / 2;
        }
    return m;
}

float distanceToStroke(float x, float y, const TraceStroke& s) {
    float best = INFINITY;
    if (s.dot()) return std::hypot(x - s.points[0].x, y - s.points[0].y);
    for (size_t i = 1; i < s.points.size(); ++i) {
        const TracePoint a = s.points[i - 1], b = s.points[i];
        const float dx = b.x - a.x, dy = b.y - a.y, n = dx * dx + dy * dy;
        const float u = n > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / n, 0.f, 1.f) : 0;
        best = std::min(best, std::hypot(x - (a.x + u * dx), y - (a.y + u * dy)));
    }
    return best;
}

TEST(TracingStrokes, FollowTheInkOfEveryLetterAsTheScreenDrawsIt) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    HeadlessApp h;
    h.app().start();
    h.rt().waitMs(6000);
    sdl::Offscreen off(800, 480, *defaultAssets());
    if (!off.renderer()) GTEST_SKIP() << "no offscreen renderer";
    std::printf("letter  on ink  covered  (points along the guides on the ink grown by %d; ink within %.1f of them)\n",
                kGrow, double(TracingScreen::kCorridor));
    for (const LetterTrace& t : letterTraces()) {
        SCOPED_TRACE(std::string(t.key));
        const InkMask m = drawnInk(h, off, t);
        ASSERT_GT(m.w, 0);
        long points = 0, onInk = 0;
        for (const TraceStroke& s : t.strokes) {
            StrokeTracer path(s, {.corridor = TracingScreen::kCorridor});
            for (float a = 0; a <= path.length(); a += 2) {
                const TracePoint p = path.at(a);
                ++points;
                onInk += m.near(p.x, p.y, kGrow);
            }
        }
        long ink = 0, covered = 0;
        for (int y = 0; y < m.h; ++y)
            for (int x = 0; x < m.w; ++x) {
                if (!m.at(x, y)) continue;
                ++ink;
                float d = INFINITY;
                for (const TraceStroke& s : t.strokes) d = std::min(d, distanceToStroke(float(x) + 0.5f, float(y) + 0.5f, s));
                covered += d <= TracingScreen::kCorridor;
            }
        ASSERT_GT(ink, 1000) << "the letter was not drawn";
        const double onShare = double(onInk) / double(points), coveredShare = double(covered) / double(ink);
        std::printf("%-7s %5.1f %%  %5.1f %%\n", std::string(t.key).c_str(), 100 * onShare, 100 * coveredShare);
        EXPECT_GE(onShare, kOnInk);
        EXPECT_GE(coveredShare, kCovered);
    }
}

}  // namespace
