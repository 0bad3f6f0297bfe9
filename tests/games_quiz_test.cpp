// Quiz levels 1 to 4 through the headless app: the countdown, the score and
// its penalty, the question walks and draws, the result screen and saving,
// and the ways out of a level.
#include <algorithm>
#include <set>
#include <stdexcept>

#include "content/CueCatalogue.h"
#include "content/GameLevels.h"
#include "content/SceneTable.h"
#include "games/QuizPrompt.h"
#include "games_quiz_support.h"

using namespace tv;
using tv::testing::QuizApp;

namespace {

// Every test on this fixture begins with a freshly booted app halted on the game menu, the one
// place startLevel accepts as its starting point. A test that plays several levels must therefore
// walk back to the menu before it starts the next one.
struct QuizTest : QuizApp {
    void SetUp() override {
        QuizApp::SetUp();
        toGameMenu();
    }
};

// ------------------------------------------------------------------ countdown

TEST_F(QuizTest, Level1WithoutAnswersCountsSixtyTicksThenShowsNoStars) {
    startLevel(1);
    EXPECT_EQ(remaining(1), "60");
    EXPECT_EQ(score(1), 0);
    // Each pass moves the app's clock by one second and expects one tick, 60 to 59 and so on down
    // to 1. The checks are fatal so that the first wrong tick ends the test instead of repeating
    // the same failure for all later seconds.
    for (int shown = 59; shown >= 1; --shown) {
        rt().waitMs(1000);
        ASSERT_EQ(remaining(1), std::to_string(shown));
        ASSERT_EQ(root().frame(), quizframes::level1Question(0)) << "left the question early at " << shown;
    }
    // The last second is split to pin the boundary: 59,999 ms after the start the clock still
    // shows 1, and one millisecond later the tick to 0 moves the playhead to the game-over label.
    rt().waitMs(999);
    EXPECT_EQ(remaining(1), "1");
    rt().waitMs(1);
    EXPECT_EQ(root().currentLabel(), "gameover");
    EXPECT_TRUE(root().playing());
    // The clock is seen at 0 while the game-over animation plays.
    rt().runFrames(10);
    ASSERT_EQ(root().currentLabel(), "gameover");
    ASSERT_NE(el("timer_txt"), nullptr);
    EXPECT_TRUE(el("timer_txt")->visible);
    EXPECT_EQ(remaining(1), "0");
    EXPECT_EQ(text("skor_txt"), "0");
    toResult(1);
    EXPECT_EQ(text("txt_hasil"), "0");
    EXPECT_EQ(text("txt_load1"), "0");
    EXPECT_EQ(el("bintang")->clipCurrentLabel(), "nol");
    // Nothing more ticks: the result screen stays as it is.
    rt().waitMs(5000);
    EXPECT_EQ(root().frame(), quizLevel(1).frames.result);
    EXPECT_EQ(text("txt_hasil"), "0");
    // The file is read after the result screen has been left, so the save must be complete by the
    // time the menu is back, even for a score of 0.
    leaveResult(1);
    EXPECT_EQ(file(1), "0");
}

TEST_F(QuizTest, EveryLevelRunsExactlyItsCountdown) {
    for (int level : {2, 3, 4}) {
        SCOPED_TRACE(level);
        const QuizLevel& lv = quizLevel(level);
        // The button is pressed directly because startLevel would run on to the first question,
        // while the time measured here begins at the level's start frame.
        rt().pressOn(el("btn_bermain" + std::to_string(level)));
        runUntilFrame(lv.frames.levelStart);
        // Times are in microseconds of the app's own clock. The polling loop below gives up after
        // 100 s, so a countdown that never ends fails the comparison instead of hanging the test.
        int64_t started = rt().nowUs();
        EXPECT_EQ(remaining(level), std::to_string(lv.countdown));
        while (root().currentLabel() != lv.gameOverLabel && rt().nowUs() - started < 100'000'000) rt().waitMs(100);
        // The clock moves in 100 ms steps, so the two sides are equal only when the game-over
        // label appears within the last step of the countdown. Any later step makes the left side
        // larger.
        EXPECT_EQ((rt().nowUs() - started) / 1000, int64_t(lv.countdown) * 1000);
        // Time and score stay in view through the game-over animation.
        rt().runFrames(25);
        ASSERT_EQ(root().currentLabel(), lv.gameOverLabel);
        EXPECT_EQ(remaining(level), "0");
        EXPECT_EQ(text(lv.scoreText), "0");
        toResult(level);
        leaveResult(level);
    }
}

// ---------------------------------------------------------------------- score

TEST_F(QuizTest, PenaltyNeverTakesTheScoreBelowZero) {
    startLevel(1);
    struct Step {
        bool right;
        int expected;
    };
    // Wrong at 0 stays 0; one right answer; wrong at 10 gives 5; wrong at 5 gives 0.
    const Step steps[] = {{false, 0}, {true, 10}, {false, 5}, {false, 0}, {false, 0}};
    for (const Step& s : steps) {
        // A right answer on level 1 starts an animation during which the tiles take no answers, so
        // the test waits for the next question. A wrong answer leaves the same question halted and
        // needs no wait.
        if (s.right) answerRightAndWait();
        else answerWrong(1);
        ASSERT_EQ(score(1), s.expected);
    }
    EXPECT_EQ(el("mc_lebahkuis1")->clipCurrentLabel(), "salah");
    // The question stays, with its buttons still answering.
    EXPECT_TRUE(el("btn_benar")->wired(EventKind::Click));
}

TEST_F(QuizTest, WrongThenRightOnALevel2Question) {
    startLevel(2);
    // On level 2 a right answer is worth 5 points, half of level 1's 10, and goes straight to the
    // next question with no animation to wait for. Two of them give the 10 points used below.
    answerRight(2);
    answerRight(2);
    ASSERT_EQ(score(2), 10);
    // The frame is kept to show that a wrong answer costs points but draws no new question.
    int frame = root().frame();
    answerWrong(2);
    EXPECT_EQ(score(2), 5);
    EXPECT_EQ(root().frame(), frame);
    EXPECT_EQ(el("mc_lebah2")->clipCurrentLabel(), "salah");
    // The first of these takes 5 down to 0 and the second finds nothing left to take. The right
    // answer after them gives exactly 5, which shows that no debt was carried below zero.
    answerWrong(2);
    answerWrong(2);
    EXPECT_EQ(score(2), 0);
    answerRight(2);
    EXPECT_EQ(score(2), 5);
    // No time has passed since the press, so the chime is still the newest cue: the next
    // question's prompt starts only after a pause.
    EXPECT_EQ(h->audio->history().back().cue, "tring");
}

TEST_F(QuizTest, ExceptionalButtonNames) {
    struct Case {
        int level;
        const char* label;
        const char* right;
        std::vector<const char*> wrong;
    };
    // An empty label stands for the level's first question, which has none and is reached by its
    // frame number instead.
    const Case cases[] = {
        {3, "latihan3o", "btn_bo", {"btn_ao", "btn_doo", "btn_co"}},
        {4, "", "btn_ad4", {"btn_aa4", "btn_ab4", "btn_ac4"}},
        {4, "latihan4b", "btn_cbbb", {"btn_abb", "btn_bbbb", "btn_dbb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.right));
        startLevel(c.level);
        answerRight(c.level);  // 5 points to lose
        if (*c.label) root().stopAt(ScreenRef::label(c.label));
        else root().stopAtFrame(quizLevel(c.level).frames.firstQuestion);  // never drawn again
        for (const char* w : c.wrong) {
            ASSERT_NE(el(w), nullptr) << w;
            rt().pressOn(el(w));
        }
        // The 5 points earned above are gone after the first wrong button, and the others leave
        // the score at 0. The right button then has to bring it back to exactly 5.
        EXPECT_EQ(score(c.level), 0);
        rt().pressOn(el(c.right));
        EXPECT_EQ(score(c.level), 5);
        // Leaving by the back button returns the app to the menu, where the next case's startLevel
        // expects to find it.
        rt().releaseOn(el(quizLevel(c.level).backButton));
        runUntilFrame(gamemenu::kMenuFrame, 60);
    }
}

// -------------------------------------------------------- level 1's question walk

TEST_F(QuizTest, Level1SuccessorTable) {
    struct Case {
        const char* from;  // empty: the first question
        double r;  // the draw, or negative where the animation plays on without one
        const char* to;
    };
    // Where a question has two successors, the draw splits them by halves: from a22 a draw of 0.3
    // leads to a2 and 0.6 leads to a3. Rows with -1 have a fixed successor, so no number is queued
    // for them.
    const Case cases[] = {
        {"", 0.2, "a2"},     {"", 0.7, "a3"},      {"a11", -1, "a12"},  {"a16", -1, "a17"},
        {"a18", -1, "a19"},  {"a19", -1, "a20"},   {"a20", -1, "a21"},  {"a21", -1, "a22"},
        {"a22", 0.3, "a2"},  {"a22", 0.6, "a3"},   {"a12", 0.4, "a21"}, {"a12", 0.8, "a24"},
        {"a24", 0.1, "a2"},  {"a17", 0.99, "a3"},  {"a5", 0.0, "a10"},  {"a8", 0.5, "a17"},
    };
    startLevel(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        // Jumping straight to a question lets each row be tested alone, without playing the walk
        // that leads there.
        if (*c.from) root().stopAt(ScreenRef::label(c.from));
        else root().stopAtFrame(quizframes::level1Question(0));
        ASSERT_TRUE(el("btn_benar")->wired(EventKind::Click));
        // The level is started once for the whole table, so the score keeps growing from row to
        // row and each row checks only its own gain of 10.
        int before = score(1);
        // The number is queued right before the answer so that the answer's own draw is the one
        // that takes it. Queued for a row without a draw, it would be left over for a later row.
        if (c.r >= 0) run("random " + std::to_string(c.r) + "\n");
        answerRightAndWait();
        EXPECT_EQ(root().label(), c.to);
        EXPECT_EQ(score(1), before + 10);
    }
}

// A touch anywhere on an answer tile reaches that tile: nothing on screen covers part of it.
TEST_F(QuizTest, EveryAnswerTileTakesTouchesOverItsWholeFace) {
    for (int level : {1, 2, 3, 4}) {
        SCOPED_TRACE(level);
        startLevel(level);
        // Level 1 uses the same three tiles on its question screens. The other levels name their
        // buttons per question, so the names come from the first question, the one startLevel
        // halts on.
        std::vector<std::string> tiles{"btn_benar", "btn_salah1", "btn_salah2"};
        if (level > 1) {
            tiles.clear();
            for (auto& c : quiz::wordLevel(level).front().choices) tiles.push_back(c.button);
        }
        for (const std::string& name : tiles) {
            Element* tile = el(name);
            ASSERT_NE(tile, nullptr) << name;
            // The points lie 3 units inside each corner, plus the centre, so rounding at the very
            // edge does not matter while an element overlapping a corner still shows up as the
            // wrong hit.
            float x0 = tile->x + 3, y0 = tile->y + 3, x1 = tile->x + tile->w - 3, y1 = tile->y + tile->h - 3;
            for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}, {(x0 + x1) / 2, (y0 + y1) / 2}})
                EXPECT_EQ(rt().hitTest(x, y), tile) << name << " at " << x << "," << y;
        }
        rt().releaseOn(el(quizLevel(level).backButton));
        runUntilFrame(gamemenu::kMenuFrame, 60);
    }
}

TEST_F(QuizTest, Level1AnswersCountOnlyOnTheQuestionScreen) {
    startLevel(1);
    // By the successor table, a draw of 0.2 on the first question leads to a2, the label expected
    // once the animation ends.
    h->random.queue(0.2);
    answerRight(1);
    EXPECT_EQ(root().label(), "a1hasil");
    rt().runFrames(3);
    // The tiles are still on screen during the animation, but take no answer.
    ASSERT_NE(el("btn_benar"), nullptr);
    run("click btn_benar\nclick btn_salah1\nclick btn_salah2\n");
    EXPECT_EQ(score(1), 10);
    runUntilHalted();
    EXPECT_EQ(root().label(), "a2");
    // Only the new question's handlers are wired to the shared tiles.
    const auto& handlers = el("btn_benar")->wirings();
    // The tiles are shared by level 1's questions, so a handler left over from the previous
    // question would react to the same touch and count an answer twice or wrongly.
    ASSERT_EQ(handlers.size(), 1u);
    EXPECT_EQ(handlers[0].name, "kebenar2a");
}

TEST_F(QuizTest, Level1TickAtZeroCutsTheAnimationShort) {
    startLevel(1);
    // The answer falls 200 ms before the sixtieth tick, so that tick arrives while the answer's
    // animation is playing. The level must end at once, yet the 10 points already earned must
    // reach the result screen.
    rt().waitMs(59'800);
    answerRight(1);
    EXPECT_EQ(root().label(), "a1hasil");
    rt().waitMs(200);
    EXPECT_EQ(root().currentLabel(), "gameover");
    toResult(1);
    EXPECT_EQ(text("txt_hasil"), "10");
}

// ---------------------------------------------------------- levels 2-4's draws

TEST_F(QuizTest, DrawPicksEachLabelByEqualShares) {
    for (int level : {2, 3, 4}) {
        SCOPED_TRACE(level);
        auto labels = quiz::drawLabels(level);
        ASSERT_EQ(int(labels.size()), quizLevel(level).drawCount);
        startLevel(level);
        for (size_t k = 0; k < labels.size(); k += 3) {
            // The number aims at the middle of share k. With 20 labels and k = 3 it is 3.5 / 20 =
            // 0.175, and 0.175 times 20 is 3.5, inside the share from 3 to 4. Aiming at the middle
            // keeps rounding from tipping the draw into a neighbour.
            h->random.queue((double(k) + 0.5) / double(labels.size()));
            answerRight(level);
            EXPECT_EQ(root().label(), labels[k]);
        }
        // The steps of three may miss the last label, so a draw just under 1 checks the upper end:
        // it must give the last label and not run past the list.
        h->random.queue(0.9999);
        answerRight(level);
        EXPECT_EQ(root().label(), labels.back());
        rt().releaseOn(el(quizLevel(level).backButton));
        runUntilFrame(gamemenu::kMenuFrame, 60);
    }
}

TEST_F(QuizTest, DrawOfTheQuestionShownGivesAFreshAnswerableQuestion) {
    startLevel(2);
    // A draw of 0.0 picks the first label, so queuing it twice makes the second draw land on the
    // question already on screen.
    h->random.queue(0.0);
    answerRight(2);
    ASSERT_EQ(root().label(), "latihan2b");
    Element* before = el("btn_btab");
    // The id is read before the second draw because the element is expected to be replaced by
    // then. From that point the old pointer must not be followed, and only the saved id tells the
    // old button from the new one.
    uint64_t id = before->id();
    h->random.queue(0.0);
    answerRight(2);
    EXPECT_EQ(root().label(), "latihan2b");
    EXPECT_FALSE(root().playing());
    Element* after = el("btn_btab");
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after->id(), id);
    EXPECT_TRUE(after->wired(EventKind::Press, "btab"));
    answerRight(2);
    // Three right answers at 5 points each: two that drew the same question and one on its rebuilt
    // buttons, which proves that those still answer.
    EXPECT_EQ(score(2), 15);
    // The countdown was not disturbed.
    EXPECT_EQ(remaining(2), "30");
}

// ------------------------------------------------------------ result screens

TEST_F(QuizTest, Level2And4StarsAndSaving) {
    struct Case {
        int level;
        int correct;
        const char* score;
        const char* stars;
    };
    // The star limits differ by level: 120 points earn four stars on level 2 but three on level 4.
    // On level 2 one more right answer, 80 to 85, moves the result from two stars to three.
    const Case cases[] = {
        {2, 24, "120", "empat"}, {2, 17, "85", "tiga"}, {2, 16, "80", "dua"},
        {4, 26, "130", "empat"}, {4, 24, "120", "tiga"}, {4, 13, "65", "dua"},
    };
    // Booting again replaces the app that SetUp prepared, so the walk to the menu has to be
    // repeated.
    boot(tv::testing::withTestAds());  // the banner's notice below
    toGameMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + ": " + c.score);
        // A stored 0 lets every score in the table count as better and be saved, whatever an
        // earlier case left in the file. It is also the second number in the log line checked
        // below.
        putFile(c.level, "0");
        startLevel(c.level);
        for (int i = 0; i < c.correct; ++i) answerRight(c.level);
        toResult(c.level);
        const QuizLevel& lv = quizLevel(c.level);
        EXPECT_EQ(text(lv.resultScore), c.score);
        EXPECT_EQ(el(lv.starClip)->clipCurrentLabel(), c.stars);
        if (c.level == 2) {
            // The result screen logs the new and the stored score; the banner's notice
            // arrives after its entry action, on the event loop.
            const auto& lines = h->host.lines;
            ASSERT_GE(lines.size(), 2u);
            // The score line is the one before last because the banner's notice follows it. For
            // the first case it reads "120 0".
            EXPECT_EQ(lines[lines.size() - 2], std::string(c.score) + " 0");
            EXPECT_EQ(lines.back().rfind("banner_received ", 0), 0u);
        }
        leaveResult(c.level);
        EXPECT_EQ(file(c.level), c.score);
    }
}

TEST_F(QuizTest, ResultSavesOnlyABetterScore) {
    struct Case {
        const char* stored;
        int correct;
        const char* after;
    };
    // 12 right answers are 120 points on level 1.
    const Case cases[] = {{"80", 12, "120"}, {"80", 8, "80"}, {"120", 8, "120"}, {"abc", 12, "abc"}, {"", 2, "20"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        putFile(1, c.stored);
        startLevel(1);
        for (int i = 0; i < c.correct; ++i) answerRightAndWait();
        toResult(1);
        // The result screen shows the stored text as it was read, before any saving, so even "abc"
        // and the empty text must appear unchanged.
        EXPECT_EQ(text("txt_load1"), c.stored);
        leaveResult(1);
        EXPECT_EQ(file(1), c.after);
    }
}

// ---------------------------------------------------------------- ways out

TEST_F(QuizTest, BackDuringPlayWritesNothingAndStopsTheCountdown) {
    putFile(1, "60");
    startLevel(1);
    answerRightAndWait();
    answerRightAndWait();
    rt().releaseOn(el("btn_kembalilatihan1"));
    EXPECT_EQ(root().label(), "loading2");
    runUntilFrame(gamemenu::kMenuFrame, 60);
    EXPECT_EQ(file(1), "60");
    // The menu must show the stars of the stored 60 after the return: the second star mark is lit
    // and the third is not.
    EXPECT_TRUE(el("hbintang1b")->visible);
    EXPECT_FALSE(el("hbintang1c")->visible);
    // No tick of the abandoned run moves the playhead later.
    rt().waitMs(70'000);
    // The 70 s waited outlast level 1's whole 60 s countdown, so a timer still running would have
    // reached its game over and moved the playhead off the menu.
    EXPECT_EQ(root().frame(), gamemenu::kMenuFrame);
}

TEST_F(QuizTest, ALevelStartedAgainCountsItsFullTime) {
    startLevel(1);
    rt().waitMs(23'000);
    ASSERT_EQ(remaining(1), "37");
    rt().releaseOn(el("btn_kembalilatihan1"));
    runUntilFrame(gamemenu::kMenuFrame, 60);
    // Level 3 after level 1, then level 1 again straight after leaving it.
    for (int level : {3, 1}) {
        SCOPED_TRACE(level);
        startLevel(level);
        const QuizLevel& lv = quizLevel(level);
        EXPECT_EQ(remaining(level), std::to_string(lv.countdown));
        EXPECT_EQ(score(level), 0);
        // Waiting one second less than the countdown must leave the clock at 1. A tick surviving
        // from the abandoned run would have brought it lower or ended the level early.
        rt().waitMs(int64_t(lv.countdown - 1) * 1000);
        EXPECT_EQ(remaining(level), "1");
        EXPECT_NE(root().currentLabel(), lv.gameOverLabel);
        rt().waitMs(1000);
        EXPECT_EQ(root().currentLabel(), lv.gameOverLabel);
        toResult(level);
        leaveResult(level);
    }
}

TEST_F(QuizTest, RestartingALevelMidRunLeavesNoStrayTick) {
    startLevel(2);
    rt().waitMs(10'000);
    ASSERT_EQ(remaining(2), "20");
    // Leaving at 20 s and starting the same level again is the case where an old timer could go on
    // counting on the very texts the new run uses.
    rt().releaseOn(el("btn_kembalimenu2a"));
    runUntilFrame(gamemenu::kMenuFrame, 60);
    rt().pressOn(el("btn_bermain2"));
    runUntilFrame(quizLevel(2).frames.levelStart);
    int64_t started = rt().nowUs();
    std::set<std::string> seen;
    // Sampling ten times a second catches each value the clock shows. The loop ends as soon as the
    // game-over label appears, before 0 could be recorded, which is why 30 distinct values are
    // expected and not 31. The 40 s limit stops a countdown that never ends.
    while (root().currentLabel() != "gameover2" && rt().nowUs() - started < 40'000'000) {
        seen.insert(remaining(2));
        rt().waitMs(100);
    }
    EXPECT_EQ((rt().nowUs() - started) / 1000, 30'000);
    // 30 .. 1, each shown for a whole second: a stray tick would skip some.
    EXPECT_EQ(seen.size(), 30u);
}

// -------------------------------------------------------------------- content

// ------------------------------------------------------------ spoken prompts

// How many times `cue` has been started so far.
long started(const HeadlessAudio& audio, const std::string& cue) {
    long n = 0;
    // The comparison adds 1 or 0. The history keeps each start, so a cue started twice counts
    // twice even if the second start cut off the first.
    for (auto& s : audio.history()) n += s.cue == cue;
    return n;
}

TEST_F(QuizTest, QuestionsSayTheirPromptAsTheyAppearAndOnATouch) {
    for (int level : {1, 2, 3, 4}) {
        SCOPED_TRACE(level);
        startLevel(level);
        const std::string cue =
            level == 1 ? quiz::level1().front().promptCue : quiz::wordLevel(level).front().promptCue;
        const size_t before = h->audio->history().size();
        // The 20 ms beyond the pause make sure the waiting prompt has had its turn before anything
        // is checked.
        rt().waitMs(QuizPrompt::kAfterChimeMs + 20);
        if (level == 3) {
            // Its word is the answer: nothing is said, and the bubble takes no touch.
            EXPECT_TRUE(cue.empty());
            EXPECT_EQ(h->audio->history().size(), before);
            EXPECT_EQ(el(QuizPrompt::button(3)), nullptr);
        } else {
            ASSERT_FALSE(cue.empty());
            EXPECT_EQ(started(*h->audio, cue), 1) << cue;
            // The bubble takes the touch over its texts too; a touch while the
            // prompt speaks starts it again instead of adding a second voice.
            Element* bubble = el(QuizPrompt::button(level));
            ASSERT_NE(bubble, nullptr);
            for (float y : {bubble->y + 10, bubble->y + bubble->h / 2, bubble->y + bubble->h - 10})
                EXPECT_EQ(rt().hitTest(bubble->x + bubble->w / 2, y), bubble) << "at y " << y;
            rt().pressOn(bubble);
            EXPECT_EQ(started(*h->audio, cue), 2);
            auto now = h->audio->sounding();
            // The history holds two starts but only one may be sounding, which is how the test
            // tells a restart from a second voice laid over the first.
            EXPECT_EQ(std::count(now.begin(), now.end(), cue), 1);
        }
        // A right answer leads to a question that says its own prompt.
        answerRight(level);
        // Only level 1 plays an animation between questions. The prompt's pause counts from the
        // question's appearance, so the test must first reach it.
        if (level == 1) runUntilHalted();
        rt().waitMs(QuizPrompt::kAfterChimeMs + 20);
        std::string next;
        if (level == 1) {
            for (auto& q : quiz::level1())
                if (q.label == root().label()) next = q.promptCue;
        } else {
            next = wordQuestion(level).promptCue;
        }
        if (level != 3) {
            // If the next question has the same prompt, its cue was already started twice above,
            // so a third start is required. Otherwise one start is enough, and more are allowed
            // because an earlier level may have said the same word.
            EXPECT_GE(started(*h->audio, next), next == cue ? 3 : 1) << next;
        }
        rt().releaseOn(el(quizLevel(level).backButton));
        runUntilFrame(gamemenu::kMenuFrame, 60);
    }
}

TEST_F(QuizTest, APromptIsNotSaidForAQuestionAlreadyGone) {
    // Answered within the pause after the chime, or left: the prompt waiting
    // for that question is never said.
    startLevel(2);
    // The first question's prompt is let through here, so that only the prompts of the questions
    // drawn afterwards are still waiting.
    rt().waitMs(QuizPrompt::kAfterChimeMs + 20);
    answerRight(2);
    const std::string skipped = wordQuestion(2).promptCue;
    // The count is taken as a baseline and not assumed to be 0, since the draw may give a question
    // with the word that was just spoken.
    const long said = started(*h->audio, skipped);
    std::string shown = skipped;
    // Each question is answered after a quarter of the pause, too early for its prompt. The loop
    // goes on while the draw repeats the same word, because the counts can tell the two prompts
    // apart only when their cues differ. Forty tries bound it.
    for (int i = 0; i < 40 && shown == skipped; ++i) {
        rt().waitMs(QuizPrompt::kAfterChimeMs / 4);
        answerRight(2);
        shown = wordQuestion(2).promptCue;
    }
    ASSERT_NE(shown, skipped) << "the draw kept showing the same word";
    const long shownSaid = started(*h->audio, shown);
    rt().releaseOn(el(quizLevel(2).backButton));
    // Twice the pause is longer than either prompt could still have been waiting, so both counts
    // must now stand where they were.
    rt().waitMs(QuizPrompt::kAfterChimeMs * 2);
    EXPECT_EQ(started(*h->audio, skipped), said) << skipped << " said for a question already answered";
    EXPECT_EQ(started(*h->audio, shown), shownSaid) << shown << " said after the level was left";
}

TEST(QuizContent, PromptsSayTheLetterOrTheWordToFind) {
    std::set<std::string> said;
    for (auto& q : quiz::level1()) {
        const CueDef* c = findCue(q.promptCue);
        ASSERT_NE(c, nullptr) << q.letterName << ": no cue " << q.promptCue;
        EXPECT_EQ(c->family, CueFamily::Prompt) << q.promptCue;
        // The name begins with its letter (alif's name with the hamzah on its seat).
        std::string first = q.correct == "ا" ? "أ" : q.correct;
        // Searching backwards from position 0 can match only at the start, so this is a test that
        // the spoken name begins with the letter.
        EXPECT_EQ(std::string(c->arabic).rfind(first, 0), 0u) << q.promptCue << " does not name " << q.correct;
        said.insert(q.promptCue);
    }
    for (int level : {2, 3, 4}) {
        for (auto& q : quiz::wordLevel(level)) {
            if (level == 3) {
                EXPECT_TRUE(q.promptCue.empty()) << "level 3 would say its answer: " << q.label;
                continue;
            }
            const CueDef* c = findCue(q.promptCue);
            ASSERT_NE(c, nullptr) << q.label << ": no cue " << q.promptCue;
            EXPECT_EQ(c->family, CueFamily::Prompt) << q.promptCue;
            // The spoken word must equal the answer as it is shown on the button, so changing one
            // of the two texts means changing the other.
            EXPECT_EQ(c->arabic, quiz::correctShown(q)) << q.promptCue << " says another word than the answer of "
                                                        << level << q.label;
            said.insert(q.promptCue);
        }
    }
    // This checks the opposite direction: each prompt in the catalogue must belong to some
    // question, so a prompt left behind when a question is removed fails here.
    for (const CueDef& c : cueCatalogue())
        if (c.family == CueFamily::Prompt) {
            EXPECT_TRUE(said.count(std::string(c.name))) << "no question says " << c.name;
        }
}

TEST(QuizContent, TablesAreWholeAndConsistent) {
    EXPECT_EQ(quiz::level1().size(), 23u);
    // One set serves all four levels, so a handler name may appear only once in the whole quiz and
    // not merely once in its level.
    std::set<std::string> handlers;
    for (auto& q : quiz::level1()) {
        for (auto& name : {q.correctHandler, q.wrongHandler1, q.wrongHandler2})
            EXPECT_TRUE(handlers.insert(name).second) << "handler twice: " << name;
        std::set<std::string> letters{q.correct, q.wrong1, q.wrong2};
        EXPECT_EQ(letters.size(), 3u) << q.letterName;
        // Each successor must be the label of a level 1 question, or the walk would jump to a
        // screen that does not exist, and no question may lead to itself.
        for (auto& next : q.successors) {
            bool found = false;
            for (auto& other : quiz::level1()) found = found || other.label == next;
            EXPECT_TRUE(found) << next;
            EXPECT_NE(next, q.label);
        }
    }
    for (int level : {2, 3, 4}) {
        const auto& table = quiz::wordLevel(level);
        EXPECT_EQ(int(table.size()), quizLevel(level).questionScreens);
        for (auto& q : table) {
            ASSERT_EQ(q.choices.size(), 4u);
            std::set<std::string> shown, buttons;
            bool correctShown = false;
            for (auto& c : q.choices) {
                shown.insert(c.shown);
                buttons.insert(c.button);
                // The right button must be among the four choices, since answering is done by
                // button name and a name outside them could never be pressed.
                correctShown = correctShown || c.button == q.correctButton;
                EXPECT_TRUE(handlers.insert(quiz::handlerOf(c.button)).second) << "handler twice: " << c.button;
            }
            EXPECT_EQ(shown.size(), 4u) << "two choices look the same in " << q.label;
            EXPECT_TRUE(correctShown) << q.label;
            for (auto& w : q.wrongButtons) EXPECT_TRUE(buttons.count(w)) << w;
        }
    }
}

// The quiz's levels are rows of the game levels' one table (their scenes and
// so their frames); a number the quiz does not play, the word game's among
// them, is refused by name, never read as another level's constants, and so
// is a level without word questions asked for them.
TEST(QuizLevels, ComeFromTheGameLevelsAndRefuseEveryOtherNumber) {
    // Level 1 is a quiz level without word questions, so the two flags differ for it: its
    // constants can be read while asking for its word table throws.
    const struct {
        int level;
        bool quiz, words;
    } cases[] = {{1, true, false}, {2, true, true},   {4, true, true},   {0, false, false},
                 {5, false, false}, {6, false, false}, {-1, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        if (c.words) EXPECT_EQ(int(quiz::wordLevel(c.level).size()), quizLevel(c.level).questionScreens);
        else EXPECT_THROW((void)quiz::wordLevel(c.level), std::out_of_range);
        if (!c.quiz) {
            // A plain try block is used because the message is checked as well: it must name the
            // refused number, as in "no quiz level 5".
            try {
                (void)quizLevel(c.level);
                // This is reached only when nothing was thrown, and it reports which level's
                // constants were handed out for the wrong number.
                ADD_FAILURE() << "taken as level " << quizLevel(c.level).level;
            } catch (const std::out_of_range& e) {
                EXPECT_NE(std::string(e.what()).find("no quiz level " + std::to_string(c.level)), std::string::npos)
                    << e.what();
            }
            continue;
        }
        const QuizLevel& lv = quizLevel(c.level);
        const GameLevel* row = gameLevel(c.level);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->kind, GameKind::Quiz);
        EXPECT_EQ(lv.level, c.level);
        EXPECT_EQ(lv.scene, row->scene);
        // The quiz's first frame must be the start frame of the scene named in the game-level row,
        // so moving a scene moves its level along with it.
        EXPECT_EQ(lv.frames.first, sceneFrame(row->scene));
    }
}

}  // namespace
