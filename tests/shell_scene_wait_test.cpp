// A screen whose parts of the bundle have not arrived waits behind the bee and
// its honeycomb bar, touches on it reach nothing behind, and the screen plays
// as always once the parts are there; what every screen draws, says and
// writes lies in the parts its scene names.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app_fixture.h"
#include "content/BundleParts.h"
#include "every_screen.h"
#include "shell/SceneWait.h"

namespace tv::testing {
namespace {

struct WaitCase {
    const char* part;     // held back
    const char* way;      // driver lines from the main menu
    const char* scene;    // where they lead
    const char* control;  // a control that scene wires on arrival
};

const WaitCase kWaits[] = {
    {"belajar", "press btn_mulaibelajar", "menu belajar", "btn_belajar1"},
    {"huruf", "press btn_mulaibelajar", "menu belajar", "btn_belajar1"},
    {"bermain", "press btn_bermain", "menu bermain", "btn_bermain1"},
    {"safari", "press btn_safari", "menusafari", "btn_safarihijaiyah"},
    {"bermain", "press btn_balon", "", "btn_gelembung"},
    {"orangtua", "press btn_tentang\nwait 1000\npress btn_papantentang\nwait 3100", "ruang orang tua", ""},
};

struct SceneWaitTest : MenuTest {
    bool waitShown() { return root().el(wait::kClip) != nullptr; }
};

TEST_F(SceneWaitTest, AScreenWaitsForItsPartsThenPlays) {
    for (const WaitCase& c : kWaits) {
        SCOPED_TRACE(std::string(c.part) + " for " + c.way);
        boot();
        h->parts.held.insert(c.part);
        run(std::string(c.way) + "\nwait 6000");
        ASSERT_TRUE(waitShown());
        EXPECT_NE(root().heldFrame(), 0);
        const int shownFrame = root().frame();
        // The wait covers the screen: a touch where a main-menu button was reaches nothing.
        rt().pointerDown(400, 240);
        rt().pointerUp(400, 240);
        rt().runFrames(25);
        EXPECT_EQ(root().frame(), shownFrame);
        EXPECT_TRUE(waitShown());
        const std::vector<std::string>& wanted = h->parts.wanted;
        EXPECT_NE(std::find(wanted.begin(), wanted.end(), c.part), wanted.end()) << "the page is never asked for it first";

        h->parts.held.erase(c.part);
        rt().runFrames(3);
        EXPECT_FALSE(waitShown());
        EXPECT_EQ(root().heldFrame(), 0);
        EXPECT_EQ(root().scene().name, c.scene);
        EXPECT_NE(root().frame(), shownFrame);
        if (*c.control) EXPECT_FALSE(need(c.control)->wirings().empty()) << c.control << " is not wired";
    }
}

TEST_F(SceneWaitTest, TheBarFillsAsThePartsArriveAndALightRunsAlongIt) {
    h->parts.held.insert("safari");
    h->parts.heldProgress = 0.6;
    run("press btn_safari\nwait 5000");
    ASSERT_TRUE(waitShown());
    auto lit = [&] {
        std::set<int> on;
        for (int i = 0; i < wait::kCells; ++i)
            if (need(wait::kClip + std::string(".") + wait::cellName(i))->alpha == 1.f) on.insert(i);
        return on;
    };
    std::set<int> seen;
    for (int f = 0; f < 30; ++f) {
        rt().runFrames(1);
        const std::set<int> on = lit();
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(on.contains(i)) << "cell " << i << " is empty with 60 % of the part there";
        EXPECT_LE(on.size(), 4u);
        seen.insert(on.begin(), on.end());
    }
    EXPECT_EQ(seen.size(), size_t(wait::kCells)) << "the light never ran along the empty cells";
}

TEST_F(SceneWaitTest, TheStartsOwnScreensNeedOnlyTheFirstPart) {
    // The exit screen, the about screen and the grown-ups' check over the
    // main menu: a child plays them before anything else has arrived.
    const struct {
        const char* press;
        const char* scene;
        const char* shows;
    } starts[] = {
        {"btn_keluar", "menu awal", "btn_keluar1"},
        {"btn_tentang", "tentang pembuat", "btn_papantentang"},
        {"btn_facebook", "menu awal", grownup::kClip},
    };
    for (const auto& s : starts) {
        SCOPED_TRACE(s.press);
        boot();
        for (const BundlePart& p : bundleParts().subspan(1)) h->parts.held.emplace(p.name);
        press(s.press);
        rt().runFrames(25);
        EXPECT_FALSE(waitShown());
        EXPECT_EQ(root().scene().name, s.scene);
        EXPECT_NE(root().el(s.shows), nullptr);
    }
}

TEST(BundleParts, EveryFileOfTheBundleLiesInAPart) {
    const std::shared_ptr<const AssetSource> bundle = defaultAssets();
    int art = 0, cues = 0;
    for (const AssetEntry& e : bundle->list()) {
        const auto dot = e.name.rfind('.');
        if (e.name.starts_with("art/")) {
            ++art;
            EXPECT_TRUE(partOfArt(e.name.substr(4, dot - 4))) << e.name;
        } else if (e.name.starts_with("sounds/")) {
            ++cues;
            EXPECT_TRUE(partOfCue(e.name.substr(7, dot - 7))) << e.name;
        }
    }
    EXPECT_GT(art, 100);
    EXPECT_GT(cues, 100);
    for (const char* face : {"latin", "arabic", "quran"}) EXPECT_TRUE(partOfFace(face)) << face;
    // The first part is what the start needs: it serves the opening scene.
    EXPECT_EQ(partsOfScene(1), std::vector<std::string_view>{bundleParts().front().name});
}

TEST(BundleParts, EveryScreenDrawsSaysAndWritesOnlyFromItsParts) {
    const char* faces[] = {"latin", "arabic", "quran"};
    int screens = 0;
    forEveryScreen([&](const std::string& name, HeadlessApp& h) {
        ++screens;
        const std::vector<std::string_view> needed = partsOfScene(h.root().frame());
        auto inNeeded = [&](std::optional<std::string_view> part) {
            return part && std::find(needed.begin(), needed.end(), *part) != needed.end();
        };
        for (const DrawCommand& c : h.displayList().commands) {
            // The stand-in's test advertisements are drawn from the front end's own pictures.
            if (auto* p = std::get_if<PictureCommand>(&c); p && !p->art.starts_with("testad_"))
                EXPECT_TRUE(inNeeded(partOfArt(p->art))) << name << " draws " << p->art << " from part " << partOfArt(p->art).value_or("none");
            if (auto* t = std::get_if<TextCommand>(&c)) {
                const char* face = faces[int(t->face)];
                EXPECT_TRUE(inNeeded(partOfFace(face))) << name << " writes in the " << face << " face";
            }
        }
        for (const std::string& cue : h.audio->sounding())
            EXPECT_TRUE(inNeeded(partOfCue(cue))) << name << " says " << cue << " from part " << partOfCue(cue).value_or("none");
    });
    EXPECT_GT(screens, 200);
}

}  // namespace
}  // namespace tv::testing
