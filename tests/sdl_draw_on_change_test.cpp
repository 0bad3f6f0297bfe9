// The SDL main loop draws only on change: a still screen presents nothing, an
// animated one presents at most at the document's frame rate (not the display's), and
// the window asking to be drawn (exposed) gets exactly one present.
#include <gtest/gtest.h>

#include <SDL.h>

#include "sdl_app_support.h"

TEST(SdlDrawOnChange, AStillScreenPresentsNothingAndAnAnimatedOneAtTheDocumentsRate) {
    tv::testing_sdl::DummySdlApp dummy("tolvenira-draw-test");
    tv::sdl::SdlApp& app = *dummy.app;
    if (!app.ok()) GTEST_SKIP() << app.error();
    {
        for (int i = 0; i < 400 && app.app().root().frame() == 1; ++i) app.runFor(50000);
        ASSERT_GT(app.app().root().frame(), 1) << "the preloader never finished";
        tv::RootTimeline& root = app.app().root();
        auto presentsOver = [&](int64_t us) {
            const uint64_t before = app.presents();
            app.runFor(us);
            return app.presents() - before;
        };
        // The main loop until `us` of app time has passed: a frame that takes
        // longer than the app's catch-up (a sanitised build on a busy machine)
        // gives less app time than wall time. At most a minute.
        auto runAppTime = [&](int64_t us) {
            const int64_t until = app.rt().nowUs() + us;
            for (const Uint64 end = SDL_GetTicks64() + 60000; app.rt().nowUs() < until && SDL_GetTicks64() < end;)
                app.runFor(50000);
            ASSERT_GE(app.rt().nowUs(), until) << "the app's clock did not move";
        };

        // The about screen holds still once it has come in.
        root.stopAt(tv::ScreenRef::label("menu awal", "awal"));
        app.rt().clickOn(root.el("btn_tentang"));
        runAppTime(1000000);
        ASSERT_TRUE(root.el("btn_tentang") == nullptr) << "still on the main menu";
        EXPECT_EQ(presentsOver(1000000), 0u) << "a still screen is not drawn again";

        SDL_Event exposed{};
        exposed.type = SDL_WINDOWEVENT;
        exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
        exposed.window.windowID = SDL_GetWindowID(app.window());
        SDL_PushEvent(&exposed);
        EXPECT_EQ(presentsOver(300000), 1u) << "an exposed window is drawn once";

        // The main menu's bee moves on every display frame: it is drawn at most
        // once a display frame (25 a second), never at the display's 60.
        root.stopAt(tv::ScreenRef::label("menu awal", "awal"));
        runAppTime(1000000);
        const uint64_t frames = app.rt().displayFrames();
        const uint64_t animated = presentsOver(1000000);
        EXPECT_GE(animated, 1u);
        EXPECT_LE(animated, app.rt().displayFrames() - frames + 1);
        EXPECT_LE(animated, 26u);
    }
}
