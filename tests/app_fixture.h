// The fixture every app test builds on: a headless app booted to the main
// menu, driver script lines, input on elements by name that fails the test when
// the element is not on screen, running on until the playhead halts or reaches
// a frame, and the sounds playing. At the end no lookup by name may have missed.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "driver/Driver.h"
#include "driver/HeadlessApp.h"
#include "shell/GrownUpCheck.h"

namespace tv::testing {

// An app with the stand-in SDK's test advertisements: a build shows none unless asked.
inline HeadlessOptions withTestAds(HeadlessOptions opts = {}) {
    opts.settings.adsSupported = true;
    return opts;
}

// A grown-up at the check shown over the screen: reads the numbers it asks
// for and touches them in order. Fails the test when no check is shown.
inline void passGrownUpCheck(HeadlessApp& h) {
    Element* ask = h.root().el(grownup::kAsk);
    ASSERT_NE(ask, nullptr) << "no grown-ups' check on screen";
    const std::string digits = grownup::digitsAskedIn(ask->text);
    ASSERT_EQ(digits.size(), size_t(GrownUpCheck::kDigits)) << ask->text;
    for (char d : digits) {
        Element* key = h.root().el(grownup::keyName(d - '0'));
        ASSERT_NE(key, nullptr);
        h.rt().pressOn(key);
    }
    EXPECT_EQ(h.root().el(grownup::kClip), nullptr) << "the check closes once passed";
}

struct AppTest : ::testing::Test {
    std::unique_ptr<HeadlessApp> h;
    // A test that provokes misses on purpose turns the check at the end off.
    bool expectNoMisses = true;

    // A fresh app from launch, on the main menu once the opening has played.
    void boot(HeadlessOptions opts = {}) {
        launch(std::move(opts));
        rt().waitMs(6000);
        ASSERT_EQ(root().label(), "awal");
    }
    // A fresh app at its first frame (the preloader).
    void launch(HeadlessOptions opts = {}) {
        h = std::make_unique<HeadlessApp>(std::move(opts));
        h->app().start();
    }
    void TearDown() override {
        if (h && expectNoMisses) {
            std::string all;
            for (auto& m : rt().misses()) all += "\n  " + m;
            EXPECT_TRUE(rt().misses().empty()) << "lookups by name that missed:" << all;
        }
    }

    RootTimeline& root() { return h->root(); }
    Runtime& rt() { return h->rt(); }
    Element* el(const std::string& name) { return root().el(name); }
    std::string text(const std::string& name) { return root().text(name); }
    int64_t nowMs() const { return h->rt().nowUs() / 1000; }

    // Runs driver script lines; a bad line fails the test.
    void run(const std::string& lines) {
        std::istringstream in(lines);
        std::ostringstream out, err;
        ASSERT_EQ(runScript(*h, in, out, err), 0) << err.str();
    }

    // The element called `name`; fails the test when it is not on screen.
    Element* need(const std::string& name) {
        Element* e = root().el(name);
        EXPECT_NE(e, nullptr) << name << " is not on screen at frame " << root().frame() << " ("
                              << root().currentLabel() << ")";
        return e;
    }
    void press(const std::string& name) {
        if (Element* e = need(name)) rt().pressOn(e);
    }
    void release(const std::string& name) {
        if (Element* e = need(name)) rt().releaseOn(e);
    }
    void click(const std::string& name) {
        if (Element* e = need(name)) rt().clickOn(e);
    }
    void touch(const std::string& name) {
        if (Element* e = need(name)) rt().touchOn(e);
    }
    void tap(const std::string& name) {
        if (Element* e = need(name)) rt().tapOn(e);
    }

    // Plays on until an entry action halts the playhead; fails the test when
    // it still plays after `limit` display frames.
    void runUntilHalted(int limit = 600) {
        for (int i = 0; i < limit && root().playing(); ++i) rt().runFrames(1);
        ASSERT_FALSE(root().playing()) << "still playing at frame " << root().frame();
    }
    // Runs display frames until the playhead is on timeline frame `frame`.
    void runUntilFrame(int frame, int limit = 400) {
        for (int i = 0; i < limit && root().frame() != frame; ++i) rt().runFrames(1);
        ASSERT_EQ(root().frame(), frame);
    }

    void passGrownUpCheck() { testing::passGrownUpCheck(*h); }
    bool grownUpCheckShown() { return root().el(grownup::kClip) != nullptr; }

    // How many of the sounds playing now are `cue`.
    long sounding(const std::string& cue) const {
        auto s = h->audio->sounding();
        return std::count(s.begin(), s.end(), cue);
    }
};

// The same fixture, booted to the main menu before every test.
struct MenuTest : AppTest {
    void SetUp() override { boot(); }
};

}  // namespace tv::testing
