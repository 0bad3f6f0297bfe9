// The timed quiz engine shared by quiz levels 1 to 4: a countdown in whole
// seconds, a score that never drops below 0, questions one at a time, and a
// result screen with stars when the time runs out.
#pragma once

#include <cstdint>
#include <string>

#include "content/GameLevels.h"
#include "engine/Scheduler.h"
#include "engine/Types.h"
#include "progress/StarRating.h"
#include "shell/App.h"

namespace tv {

// Timeline frames of a level's screens.
struct QuizFrames {
    int first;          // frame 1 of the scene: a fresh run (and the interstitial set-up of levels 1, 2)
    int levelStart;     // levels 2-4: the end of the intro (level 1 starts on its first question)
    int firstQuestion;  // the unlabelled first question screen
    int gameOver;       // the game-over label
    int result;         // the result screen
};

// The constants and element names of one level.
struct QuizLevel {
    int level;
    std::string scene;
    int countdown;
    std::string remainingVar, timerText;
    std::string tickSource, tickHandler;
    std::string scoreVar, scoreText;
    int points;
    std::string penalty;
    int questionScreens, choices;
    EventKind answerEvent;
    std::string chime;      // levels 2-4: the operation that plays `tring`
    std::string draw;       // levels 2-4: the equal-chance draw
    int drawCount;          // labels it draws over
    std::string wrongClip;  // a lebah_ekspresi instance
    std::string backButton, backHandler;
    std::string gameOverLabel;
    std::string resultScore, resultBest, starClip;
    std::string newScoreVar, storedBestVar;
    std::string resultBack, resultBackHandler;
    StarThresholds stars;
    char adSlot;  // 'A' (level 1), 'B' (level 2), 0 for none
    QuizFrames frames;
};

// The quiz levels are the game levels the quiz plays (content/GameLevels.h):
// their scenes and score files are that table's.
inline constexpr int kQuizLevelCount = gameLevelCount(GameKind::Quiz);
// The constants of quiz level 1..kQuizLevelCount. Any other number is refused
// loudly (std::out_of_range naming it), never taken for another level.
const QuizLevel& quizLevel(int level);

enum class QuizPhase { Intro, Question, Feedback, GameOver, Result, Left };
const char* phaseName(QuizPhase p);

// One play of a level. A new run begins every time the level's scene is entered.
class QuizRun {
public:
    QuizRun(App& app, const QuizLevel& level);

    const QuizLevel& level;
    int score = 0;
    int remaining = 0;
    QuizPhase phase = QuizPhase::Left;
    std::string question;  // label of the question shown; empty for the first
    TickSource timer;      // myTimer, myTimer2, ...
    double newScore = 0, storedBest = 0;
    uint64_t run = 0;      // which run this is; ticks of earlier runs are ignored

    // Frame 1 of the scene.
    void begin();
    // Level start pieces, in the order each level's entry action calls them.
    void startCountdown();  // remaining to the countdown start, shown; the tick source runs
    void resetScore();      // 0, shown
    void wireBack();
    // A question screen has been reached: its buttons are the live ones.
    void enterQuestion(const std::string& label);
    bool answering() const { return phase == QuizPhase::Question; }

    // Answers; each does nothing outside the question phase. `asked` is the
    // letter or word the question wants, `chosen` the one touched (the journal's).
    void correctWithAnimation(const std::string& feedbackLabel, const std::string& asked);  // level 1
    void correctWithChime(const std::string& asked);                                      // levels 2-4
    void wrong(const std::string& asked, const std::string& chosen);

    // The named operations.
    void penalty();  // nilaikurang: minus 5, never below 0, display refreshed
    void chime();    // suarabenartring2..4
    void drawNext(); // acakiitu2..4
    void tick();     // countdown, countdown2..4

    // Result screen entry, its back button, and the back button during play.
    void enterResult();
    void resultBack();
    void leave();

private:
    void showScore();
    void showRemaining();
    App& app_;
    RootTimeline& root_;
};

}  // namespace tv
