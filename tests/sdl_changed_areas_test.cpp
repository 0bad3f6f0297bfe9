// Drawing only the changed areas gives the very pixels of drawing the whole
// frame: the screens that move (the main menu's bee, a screen coming in, the
// balloons, the safari drive, the word game's carried piece) drawn frame by
// frame over the frame before, at a size that is not the design's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "driver/Driver.h"
#include "driver/HeadlessApp.h"
#include "frontend/sdl/Offscreen.h"
#include "platform/portable/Bundle.h"
#include "platform/sdl/TextCache.h"

using namespace tv;

namespace {

std::vector<uint32_t> pixels(SDL_Surface* s) {
    std::vector<uint32_t> px(size_t(s->w) * size_t(s->h));
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&px[size_t(y) * size_t(s->w)], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                    size_t(s->w) * 4);
    return px;
}

constexpr int kSamplingSteps = 24;

int channelGap(uint32_t a, uint32_t b) {
    int d = 0;
    for (int sh : {0, 8, 16}) d = std::max(d, std::abs(int((a >> sh) & 0xff) - int((b >> sh) & 0xff)));
    return d;
}

void run(HeadlessApp& h, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    ASSERT_EQ(runScript(h, in, out, err), 0) << err.str();
}

}  // namespace

TEST(SdlChangedAreas, DrawingTheChangesOverTheLastFrameEqualsDrawingItWhole) {
    struct Case {
        const char* screen;
        const char* script;  // from launch to the first frame compared
        const char* step;    // between frames; "{x}" goes 12 design units further each frame
    };
    const std::vector<Case> cases = {
        {"main menu", "wait 6000", "frames 1"},
        {"lesson menu coming in", "wait 6000\npress btn_mulaibelajar", "frames 2"},
        {"balloons", "wait 6000\npress btn_balon\nwait 500\npress btn_gelembung\nwait 1500", "frames 1"},
        {"fathah drive", "wait 6000\npress btn_safari\nwait 5000\npress btn_safarifathah\nwait 15000", "frames 1"},
        {"word game, a piece carried", "wait 6000\npress btn_bermain\nwait 5000\npress btn_bermain5\nwait 500\n"
                                       "press btn_lat6mulai\nwait 300\ndown 78 390", "move {x} 380\nframes 1"},
    };
    // 1000 x 600: 1.25 pixels a design unit, so areas end inside pixels.
    sdl::Offscreen partial(1000, 600, *defaultAssets()), whole(1000, 600, *defaultAssets());
    if (!partial.renderer() || !whole.renderer()) GTEST_SKIP() << "no software renderer";
    partial.texts()->setOutputScale(1.25f);
    for (const Case& c : cases) {
        HeadlessApp h;
        h.app().start();
        run(h, c.script);
        DisplayListBuilder drawing(*partial.texts());
        drawing.addOverlay(&h.ads);
        drawing.update(h.app().rt);
        drawing.takeChanged();
        whole.render(drawing.list());  // both renderers size the pictures after the same list before
        int changedFrames = 0;
        int64_t areaPixels = 0;
        for (int frame = 0; frame < 12; ++frame) {
            std::string step = c.step;
            if (const size_t at = step.find("{x}"); at != std::string::npos)
                step.replace(at, 3, std::to_string(90 + 12 * frame));
            // Each frame starts from the frame before drawn whole, so that what
            // one drawing's clipping did to an edge does not carry on.
            partial.render(drawing.list());
            run(h, step);
            if (drawing.update(h.app().rt)) ++changedFrames;
            const ChangedAreas areas = drawing.takeChanged();
            EXPECT_FALSE(areas.whole) << c.screen;
            for (const Rect& r : areas.rects) areaPixels += int64_t(r.w * r.h * 1.5625f);
            const std::vector<uint32_t> got = pixels(partial.render(drawing.list(), areas));
            const std::vector<uint32_t> want = pixels(whole.render(drawing.list()));
            // Outside the areas the frame before must already be right, to the
            // pixel. Inside them SDL's software renderer picks a scaled picture's
            // source pixels from the clipped destination, so an edge along a
            // clip's side may come out some steps apart (a window's GL clips
            // exactly); a command left out there would show far more.
            std::vector<bool> inArea(got.size(), false);
            for (const Rect& r : areas.rects) {
                const PixelRect p = toPixels(r, 1.25f, 0, 0);
                for (int y = std::max(0, p.y); y < std::min(600, p.y + p.h); ++y)
                    for (int x = std::max(0, p.x); x < std::min(1000, p.x + p.w); ++x) inArea[size_t(y) * 1000 + size_t(x)] = true;
            }
            size_t outside = 0, inside = 0, first = got.size();
            for (size_t i = 0; i < got.size(); ++i) {
                const int gap = channelGap(got[i], want[i]);
                if (inArea[i] ? gap > kSamplingSteps : gap > 0) {
                    if (outside + inside == 0) first = i;
                    ++(inArea[i] ? inside : outside);
                }
            }
            ASSERT_EQ(outside + inside, 0u) << c.screen << ", frame " << frame << ": " << outside << " pixels differ outside the areas, "
                                            << inside << " inside, the first at (" << first % 1000 << ", " << first / 1000 << ")";
        }
        EXPECT_GT(changedFrames, 0) << c.screen << ": nothing moved, so nothing was compared";
        std::printf("%s: %d frames changed, %.1f %% of the stage drawn again a frame\n", c.screen, changedFrames,
                    100.0 * double(areaPixels) / (12.0 * 1000 * 600));
    }
}
