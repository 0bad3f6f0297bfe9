// The app's clock: wall time moves it on, a stall moves it a few frames at
// most, and while the app is away nothing runs and no sound plays on.
#include <gtest/gtest.h>

#include "driver/HeadlessApp.h"
#include "engine/AppClock.h"

using namespace tv;

namespace {

TEST(AppClock, FollowsTheWallClockButNeverJumps) {
    struct Step {
        int64_t wallUs;
        int64_t expected;  // app time added by this call
    };
    AppClock clock(160'000);
    const Step steps[] = {
        {5'000'000, 0},           // the first call only sets the origin
        {5'016'000, 16'000},      // a display frame
        {5'116'000, 100'000},     // a slow one, under the limit
        {20'116'000, 160'000},    // stopped for 15 s: a few frames at most
        {20'132'000, 16'000},     // then the normal pace again
        {20'100'000, 0},          // a wall clock that went back adds nothing
        {20'116'000, 16'000},
    };
    for (const Step& s : steps) EXPECT_EQ(clock.advance(s.wallUs), s.expected) << s.wallUs;
    clock.pause();
    EXPECT_EQ(clock.advance(80'000'000), 0);
    clock.resume(90'000'000);
    EXPECT_EQ(clock.advance(90'040'000), 40'000) << "resumes from the resume, not from the pause";
}

TEST(AppClock, AnAppAwayHoldsItsCountdownAndSound) {
    HeadlessApp h;
    App& app = h.app();
    app.start();
    int64_t wall = 0;
    auto live = [&](int64_t ms) {  // wall time passing in 16 ms display frames
        for (int64_t end = wall + ms * 1000; wall < end;) app.runUntilWall(wall += 16'000);
    };
    live(7000);
    ASSERT_EQ(app.root().label(), "awal");
    app.root().stopAt(ScreenRef::frame("menu bermain", 1));
    h.rt().pressOn(app.root().el("btn_bermain1"));
    live(3000);
    const std::string before = app.root().text("timer_txt");
    const int64_t appTime = h.rt().nowUs();
    app.pause(wall);
    EXPECT_TRUE(app.paused());
    EXPECT_TRUE(h.audio->outputPaused());
    live(60'000);
    EXPECT_EQ(app.root().text("timer_txt"), before);
    EXPECT_EQ(h.rt().nowUs(), appTime);
    app.resume(wall);
    EXPECT_FALSE(h.audio->outputPaused());
    live(2000);
    EXPECT_NE(app.root().text("timer_txt"), before);
    EXPECT_NEAR(double(h.rt().nowUs() - appTime), 2e6, 50'000) << "the time away is not replayed";
}

}  // namespace
