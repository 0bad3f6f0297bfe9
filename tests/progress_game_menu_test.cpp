// The game menu: stars from the five score files, read afresh on every entry,
// its six buttons, and the "loading2" way back from the levels.
#include "games_quiz_support.h"
#include "engine/TextMeasure.h"
#include "platform/headless/HeadlessTextMeasure.h"

using namespace tv;
using tv::testing::QuizApp;

namespace {

// Adds one helper to the shared quiz fixture; the tests reach the scenes, the score files and the
// audio through what it inherits.
struct GameMenuTest : QuizApp {
    // Counts a level's visible stars, named with the suffixes a to d, and checks that they have no
    // gap: at each visible star the count so far must equal its position, so "c" showing while "b"
    // is hidden fails with 1 against 2. A missing star fails the test but does not stop the count.
    int starsShown(int level) {
        int n = 0;
        for (char s : {'a', 'b', 'c', 'd'}) {
            Element* e = el("hbintang" + std::to_string(level) + s);
            EXPECT_NE(e, nullptr);
            if (e && e->visible) {
                EXPECT_EQ(n, s - 'a') << "stars show from the first one on";
                ++n;
            }
        }
        return n;
    }
};

TEST_F(GameMenuTest, FreshInstallShowsNoStarsAndEveryLevelOpens) {
    toGameMenu();
    for (int level = 1; level <= 5; ++level) {
        EXPECT_EQ(starsShown(level), 0);
        EXPECT_EQ(text("txt_load" + std::to_string(level) + "a"), "0");
    }
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        // The press below leaves the menu for a level, so each pass has to enter it again before
        // the next button can be pressed.
        toGameMenu();
        rt().pressOn(el("btn_bermain" + std::to_string(level)));
        EXPECT_EQ(root().scene().name, "bermain" + std::to_string(level));
        EXPECT_EQ(root().sceneFrame(), 1);
    }
}

// One ladder serves all five levels: 19 gives no star, 20 one, 60 two, 80 three, and 100 still
// three where 120 gives four. Text that is not a plain non-negative number, such as "abc", "-5" or
// "1e3", earns none, while spaces around " 60 " do no harm.
TEST_F(GameMenuTest, StarsFollowTheMenuSetForEveryLevel) {
    struct Case {
        const char* bests[5];
        int stars[5];
    };
    const Case cases[] = {
        {{"0", "20", "60", "80", "120"}, {0, 1, 2, 3, 4}},
        // Level 4's result screen gives three stars for 125 and level 5's four for 100.
        {{"19", "79", "85", "125", "100"}, {0, 2, 3, 4, 3}},
        {{"", "abc", " 60 ", "-5", "1e3"}, {0, 0, 2, 0, 0}},
    };
    for (const Case& c : cases) {
        for (int level = 1; level <= 5; ++level) putFile(level, c.bests[level - 1]);
        toGameMenu();
        for (int level = 1; level <= 5; ++level) {
            SCOPED_TRACE(std::string("best ") + c.bests[level - 1]);
            EXPECT_EQ(starsShown(level), c.stars[level - 1]) << "level " << level;
            // The field shows the stored text itself, not the number read from it: " 60 " keeps
            // its spaces and an empty score stays empty.
            EXPECT_EQ(text("txt_load" + std::to_string(level) + "a"), c.bests[level - 1]);
        }
    }
}

TEST_F(GameMenuTest, ANewBestShowsAtOnceThroughLoading2) {
    putFile(2, "20");
    toGameMenu();
    EXPECT_EQ(starsShown(2), 1);
    startLevel(2);
    // Seventeen right answers bring the best from 20 to 85, which lies in the three-star range on
    // both the result screen and the menu.
    for (int i = 0; i < 17; ++i) answerRight(2);
    toResult(2);
    EXPECT_EQ(el("bintang2")->clipCurrentLabel(), "tiga");
    leaveResult(2);
    EXPECT_EQ(starsShown(2), 3);
    // Played again without beating it: the stars stay.
    startLevel(2);
    answerRight(2);
    toResult(2);
    leaveResult(2);
    EXPECT_EQ(starsShown(2), 3);
    EXPECT_EQ(file(2), "85");
}

TEST_F(GameMenuTest, ButtonsFireOncePerPressAfterManyVisits) {
    for (int visit = 0; visit < 3; ++visit) {
        toGameMenu();
        rt().pressOn(el("btn_bermain1"));
        rt().runFrames(2);
        rt().releaseOn(el("btn_kembalilatihan1"));  // the intro has no back button wired yet
        // Ends the last pass on the menu too, so the lookups after the loop find its buttons. A
        // handler added again on each visit would show there as a second wiring.
        root().stopAt(ScreenRef::frame("menu bermain", 1));
    }
    for (auto name : {"btn_bermain1", "btn_bermain2", "btn_bermain3", "btn_bermain4", "btn_bermain5",
                      "btn_latihankembalimenu"}) {
        ASSERT_NE(el(name), nullptr);
        EXPECT_EQ(el(name)->wirings().size(), 1u) << name;
        EXPECT_EQ(el(name)->wirings()[0].kind, EventKind::Press) << name;
    }
}

TEST_F(GameMenuTest, BackButtonSilencesAndReturnsToTheMainMenu) {
    toGameMenu();
    h->app().audio.playOnce("tring");
    // Without a sound playing beforehand, the check after the press would pass even if nothing had
    // been silenced.
    ASSERT_FALSE(h->audio->sounding().empty());
    rt().pressOn(el("btn_latihankembalimenu"));
    // Looks for this one sound only, so the main menu may start sounds of its own.
    for (auto& s : h->audio->sounding()) EXPECT_NE(s, "tring");
    EXPECT_EQ(root().scene().name, "menu awal");
    EXPECT_EQ(root().label(), "awal");
}

TEST_F(GameMenuTest, LevelButtonsLeaveSoundsPlaying) {
    toGameMenu();
    h->app().audio.playOnce("tring");
    rt().pressOn(el("btn_bermain3"));
    EXPECT_FALSE(h->audio->sounding().empty());
}

}  // namespace

// A stored score is shown as the menu's field can hold it: control bytes and
// NUL escaped, never drawn as boxes or cutting the text, and inside its box.
TEST_F(GameMenuTest, ScoreFieldsShowStoredBytesEscapedAndInsideTheirBox) {
    struct Case {
        std::string stored;
        const char* shows;
    };
    // The NUL case passes its length, since a plain C string would end at once, and splits the
    // literal, since "\0120" would be read as the octal escape \012 and a 0. The last two cases
    // show the cut: 16 characters, then an ellipsis. An escape counts as four, so four of the six
    // control bytes fit.
    const Case cases[] = {
        {std::string("\0" "120", 4), "\\x00120"},
        {"\x1b[31m99", "\\x1b[31m99"},
        {"12\n34", "12\\x0a34"},
        {std::string(40, '7'), "7777777777777777\xe2\x80\xa6"},
        {"\x01\x02\x03\x04\x05\x06", "\\x01\\x02\\x03\\x04\xe2\x80\xa6"},
    };
    HeadlessTextMeasure measure;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        putFile(1, c.stored);
        toGameMenu();
        Element* field = el("txt_load1a");
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text, c.shows);
        // Read as unsigned, the ellipsis's UTF-8 bytes count as above 0x20; as signed chars they
        // would be negative and fail.
        for (unsigned char ch : field->text) EXPECT_GE(ch, 0x20);
        const Rect box = field->localBox();
        // The lines are measured at the size the fitting chose, which may differ from the style's
        // own.
        FittedText fit = fitText(measure, field->text, field->style.font, field->style.bold, field->style.size,
                                 box.w, box.h);
        for (const std::string& line : fit.lines)
            EXPECT_LE(measure.lineWidth(line, field->style.font, fit.size, field->style.bold), box.w) << line;
        EXPECT_LE(float(fit.lines.size()) * measure.lineHeight(field->style.font, fit.size), box.h);
        EXPECT_EQ(file(1), c.stored) << "a file the menu cannot read as a best stays as it was";
    }
}
