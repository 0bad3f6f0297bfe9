// Every control a child touches, on every screen at rest, is a target a small
// finger finds: a finger anywhere within kMinTouchSide / 2 of its centre, on
// the stage, lands on it (or on a part of it), never on a neighbour, a panel
// in front, or off the stage. This is the guard of the minimum touch size
// (docs/decisions.md). A control under something drawn in front of it (a
// popup, the grown-ups' check over a menu) is no target while covered; the
// balloons float across each other and are held to the size alone. The
// grown-ups' area is held to the same size: a parent's finger is no smaller.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/GameLevels.h"
#include "every_screen.h"

using namespace tv;

namespace {

// The controls on screen: shown, taking pointer input, wired to a touch.
void controls(Element& e, std::vector<Element*>& out) {
    if (!e.effectivelyVisible()) return;
    if (e.takesTouches() && e.worldBounds().w > 0 && e.worldBounds().h > 0) out.push_back(&e);
    if (auto* kids = e.children())
        for (auto& c : *kids) controls(*c, out);
}

bool partOf(const Element* hit, const Element* control) {
    for (; hit; hit = hit->parent())
        if (hit == control) return true;
    return false;
}

std::string describe(const Element* e) {
    if (!e) return "nothing";
    std::string name = e->name().empty() ? std::string("an unnamed ") + elementKindName(e->kind()) : e->name();
    return e->parent() ? describe(e->parent()) + "." + name : name;
}

// What a finger finds around the control's centre, point by point (every 8
// units and the square's far edges): each point that misses the control, by
// what it lands on instead.
std::map<std::string, int> misses(const Runtime& rt, const Element* control) {
    const Rect box = control->worldBounds();
    const float half = kMinTouchSide / 2, cx = box.x + box.w / 2, cy = box.y + box.h / 2;
    std::vector<float> offsets;
    for (float d = -half; d < half; d += 8) offsets.push_back(d);
    offsets.push_back(half - 0.5f);
    std::map<std::string, int> out;
    for (float dy : offsets)
        for (float dx : offsets) {
            const float x = cx + dx, y = cy + dy;
            if (x < 0 || y < 0 || x >= 800 || y >= 480) {
                ++out["off the stage"];
                continue;
            }
            const Element* hit = rt.hitTest(x, y);
            if (!partOf(hit, control)) ++out[describe(hit)];
        }
    return out;
}

// Whether something drawn in front takes a touch meant for part of what the
// control draws (every 8 units over its box).
bool covered(const Runtime& rt, const Element* control) {
    const Rect box = control->worldBounds();
    for (float y = box.y; y < box.bottom(); y += 8)
        for (float x = box.x; x < box.right(); x += 8)
            if (!partOf(rt.drawnAt(x, y), control)) return true;
    return false;
}

TEST(TouchTargets, EveryControlIsFoundAllAroundItsCentre) {
    std::vector<std::string> problems;
    int checked = 0;
    tv::testing::forEveryScreen([&](const std::string& screen, HeadlessApp& h) {
        std::vector<Element*> found;
        for (Element* e : h.root().stack()) controls(*e, found);
        for (const Element* c : found) {
            if (covered(h.rt(), c)) continue;
            ++checked;
            if (c->runtime()) {
                const Rect box = c->worldBounds();
                if (std::min(box.w, box.h) < kMinTouchSide)
                    problems.push_back(screen + ": " + describe(c) + " is drawn smaller than a finger's target");
                continue;
            }
            const std::map<std::string, int> lost = misses(h.rt(), c);
            if (lost.empty()) continue;
            const Rect box = c->worldBounds();
            std::ostringstream line;
            line << screen << ": " << describe(c) << " (" << box.w << "x" << box.h << " at " << box.x << ","
                 << box.y << ") loses";
            for (const auto& [what, n] : lost) line << " " << n << " points to " << what << ";";
            problems.push_back(line.str());
        }
    });
    EXPECT_GT(checked, 300) << "the walk found too few controls to mean anything";
    std::string all;
    for (const std::string& p : problems) all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " control(s) a finger can miss:" << all;
}

// The rule itself, on the main menu: a small control grows about its centre to
// the minimum, a large one keeps its box, and an element nothing is wired to
// is touched over its box alone.
TEST(TouchTargets, SmallControlsGrowAboutTheirCentres) {
    HeadlessApp h;
    h.app().start();
    h.rt().waitMs(6000);
    Element* small = h.root().el("btn_tentang");
    ASSERT_NE(small, nullptr);
    const Rect box = small->worldBounds();
    ASSERT_LT(box.w, kMinTouchSide);
    const Rect hit = small->hitBounds();
    EXPECT_FLOAT_EQ(hit.w, kMinTouchSide);
    EXPECT_FLOAT_EQ(hit.h, kMinTouchSide);
    EXPECT_FLOAT_EQ(hit.x + hit.w / 2, box.x + box.w / 2);
    EXPECT_FLOAT_EQ(hit.y + hit.h / 2, box.y + box.h / 2);
    // Just outside what is drawn, inside the grown area: the control.
    EXPECT_EQ(h.rt().hitTest(box.x - 3, box.y + box.h / 2), small);
    EXPECT_EQ(h.rt().hitTest(box.x + box.w / 2, box.bottom() + 3), small);
    Element* big = h.root().el("btn_bermain");
    ASSERT_NE(big, nullptr);
    EXPECT_GE(big->worldBounds().w, kMinTouchSide);
    const Rect bigBox = big->worldBounds(), bigHit = big->hitBounds();
    EXPECT_EQ(bigHit.x, bigBox.x);
    EXPECT_EQ(bigHit.y, bigBox.y);
    EXPECT_EQ(bigHit.w, bigBox.w);
    EXPECT_EQ(bigHit.h, bigBox.h);
    // Unwired, it is no control: its box alone.
    small->unwireAll();
    EXPECT_FALSE(small->takesTouches());
    EXPECT_NE(h.rt().hitTest(box.x - 3, box.y + box.h / 2), small);
}

// Grown areas give way to what is drawn: the progress page's level tiles,
// laid out as strips 26 units high one under the other (27 apart, each grown
// far over its neighbours), and still a finger on a strip finds that strip.
TEST(TouchTargets, AGrownAreaNeverTakesATouchOnAnotherDrawing) {
    const TourStop* stop = nullptr;
    for (const TourStop& s : tourStops())
        if (std::string(s.name) == "voice-progress") stop = &s;
    ASSERT_NE(stop, nullptr);
    HeadlessApp h;
    h.app().start();
    tv::testing::everyscreen::script(h, stop->script);
    std::vector<Element*> strips;
    for (int level = 1; level <= kGameLevelCount; ++level) {
        Element* row = h.root().el("btn_rinciankemajuan" + std::to_string(level));
        ASSERT_NE(row, nullptr);
        row->x = 22, row->y = 284 + float(level - 1) * 27, row->w = 468, row->h = 26;
        row->positionedByCode = true;
        strips.push_back(row);
    }
    for (size_t i = 0; i < strips.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const Rect box = strips[i]->worldBounds();
        ASSERT_LT(box.h, kMinTouchSide / 2);
        ASSERT_LT(strips[i]->hitBounds().h, kMinTouchSide + 1) << "grown about its centre";
        for (float dy : {1.f, box.h / 2, box.h - 1}) EXPECT_EQ(h.rt().hitTest(box.x + 40, box.y + dy), strips[i]);
    }
}

}  // namespace
