// A headless app walked to the game menu and into the quiz levels, with the
// small steps the quiz, game-menu and advertising tests share.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app_fixture.h"
#include "content/QuizContent.h"
#include "driver/Driver.h"
#include "driver/HeadlessApp.h"
#include "games/QuizEngine.h"
#include "games/QuizScreens.h"
#include "progress/GameMenu.h"
#include "progress/LevelScoreStore.h"

namespace tv::testing {

struct QuizApp : AppTest {
    void SetUp() override { boot(); }
    // Runs display frames until the playhead is halted (a question or result
    // screen), one at least: the screen left may be halted too.
    void runUntilHalted(int limit = 200) {
        rt().runFrames(1);
        AppTest::runUntilHalted(limit);
    }
    // Arrives afresh, so the menu's entry action runs even when it was shown.
    void toGameMenu() {
        if (root().frame() == gamemenu::kMenuFrame) root().stopAt(ScreenRef::label("menu awal", "awal"));
        root().stopAt(ScreenRef::frame("menu bermain", 1));
        ASSERT_EQ(root().frame(), gamemenu::kMenuFrame);
    }
    // From the game menu to the level's first question, halted there.
    void startLevel(int level) {
        ASSERT_EQ(root().scene().name, "menu bermain");
        ASSERT_EQ(root().frame(), gamemenu::kMenuFrame);
        rt().pressOn(el("btn_bermain" + std::to_string(level)));
        ASSERT_EQ(root().scene().name, "bermain" + std::to_string(level));
        runUntilFrame(quizLevel(level).frames.firstQuestion);
        ASSERT_FALSE(root().playing());
    }
    int score(int level) { return std::stoi(text(quizLevel(level).scoreText)); }
    std::string remaining(int level) { return text(quizLevel(level).timerText); }

    // The question on screen in levels 2-4 (the first has no label).
    const quiz::WordQuestion& wordQuestion(int level) {
        std::string label = root().label();
        for (auto& q : quiz::wordLevel(level))
            if (q.label == label) return q;
        ADD_FAILURE() << "no question at frame " << root().frame();
        return quiz::wordLevel(level).front();
    }
    void answerRight(int level) {
        if (level == 1) {
            run("click btn_benar\n");
            return;
        }
        rt().pressOn(el(wordQuestion(level).correctButton));
    }
    void answerWrong(int level) {
        if (level == 1) {
            run("click btn_salah1\n");
            return;
        }
        rt().pressOn(el(wordQuestion(level).wrongButtons.front()));
    }
    // Level 1: a correct answer, then its animation up to the next question.
    void answerRightAndWait() {
        answerRight(1);
        runUntilHalted();
    }
    // Waits out the countdown and the game-over animation up to the result screen.
    void toResult(int level) {
        const QuizLevel& lv = quizLevel(level);
        for (int i = 0; i < 400 && root().frame() != lv.frames.result; ++i) rt().waitMs(500);
        ASSERT_EQ(root().frame(), lv.frames.result);
        ASSERT_FALSE(root().playing());
    }
    // The result back button, then "loading2" back to the game menu.
    void leaveResult(int level) {
        rt().releaseOn(el(quizLevel(level).resultBack));
        ASSERT_EQ(root().label(), "loading2");
        runUntilFrame(gamemenu::kMenuFrame, 60);
    }
    std::string file(int level) { return h->storage->read(LevelScoreStore::fileName(level)).value_or("<missing>"); }
    void putFile(int level, const std::string& content) {
        ASSERT_TRUE(h->storage->write(LevelScoreStore::fileName(level), content));
    }
};

}  // namespace tv::testing
