// The rules every front end shares (src/frontend/portable/): the pointer gate
// on the main menu's controls, the picture raster sizes from list to list, the
// cache budgets and what may be let go, the letterbox's mapping back.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "frontend/portable/HouseColours.h"
#include "frontend/portable/Letterbox.h"
#include "frontend/portable/PictureRules.h"
#include "frontend/portable/PointerGate.h"
#include "frontend/portable/UpcomingPictures.h"
#include "shell/Look.h"
#include "shell/ShellScreens.h"

using namespace tv;

namespace {

struct Gate : tv::testing::MenuTest {
    std::unique_ptr<PointerGate> gate;
    std::vector<std::string> seen;  // "element:event"

    void SetUp() override {
        MenuTest::SetUp();
        // Recorders instead of the menu's navigation, so gestures stay on this screen.
        for (const char* name : {"btn_bermain", "btn_safari"}) {
            Element* e = h->root().el(name);
            ASSERT_NE(e, nullptr);
            e->unwireAll();
            for (EventKind k : {EventKind::Press, EventKind::Release, EventKind::Click})
                e->wire(k, "rec", [this, name, k](Event&) { seen.push_back(std::string(name) + ":" + eventKindName(k)); });
        }
        gate = std::make_unique<PointerGate>(h->rt(), &h->ads);
    }
    Point centre(const char* name) { return h->root().el(name)->worldBounds().centre(); }
};

// One gesture, step by step: which pointer, what it does, over which control.
struct Step {
    char what;  // 'd' down, 'm' move, 'h' mouse hover, 'u' up, 'c' cancel
    int64_t id;
    const char* over;
};

TEST_F(Gate, TheFirstPointerOwnsTheGestureAndACancelLiftsAwayFromEveryControl) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        {"a tap", {{'d', 7, "btn_bermain"}, {'u', 7, "btn_bermain"}},
         {"btn_bermain:press", "btn_bermain:release", "btn_bermain:click"}},
        {"a second finger is ignored while the first is down",
         {{'d', 7, "btn_bermain"}, {'d', 8, "btn_safari"}, {'u', 8, "btn_safari"}, {'u', 7, "btn_bermain"}},
         {"btn_bermain:press", "btn_bermain:release", "btn_bermain:click"}},
        {"the mouse is ignored while a finger is down",
         {{'d', 7, "btn_bermain"}, {'d', PointerGate::kMouse, "btn_safari"}, {'u', PointerGate::kMouse, "btn_safari"},
          {'u', 7, "btn_bermain"}},
         {"btn_bermain:press", "btn_bermain:release", "btn_bermain:click"}},
        {"a cancel releases on no control", {{'d', 7, "btn_bermain"}, {'c', 7, "btn_bermain"}}, {"btn_bermain:press"}},
        {"after a cancel the next finger owns a gesture again",
         {{'d', 7, "btn_bermain"}, {'c', 7, nullptr}, {'d', 9, "btn_safari"}, {'u', 9, "btn_safari"}},
         {"btn_bermain:press", "btn_safari:press", "btn_safari:release", "btn_safari:click"}},
        {"another finger's lift or cancel does not end the gesture",
         {{'d', 7, "btn_bermain"}, {'u', 8, "btn_safari"}, {'c', 8, nullptr}, {'u', 7, "btn_bermain"}},
         {"btn_bermain:press", "btn_bermain:release", "btn_bermain:click"}},
        {"a finger moved away lifts over nothing it pressed",
         {{'d', 7, "btn_bermain"}, {'m', 7, "btn_safari"}, {'u', 7, "btn_safari"}},
         {"btn_bermain:press", "btn_safari:release"}},
    };
    for (const Case& c : cases) {
        seen.clear();
        for (const Step& s : c.steps) {
            const Point p = s.over ? centre(s.over) : Point{-50, -50};
            switch (s.what) {
            case 'd': gate->down(s.id, p.x, p.y); break;
            case 'm': gate->move(s.id, p.x, p.y, false); break;
            case 'h': gate->move(s.id, p.x, p.y, true); break;
            case 'u': gate->up(s.id, p.x, p.y); break;
            case 'c': gate->cancel(s.id); break;
            }
        }
        EXPECT_EQ(seen, c.seen) << c.name;
        EXPECT_FALSE(gate->active()) << c.name << ": the gesture ended";
    }
}

TEST_F(Gate, TheInterstitialTakesEveryGestureAndClosesOnReleaseOverItsButton) {
    const Rect& close = testads::interstitialClose;
    const Point onClose = close.centre();
    const Point bermain = centre("btn_bermain");
    h->ads.interstitialShown = true;
    // Pressed on the close button, dragged off and let go: still shown, nothing below reached.
    gate->down(7, onClose.x, onClose.y);
    gate->move(7, bermain.x, bermain.y, false);
    gate->up(7, bermain.x, bermain.y);
    EXPECT_TRUE(h->ads.interstitialShown);
    // Pressed elsewhere and let go on the button: closes (the release is what counts).
    gate->down(7, bermain.x, bermain.y);
    EXPECT_TRUE(gate->handAt(onClose.x, onClose.y));
    EXPECT_FALSE(gate->handAt(bermain.x, bermain.y)) << "only the close button takes the hand cursor";
    gate->up(7, onClose.x, onClose.y);
    EXPECT_FALSE(h->ads.interstitialShown);
    EXPECT_TRUE(seen.empty()) << "the controls under the interstitial got " << seen.size() << " events";
    // A gesture begun on the interstitial ends there even once it is gone.
    h->ads.interstitialShown = true;
    gate->down(7, onClose.x, onClose.y);
    h->ads.interstitialShown = false;
    gate->up(7, bermain.x, bermain.y);
    EXPECT_TRUE(seen.empty());
    // The back key closes a shown interstitial and is swallowed.
    h->ads.interstitialShown = true;
    EXPECT_TRUE(gate->back());
    EXPECT_FALSE(h->ads.interstitialShown);
}

TEST_F(Gate, AMouseHoversWithNoButtonDownAFingerDoesNot) {
    const Point p = centre("btn_bermain");
    EXPECT_TRUE(gate->move(PointerGate::kMouse, p.x, p.y, true));
    EXPECT_FALSE(gate->move(7, p.x, p.y, false)) << "a finger that is not down moves nothing";
    gate->down(7, p.x, p.y);
    EXPECT_FALSE(gate->move(PointerGate::kMouse, p.x, p.y, true)) << "the mouse does not move another's gesture";
    EXPECT_TRUE(gate->move(7, p.x, p.y, false));
    gate->up(7, p.x, p.y);
}

TEST(PictureRules, RasterSidesAreExactOrSteppedWithinTheLimits) {
    struct Case {
        double px;
        int exact, stepped;
    };
    const Case cases[] = {
        {0, 1, 8},     {0.4, 1, 8},     {3, 3, 8},       {8, 8, 8},        {9, 9, 10},
        {100, 100, 108}, {101.2, 101, 108}, {128, 128, 128}, {129, 129, 153}, {1000, 1000, 1024},
        {20000, 8192, 8192},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(exactRasterSide(c.px), c.exact) << c.px;
        EXPECT_EQ(steppedRasterSide(c.px), c.stepped) << c.px;
    }
    // Steps are about 19 % apart, so a zoom makes a new raster every few frames, not every one.
    for (double px = 10; px < 4000; px *= 1.07) {
        const int s = steppedRasterSide(px);
        EXPECT_GE(s, px - 1e-6);
        EXPECT_LE(s, std::ceil(px * 1.1893) + 1) << px;
    }
}

// A list of one picture `art` at `w` x `h` design units, turned by `rotation`.
DisplayList listOf(std::vector<PictureCommand> pictures) {
    DisplayList l;
    for (auto& p : pictures) l.commands.push_back(p);
    return l;
}
PictureCommand picture(const char* art, float w, float h, float rotation = 0) {
    PictureCommand p;
    p.art = art;
    p.box = {10, 10, w, h};
    p.rotation = rotation;
    return p;
}

TEST(PictureRules, APictureHoldingItsSizeIsExactOneChangingOrTurnedIsStepped) {
    RasterSizer sizes;
    const float k = 2;  // output pixels per design unit
    // First sight: exact.
    sizes.next(listOf({picture("sun", 50.2f, 40)}), k);
    EXPECT_EQ(sizes.of(picture("sun", 50.2f, 40)), (RasterSize{100, 80, true}));
    // The same size again: exact still.
    sizes.next(listOf({picture("sun", 50.2f, 40)}), k);
    EXPECT_EQ(sizes.of(picture("sun", 50.2f, 40)), (RasterSize{100, 80, true}));
    // Growing: stepped, so frames of a zoom share rasters.
    sizes.next(listOf({picture("sun", 60, 48)}), k);
    EXPECT_EQ(sizes.of(picture("sun", 60, 48)), (RasterSize{128, 108, false}));
    sizes.next(listOf({picture("sun", 61, 49)}), k);
    EXPECT_EQ(sizes.of(picture("sun", 61, 49)), (RasterSize{128, 108, false}));
    // Stopped growing: exact from the next list on.
    sizes.next(listOf({picture("sun", 61, 49)}), k);
    EXPECT_TRUE(sizes.of(picture("sun", 61, 49)).exact);
    // Turned: stepped whatever its history.
    sizes.next(listOf({picture("sun", 61, 49, 10)}), k);
    EXPECT_FALSE(sizes.of(picture("sun", 61, 49, 10)).exact);
    // Made ahead at a size: exact when it comes at that size, though its art was drawn at another.
    sizes.expect("sun", 80, 80);
    sizes.next(listOf({picture("sun", 40, 40)}), k);
    EXPECT_EQ(sizes.of(picture("sun", 40, 40)), (RasterSize{80, 80, true}));
    // Too small to draw.
    EXPECT_EQ(sizes.of(picture("sun", 0.1f, 40)), (RasterSize{}));
}

TEST(PictureRules, BudgetsFollowTheOutputAndRecentRastersStay) {
    const size_t mb = size_t(1) << 20;
    struct Case {
        int w, h;
        size_t pictures, ahead, text;
    };
    const Case cases[] = {
        {800, 480, 4 * mb, 8 * mb, 4 * mb},
        {1920, 1080, size_t(1920) * 1080 * 8, 8 * mb, 8294400},
        {2560, 1600, size_t(2560) * 1600 * 8, size_t(2560) * 1600 * 4, size_t(2560) * 1600 * 4},
        {3840, 2400, size_t(3840) * 2400 * 8, 32 * mb, 16 * mb},
        {7680, 4320, 96 * mb, 32 * mb, 16 * mb},
        {0, 0, 4 * mb, 8 * mb, 4 * mb},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pictureBudget(c.w, c.h), c.pictures) << c.w << "x" << c.h;
        EXPECT_EQ(aheadBudget(c.w, c.h), c.ahead) << c.w << "x" << c.h;
        EXPECT_EQ(textBudget(c.w, c.h), c.text) << c.w << "x" << c.h;
    }
    EXPECT_FALSE(mayEvict(100, 100 - kKeepFrames)) << "drawn 30 frames ago";
    EXPECT_TRUE(mayEvict(100, 100 - kKeepFrames - 1));
    EXPECT_FALSE(mayEvict(100, 160)) << "made ahead and due in 60 frames";
}

// A front end's raster cache as the keeper runs it: what the keeper lets go
// must be held and not drawn by the frame at hand; the bytes held, counted
// here, after every step.
struct KeptCache {
    RasterKeeper keeper;
    std::map<std::string, size_t> held;
    std::set<std::string> frame;
    std::map<std::string, int> makes;
    size_t most = 0, made = 0;
    explicit KeptCache(size_t budget, size_t ahead = 0) { keeper.setBudget(budget, ahead); }
    size_t bytes() const {
        size_t n = 0;
        for (auto& [id, b] : held) n += b;
        return n;
    }
    void letGo(const std::vector<std::string>& gone) {
        for (const std::string& id : gone) {
            EXPECT_EQ(held.count(id), 1u) << id << " let go but not held";
            EXPECT_EQ(frame.count(id), 0u) << id << " let go while its frame draws it";
            held.erase(id);
        }
    }
    void draw(const std::vector<std::pair<std::string, size_t>>& list) {
        std::vector<RasterKeeper::Wanted> wanted;
        for (auto& [id, b] : list) wanted.push_back({id, b});
        frame.clear();
        for (auto& [id, b] : list) frame.insert(id);
        letGo(keeper.beginFrame(wanted));
        for (auto& [id, b] : list) {
            letGo(keeper.use(id, b));
            if (held.emplace(id, b).second) {
                ++made;
                ++makes[id];
            }
            most = std::max(most, bytes());
        }
        EXPECT_EQ(keeper.bytes(), bytes());
        keeper.endFrame();
    }
};

// The menu at 1000 x 600 with a bee that sways and breathes: its body is drawn
// at a new stepped size now and then and at its exact size whenever it holds
// still, its wings flap. Everything the last 30 frames drew (the old keep
// rule, still the texts') passes the two screens' budget; the keeper holds
// the budget at every moment and makes a raster again only when its
// screen's pictures do not all fit.
TEST(PictureRules, TheBudgetHoldsAtEveryMoment) {
    const size_t budget = pictureBudget(1000, 600);
    auto frameOf = [](int f) {
        const double sway = 1 + 0.25 * std::sin(f / 6.0);
        const int side = f % 12 < 4 ? exactRasterSide(300 * sway) : steppedRasterSide(300 * sway);
        std::vector<std::pair<std::string, size_t>> list = {
            {"menu_bg 1000 600", rasterBytes(1000, 600)},
            {"title 552 164", rasterBytes(552, 164)},
            {"bee_body " + std::to_string(side), rasterBytes(side, side)},
            {f % 2 ? "wings_up 200 176" : "wings_down 200 176", rasterBytes(200, 176)},
        };
        for (int b = 0; b < 7; ++b) list.push_back({"button" + std::to_string(b) + " 120 120", rasterBytes(120, 120)});
        return list;
    };
    struct Old {
        size_t bytes = 0;
        uint64_t lastUsed = 0;
    };
    std::map<std::string, Old> old;
    size_t oldBytes = 0, oldMost = 0;
    KeptCache kept(budget);
    for (int f = 0; f < 240; ++f) {
        for (auto& [id, b] : frameOf(f)) {
            if (old.emplace(id, Old{b, uint64_t(f)}).second) oldBytes += b;
            old[id].lastUsed = uint64_t(f);
        }
        oldMost = std::max(oldMost, oldBytes);
        evictOverBudget(old, oldBytes, budget, uint64_t(f + 1), [](Old&) {});
        kept.draw(frameOf(f));
        ASSERT_LE(kept.most, budget) << "frame " << f;
    }
    EXPECT_GT(oldMost, budget + budget / 8) << "the fixture no longer shows the keep rule passing the budget";
    EXPECT_EQ(kept.keeper.overshoots(), 0u);
    EXPECT_EQ(kept.keeper.peak(), kept.most);
    // What every frame or every other frame draws is made once; a body size
    // that comes back after others may be made again.
    for (auto& [id, n] : kept.makes)
        if (id.rfind("bee_body", 0) != 0) EXPECT_EQ(n, 1) << id;
}

TEST(PictureRules, ARichScreenRaisesTheBudgetAndMadeAheadWaitsItsTurn) {
    const size_t mb = size_t(1) << 20;
    KeptCache kept(4 * mb, 2 * mb);
    kept.draw({{"old 1", 2 * mb}});
    // Frames that alone pass the budget (a dialog dimming a whole screen):
    // all of each held, and the budget raised by a quarter for the wing drawn
    // every other frame, which is not made again; the older picture goes.
    for (int f = 0; f < 6; ++f)
        kept.draw({{"screen 1", 3 * mb}, {"dim 1", 2 * mb}, {f % 2 ? "wing up" : "wing down", mb / 4}});
    EXPECT_EQ(kept.held.count("old 1"), 0u);
    EXPECT_EQ(kept.made, 1u + 4u) << "a rich screen's pictures were made again";
    EXPECT_LE(kept.most, (5 * mb + mb / 4) * 5 / 4);
    EXPECT_EQ(kept.keeper.overshoots(), 6u);
    // The next screen fits the budget again: the rich one's pictures go as its own come.
    kept.draw({{"next 1", 2 * mb}});
    EXPECT_LE(kept.bytes(), 4 * mb);
    EXPECT_EQ(kept.keeper.overshoots(), 6u);

    // Made ahead: within the allowance over the budget, refused past it.
    EXPECT_TRUE(kept.keeper.madeAhead("soon 1", mb, 10));
    EXPECT_TRUE(kept.keeper.madeAhead("soon 2", mb, 10));
    EXPECT_FALSE(kept.keeper.mayMakeAhead(1));
    EXPECT_FALSE(kept.keeper.madeAhead("soon 3", mb, 10));
    kept.held["soon 1"] = mb;
    kept.held["soon 2"] = mb;
    EXPECT_EQ(kept.keeper.bytes(), kept.bytes());
    // Due and drawn: it joins the drawn ones within the budget, the older going.
    kept.draw({{"soon 1", mb}, {"other 1", 2 * mb}});
    EXPECT_EQ(kept.held.count("next 1"), 0u);
    EXPECT_EQ(kept.made, 6u + 1u) << "a raster made ahead was made again when drawn";
    EXPECT_LE(kept.bytes() - kept.keeper.aheadBytes(), 4 * mb);
    // Held through its due frame; past it an undrawn one is an old drawn one: the first to go.
    for (int f = 0; f < 10; ++f) kept.draw({{"soon 1", mb}, {"other 1", 2 * mb}});
    EXPECT_EQ(kept.keeper.aheadBytes(), mb);
    kept.draw({{"soon 1", mb}, {"other 2", mb}});
    EXPECT_EQ(kept.keeper.aheadBytes(), 0u);
    EXPECT_EQ(kept.held.count("soon 2"), 0u);
    EXPECT_EQ(kept.held.count("other 1"), 1u) << "drawn more lately than the stale one made ahead";
    // A raster the front end could not make is forgotten.
    kept.keeper.forget("other 1");
    kept.held.erase("other 1");
    EXPECT_EQ(kept.keeper.bytes(), kept.bytes());
}

TEST(Letterbox, FitsTheStageAndMapsPixelsBack) {
    const Letterbox b = Letterbox::fit(800, 480, 2000, 960);  // bars left and right
    EXPECT_FLOAT_EQ(b.scale, 2);
    EXPECT_FLOAT_EQ(b.offX, 200);
    EXPECT_FLOAT_EQ(b.offY, 0);
    float x = 0, y = 0;
    b.pixelToDesign(200 + 2 * 400, 2 * 240, x, y);
    EXPECT_FLOAT_EQ(x, 400);
    EXPECT_FLOAT_EQ(y, 240);
    EXPECT_STREQ(house::css(house::kLetterbox).text, "#fdf1d6");
}

}  // namespace

// ------------------------------------------------------------- look-ahead

namespace {

// Scene "a" (frames 1-20) ends in a transition whose last frame leads to
// frame 30 of scene "b" (21-40); frame 35 of "b" leads back to frame 2.
// Scene "c" (41-50) follows "b", which leads nowhere at its end.
struct LookAhead : ::testing::Test {
    Document doc;
    void SetUp() override {
        doc.addScene("a", 1, 20);
        doc.addScene("b", 21, 40);
        doc.addScene("c", 41, 50);
        auto put = [&](const char* art, int first, int last) {
            doc.place(ElementKind::Picture, "", first, last, look::picture(art, 0, 0, 100, 50));
        };
        put("a_menu", 1, 9);
        put("a_sweep", 10, 20);
        put("b_bg", 21, 40);      // shown where the lead lands, placed before it
        put("b_before", 21, 29);  // gone by then
        put("b_button", 30, 30);
        put("b_late", 34, 40);
        put("c_art", 41, 50);
        doc.leadsTo(20, 30);
        doc.leadsTo(35, 2);
    }
    std::set<std::string> arts(int after, int frames) {
        std::set<std::string> out;
        for (const UpcomingPicture& p : upcomingPictures(doc, after, frames)) out.insert(p.art);
        return out;
    }
};

TEST_F(LookAhead, FollowsALeadToTheScreenItLandsOnWithTheFramesLeft) {
    const struct {
        int after, frames;
        std::set<std::string> arts;
    } cases[] = {
        {0, 8, {"a_menu"}},
        {5, 10, {"a_sweep"}},  // the lead lies beyond the window
        // 15 frames on: 5 to the lead, 10 on from frame 30.
        {5, 15, {"a_sweep", "b_bg", "b_button"}},
        {5, 19, {"a_sweep", "b_bg", "b_button", "b_late"}},
        // Past frame 35 the second lead lands on frame 2, where a_menu is shown
        // (with 7 frames left, not as far as a_sweep).
        {15, 17, {"b_bg", "b_button", "b_late", "a_menu"}},
        // Played into from the frame before: what starts there, not what ran on before.
        {29, 3, {"b_button"}},
        // The look-ahead ends with the scene where no frame leads on.
        {36, 10, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(arts(c.after, c.frames), c.arts) << c.after << " + " << c.frames;
    // Landed on a frame (a move), what it shows counts too.
    std::set<std::string> landed;
    for (const UpcomingPicture& p : upcomingPictures(doc, 29, 3, true)) landed.insert(p.art);
    EXPECT_EQ(landed, (std::set<std::string>{"b_bg", "b_before", "b_button"}));
}

TEST_F(LookAhead, StretchesEndAtTheFrameThatLeads) {
    const std::vector<Stretch> s = stretchesAhead(doc, 15, 17);
    ASSERT_EQ(s.size(), 3u);
    // 5 frames to the first lead, 5 more to the next, 7 left.
    EXPECT_EQ((std::vector<int>{s[0].first, s[0].last, s[1].first, s[1].last, s[2].first, s[2].last}),
              (std::vector<int>{16, 20, 30, 35, 2, 9}));
    EXPECT_FALSE(s[0].landed);
    EXPECT_TRUE(s[1].landed && s[2].landed);
    // Two frames that lead to each other do not loop for ever.
    doc.leadsTo(2, 20);
    EXPECT_LE(stretchesAhead(doc, 15, 1000).size(), 4u);
}

// The main menu's transitions end in leads: while one plays, the look-ahead
// already sees the menu it ends on.
TEST_F(Gate, ATransitionLooksAheadToTheMenuItEndsOn) {
    const struct {
        int end;
        const char* menu;
        const char* art;  // drawn by the menu the transition ends on
    } cases[] = {{frames::toLessonsEnd, "menu belajar", "learning_bg_menu"},
                 {frames::toGamesEnd, "menu bermain", "games_menu_bg"},
                 {frames::toSafariEnd, "menusafari", "safari_btn_letters"}};
    for (const auto& c : cases) {
        EXPECT_EQ(h->app().doc.leadOf(c.end), sceneFrame(c.menu)) << c.menu;
        std::set<std::string> seen;
        for (const UpcomingPicture& p : upcomingPictures(h->app().doc, c.end - 40, 50)) seen.insert(p.art);
        EXPECT_TRUE(seen.count(c.art)) << c.art << " not seen ahead of " << c.menu;
    }
}

// On the still main menu, what a touch starts: its three transitions' sweeps
// and the exit screen, not the screens of other scenes.
TEST_F(Gate, AStillMenuLooksAheadToWhatATouchStartsInItsScene) {
    std::set<std::string> seen;
    for (const UpcomingPicture& p : picturesOf(h->app().doc, labelledStretches(h->app().doc, frames::mainMenu, 10)))
        seen.insert(p.art);
    for (const char* art : {"shell_sweep_learn", "shell_sweep_play", "shell_sweep_safari", "shell_exit_bg"})
        EXPECT_TRUE(seen.count(art)) << art;
    EXPECT_FALSE(seen.count("shell_about_bg")) << "the about screen lies in another scene";
}

}  // namespace
