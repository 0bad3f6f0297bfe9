// The talking-mascot engine on real pages: voice timing, delayed syllables
// that outlive their page, verse holders, which page controls silence what,
// the home popup, the letter page, and how releases reach items.
#include <set>

#include "learning_support.h"

using namespace tv;
using tv::testing_learning::Learning;

namespace {

// Each case releases an item with two syllables. The first goes through a delay of zero and the
// second through the item's own delay, so neither may start inside the handler itself. The clip
// label differs between the two cases: 400 ms goes with "bicara2", 900 ms with "bicara3".
TEST_F(Learning, TwoSyllableItemsSoundAtZeroAndTheirDelay) {
    struct Case {
        const char* handler;
        const char* first;
        const char* second;
        int delayMs;
        const char* label;
    };
    for (Case c : {Case{"saya1o", "sa", "ya", 400, "bicara2"}, Case{"yasa1o", "ya", "sa", 900, "bicara3"}}) {
        SCOPED_TRACE(c.handler);
        go("belajar1", "ber1o");
        size_t before = h->audio->history().size();
        int64_t t0 = nowMs();
        Element* e = need(std::string("mc_") + c.handler);
        // dispatch runs the handler without settling, which makes the moment before any delayed
        // call fires observable. The mascot's label has already changed by then, while the history
        // is still empty.
        ASSERT_NE(e, nullptr);
        // Within the release handling nothing sounds yet: both calls are delayed.
        rt().dispatch(e, EventKind::Release);
        EXPECT_TRUE(startedSince(before).empty());
        EXPECT_EQ(root().el("mc_lebahbicara")->clipLabel(), c.label);
        rt().settle();
        // Stopping one millisecond short pins the boundary. With a delay of 400, after 399 ms just
        // the first syllable is in the history, stamped t0. One more millisecond brings the
        // second, stamped t0 + 400.
        rt().waitMs(c.delayMs - 1);
        auto started = startedSince(before);
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0], std::make_pair(std::string(c.first), t0));
        rt().waitMs(1);
        started = startedSince(before);
        ASSERT_EQ(started.size(), 2u);
        EXPECT_EQ(started[1], std::make_pair(std::string(c.second), t0 + c.delayMs));
        rt().waitMs(3000);
    }
}

// A pending second syllable belongs to neither the page nor the stage. The test leaves by a page
// control first, then by the home popup, and expects the syllable at its original time in both
// cases.
TEST_F(Learning, ADelayedSyllableSoundsAfterItsPageAndItsStageAreLeft) {
    // S+800 on "ber1c", next pressed 300 ms after the release.
    go("belajar1", "ber1c");
    const LessonItemDef* it = item("jaja1c");
    ASSERT_NE(it, nullptr);
    // The sums below rest on these table values: 300 ms before the page change and 500 ms after it
    // make exactly the 800 ms delay. If the table changes, the test stops here instead of failing
    // on a confusing time.
    ASSERT_EQ(it->voice, VoiceKind::SN);
    ASSERT_EQ(it->delayMs, 800);
    size_t before = h->audio->history().size();
    int64_t t0 = nowMs();
    release("mc_jaja1c");
    rt().waitMs(300);
    press("btn_ber1d");
    EXPECT_EQ(root().label(), "ber1d");
    // The new page hides the bubble and empties the caption at once, even though the second
    // syllable is still to come.
    EXPECT_FALSE(visible("mc_tempatbicara"));
    EXPECT_EQ(root().text("txt_tulisanlebah"), "");
    rt().waitMs(500);
    auto started = startedSince(before);
    // Two entries also show that the page control started no sound of its own.
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1], std::make_pair(std::string(it->cue2), t0 + 800));

    // Leaving the stage for the lesson menu, all sounds stopped, does not cancel it either.
    go("belajar1", "ber1o");
    before = h->audio->history().size();
    t0 = nowMs();
    release("mc_yasa1o");
    press("btn_ber1p");
    EXPECT_EQ(root().label(), "ber1p");
    go("belajar1", "tahap1a");
    press("home1");
    // The popup's buttons exist only once its card has opened, so the frames must run before
    // menu1a can be pressed.
    rt().runFrames(20);
    press("menu1a");
    // This waits the full 900 ms although part of the delay may have passed already. Overshooting
    // does no harm, because the check below compares the recorded start time and not the current
    // one.
    rt().waitMs(900);
    started = startedSince(before);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1], std::make_pair(std::string("sa"), t0 + 900));
}

TEST_F(Learning, WordPlayerItemsStartOnTheNextTurnAndWordsAtOnce) {
    // All three items have a single voice and differ in when it starts. With delayed set, dispatch
    // leaves the history unchanged and settle adds the one start. Without it the start happens
    // inside dispatch, and settle must not add a second.
    go("belajar2", "ber2b");
    for (auto [element, delayed] : {std::pair{"mc_tabana2b", true}, std::pair{"mc_ataya2b", true},
                                    std::pair{"mc_bara2b", false}}) {
        SCOPED_TRACE(element);
        size_t before = h->audio->history().size();
        rt().dispatch(need(element), EventKind::Release);
        EXPECT_EQ(startedSince(before).size(), delayed ? 0u : 1u);
        rt().settle();
        EXPECT_EQ(startedSince(before).size(), 1u);
    }
}

TEST_F(Learning, ReleasingTwiceOverlapsVoicesAndRestartsTheAnimation) {
    go("belajar2", "ber2c");
    release("mc_banata2c");
    // Six frames move the clip off its "bicara" label. Without them the label check after the
    // second release would pass even if the animation had not restarted.
    rt().runFrames(6);
    Element* bee = root().el("mc_lebahbicara2");
    EXPECT_NE(bee->clipLabel(), "bicara") << "six frames into the animation";
    release("mc_banata2c");
    EXPECT_EQ(bee->clipLabel(), "bicara");
    auto s = h->audio->sounding();
    // The same cue must be sounding twice, so a second release adds a voice and does not replace
    // the first. Verses behave differently: there a second release restarts the one voice.
    EXPECT_EQ(std::count(s.begin(), s.end(), std::string(item("banata2c")->cue1)), 2);
}

TEST_F(Learning, TheSpeakingBeeReturnsToItsHoverWhenAnAnimationEnds) {
    go("belajar3", "ber3c");
    release("mc_baashira3c");
    Element* bee = root().el("mc_lebahbicara3");
    // Eighty frames are enough for the speaking animation to run out. The hover lies on the frames
    // before the "bicara" label, so a lower frame number together with a clip that still plays
    // means the bee is hovering again.
    rt().runFrames(80);
    EXPECT_LT(bee->clipFrame(), bee->clipType()->labelFrame("bicara"));
    EXPECT_TRUE(bee->clipPlaying());
}

TEST_F(Learning, ReleaseReachesAnItemOnlyWhenTheFingerLiftsOverIt) {
    go("belajar1", "ber1d");
    Element* e = need("mc_ha1d");
    // The item's centre is taken once, before any pointer event, and serves as the spot over the
    // item in both halves. The point (400, 460) serves as the spot outside it.
    const Point c = e->worldBounds().centre();
    const float cx = c.x, cy = c.y;
    size_t before = h->audio->history().size();
    // Down on an item, up outside it: nothing.
    rt().pointerDown(cx, cy);
    rt().pointerUp(400, 460);
    rt().settle();
    EXPECT_TRUE(startedSince(before).empty());
    EXPECT_FALSE(visible("mc_tempatbicara"));
    // Down outside, up over the item: it speaks.
    rt().pointerDown(400, 460);
    // The finger went down elsewhere, yet the item speaks: the place where the finger lifts
    // decides, and no earlier press on the item is needed.
    rt().pointerUp(cx, cy);
    rt().settle();
    ASSERT_EQ(startedSince(before).size(), 1u);
    EXPECT_EQ(root().text("txt_tulisanlebah"), item("ha1d")->caption);
}

// ---------------------------------------------------------------- leave actions

TEST_F(Learning, WhichPageControlsSilenceWhatIsSounding) {
    struct Case {
        const char* scene;
        const char* page;
        const char* item;
        const char* control;
        bool silenced;
    };
    // Whether a voice is cut depends on the page and not just on the stage. Leaving ber5f by its
    // next control lets the voice play on, while both controls of ber5g silence it.
    const Case cases[] = {
        {"belajar1", "ber1e", "mc_dada1e", "btn_ber1f", false},
        {"belajar2", "ber2i", "mc_qaala2i", "btn_kember2h", false},
        {"belajar4", "ber4c", "mc_hasanan4c", "btn_ber4d", false},
        {"belajar5", "ber5f", "mc_aaaaa5f", "btn_ber5g", false},
        {"belajar5", "ber5g", "mc_aaaaa5g", "btn_ber5h", true},
        {"belajar5", "ber5g", "mc_bbbbb5g", "btn_kember5f", true},
        {"belajar6", "ber6a", "mc_aaaaa6a", "btn_ber6b", true},
        {"belajar6", "ber6c", "mc_ccccc6c", "btn_kember6b", true},
        {"belajar6", "ber6f", "mc_bbbbb6f", "btn_ber6g", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.control);
        go(c.scene, c.page);
        // Earlier sounds are cleared first, so the cue found below can come only from this release
        // and not from the previous case.
        h->audio->stopAll();
        release(c.item);
        // Element names carry the prefix "mc_", which the item lookup does not use: substr(3)
        // turns "mc_dada1e" into "dada1e".
        std::string cue(item(std::string(c.item).substr(3))->cue1);
        ASSERT_TRUE(sounding(cue));
        press(c.control);
        EXPECT_NE(root().label(), c.page);
        EXPECT_EQ(sounding(cue), !c.silenced);
    }
}

TEST_F(Learning, BubbleRulesOfPageControls) {
    struct Case {
        const char* scene;
        const char* page;
        const char* item;
        const char* control;
        bool bubbleHidden;  // on the screen reached, when it has the bubble at all
    };
    const Case cases[] = {
        {"belajar2", "ber2d", "mc_kafara2d", "btn_ber2e", true},
        {"belajar2", "ber2d", "mc_kafara2d", "btn_kember2c", true},
        {"belajar6", "ber6h", "mc_aaaaa6h", "btn_kember6g", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.control);
        go(c.scene, c.page);
        release(c.item);
        // The stage number is the eighth character of the scene name, so "belajar2" gives '2' -
        // '0' = 2. This holds only for scene names of that form with a single digit.
        std::string bubble(stage(c.scene[7] - '0').bubble), caption(stage(c.scene[7] - '0').caption);
        ASSERT_TRUE(visible(bubble));
        press(c.control);
        // Bubble and caption go together: either the bubble is hidden and the text empty, or both
        // remain. Going back from ber6h to ber6g is the case where they remain.
        EXPECT_EQ(visible(bubble), !c.bubbleHidden);
        EXPECT_EQ(root().text(caption).empty(), c.bubbleHidden);
    }
}

TEST_F(Learning, FirstItemPagesStartWithTheBubbleHidden) {
    // The stage's first screen is shown before its first item page. In stage 5 these are the same
    // screen, so both jumps go to ber5a.
    for (auto [scene, first, page] : {std::tuple{"belajar1", "ber1a", "ber1b"}, std::tuple{"belajar2", "ber2a", "ber2b"},
                                      std::tuple{"belajar3", "ber3a", "ber3b"}, std::tuple{"belajar4", "ber4a", "ber4b"},
                                      std::tuple{"belajar5", "ber5a", "ber5a"}}) {
        SCOPED_TRACE(page);
        go(scene, first);
        go(scene, page);
        const LessonPageDef* p = findLessonPage(page);
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(visible(std::string(stage(p->stage).bubble)));
        EXPECT_EQ(root().text(std::string(stage(p->stage).caption)), "");
    }
}

TEST_F(Learning, VersePagesStopTheirVersesOnLeavingAndAreHarmlessWhenIdle) {
    struct Case {
        const char* scene;
        const char* from;     // the page before the verse page
        const char* enter;    // its next control
        const char* page;
        const char* items[2];
        const char* leave[2];  // next and back
        const char* reached[2];
    };
    const Case cases[] = {
        {"belajar3", "ber3j", "btn_ber3k", "ber3k", {"mc_aa3k", "mc_ab3k"}, {"btn_ber3l", "btn_kember3j"},
         {"ber3l", "ber3j"}},
        {"belajar6", "ber6g", "btn_ber6h", "ber6h", {"mc_aaaaa6h", "mc_bbbbb6h"}, {"btn_ber6i", "btn_kember6g"},
         {"ber6i", "ber6g"}},
    };
    for (const Case& c : cases) {
        // The index way picks a control and its destination together: 0 is next, 1 is back. On
        // ber3k, way 1 presses btn_kember3j and expects ber3j.
        for (int way = 0; way < 2; ++way) {
            SCOPED_TRACE(std::string(c.page) + " " + c.leave[way]);
            // Idle holders: leaving without a verse played does nothing to other sounds.
            go(c.scene, c.from);
            // The verse page is entered through the control of the page before it, as a user would
            // reach it, and not by a direct jump.
            press(c.enter);
            ASSERT_EQ(root().label(), c.page);
            h->audio->stopAll();
            // This unrelated sound is a witness. Leaving the page may stop its verses but must not
            // touch anything else, in this half or the next.
            h->app().audio.playOnce("ka");
            press(c.leave[way]);
            EXPECT_EQ(root().label(), c.reached[way]);
            EXPECT_TRUE(sounding("ka"));

            // Both verses playing: both stop as the next screen shows.
            go(c.scene, c.from);
            press(c.enter);
            std::string v1(item(std::string(c.items[0]).substr(3))->cue1);
            std::string v2(item(std::string(c.items[1]).substr(3))->cue1);
            release(c.items[0]);
            release(c.items[1]);
            ASSERT_TRUE(sounding(v1));
            ASSERT_TRUE(sounding(v2));
            press(c.leave[way]);
            EXPECT_EQ(root().label(), c.reached[way]);
            EXPECT_FALSE(sounding(v1));
            EXPECT_FALSE(sounding(v2));
            // The sound started in the first half is still playing, which shows that the verses
            // were stopped one by one and not by a general stop.
            EXPECT_TRUE(sounding("ka"));
        }
    }
}

TEST_F(Learning, ASecondReleaseOfAVerseRestartsIt) {
    go("belajar3", "ber3j");
    press("btn_ber3k");
    std::string verse(item("aa3k")->cue1);
    release("mc_aa3k");
    rt().waitMs(500);
    release("mc_aa3k");
    auto s = h->audio->sounding();
    // One voice after two releases 500 ms apart means the verse was restarted and not layered over
    // itself.
    EXPECT_EQ(std::count(s.begin(), s.end(), verse), 1);
    press("btn_kember3j");
    EXPECT_FALSE(sounding(verse));
}

TEST_F(Learning, StageSixEndScreenBackReloadsTheVersePage) {
    go("belajar6", "ber6i");
    press("btn_kember6h");
    ASSERT_EQ(root().label(), "ber6h");
    h->audio->stopAll();
    // Again an unrelated sound acts as a witness, here for a page that was reached by going back
    // from the end screen.
    h->app().audio.playOnce("la");
    press("btn_ber6i");  // holders idle after the reload: only the verses would stop
    EXPECT_TRUE(sounding("la"));
    press("btn_kember6h");
    // After a second return from the end screen the verse must still play, so the reload may not
    // leave its voice unusable.
    release("mc_bbbbb6h");
    EXPECT_TRUE(sounding(std::string(item("bbbbb6h")->cue1)));
}

// ---------------------------------------------------------------- home popup

TEST_F(Learning, HomePopupOpensClosesAndReplaysFromItsStart) {
    // Every stage has its own popup and home button but shares the popup's inner names, so one
    // sequence covers all of them.
    for (const StageDef& s : stages()) {
        SCOPED_TRACE(s.popup);
        go(std::string(s.scene), std::string(s.firstScreen));
        Element* popup = need(std::string(s.popup));
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(popup->visible);
        press(std::string(s.homeButton));
        EXPECT_TRUE(popup->visible);
        EXPECT_EQ(popup->clipLabel(), "satu");
        EXPECT_EQ(popup->child("kembali1"), nullptr) << "its buttons come with the opened card";
        rt().runFrames(20);
        // The card stops on its frame 18. Twenty frames are more than it needs, so it must be
        // standing still there and not merely passing by.
        EXPECT_EQ(popup->clipFrame(), 18);
        EXPECT_FALSE(popup->clipPlaying());
        press("kembali1");
        EXPECT_FALSE(popup->visible);
        EXPECT_EQ(popup->clipFrame(), 18) << "closing does not rewind it";
        press(std::string(s.homeButton));
        EXPECT_EQ(popup->clipLabel(), "satu");
        rt().runFrames(20);
        // The popup has now opened twice. A handler added on each opening would give two wirings
        // here, and one press would then run the action twice.
        EXPECT_EQ(popup->child("menu1a")->wirings().size(), 1u);
    }
}

TEST_F(Learning, PopupMenuButtonPlaysTheLoadingTransitionAndCutsVoices) {
    go("belajar4", "ber4a");
    press("btn_ber4b");
    release("mc_tantan4b");
    std::string word(item("tantan4b")->cue1);
    ASSERT_TRUE(sounding(word));
    // The home button is pressed on the stage's first screen, so the test jumps back there after
    // starting the voice on ber4b.
    go("belajar4", "ber4a");
    press("home4");
    rt().runFrames(20);
    press("menu1a");
    EXPECT_FALSE(sounding(word));
    EXPECT_EQ(root().label(), "loading1");
    EXPECT_TRUE(root().playing());
    // The menu button does not jump straight to the lesson menu: it starts a transition at
    // "loading1", which has to play until the timeline halts.
    runUntilHalted();
    EXPECT_EQ(root().label(), "belajar");
    EXPECT_EQ(root().frame(), learningFrames::lessonMenu);
    touch("btn_belajar2");
    EXPECT_EQ(root().scene().name, "belajar2");
}

// ---------------------------------------------------------------- stage 1 extras

TEST_F(Learning, LetterButtonsWriteTheLetterNameSilently) {
    go("belajar1", "tahap1a");
    size_t before = h->audio->history().size();
    // These four names are written out by hand. The loop after them compares the screen with the
    // same table that supplies the buttons, so it could not notice a wrong name in that table.
    for (auto [button, text] : {std::pair{"btn_ain", "`AIN"}, std::pair{"btn_haa", "HA`"},
                                std::pair{"btn_zha", "ZHA`"}, std::pair{"btn_alif", "ALIF"}}) {
        press(button);
        EXPECT_EQ(root().text("txt_belajar1"), text);
    }
    for (const LetterDef& l : letters()) {
        press(std::string(l.button));
        EXPECT_EQ(root().text("txt_belajar1"), l.name);
    }
    EXPECT_TRUE(startedSince(before).empty());
    EXPECT_EQ(root().label(), "tahap1a");
}

TEST_F(Learning, TheOpeningPageCardDoesNothing) {
    go("belajar1", "ber1a");
    size_t before = h->audio->history().size();
    Element* card = need("mc_berba1a");
    // The card does have a release handler. Checking this first separates a handler without effect
    // from a card that is not connected at all.
    ASSERT_TRUE(card->wired(EventKind::Release, "berba1a"));
    release("mc_berba1a");
    // One second is longer than the 400, 800 and 900 ms delays used above, so a late syllable
    // would be noticed too.
    rt().waitMs(1000);
    EXPECT_TRUE(startedSince(before).empty());
    EXPECT_EQ(root().label(), "ber1a");
    press("btn_kemtahap1");
    EXPECT_EQ(root().label(), "tahap1a");
}

// ---------------------------------------------------------------- the tables

TEST(LearningTables, ItemsAndPagesAgree) {
    std::set<std::string> pages;
    for (const LessonPageDef& p : lessonPages()) pages.insert(p.label);
    for (const LessonItemDef& it : lessonItems()) EXPECT_TRUE(pages.count(std::string(it.page))) << it.handler;
    for (const LessonPageDef& p : lessonPages()) {
        bool any = false;
        for (const LessonItemDef& it : lessonItems()) any = any || it.page == p.label;
        // The check runs in both directions: each item names a known page, and each page has at
        // least one item. The exception is ber6g, which must have none.
        EXPECT_EQ(any, p.label != "ber6g") << p.label;
    }
}

// Handlers are looked up by name: a name used twice would silently take over.
TEST(LearningTables, HandlerNamesAreDistinct) {
    std::set<std::string> seen;
    std::vector<std::string> dups;
    auto add = [&](std::string_view n) {
        // Duplicates are collected and not reported one at a time, so a failure lists all of them
        // in one message.
        if (!seen.insert(std::string(n)).second) dups.emplace_back(n);
    };
    for (const LessonItemDef& it : lessonItems()) add(it.handler);
    for (const LessonPageDef& p : lessonPages()) {
        add(p.next.handler);
        // A back handler counts only when the back control goes to a label; other kinds of back
        // control are left out of the comparison.
        if (p.back.go == Go::Label) add(p.back.handler);
    }
    for (const StageDef& s : stages()) {
        // An empty name means the stage lacks that control. Without the test for it, two stages
        // with a gap would be reported as a duplicate.
        for (auto n : {s.homeHandler, s.menuHandler, s.firstNextHandler, s.repeatHandler, s.continueHandler})
            if (!n.empty()) add(n);
    }
    for (const LetterDef& l : letters()) add(l.handler);
    for (const MakhrajPageDef& m : makhrajPages()) {
        add(m.nextHandler);
        add(m.backHandler);
    }
    std::string list;
    for (auto& d : dups) list += d + " ";
    EXPECT_TRUE(dups.empty()) << list;
}

TEST(LearningTables, StageEntryActionsLieOnTheTimelineFramesOfTheirScenes) {
    HeadlessApp h;
    const TimelineDef& t = h.app().doc.root;
    struct Span {
        std::string_view scene;
        int first, last;
    };
    // A stage's actions run from its scene's first frame to its end screen.
    std::vector<Span> spans;
    for (const StageDef& s : stages())
        spans.push_back({s.scene, sceneFrame(s.scene), sceneFrame(s.scene, s.endFrame)});
    spans.push_back({"menu belajar", learningFrames::lessonMenu, learningFrames::loading1End});
    // The last articulation page has the highest scripted frame of its scene, so its frame closes
    // the span.
    spans.push_back({"makhraj huruf", learningFrames::makhrajFirst, makhrajPages().back().frame});
    for (const Span& s : spans) {
        SCOPED_TRACE(s.scene);
        const Scene* sc = h.app().doc.scene(std::string(s.scene));
        ASSERT_NE(sc, nullptr);
        // Zero stands for "no script found yet", which relies on scripted frames being numbered
        // above zero. With scripts at frames 12, 20 and 40, lo stays 12 and hi ends at 40.
        int lo = 0, hi = 0;
        for (int f = sc->first; f <= sc->last; ++f)
            if (t.hasScript(f)) {
                if (!lo) lo = f;
                hi = f;
            }
        // Only the two ends are compared. A script missing somewhere between them would not be
        // noticed here.
        EXPECT_EQ(lo, s.first);
        EXPECT_EQ(hi, s.last);
    }
}

}  // namespace
