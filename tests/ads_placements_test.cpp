// Advertisement placements: the banner markers, the two interstitial slots in
// their orders, child-directed requests only, and silence on an unsupported device.
#include <algorithm>

#include "ads/AdPlacements.h"
#include "games_quiz_support.h"

using namespace tv;
using tv::testing::QuizApp;

namespace {

struct AdsTest : QuizApp {
    size_t mark = 0;
    void SetUp() override {
        boot(tv::testing::withTestAds());
        toGameMenu();
        mark = h->ads.calls().size();
    }
    // Call names since the last mark.
    std::vector<std::string> since() {
        std::vector<std::string> out;
        for (size_t i = mark; i < h->ads.calls().size(); ++i) out.push_back(h->ads.calls()[i].call);
        mark = h->ads.calls().size();
        return out;
    }
    static int count(const std::vector<std::string>& calls, const std::string& name) {
        return int(std::count(calls.begin(), calls.end(), name));
    }
    // A whole visit of levels 1 and 2, from the game menu back to it.
    void playLevels1And2() {
        startLevel(1);
        answerRightAndWait();
        toResult(1);
        leaveResult(1);
        startLevel(2);
        answerRight(2);
        toResult(2);
        leaveResult(2);
    }
};

using V = std::vector<std::string>;

// Whole vectors are compared, so an extra call or a changed order fails too. Pressing level 1 or 2
// makes nine calls; levels 3 and 4 make only the first four, with no interstitial set up.
TEST_F(AdsTest, SlotsAreSetUpAtSceneStartInOrder) {
    rt().pressOn(el("btn_bermain1"));
    // The hide marker on the first frame, then slot A's set-up.
    EXPECT_EQ(since(), (V{"get_instance", "initialise", "is_supported", "hide_banner", "get_instance", "initialise",
                          "is_supported", "cache_interstitial", "add_listener"}));
    root().stopAt(ScreenRef::frame("menu bermain", 1));
    // Drops any calls made by the jump back to the menu, which would otherwise lead the next
    // slice.
    since();
    rt().pressOn(el("btn_bermain2"));
    EXPECT_EQ(since(), (V{"get_instance", "initialise", "is_supported", "hide_banner", "get_instance", "initialise",
                          "is_supported", "cache_interstitial", "add_listener"}));
    for (int level : {3, 4}) {
        root().stopAt(ScreenRef::frame("menu bermain", 1));
        since();
        rt().pressOn(el("btn_bermain" + std::to_string(level)));
        EXPECT_EQ(since(), (V{"get_instance", "initialise", "is_supported", "hide_banner"})) << level;
    }
}

TEST_F(AdsTest, Level1ShowsTheInterstitialOnceOnArrivingAtItsResult) {
    startLevel(1);
    since();
    toResult(1);
    V calls = since();
    EXPECT_EQ(count(calls, "show_interstitial"), 1);
    EXPECT_TRUE(h->ads.interstitialShown);
    // Shown before the stored best is read: the stored-best line comes after.
    auto ready = std::find(calls.begin(), calls.end(), "is_interstitial_ready");
    ASSERT_NE(ready, calls.end());
    EXPECT_EQ(*(ready + 1), "show_interstitial");
    h->ads.closeInterstitial();
    rt().waitMs(3000);
    leaveResult(1);
    // This slice starts after the arrival at the result, so closing the interstitial, waiting and
    // leaving must not show a second one.
    EXPECT_EQ(count(since(), "show_interstitial"), 0);
}

TEST_F(AdsTest, NotReadyMeansNothingShown) {
    run("ads ready no\n");
    startLevel(1);
    toResult(1);
    V calls = since();
    EXPECT_EQ(count(calls, "is_interstitial_ready"), 1);
    EXPECT_EQ(count(calls, "show_interstitial"), 0);
    // A slot that is not ready must not hold up the game: the result frame is still reached.
    EXPECT_EQ(root().frame(), quizLevel(1).frames.result);
    EXPECT_EQ(el("bintang")->clipCurrentLabel(), "nol");
}

TEST_F(AdsTest, Level2ShowsOnlyFromItsResultBackButton) {
    startLevel(2);
    // Leaving by the level's back button, before any result, must reach the menu without an
    // interstitial.
    rt().releaseOn(el("btn_kembalimenu2a"));
    runUntilFrame(gamemenu::kMenuFrame, 60);
    EXPECT_EQ(count(since(), "show_interstitial"), 0);
    startLevel(2);
    toResult(2);
    // Reaching the result must not even ask. Reading the slice here also makes calls[0] below the
    // first call that the back button causes.
    EXPECT_EQ(count(since(), "is_interstitial_ready"), 0);
    rt().releaseOn(el("btn_kembalimenuhasil2"));
    V calls = since();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "is_interstitial_ready");
    EXPECT_EQ(calls[1], "show_interstitial");
    EXPECT_EQ(root().label(), "loading2");
}

TEST_F(AdsTest, LevelsThreeAndFourMakeNoInterstitialCall) {
    for (int level : {3, 4}) {
        startLevel(level);
        toResult(level);
        leaveResult(level);
    }
    V calls = since();
    for (auto name : {"cache_interstitial", "is_interstitial_ready", "show_interstitial", "add_listener"})
        EXPECT_EQ(count(calls, name), 0) << name;
}

TEST_F(AdsTest, BannerOnMenuAndResultsHiddenDuringPlay) {
    EXPECT_TRUE(h->ads.bannerShown);  // the game menu
    startLevel(1);
    EXPECT_FALSE(h->ads.bannerShown);
    toResult(1);
    EXPECT_TRUE(h->ads.bannerShown);
    // Banner notices reach the slot's listener and are logged as type and data.
    EXPECT_NE(std::find(h->host.lines.begin(), h->host.lines.end(),
                        "banner_received " + h->app().settings.bannerAdUnitId),
              h->host.lines.end());
}

TEST_F(AdsTest, EveryRequestIsChildDirectedAndNonPersonalised) {
    playLevels1And2();
    int carrying = 0;
    // Goes through the log from its start, not from the mark, so requests made before the test
    // body count too.
    for (auto& c : h->ads.calls()) {
        bool child = false, nonPersonal = false, any = false;
        for (auto& [k, v] : c.args) {
            // Both flags must be present and true: a call carrying only child_directed=true sets
            // any and child, leaves nonPersonal false and fails below.
            if (k == "child_directed") any = true, child = v == "true";
            if (k == "non_personalised") any = true, nonPersonal = v == "true";
        }
        if (c.call == "initialise" || c.call == "show_banner" || c.call == "cache_interstitial") {
            EXPECT_TRUE(any) << c.call;
            ++carrying;
        }
        if (any) {
            EXPECT_TRUE(child) << c.call;
            EXPECT_TRUE(nonPersonal) << c.call;
        }
    }
    // Without this the test would pass on a log that holds none of the three request calls.
    EXPECT_GT(carrying, 0);
}

TEST_F(AdsTest, UnsupportedDeviceGetsNoRequest) {
    run("ads supported no\n");
    playLevels1And2();
    // Only the questions are asked; nothing is requested, shown, hidden or listened to.
    for (auto& c : h->ads.calls()) {
        // The address difference is the call's index in the log. Calls before the mark were made
        // before the script line above turned support off, so they are skipped.
        if (&c - &h->ads.calls()[0] < std::ptrdiff_t(mark)) continue;
        EXPECT_TRUE(c.call == "get_instance" || c.call == "initialise" || c.call == "is_supported" ||
                    c.call == "is_interstitial_ready")
            << c.call;
    }
    EXPECT_FALSE(h->ads.interstitialShown);
}

// Without --test-ads the build has no ad network: the SDK reports the device
// unsupported, nothing is requested or drawn, and every flow goes on.
struct NoAdNetwork : QuizApp {};

TEST_F(NoAdNetwork, NoBannerNoInterstitialAndTheLevelsPlayOn) {
    toGameMenu();
    startLevel(1);
    answerRightAndWait();
    toResult(1);
    EXPECT_EQ(root().frame(), quizLevel(1).frames.result);
    leaveResult(1);
    startLevel(2);
    answerRight(2);
    toResult(2);
    leaveResult(2);
    EXPECT_EQ(root().frame(), gamemenu::kMenuFrame);
    for (auto& c : h->ads.calls()) {
        EXPECT_TRUE(c.call == "get_instance" || c.call == "initialise" || c.call == "is_supported" ||
                    c.call == "is_interstitial_ready")
            << c.call;
        if (c.call == "is_supported") EXPECT_EQ(c.args.at(0).second, "false");
    }
    EXPECT_FALSE(h->ads.bannerShown);
    EXPECT_FALSE(h->ads.interstitialShown);
    // The game menu, where the banner marker sits, draws no test advertisement.
    for (const DrawCommand& d : h->displayList().commands)
        if (auto* p = std::get_if<PictureCommand>(&d)) EXPECT_NE(p->art.rfind("testad", 0), 0u) << p->art;
}

}  // namespace
