// The whole learning path through the headless app: main menu, lesson menu,
// every page of all six stages with every item spoken, and back to the main
// menu; the articulation chain into stage 1; the repeat and continue controls.
#include <sstream>

#include "content/Texts.h"
#include "driver/Driver.h"
#include "learning_support.h"

using namespace tv;
using tv::testing_learning::Learning;

namespace {

// Releases every item of the page on screen and checks what the mascot does.
void speakEveryItem(Learning& t, const LessonPageDef& page) {
    // The mascot's clip, bubble and caption belong to the stage, not to the item, so one lookup
    // serves the whole page.
    const TalkingMascot m{std::string(stage(page.stage).speakingClip), std::string(stage(page.stage).bubble),
                          std::string(stage(page.stage).caption)};
    for (const LessonItemDef* it : Learning::itemsOf(page.label)) {
        SCOPED_TRACE(std::string(it->handler));
        // The history length and the clock are both read before the release. The checks below then
        // see only the cues this item started, and can compare their start times exactly.
        size_t before = t.h->audio->history().size();
        int64_t t0 = t.nowMs();
        t.release(std::string(it->element));
        EXPECT_TRUE(t.visible(m.bubble));
        EXPECT_EQ(t.root().text(m.caption), it->caption);
        Element* clip = t.root().el(m.clip);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->clipLabel(), speakingLabel(it->label));
        EXPECT_TRUE(clip->clipPlaying());
        // An SN item speaks twice, the second cue delayMs after the first. The clock has to pass
        // that delay before the history is read, or only one cue would be found.
        if (it->voice == VoiceKind::SN) t.rt().waitMs(it->delayMs);
        auto started = t.startedSince(before);
        switch (it->voice) {
            case VoiceKind::SN:
                ASSERT_EQ(started.size(), 2u);
                EXPECT_EQ(started[1].first, it->cue2);
                EXPECT_EQ(started[1].second, t0 + it->delayMs);
                // The first cue is checked the same way for every kind of item, so SN goes on into
                // the default case after its own checks.
                [[fallthrough]];
            default:
                ASSERT_GE(started.size(), 1u);
                EXPECT_EQ(started[0].first, it->cue1);
                EXPECT_EQ(started[0].second, t0);
        }
        // The default case accepts one cue or more because SN arrives there with two. The exact
        // count for the other kinds is checked here.
        if (it->voice != VoiceKind::SN) {
            EXPECT_EQ(started.size(), 1u);
        }
    }
}

// Needs the stage's first lesson page already on screen. The pages are taken in the order of
// lessonPages(), and each next button must land on the following entry; the press on the last page
// leaves the caller on the stage's end screen.
void walkPages(Learning& t, int stageNo) {
    for (const LessonPageDef& page : lessonPages()) {
        if (page.stage != stageNo) continue;
        SCOPED_TRACE(page.label);
        ASSERT_EQ(t.root().label(), page.label);
        EXPECT_FALSE(t.root().playing());
        speakEveryItem(t, page);
        t.press(page.next.button);
    }
}

TEST_F(Learning, TheWholePathFromTheMainMenuThroughAllSixStagesAndBack) {
    press("btn_mulaibelajar");
    // The press starts a run of frames, and the menu's label is reached only when that run halts.
    runUntilHalted();
    ASSERT_EQ(root().scene().name, "menu belajar");
    ASSERT_EQ(root().label(), "belajar");
    EXPECT_TRUE(rt().touchPointMode());
    EXPECT_TRUE(h->host.touchPoints);

    touch("btn_belajar1");
    EXPECT_TRUE(root().playing()) << "a stage button reacts to the touch itself";
    runUntilHalted();
    ASSERT_EQ(root().label(), "tahap1a");
    // Stage 1 has two screens before its lesson pages, "tahap1a" and "ber1a", so both are passed
    // by hand before walkPages takes over at "ber1b".
    press("btn_ber1a");
    ASSERT_EQ(root().label(), "ber1a");
    press("btn_ber1b");
    walkPages(*this, 1);

    // The loop ends at 5 because its body looks up stage n + 1: the round for n = 5 walks stage 6.
    // The end of stage 6 leads to the main menu instead and is handled after the loop.
    for (int n = 1; n <= 5; ++n) {
        const StageDef& s = stage(n);
        SCOPED_TRACE(s.scene);
        ASSERT_EQ(root().label(), s.endScreen);
        // A continue button on a panel needs a complete tap, while the others react to the press.
        if (s.continueOnPanel) tap(std::string(s.continueButton));
        else press(std::string(s.continueButton));
        ASSERT_EQ(root().scene().name, stage(n + 1).scene);
        runUntilHalted();
        const StageDef& next = stage(n + 1);
        ASSERT_EQ(root().label(), next.firstScreen);
        // Where a stage has no first next button, its first screen is already a lesson page and
        // walkPages starts on it directly.
        if (!next.firstNextButton.empty()) press(std::string(next.firstNextButton));
        walkPages(*this, n + 1);
    }
    ASSERT_EQ(root().label(), "ber6i");
    press("btn_lanjuttahap7");
    runUntilHalted();
    EXPECT_EQ(root().label(), "awal");
    EXPECT_EQ(root().scene().name, "menu awal");
    EXPECT_TRUE(root().el("btn_mulaibelajar")->wired(EventKind::Press));
}

TEST_F(Learning, ADriverScriptReachesTheFirstSyllablePageAndHearsBothSyllables) {
    // The script cannot wait for a halt, so it gives fixed frame counts for the menu and stage
    // runs. The final wait of 600 ms covers the 500 ms between the two syllables.
    std::istringstream script(
        "press btn_mulaibelajar\nframes 120\ntouch btn_belajar1\nframes 40\n"
        "press btn_ber1a\npress btn_ber1b\nrelease mc_berbata1b\nwait 600\n");
    std::ostringstream out, err;
    size_t before = h->audio->history().size();
    ASSERT_EQ(runScript(*h, script, out, err), 0) << err.str();
    EXPECT_EQ(root().label(), "ber1b");
    EXPECT_EQ(root().text("txt_tulisanlebah"), "BA-TA");
    auto started = startedSince(before);
    ASSERT_GE(started.size(), 2u);
    // Cues from the way to the page may come first in the list, so the two syllables are counted
    // from its end.
    auto n = started.size();
    EXPECT_EQ(started[n - 2].first, "ba");
    EXPECT_EQ(started[n - 1].first, "ta");
    EXPECT_EQ(started[n - 1].second - started[n - 2].second, 500);
}

TEST_F(Learning, ContinueButtonsOnPanelsNeedACompleteTap) {
    go("belajar1", "tahap1a");
    go("belajar1", "ber1p");
    touch("btn_lanjuttahap2");
    EXPECT_EQ(root().label(), "ber1p") << "a touch alone does not continue";
    tap("btn_lanjuttahap2");
    EXPECT_EQ(root().scene().name, "belajar2");
    EXPECT_TRUE(root().playing());
}

TEST_F(Learning, RepeatControlsReturnToTheirTargets) {
    struct Case {
        const char* scene;
        const char* end;
        const char* button;
        const char* target;
    };
    // Stages 1 to 5 go back to an early screen of the stage, but the control of stage 6 goes back
    // only from "ber6i" to "ber6h".
    for (Case c : {Case{"belajar1", "ber1p", "btn_ulang1", "tahap1a"}, Case{"belajar2", "ber2m", "btn_ulang2", "ber2a"},
                   Case{"belajar3", "ber3l", "btn_ulang3", "ber3a"}, Case{"belajar4", "ber4n", "btn_ulang4", "ber4a"},
                   Case{"belajar5", "ber5o", "btn_ulang5", "ber5a"}, Case{"belajar6", "ber6i", "btn_kember6h", "ber6h"}}) {
        SCOPED_TRACE(c.button);
        go(c.scene, c.end);
        press(c.button);
        EXPECT_EQ(root().label(), c.target);
        EXPECT_FALSE(root().playing());
    }
}

TEST_F(Learning, BackToMenuControlsOfTheFirstScreens) {
    for (const StageDef& s : stages()) {
        SCOPED_TRACE(s.menuButton);
        go(std::string(s.scene), std::string(s.firstScreen));
        // Sounds left from the round before are cleared, so that whether "ba" still sounds depends
        // on this stage's menu button alone.
        h->audio->stopAll();
        h->app().audio.playOnce("ba");
        press(std::string(s.menuButton));
        EXPECT_EQ(root().label(), "belajar");
        EXPECT_FALSE(root().playing());
        EXPECT_EQ(sounding("ba"), !s.menuStopsAllSounds);
        EXPECT_TRUE(root().el("btn_makhraj")->wired(EventKind::Press, "makhraj"));
    }
}

TEST_F(Learning, LessonMenuBackButtonSilencesAndReturnsToTheMainMenu) {
    go("menu belajar", "belajar");
    // A cue is started so that the back button has something to silence. The loop checked below
    // must start after the silencing, or it would be stopped too.
    h->app().audio.playOnce("ta");
    press("btn_kembalimenu");
    EXPECT_FALSE(sounding("ta"));
    EXPECT_TRUE(sounding("natural")) << "the main menu starts its own loop again";
    EXPECT_EQ(root().label(), "awal");
}

TEST_F(Learning, EveryStageButtonStartsItsStageAtFrameOne) {
    for (int n = 1; n <= 6; ++n) {
        go("menu belajar", "belajar");
        std::string btn = "btn_belajar" + std::to_string(n);
        touch(btn);
        // No frame is run between the touch and these checks, so the stage is still at its first
        // frame, with the title already set.
        EXPECT_EQ(root().scene().name, stage(n).scene);
        EXPECT_EQ(root().sceneFrame(), 1);
        EXPECT_EQ(root().text("txt_judultahap"), tr(stage(n).title));
        runUntilHalted();
        EXPECT_EQ(root().label(), stage(n).firstScreen);
    }
}

// A finger at the middle of each control reaches that control: no picture,
// panel or text of the screen lies over it.
TEST_F(Learning, EveryControlAndItemIsReachableByAFinger) {
    // Works on the screen as it stands, without going anywhere first. A missing control is
    // reported and skipped, so the remaining names are still checked.
    auto hittable = [&](const std::vector<std::string>& names) {
        const std::string label = root().label();
        for (const std::string& n : names) {
            Element* e = root().el(n);
            if (!e) {
                ADD_FAILURE() << n << " is not on " << label;
                continue;
            }
            const Point c = e->worldBounds().centre();
            Element* hit = rt().hitTest(c.x, c.y);
            bool mine = false;
            // The hit may be a child of the control, such as its picture or text, so the parents
            // are followed upwards until the control is met. With no hit at all the loop does not
            // run and the check fails.
            for (Element* p = hit; p && !mine; p = p->parent()) mine = p == e;
            EXPECT_TRUE(mine) << label << ": " << n << " lies under " << (hit ? hit->name() : "nothing");
        }
    };
    auto reachable = [&](const std::string& scene, const std::string& label, const std::vector<std::string>& names) {
        go(scene, label);
        hittable(names);
    };
    reachable("menu belajar", "belajar",
              {"btn_kembalimenu", "btn_makhraj", "btn_belajar1", "btn_belajar2", "btn_belajar3", "btn_belajar4",
               "btn_belajar5", "btn_belajar6"});
    std::vector<std::string> letterButtons;
    for (const LetterDef& l : letters()) letterButtons.emplace_back(l.button);
    reachable("belajar1", "tahap1a", letterButtons);
    reachable("belajar1", "ber1a", {"btn_ber1b", "btn_kemtahap1", "mc_berba1a"});
    for (const StageDef& s : stages()) {
        std::vector<std::string> first{std::string(s.homeButton), std::string(s.menuButton)};
        if (!s.firstNextButton.empty()) first.emplace_back(s.firstNextButton);
        reachable(std::string(s.scene), std::string(s.firstScreen), first);
        // The opened home popup's two buttons.
        press(std::string(s.homeButton));
        // The popup gets 20 frames to open. Its buttons are then tested with hittable, because
        // reachable would first go to a screen again.
        rt().runFrames(20);
        hittable({"kembali1", "menu1a"});
        std::vector<std::string> end{std::string(s.continueButton)};
        if (!s.repeatButton.empty()) end.emplace_back(s.repeatButton);
        if (s.stage == 6) end.emplace_back("btn_kember6h");
        reachable(std::string(s.scene), std::string(s.endScreen), end);
    }
    for (const LessonPageDef& p : lessonPages()) {
        std::vector<std::string> names{p.next.button, p.back.button};
        for (const LessonItemDef* it : itemsOf(p.label)) names.emplace_back(it->element);
        reachable(std::string(stage(p.stage).scene), p.label, names);
    }
    for (const MakhrajPageDef& m : makhrajPages())
        reachable("makhraj huruf", std::string(m.label),
                  {std::string(m.nextButton), std::string(m.backButton), "homemak"});
}

// ---------------------------------------------------------------- articulation

TEST_F(Learning, ArticulationChainForwardIntoStageOneAndBackToTheMenu) {
    go("menu belajar", "belajar");
    press("btn_makhraj");
    auto pages = makhrajPages();
    ASSERT_EQ(root().label(), "a");
    EXPECT_EQ(root().frame(), learningFrames::makhrajFirst);
    // Stops one page short, since the next button of the last page, "z2", leaves the chain for
    // stage 1.
    for (size_t i = 0; i + 1 < pages.size(); ++i) {
        ASSERT_EQ(root().label(), pages[i].label);
        EXPECT_EQ(root().frame(), pages[i].frame);
        press(std::string(pages[i].nextButton));
    }
    ASSERT_EQ(root().label(), "z2");
    EXPECT_FALSE(root().playing());
    press("btn_ber1z2");
    EXPECT_EQ(root().scene().name, "belajar1");
    EXPECT_TRUE(root().playing()) << "the stage's opening plays";
    runUntilHalted();
    EXPECT_EQ(root().label(), "tahap1a");

    go("makhraj huruf", "z2");
    // Ends before index 0, because the back button of page "a" leads to the lesson menu and not to
    // another page.
    for (size_t i = pages.size() - 1; i > 0; --i) {
        ASSERT_EQ(root().label(), pages[i].label);
        press(std::string(pages[i].backButton));
    }
    ASSERT_EQ(root().label(), "a");
    press("btn_kembali1");
    EXPECT_EQ(root().label(), "belajar");
    EXPECT_TRUE(root().el("btn_belajar1")->wired(EventKind::TouchBegin, "belajar1"));
}

TEST_F(Learning, ArticulationControlsFireOncePerPressAfterReturningToPageA) {
    go("menu belajar", "belajar");
    press("btn_makhraj");
    press("btn_ber1a");
    press("btn_kembali1b");
    ASSERT_EQ(root().label(), "a");
    // Page "a" is shown for the second time here. A count of 2 would mean the wiring of the first
    // visit was kept and the handler would run twice.
    EXPECT_EQ(root().el("homemak")->wirings().size(), 1u);
    EXPECT_EQ(root().el("btn_ber1a")->wirings().size(), 1u);
    press("btn_ber1a");
    EXPECT_EQ(root().label(), "b");
}

TEST_F(Learning, ArticulationHomeControlWorksAcrossTheChainAndSoundsPlayOn) {
    go("menu belajar", "belajar");
    press("btn_makhraj");
    h->app().audio.playOnce("ma");
    // Nine presses lead from "a" to "j". The two back presses after them pass the page between "h"
    // and "j", so the home control is used after moving both ways.
    for (const char* next : {"btn_ber1a", "btn_ber1b", "btn_ber1c", "btn_ber1d", "btn_ber1e", "btn_ber1f",
                             "btn_ber1g", "btn_ber1h", "btn_ber1iaa"})
        press(next);
    ASSERT_EQ(root().label(), "j");
    press("btn_kembali1j");
    press("btn_kembali1iaa");
    ASSERT_EQ(root().label(), "h");
    press("homemak");
    EXPECT_EQ(root().label(), "belajar");
    EXPECT_TRUE(sounding("ma"));
}

TEST_F(Learning, ArticulationPageKUsesItsOwnBackHandler) {
    go("menu belajar", "belajar");
    press("btn_makhraj");
    go("makhraj huruf", "k");
    // The handler's name ends in "kk" while the button's ends in one "k", so it cannot be derived
    // from the element name.
    EXPECT_TRUE(root().el("btn_kembali1k")->wired(EventKind::Press, "kembali1kk"));
    press("btn_kembali1k");
    EXPECT_EQ(root().label(), "j");
}

TEST_F(Learning, BackKeyDoesNothingOnLearningScreens) {
    for (auto [scene, label] : {std::pair{"menu belajar", "belajar"}, std::pair{"belajar3", "ber3d"},
                                std::pair{"makhraj huruf", "m"}}) {
        go(scene, label);
        int frame = root().frame();
        EXPECT_TRUE(rt().key(kKeyBack));
        // A few frames are run so that a jump or a restarted run would show as a changed frame
        // number.
        rt().runFrames(3);
        EXPECT_EQ(root().frame(), frame);
    }
}

}  // namespace
