// The balloon game through the headless app: entry from the main menu, the
// five balloons rising, wrapping and bursting, and leaving and coming back.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app_fixture.h"
#include "content/BalloonContent.h"
#include "driver/Driver.h"
#include "driver/HeadlessApp.h"

using namespace tv;

namespace {

// Each test drives the booted app with script text through run() and then reads the element state
// directly, so the order of script lines is the order of events. Game time moves on only with
// "frames n", which lets a test predict every position as start minus 5 per tick.
struct Balloons : tv::testing::AppTest {
    void SetUp() override { boot(); }
    // From the main menu into the game; `draws` are the start-point draws.
    void enter(const std::vector<double>& draws = {}) {
        // The draws are queued between the two presses because the second press creates the
        // balloons and uses up one draw for each, in table order. With no draws given, the start
        // points are not fixed and a test may only check them with isStart().
        std::string s = "press btn_balon\n";
        for (double r : draws) s += "random " + std::to_string(r) + "\n";
        run(s + "press btn_gelembung");
        // A failed ASSERT in this helper returns from enter() only; the calling test goes on.
        ASSERT_EQ(root().frame(), balloon::gameScreen);
    }
    // Looks the element up by name on each call, so after a new visit it finds the new balloon,
    // while a pointer kept from before is stale.
    Element* balloonAt(size_t i) { return el(std::string(letterBalloons()[i].field)); }
    // A real tap at a point: pointer down and up, through hit testing.
    void tapAt(float x, float y) { run("down " + std::to_string(x) + " " + std::to_string(y) + "\nup " +
                                       std::to_string(x) + " " + std::to_string(y)); }
    // 60 is half of the 120 by 120 size of a balloon.
    void tapCentre(Element* e) { tapAt(e->x + 60, e->y + 60); }
    // Exact comparison works only before the first tick; after that y has left the table value.
    static bool isStart(size_t i, float x, float y) {
        for (const StartPoint& p : letterBalloons()[i].starts)
            if (p.x == x && p.y == y) return true;
        return false;
    }
};

TEST_F(Balloons, EntryScreenFromTheMainMenu) {
    run("press btn_balon");
    EXPECT_EQ(root().frame(), balloon::entryScreen);
    EXPECT_FALSE(root().playing());
    EXPECT_TRUE(el("btn_gelembung")->wired(EventKind::Press, "gelembung"));
    EXPECT_EQ(sounding("natural"), 0) << "the way in silences the ambience, as learning and safari do";
    EXPECT_TRUE(root().runtimeElements().empty());
}

TEST_F(Balloons, FiveBalloonsInTableOrderInFrontOfEverything) {
    enter();
    EXPECT_FALSE(root().playing());
    EXPECT_TRUE(el("btn_kembalitap1")->wired(EventKind::Click, "kekembalitap1"));
    auto stack = root().stack();
    // Must stop the test here: with fewer than five entries the unsigned stack.size() - 5 below
    // would wrap around to a huge index.
    ASSERT_GE(stack.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const LetterBalloon& b = letterBalloons()[i];
        // The stack runs from back to front, so the balloons take its last five places: with 12
        // entries they are at 7 to 11.
        Element* e = stack[stack.size() - 5 + i];
        EXPECT_EQ(e->name(), b.field);
        EXPECT_TRUE(e->runtime());
        EXPECT_EQ(e->clipType()->name, b.clipType);
        EXPECT_EQ(e->w, 120);
        EXPECT_EQ(e->h, 120);
        EXPECT_TRUE(isStart(i, e->x, e->y)) << b.field << " at " << e->x << "," << e->y;
        EXPECT_TRUE(e->pointer);
        EXPECT_EQ(e->clipFrame(), 1) << "a new balloon shows its clip's first frame";
    }
    EXPECT_EQ(stack.back()->name(), "balonlima1");

    // The driver's dump names each balloon by its field, marked as run-time.
    std::ostringstream out, err;
    std::istringstream in("dump");
    // Calls runScript() with its own streams because the text of the dump itself is examined.
    ASSERT_EQ(runScript(*h, in, out, err), 0);
    const std::string dump = out.str();
    for (const LetterBalloon& b : letterBalloons())
        EXPECT_NE(dump.find("\"name\":\"" + std::string(b.field) + "\""), std::string::npos) << b.field;
    EXPECT_NE(dump.find("\"runtime\":true"), std::string::npos);
}

TEST_F(Balloons, DrawsPickTheStartPointAndTheWrapComesAfterExactly140Ticks) {
    // floor(3 r): 0.9 picks the third point, (200, 600); 0.0 and 0.34 the first and second.
    enter({0.9, 0.0, 0.34, 0.67, 0.999});
    Element* one = balloonAt(0);
    EXPECT_EQ(one->x, 200);
    EXPECT_EQ(one->y, 600);
    // 0.0 gives index 0, 0.34 gives floor(1.02) = 1, and both 0.67 (2.01) and 0.999 (2.997) give
    // 2, so even a draw close to 1 stays within the three points.
    EXPECT_EQ(balloonAt(1)->x, 650);
    EXPECT_EQ(balloonAt(2)->x, 490);
    EXPECT_EQ(balloonAt(3)->x, 120);
    EXPECT_EQ(balloonAt(4)->x, 170);

    // 139 ticks of 5 are 695, and 600 - 695 = -95. The next tick would reach -100, where the wrap
    // happens.
    run("frames 139");
    EXPECT_EQ(one->y, -95) << "5 per tick while the root stays halted";
    EXPECT_FALSE(root().playing());
    EXPECT_TRUE(one->clipPlaying()) << "still swaying: its letter label is first requested at the wrap";
    // The draw is queued just before the wrapping tick so that this wrap takes it: floor(1.5) = 1,
    // the second point (400, 550). That tick places the balloon exactly there, and the rise
    // resumes on the next one.
    run("random 0.5\nframes 1");
    EXPECT_EQ(one->x, 400);
    EXPECT_EQ(one->y, 550);
    EXPECT_EQ(one->clipLabel(), "alif");
    EXPECT_FALSE(one->clipPlaying()) << "stopped at its letter";
    run("frames 1");
    EXPECT_EQ(one->y, 545);
}

TEST_F(Balloons, ATapBurstsOnceAndLaterTapsReachWhatLiesBehind) {
    // balonsatu1 at (600, 500) and balonlima1 at (570, 540) overlap; the
    // others start elsewhere.
    enter({0.0, 0.0, 0.9, 0.0, 0.0});
    run("frames 40");  // both risen into view, 200 higher
    Element* back = balloonAt(0);
    Element* front = balloonAt(4);
    // After 40 ticks the back balloon covers x 600 to 720, y 300 to 420, and the front one x 570
    // to 690, y 340 to 460, so (640, 400) lies in both.
    const float x = 640, y = 400;
    ASSERT_TRUE(back->contains(x, y) && front->contains(x, y));
    for (size_t i = 1; i < 4; ++i) ASSERT_FALSE(balloonAt(i)->contains(x, y - 15)) << i;

    tapAt(x, y);
    EXPECT_EQ(front->clipCurrentLabel(), "jimhancur") << "the front balloon takes the tap";
    EXPECT_TRUE(front->clipPlaying());
    EXPECT_FALSE(front->pointer);
    EXPECT_NE(back->clipCurrentLabel(), "alifhancur");

    // Lets the burst run on for a few frames, so that a restart would show as a changed clip
    // frame.
    run("frames 3");
    const int burstFrame = front->clipFrame();
    const float frontY = front->y;
    // Three ticks raised both balloons by 15, so y - 15 meets the same spot on each.
    tapAt(x, y - 15);
    EXPECT_EQ(front->clipFrame(), burstFrame) << "a second tap does not restart the burst";
    EXPECT_EQ(back->clipCurrentLabel(), "alifhancur") << "it reached the balloon behind";
    // Names the element instead of a point, so here it is not hit testing that keeps the burst
    // from restarting.
    run("click balonlima1");  // even sent straight to it
    EXPECT_EQ(front->clipFrame(), burstFrame);
    // Taps and clicks advance no tick, so exactly one rise separates y from frontY.
    run("frames 1");
    EXPECT_EQ(front->y, frontY - 5) << "bursting does not pause the rise";
}

TEST_F(Balloons, BurstBalloonsComeBackWithTheirLettersButTakeNoTaps) {
    enter();
    run("frames 60");
    for (size_t i = 0; i < 5; ++i) run("click " + std::string(letterBalloons()[i].field));
    for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(balloonAt(i)->pointer);
    // With the 60 before, 260 ticks make 1300 units of rise, enough to bring any start point down
    // to y = 1200 up to the wrap at -100.
    run("frames 200");  // every balloon has wrapped at least once
    for (size_t i = 0; i < 5; ++i) {
        Element* e = balloonAt(i);
        EXPECT_EQ(e->clipLabel(), letterBalloons()[i].letterLabel) << e->name();
        EXPECT_FALSE(e->pointer) << e->name();
        // Compares with e and not with null, since something else may lie under the same point.
        EXPECT_EQ(rt().hitTest(e->x + 60, e->y + 60) == e, false) << e->name();
    }
    run("click balondua1");
    EXPECT_EQ(balloonAt(1)->clipLabel(), "ba") << "no second burst in one visit";
}

TEST_F(Balloons, LeavingRemovesThemAndANewVisitGivesFiveFreshOnes) {
    enter();
    // Two balloons are burst and three intact on leaving, so the removal is checked for both
    // states.
    run("frames 30\nclick balonsatu1\nclick balontiga1");
    // The id is kept because the element is gone after leaving; alive() can be asked about an id
    // without touching the old pointer.
    const uint64_t oldId = balloonAt(0)->id();
    // Counted while the game is on, so the equality below means that leaving does not change the
    // number of tick wirings on the root.
    const size_t ticksBefore = root().tickWirings().size();
    run("click btn_kembalitap1");
    EXPECT_EQ(root().label(), "awal");
    EXPECT_TRUE(root().runtimeElements().empty());
    EXPECT_EQ(rt().alive(oldId), nullptr);
    EXPECT_EQ(root().tickWirings().size(), ticksBefore);
    EXPECT_EQ(sounding("natural"), 1) << "one main-menu ambience loop, not two";

    enter({0.9, 0.9, 0.9, 0.9, 0.9});
    ASSERT_EQ(root().runtimeElements().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        Element* e = balloonAt(i);
        EXPECT_TRUE(e->pointer);
        EXPECT_EQ(e->x, letterBalloons()[i].starts[2].x);
        EXPECT_EQ(e->y, letterBalloons()[i].starts[2].y);
    }
    const float y0 = balloonAt(0)->y;
    // 10 ticks of 5 make 50; a rise still running from the first visit as well would make it 100.
    run("frames 10");
    EXPECT_EQ(balloonAt(0)->y, y0 - 50) << "the same speed as before";
    // Balloon 0 is the rearmost of the five, so this needs a centre, here (260, 610), that no
    // later balloon covers.
    tapCentre(balloonAt(0));
    EXPECT_EQ(balloonAt(0)->clipCurrentLabel(), "alifhancur") << "fresh balloons take taps again";
}

}  // namespace
