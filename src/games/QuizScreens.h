// The four quiz levels' screens: intro, question screens, correct-answer and
// game-over animations and the result screen, with their handlers, all
// running on the quiz engine.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "games/QuizEngine.h"
#include "games/QuizPrompt.h"
#include "shell/App.h"

namespace tv {

namespace quizframes {
// Level 1: each question screen is followed by its correct-answer animation.
inline constexpr int kLevel1Block = 25;     // one question frame + the animation
inline constexpr int kFeedbackFrames = 24;  // "a1hasil" .. "a24hasil"
inline constexpr int kGameOverFrames = 50;
int level1Question(int index);  // timeline frame of level 1's question `index` (0 = the first)
}  // namespace quizframes

// The mascot's expression clip: an idle loop, and "salah" for a wrong answer.
inline constexpr const char* kBeeExpression = "lebah_ekspresi";
void defineBeeExpression(Document& doc);

class QuizScreens : public ScreenSet {
public:
    explicit QuizScreens(App& app);

    QuizRun& run(int level) { return *runs_[size_t(level - 1)]; }

private:
    void placeCommon(const QuizLevel& lv, int playFirst, int playLast);
    void placeIntro(const QuizLevel& lv, int first, int last, const char* topic);
    void placeGameOver(const QuizLevel& lv);
    void placeResult(const QuizLevel& lv);
    void buildLevel1();
    void buildWordLevel(int level);
    void wireLetterQuestion(size_t index);

    App& app_;
    RootTimeline& root_;
    std::array<std::unique_ptr<QuizRun>, kQuizLevelCount> runs_;
    std::array<std::unique_ptr<QuizPrompt>, kQuizLevelCount> prompts_;  // the spoken prompt of each level
    int wiredLetterQuestion_ = -1;  // level 1: whose handlers the shared elements carry
};

void installQuiz(App& app);

}  // namespace tv
