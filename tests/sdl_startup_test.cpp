// The whole front end starting up on SDL's dummy drivers: the preloader's
// percentage comes from the real loading and only goes up, and the opening
// follows once everything is in memory.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sdl_app_support.h"

TEST(SdlStartup, PreloaderCountsRealBytesUpToTheTotalAndThenMovesOn) {
    tv::testing_sdl::DummySdlApp dummy("tolvenira-startup-test");
    tv::sdl::SdlApp& app = *dummy.app;
    if (!app.ok()) GTEST_SKIP() << app.error();
    {
        tv::AppHost& host = app.app().host();
        const uint64_t total = host.contentTotalBytes();
        EXPECT_EQ(total, app.loader().total() ? app.loader().total() : 1);
        EXPECT_GE(app.loader().total(), app.sounds().totalBytes());
        std::vector<uint64_t> loaded{host.contentLoadedBytes()};
        std::vector<int> shown;
        // The percentage as every display frame leaves it: on a busy machine one
        // front-end frame catches up over several display frames. Wired after the
        // preloader's own tick, so it reads what that tick wrote.
        tv::RootTimeline& root = app.app().root();
        tv::Runtime& rt = app.rt();
        int64_t fullAtUs = -1, openingAtUs = -1;
        root.define("percentShown", [&] {
            if (tv::Element* t = root.el("loader_txt")) shown.push_back(std::stoi(t->text));
            if (fullAtUs < 0 && !shown.empty() && shown.back() == 100) fullAtUs = rt.nowUs();
            if (openingAtUs < 0 && root.frame() == 2) openingAtUs = rt.nowUs();
        });
        root.wireTick("percentShown");
        bool fullInTheFrameThatSawTheLastByte = false, sawLastByte = false, inBefore = app.loader().done();
        const bool movedOn = tv::testing_sdl::framesUntilLoaded(app, 2, [&] {
            // The first frame begun with every byte in; or, on a busy machine, the
            // frame whose catch-up took the last byte, 100% and the opening at once.
            if ((inBefore || root.frame() > 1) && !sawLastByte) {
                sawLastByte = true;
                fullInTheFrameThatSawTheLastByte = fullAtUs >= 0;
            }
            inBefore = app.loader().done();
            EXPECT_EQ(host.contentTotalBytes(), total) << "the total changed while loading";
            loaded.push_back(host.contentLoadedBytes());
        });
        ASSERT_TRUE(movedOn) << "the preloader never finished";
        // No idle wait for the document's next turn: 100% is shown at once, and
        // the opening starts one document frame after it, not later.
        EXPECT_TRUE(fullInTheFrameThatSawTheLastByte) << "100% waited for the next document frame";
        ASSERT_GE(fullAtUs, 0);
        EXPECT_EQ(openingAtUs - fullAtUs, rt.framePeriodUs()) << "100% shown for other than one document frame";
        EXPECT_TRUE(std::is_sorted(loaded.begin(), loaded.end())) << "the loaded count went back";
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "the percentage went back";
        EXPECT_EQ(loaded.back(), total);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), 100);
        EXPECT_TRUE(app.loader().done());
        EXPECT_TRUE(app.sounds().done());
        EXPECT_EQ(app.sounds().loadedBytes(), app.sounds().totalBytes());
    }
}
