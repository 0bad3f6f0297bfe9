// The app's clock on SDL: a process stopped during a quiz comes back to the
// same countdown, and the app in the background or minimised holds its clock
// and its sound until it is back.
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "games/QuizEngine.h"
#include "sdl_app_support.h"

namespace {

struct SdlLifecycle : ::testing::Test {
    std::unique_ptr<tv::testing_sdl::DummySdlApp> dummy;
    tv::sdl::SdlApp* app = nullptr;

    void SetUp() override {
        dummy = std::make_unique<tv::testing_sdl::DummySdlApp>("tolvenira-life-test");
        app = dummy->app.get();
        if (!app->ok()) GTEST_SKIP() << app->error();
        ASSERT_TRUE(tv::testing_sdl::framesUntilLoaded(*app, 1)) << "the preloader never finished";
        // Straight to the game menu, then in real frames to quiz level 1's first question.
        tv::RootTimeline& root = app->app().root();
        root.stopAt(tv::ScreenRef::frame("menu bermain", 1));
        app->rt().pressOn(root.el("btn_bermain1"));
        for (int i = 0; i < 2000 && root.frame() != tv::quizLevel(1).frames.firstQuestion; ++i) {
            app->frame();
            SDL_Delay(5);
        }
        ASSERT_EQ(root.frame(), tv::quizLevel(1).frames.firstQuestion);
    }
    int countdown() { return std::stoi(app->app().root().text(tv::quizLevel(1).timerText)); }
    // Real frames for `ms` of wall time.
    void frames(int ms) {
        for (Uint64 end = SDL_GetTicks64() + Uint64(ms); SDL_GetTicks64() < end;) {
            app->frame();
            SDL_Delay(5);
        }
    }
    // Real frames until the countdown shows less than `than`, for at most 20 s
    // (a busy machine gives the app fewer and later frames); the countdown then.
    int framesUntilCountdownBelow(int than) {
        for (Uint64 end = SDL_GetTicks64() + 20000; countdown() >= than && SDL_GetTicks64() < end;) {
            app->frame();
            SDL_Delay(5);
        }
        return countdown();
    }
    void send(Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event ev{};
        ev.type = type;
        ev.window.event = windowEvent;
        ev.window.windowID = SDL_GetWindowID(app->window());
        app->handle(ev);
    }
};

TEST_F(SdlLifecycle, AStoppedProcessComesBackToTheSameCountdown) {
    frames(300);
    const int before = countdown();
    // Stopped for two seconds by SIGSTOP, as a shell's job control or a phone would.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::kill(::getppid(), SIGSTOP);
        ::usleep(2'000'000);
        ::kill(::getppid(), SIGCONT);
        ::_exit(0);
    }
    ::waitpid(pid, nullptr, 0);
    app->frame();
    EXPECT_GE(countdown(), before - 1) << "the countdown jumped after the stall";
    // And it runs on afterwards.
    EXPECT_LT(framesUntilCountdownBelow(before), before) << "the countdown stopped after the stall";
}

TEST_F(SdlLifecycle, BackgroundAndMinimisedHoldClockAndSound) {
    struct Case {
        const char* name;
        Uint32 away, awayWindow, back, backWindow;
    };
    const Case cases[] = {
        {"background", SDL_APP_WILLENTERBACKGROUND, 0, SDL_APP_DIDENTERFOREGROUND, 0},
        {"minimised", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frames(100);
        send(c.away, Uint8(c.awayWindow));
        // Read after the event: going away first runs what fell due until then.
        const int before = countdown();
        const int64_t appTime = app->rt().nowUs();
        EXPECT_TRUE(app->app().paused());
        EXPECT_TRUE(app->audio().outputPaused());
        frames(1100);
        EXPECT_EQ(countdown(), before);
        EXPECT_EQ(app->rt().nowUs(), appTime) << "app time ran while away";
        send(c.back, Uint8(c.backWindow));
        EXPECT_FALSE(app->app().paused());
        EXPECT_FALSE(app->audio().outputPaused());
        EXPECT_LT(framesUntilCountdownBelow(before), before) << "the clock runs again";
    }
    // Losing the focus alone keeps the app running: a window beside another one is still in view.
    frames(100);
    send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(app->app().paused());
}

}  // namespace
