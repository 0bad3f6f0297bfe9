// Start-up, the main menu, its transitions, the ambience loop, the back key,
// and the exit and about screens, through the headless app.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app_fixture.h"
#include "driver/Driver.h"
#include "driver/HeadlessApp.h"
#include "progress/LevelScoreStore.h"
#include "shell/ShellScreens.h"

using namespace tv;

namespace {

// Each test begins with a freshly launched app on frame 1. A test that needs the main menu calls
// toMenu itself, which leaves the preloader open to the tests about start-up.
struct Shell : tv::testing::AppTest {
    void SetUp() override { launch(); }
    // Plays through the opening in 6000 ms, which is 150 frames at 25 a second. A failed assertion
    // here returns from this helper only; the calling test is marked failed but runs on.
    void toMenu() {
        rt().waitMs(6000);
        ASSERT_EQ(root().label(), "awal");
    }
    // The division drops any part of a millisecond, so callers that wait for the loop's end add a
    // margin.
    int64_t naturalMs() { return h->audio->durationUs("natural") / 1000; }
};

TEST_F(Shell, Frame1SetsTheRunWideRulesAndHolds) {
    EXPECT_EQ(root().frame(), 1);
    EXPECT_FALSE(root().playing());
    EXPECT_TRUE(h->host.awake);
    EXPECT_EQ(h->audio->masterVolume(), 3);
    EXPECT_EQ(root().text("loader_txt"), "0%");
    rt().runFrames(1);  // everything is loaded already: 100% and on at once
    EXPECT_EQ(root().text("loader_txt"), "100%");
    EXPECT_TRUE(root().playing());
    // The frame that completes loading sets the movie playing; one more frame brings the playhead
    // to frame 2.
    rt().runFrames(1);
    EXPECT_EQ(root().frame(), 2);
    EXPECT_EQ(h->app().scores().readBest(1), "0");
    ASSERT_EQ(h->audio->masterVolume(), 3) << "3 through the opening";
}

TEST(Preloader, ShowsTheFlooredPercentageUntilEverythingIsLoaded) {
    HeadlessApp h;
    // The totals are set before the start, so the preloader finds an unfinished load and has to
    // hold.
    h.host.total = 1000;
    h.host.loaded = 0;
    h.app().start();
    struct Step {
        uint64_t loaded;
        const char* shown;
    };
    // 999 of 1000 is 99.9 %, which must show as 99%. Rounding up would announce 100% while the
    // playhead still holds, and only the full 1000 may set it playing.
    for (Step s : {Step{0, "0%"}, Step{570, "57%"}, Step{999, "99%"}, Step{1000, "100%"}}) {
        h.host.loaded = s.loaded;
        h.rt().runFrames(1);
        EXPECT_EQ(h.root().text("loader_txt"), s.shown);
        EXPECT_EQ(h.root().playing(), s.loaded == 1000);
    }
    EXPECT_TRUE(h.root().tickWirings().empty()) << "loading runs on no tick after it completed";
}

TEST_F(Shell, MainMenuWiresItsButtonsAndStartsOneLoop) {
    toMenu();
    EXPECT_FALSE(root().playing());
    // The menu halves the opening's master volume of 3.
    EXPECT_EQ(h->audio->masterVolume(), 1.5);
    EXPECT_EQ(sounding("natural"), 1);
    for (const char* b : {"btn_mulaibelajar", "btn_bermain", "btn_safari", "btn_tentang", "btn_aplikasilain",
                          "btn_facebook", "btn_keluar", "btn_balon"})
        EXPECT_TRUE(root().el(b) && root().el(b)->wired(EventKind::Press)) << b;
    // The loop plays on past its own end, one playback at a time.
    rt().waitMs(naturalMs() * 3 + 100);
    EXPECT_EQ(sounding("natural"), 1);
    // The history holds finished playbacks too. One start on arrival and one restart for each of
    // the three lengths waited make 4; more would mean playbacks that overlap or restart before
    // the end.
    int starts = 0;
    for (auto& s : h->audio->history()) starts += s.cue == "natural";
    EXPECT_EQ(starts, 4);
}

TEST_F(Shell, TransitionsLeadToTheirMenusWithTheRightSounds) {
    struct Case {
        const char* button;
        const char* scene;
        int lastFrame;
        long loops;  // main-menu loops sounding on arrival
    };
    // A count of 0 or less demands silence right after the press. The -1 also leaves the count on
    // arrival unchecked, while the 1 of btn_bermain means the loop must last through the
    // transition.
    for (Case c : {Case{"btn_mulaibelajar", "menu belajar", 259, 0}, Case{"btn_bermain", "menu bermain", 360, 1},
                   Case{"btn_safari", "menusafari", 461, -1}}) {
        // Launches the app anew, because the case before has left it in another menu.
        SetUp();
        toMenu();
        press(c.button);
        if (c.loops <= 0) {
            EXPECT_EQ(sounding("natural"), 0) << c.button << ": silenced at once";
        }
        EXPECT_TRUE(root().playing());
        // Steps one frame at a time to catch the very first frame of the next scene. The bound
        // fails the case if the playhead passes the transition's last frame while still in the
        // main menu's scene.
        while (root().scene().name == "menu awal") {
            ASSERT_LE(root().frame(), c.lastFrame);
            rt().runFrames(1);
        }
        EXPECT_EQ(root().scene().name, c.scene) << c.button;
        EXPECT_EQ(root().sceneFrame(), 1);
        if (c.loops >= 0) {
            EXPECT_EQ(sounding("natural"), c.loops) << c.button;
        }
    }
}

TEST_F(Shell, ReturningFromTheAboutScreenLeavesExactlyOneFreshLoop) {
    toMenu();
    // Several visits are needed to show a leak: if returning started a loop without ending the old
    // one, the count would grow with each round.
    for (int visit = 0; visit < 3; ++visit) {
        press("btn_tentang");
        EXPECT_EQ(sounding("natural"), 1) << "the ambience plays on into the about screen";
        rt().runFrames(12);
        ASSERT_EQ(root().scene().name, "tentang pembuat");
        EXPECT_FALSE(root().playing());
        // No time is run between this reading and the press, so a loop restarted by the return
        // must carry exactly this start time. A loop that merely played on would carry an earlier
        // one.
        int64_t before = rt().nowUs();
        press("btn_kembalitentang");
        EXPECT_EQ(root().label(), "awal");
        EXPECT_EQ(sounding("natural"), 1);
        EXPECT_EQ(h->audio->history().back().cue, "natural");
        EXPECT_EQ(h->audio->history().back().atUs, before) << "restarted from its beginning";
    }
}

TEST_F(Shell, LinksOpenTheirSettingsAndLeaveTheMenuAlone) {
    toMenu();
    // The first link comes round again to show that a passed check is asked anew and that an
    // address already opened can open again.
    for (const char* link : {"btn_aplikasilain", "btn_facebook", "btn_aplikasilain"}) {
        press(link);
        passGrownUpCheck();
    }
    const Settings& s = h->app().settings;
    EXPECT_EQ(h->links.opened, (std::vector<std::string>{s.apps0, s.myURL, s.apps0}));
    EXPECT_EQ(root().label(), "awal");
    EXPECT_EQ(sounding("natural"), 1);
}

TEST_F(Shell, ExitScreenIsSilentAndOnlyItsButtonQuits) {
    toMenu();
    press("btn_keluar");
    EXPECT_EQ(root().label(), "iklansendiri");
    EXPECT_TRUE(h->audio->sounding().empty());
    // Waits longer than one whole loop, so a restart tied to the sound's end would have happened
    // by now.
    rt().waitMs(naturalMs() + 500);
    EXPECT_TRUE(h->audio->sounding().empty()) << "a stopped loop does not restart";
    EXPECT_EQ(h->audio->masterVolume(), 1.5);
    // True means the key was taken by the app, which must then do nothing with it.
    EXPECT_TRUE(rt().key(kKeyBack));
    EXPECT_FALSE(h->host.quitRequested);
    // This card answers to a click, not to a press like the menu's link buttons.
    rt().clickOn(root().el("btn_iklan1"));
    passGrownUpCheck();
    EXPECT_EQ(h->links.opened, (std::vector<std::string>{h->app().settings.iklan10}));
    EXPECT_EQ(root().label(), "iklansendiri");
    // Through the hit test: the app closes as the finger lifts from the quit
    // button, not as it goes down, and not when it slides off first.
    const Rect quit = root().el("btn_keluar1")->worldBounds();
    const float x = quit.x + quit.w / 2, y = quit.y + quit.h / 2;
    rt().pointerDown(x, y);
    rt().pointerUp(x, quit.y - 40);
    EXPECT_FALSE(h->host.quitRequested) << "slid off before lifting";
    rt().pointerDown(x, y);
    EXPECT_FALSE(h->host.quitRequested) << "closed as the finger went down";
    rt().pointerUp(x, y);
    EXPECT_TRUE(h->host.quitRequested);
}

TEST_F(Shell, BackKeyDoesNothingAnywhere) {
    // The playing state is compared along with the frame, because a key that merely stopped a
    // transition would leave the frame unchanged at that moment.
    auto check = [&](const char* where) {
        int frame = root().frame();
        bool playing = root().playing();
        EXPECT_TRUE(rt().key(kKeyBack)) << where;
        EXPECT_EQ(root().frame(), frame) << where;
        EXPECT_EQ(root().playing(), playing) << where;
        EXPECT_FALSE(h->host.quitRequested) << where;
    };
    check("preloader");
    toMenu();
    check("main menu");
    press("btn_bermain");
    // Ten frames in, the playhead is moving between two menus, a state the two checks above do not
    // cover.
    rt().runFrames(10);
    check("transition");
}

TEST_F(Shell, TheGameMenuBannerDoesNotFollowTheChildHome) {
    // Replaces the app launched by SetUp with one that has test advertisements.
    launch(tv::testing::withTestAds());
    toMenu();
    EXPECT_FALSE(h->ads.bannerShown);
    press("btn_bermain");
    // Long enough for the transition to end and the game menu to be entered; the assertion below
    // guards the banner check against stopping short.
    rt().runFrames(120);
    ASSERT_EQ(root().scene().name, "menu bermain");
    EXPECT_TRUE(h->ads.bannerShown);
    press("btn_latihankembalimenu");
    EXPECT_EQ(root().label(), "awal");
    EXPECT_FALSE(h->ads.bannerShown);
    // The hiding must also be the last call made, so nothing shows the banner again on the way
    // home.
    EXPECT_EQ(h->ads.calls().back().call, "hide_banner");
}

TEST_F(Shell, OtherAppsScreenFromTheAboutScreen) {
    toMenu();
    press("btn_tentang");
    rt().runFrames(12);
    press("btn_aplikasi");
    EXPECT_EQ(root().frame(), frames::otherApps);
    EXPECT_EQ(sounding("natural"), 1);
    // Buttons count from 1 and the settings from 0, so btn_16apps opens apps[15]. The 5 is pressed
    // twice to show that the same address opens a second time.
    for (int i : {1, 16, 5, 5}) {
        press("btn_" + std::to_string(i) + "apps");
        passGrownUpCheck();
    }
    const auto& apps = h->app().settings.apps;
    EXPECT_EQ(h->links.opened, (std::vector<std::string>{apps[0], apps[15], apps[4], apps[4]}));
    rt().clickOn(root().el("btn_kembalilain"));
    EXPECT_EQ(root().label(), "awal");
    EXPECT_EQ(sounding("natural"), 1);
}

// The driver's script language and its JSON, end to end.
TEST(Driver, ScriptedWalkPrintsStateAndRejectsBadLines) {
    HeadlessApp h;
    h.app().start();
    std::istringstream script(
        "# to the main menu\n"
        "wait 6000\n"
        "dump\n"
        "press btn_aplikasilain\n"
        "\n"
        "dump\n"
        "press btn_nothing\n"
        "dump\n");
    std::ostringstream out, err;
    // The result 2 reports a rejected line, and the script ends there: the dump after the bad
    // press never runs.
    EXPECT_EQ(runScript(h, script, out, err), 2);
    EXPECT_EQ(err.str(), "line 7: no element named btn_nothing on screen\n");
    std::string o = out.str();
    // Each dump is one line of output, so two newlines mean two dumps.
    ASSERT_EQ(std::count(o.begin(), o.end(), '\n'), 2) << "the dumps before the bad line are kept";
    for (const char* key : {"\"time_ms\":6000", "\"fps\":25", "\"scene\":\"menu awal\"",
                            "\"label\":\"awal\"", "\"current_label\":\"awal\"", "\"playing\":false",
                            "\"name\":\"btn_mulaibelajar\"", "\"kind\":\"button\"", "\"events\":[\"press\"]",
                            "\"sounds\":[\"natural\"]", "\"master_volume\":1.5", "\"awake\":true",
                            "\"quit\":false", "\"levelsatu.txt\":\"0\""})
        EXPECT_NE(o.find(key), std::string::npos) << key;
    EXPECT_NE(o.find("\"frame\":" + std::to_string(frames::mainMenu)), std::string::npos);
    // The link waits behind the grown-ups' check, which the dump shows.
    EXPECT_NE(o.find("\"opened\":[]"), std::string::npos);
    // Only the second dump can hold this name, since the first is taken before the link is
    // pressed.
    EXPECT_NE(o.find("\"name\":\"mc_cekortu\""), std::string::npos);

    struct Bad {
        const char* line;
        const char* reason;
    };
    for (Bad b : {Bad{"jump 3", "unknown command jump"}, Bad{"frames x", "expected a whole number after frames"},
                  Bad{"random 1", "expected a number R with 0 <= R < 1"}, Bad{"key home", "expected: key back"}}) {
        std::istringstream s(std::string("frames 1\n") + b.line + "\n");
        std::ostringstream o2, e2;
        EXPECT_EQ(runScript(h, s, o2, e2), 2) << b.line;
        EXPECT_EQ(e2.str(), std::string("line 2: ") + b.reason + "\n");
    }
}

// The dump stays valid JSON (UTF-8) whatever a score file holds: each byte that is not
// part of a well-formed UTF-8 sequence comes out as U+FFFD, real UTF-8 text passes unchanged.
TEST(Driver, DumpOfABinaryScoreFileIsStillUtf8) {
    struct Case {
        std::string content;
        std::string dumped;  // as it appears between the quotes
    };
    // Replacement goes byte by byte, not once for a sequence: the two bytes left of a cut-off
    // character give two marks and the three of a surrogate give three. The mark appears as a
    // six-character JSON escape, while valid text stays raw. The first literal is split before the
    // 7, which would otherwise be read as another digit of the hex escape.
    const Case cases[] = {
        {"\xff\xfe" "7", "\\ufffd\\ufffd7"},
        {"\xd9\xa3\xd9\xa0", "\xd9\xa3\xd9\xa0"},  // Arabic-Indic digits: valid UTF-8
        {"8\xe2\x82", "8\\ufffd\\ufffd"},          // a cut-off sequence
        {"\xc0\xaf", "\\ufffd\\ufffd"},            // an overlong form
        {"\xed\xa0\x80", "\\ufffd\\ufffd\\ufffd"},  // a UTF-16 surrogate
    };
    for (const Case& c : cases) {
        HeadlessApp h;
        // Writes the file straight to storage, past the score store, so that the raw bytes are
        // what the dump reads.
        ASSERT_TRUE(h.storage->write("levelsatu.txt", c.content));
        std::string dump = dumpState(h);
        EXPECT_NE(dump.find("\"levelsatu.txt\":\"" + c.dumped + "\""), std::string::npos) << dump.substr(dump.find("files"));
        // The bytes FF and C0 occur in no valid UTF-8, so finding either one anywhere in the dump
        // would prove that a raw byte got through.
        EXPECT_EQ(dump.find('\xff'), std::string::npos);
        EXPECT_EQ(dump.find('\xc0'), std::string::npos);
    }
}

}  // namespace

namespace {

// Every element and entry action lies inside a scene, and scenes tile the timeline.
TEST(Document, ScenesTileTheTimelineAndHoldEverythingPlaced) {
    HeadlessApp h;
    const Document& d = h.app().doc;
    ASSERT_FALSE(d.scenes.empty());
    EXPECT_EQ(d.scenes.front().first, 1);
    // Each scene starts on the frame after the one before it ends, which rules out gaps and
    // overlaps alike. With the first frame and the frame count pinned on either side, every frame
    // belongs to exactly one scene.
    for (size_t i = 1; i < d.scenes.size(); ++i) EXPECT_EQ(d.scenes[i].first, d.scenes[i - 1].last + 1) << i;
    EXPECT_EQ(d.root.frameCount, d.scenes.back().last);
    for (const Placement& p : d.root.placements) {
        // Scenes are unbroken runs of frames, so comparing the two ends of a placement is enough
        // to cover the frames between them.
        EXPECT_EQ(d.sceneAt(p.first).name, d.sceneAt(p.last).name) << p.name << " crosses a scene boundary";
        EXPECT_LE(p.last, d.scenes.back().last) << p.name;
    }
    for (auto& [frame, fn] : d.root.scripts) EXPECT_LE(frame, d.scenes.back().last);
    // Frame 1 must carry a script, and so must the last frame of belajar6, the far end of a scene.
    EXPECT_EQ(d.root.scripts.count(1), 1u);
    EXPECT_EQ(d.root.scripts.count(sceneLast("belajar6")), 1u);
}

}  // namespace
