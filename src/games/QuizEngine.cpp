/*
 * Runs the quiz levels from one table of settings, so that a single QuizRun serves them all.
 * begin() resets a run, startCountdown() starts its clock, and enterQuestion() opens each question
 * to the answer methods, which change the score and write to the journal. The clock reaching zero
 * leads to the game over screen; enterResult() shows the score beside the stored best, and
 * resultBack() saves it. The phase ties these together: it decides which calls still count, and
 * the run number keeps an older run's ticks out.
 */
#include "games/QuizEngine.h"

#include <cmath>
#include <stdexcept>

#include "progress/PracticeJournal.h"
#include "ads/AdPlacements.h"
#include "content/GameLevels.h"
#include "content/QuizContent.h"
#include "progress/LevelScoreStore.h"
#include "progress/NumberRule.h"
#include "progress/StarClips.h"
#include "content/SceneTable.h"

namespace tv {

// A level's screens by their frame within its scene (counted from 1).
static constexpr QuizFrames framesOf(std::string_view scene, int levelStart, int firstQuestion, int gameOver,
                                     int result) {
    return {.first = sceneFrame(scene),
            .levelStart = sceneFrame(scene, levelStart),
            .firstQuestion = sceneFrame(scene, firstQuestion),
            .gameOver = sceneFrame(scene, gameOver),
            .result = sceneFrame(scene, result)};
}

namespace {

// The scene of quiz level `level`, from the game levels' one table.
constexpr std::string_view sceneOf(int level) { return gameLevel(level)->scene; }

// The quiz plays the game levels 1 to kQuizLevelCount, and the table below has
// a row for each (a level added to the game table needs its row here).
constexpr bool quizLevelsLeadTheTable() {
    for (int n = 1; n <= kQuizLevelCount; ++n)
        if (gameLevel(n)->kind != GameKind::Quiz) return false;
    return true;
}
// Checked while compiling: a larger count would otherwise leave the extra rows of the table below
// with empty settings.
static_assert(kQuizLevelCount == 4 && quizLevelsLeadTheTable());

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Levels 2 to 4 name the chime and draw handlers that correctWithChime() runs.
const QuizLevel& quizLevel(int level) {
    static const QuizLevel levels[kQuizLevelCount] = {
        {.level = 1, .scene = std::string(sceneOf(1)), .countdown = 60, .remainingVar = "nCount", .timerText = "timer_txt",
         .tickSource = "myTimer", .tickHandler = "countdown", .scoreVar = "skor", .scoreText = "skor_txt",
         .points = 10, .penalty = "nilaikurang", .questionScreens = 23, .choices = 3,
         .answerEvent = EventKind::Click, .chime = "", .draw = "", .drawCount = 0, .wrongClip = "mc_lebahkuis1",
         .backButton = "btn_kembalilatihan1", .backHandler = "kembali1latihan", .gameOverLabel = "gameover",
         .resultScore = "txt_hasil", .resultBest = "txt_load1", .starClip = "bintang", .newScoreVar = "nilai1",
         .storedBestVar = "nilai2", .resultBack = "btn_kembalilatihanhasil1",
         .resultBackHandler = "kembali1latihanhasil", .stars = StarSets::level1,
         .adSlot = 'A', .frames = framesOf(sceneOf(1), 41, 41, 688, 738)},
        {.level = 2, .scene = std::string(sceneOf(2)), .countdown = 30, .remainingVar = "nCount2", .timerText = "timer_txt2",
         .tickSource = "myTimer2", .tickHandler = "countdown2", .scoreVar = "skor2", .scoreText = "skor2_txt",
         .points = 5, .penalty = "nilaikurang2", .questionScreens = 20, .choices = 4,
         .answerEvent = EventKind::Press, .chime = "suarabenartring2", .draw = "acakiitu2", .drawCount = 19,
         .wrongClip = "mc_lebah2", .backButton = "btn_kembalimenu2a", .backHandler = "kembalimenu2a",
         .gameOverLabel = "gameover2", .resultScore = "txt_hasil2a", .resultBest = "txt_load2",
         .starClip = "bintang2", .newScoreVar = "nilai1b", .storedBestVar = "nilai2b",
         .resultBack = "btn_kembalimenuhasil2", .resultBackHandler = "kembalimenuhasil2",
         .stars = StarSets::level2, .adSlot = 'B', .frames = framesOf(sceneOf(2), 40, 53, 223, 273)},
        {.level = 3, .scene = std::string(sceneOf(3)), .countdown = 40, .remainingVar = "nCount3", .timerText = "timer_txt3",
         .tickSource = "myTimer3", .tickHandler = "countdown3", .scoreVar = "skor3", .scoreText = "skor3_txt",
         .points = 5, .penalty = "nilaikurang3", .questionScreens = 15, .choices = 4,
         .answerEvent = EventKind::Press, .chime = "suarabenartring3", .draw = "acakiitu3", .drawCount = 14,
         .wrongClip = "mc_lebah3", .backButton = "btn_kembalimenu3a", .backHandler = "kembalimenu3a",
         .gameOverLabel = "gameover3", .resultScore = "skor3_txt", .resultBest = "txt_load3",
         .starClip = "bintang3", .newScoreVar = "nilai1c", .storedBestVar = "nilai2c",
         .resultBack = "btn_kembalimenuhasil3", .resultBackHandler = "kembalimenuhasil3",
         .stars = StarSets::level3, .adSlot = 0, .frames = framesOf(sceneOf(3), 40, 53, 182, 232)},
        {.level = 4, .scene = std::string(sceneOf(4)), .countdown = 50, .remainingVar = "nCount4", .timerText = "timer_txt4",
         .tickSource = "myTimer4", .tickHandler = "countdown4", .scoreVar = "skor4", .scoreText = "skor4_txt",
         .points = 5, .penalty = "nilaikurang4", .questionScreens = 15, .choices = 4,
         .answerEvent = EventKind::Press, .chime = "suarabenartring4", .draw = "acakiitu4", .drawCount = 14,
         .wrongClip = "mc_lebah4", .backButton = "btn_kembalimenu4a", .backHandler = "kembalimenu4a",
         .gameOverLabel = "gameover4", .resultScore = "skor4_txt", .resultBest = "txt_load4",
         .starClip = "bintang4", .newScoreVar = "nilai1d", .storedBestVar = "nilai2d",
         .resultBack = "btn_kembalimenuhasil4a", .resultBackHandler = "kembalimenuhasil4a", .stars = StarSets::level4, .adSlot = 0,
         .frames = framesOf(sceneOf(4), 40, 53, 192, 242)},
    };
    // Levels count from 1 and rows from 0, so 1 to 4 read rows 0 to 3; 0 or 5 throws instead of
    // reading outside the table.
    if (level < 1 || level > kQuizLevelCount)
        throw std::out_of_range("there is no quiz level " + std::to_string(level) + "; the quiz plays levels 1 to " +
                                std::to_string(kQuizLevelCount));
    return levels[level - 1];
}

const char* phaseName(QuizPhase p) {
    switch (p) {
        case QuizPhase::Intro: return "intro";
        case QuizPhase::Question: return "question";
        case QuizPhase::Feedback: return "feedback";
        case QuizPhase::GameOver: return "game over";
        case QuizPhase::Result: return "result";
        case QuizPhase::Left: return "left";
    }
    // Reached only by a value outside the named phases.
    return "";
}

namespace {

// A score number as the debug log shows it: whole numbers without a point.
std::string logNumber(double v) {
    if (std::isnan(v)) return "NaN";
    // The bound keeps the cast within long long. 40 is logged as "40" and 2.5 as "2.500000"; an
    // infinity equals its own floor but fails the bound, so it takes the line below.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    return std::to_string(v);
}

const ScreenRef kToGameMenu = ScreenRef::label("menu bermain", "loading2");

}  // namespace

QuizRun::QuizRun(App& app, const QuizLevel& lv)
    : level(lv), timer(app.rt.scheduler()), app_(app), root_(app.root()) {}

void QuizRun::begin() {
    // Whatever an earlier run left running stops here, and its ticks carry an
    // older run number, so none of them can reach this run.
    timer.stop();
    ++run;
    phase = QuizPhase::Intro;
    score = 0;
    // Set here as well as in startCountdown(), so the full time can be shown before the clock
    // starts.
    remaining = level.countdown;
    question.clear();
    newScore = storedBest = 0;
}

void QuizRun::showScore() { root_.setText(level.scoreText, scoreText(score)); }
void QuizRun::showRemaining() { root_.setText(level.timerText, scoreText(remaining)); }

void QuizRun::startCountdown() {
    remaining = level.countdown;
    showRemaining();
    // A copy of the run number, compared at each tick: a timer started in run 7 does nothing once
    // begin() has made it 8.
    uint64_t mine = run;
    timer.start([this, mine] {
        if (mine == run) tick();
    });
}

void QuizRun::resetScore() {
    score = 0;
    showScore();
}

void QuizRun::wireBack() { root_.wire(level.backButton, EventKind::Release, level.backHandler); }

// After game over, the result or leaving, the phase stays as it is and only the label is recorded.
void QuizRun::enterQuestion(const std::string& label) {
    // Only a run whose countdown is going takes answers.
    if (phase == QuizPhase::Intro || phase == QuizPhase::Question || phase == QuizPhase::Feedback)
        phase = QuizPhase::Question;
    question = label;
}

void QuizRun::tick() {
    // A tick arriving after the timer was stopped must not take another second or open the game
    // over screen.
    if (!timer.running()) return;
    --remaining;
    if (remaining < 0) remaining = 0;
    showRemaining();
    if (remaining == 0) {
        // The clock stops and the phase changes before the move, so the game over screen finds the
        // run already ended. A countdown of 60 gets here on its 60th tick.
        timer.stop();
        phase = QuizPhase::GameOver;
        root_.playFrom(ScreenRef::label(level.scene, level.gameOverLabel));
    }
}

// Takes 5 at every level, whatever a right answer earns there, and never goes below zero: 10
// becomes 5, 3 becomes 0.
void QuizRun::penalty() {
    if (score > 0) score = score - 5 < 0 ? 0 : score - 5;
    showScore();
}

void QuizRun::chime() { app_.audio.playOnce("tring"); }

void QuizRun::drawNext() {
    std::vector<std::string> labels = quiz::drawLabels(level.level);
    // Without labels to draw from, the present question stays on screen.
    if (labels.empty()) return;
    ScreenRef next = ScreenRef::label(level.scene, labels[size_t(app_.randomChoice(int(labels.size())))]);
    // The question on screen drawn again is shown afresh: new buttons, wired anew.
    if (root_.resolve(next) == root_.frame()) root_.reshow();
    else root_.playFrom(next);
}

// The journal gets the asked item as the chosen one too, which marks the answer as right. The
// phase moves to Feedback before the animation plays, and enterQuestion() opens the next question.
// A call while answering() is false leaves score and journal alone.
void QuizRun::correctWithAnimation(const std::string& feedbackLabel, const std::string& asked) {
    if (!answering()) return;
    app_.journal().answered(level.level, asked, asked);
    score += level.points;
    showScore();
    phase = QuizPhase::Feedback;
    root_.playFrom(ScreenRef::label(level.scene, feedbackLabel));
}

// Has no feedback phase: the sound and the next draw follow at once, both through the handlers
// named in the level's row. The points are added and shown before the draw can change the screen.
void QuizRun::correctWithChime(const std::string& asked) {
    if (!answering()) return;
    app_.journal().answered(level.level, asked, asked);
    score += level.points;
    showScore();
    root_.runHandler(level.chime);
    root_.runHandler(level.draw);
}

// The phase and the question stay, so the child can try again; each wrong try is recorded and
// costs the penalty.
void QuizRun::wrong(const std::string& asked, const std::string& chosen) {
    if (!answering()) return;
    app_.journal().answered(level.level, asked, chosen);
    root_.runHandler(level.penalty);
    if (Element* bee = root_.el(level.wrongClip)) bee->playFrom("salah");
}

void QuizRun::enterResult() {
    root_.halt();
    phase = QuizPhase::Result;
    // Must come before the score is read back from this same field below.
    root_.setText(level.resultScore, scoreText(score));
    app_.journal().played(level.level, score, level.countdown);
    if (level.adSlot == 'A')
        if (AdPlacements* ads = AdPlacements::of(app_)) ads->showA();
    // Read but not written here: the old best stays on show, and saving waits for resultBack().
    StoredBest stored = app_.scores().readStored(level.level);
    root_.setText(level.resultBest, stored.text);
    // Taken from the shown text by the number rule, and kept with the stored best for resultBack()
    // to compare. The stars use the run's own score instead.
    newScore = scoreNumber(root_.text(level.resultScore));
    storedBest = stored.value;
    if (level.level <= 2) app_.log(logNumber(newScore) + " " + logNumber(storedBest));
    root_.wire(level.resultBack, EventKind::Release, level.resultBackHandler);
    starclips::play(root_.el(level.starClip), StarRating::starsFor(double(score), level.stars));
}

void QuizRun::resultBack() {
    // A second release finds the phase at Left and neither shows the ad nor saves again.
    if (phase != QuizPhase::Result) return;
    if (level.adSlot == 'B')
        if (AdPlacements* ads = AdPlacements::of(app_)) ads->showB();
    // Saved before the move to the menu, while the result field can still be read.
    app_.scores().saveIfBetter(level.level, newScore, storedBest, root_.text(level.resultScore));
    phase = QuizPhase::Left;
    root_.playFrom(kToGameMenu);
    timer.stop();
}

// Leaves without saving or journalling the score. Stopping the timer keeps a later tick from
// pulling the child out of the menu to the game over screen.
void QuizRun::leave() {
    phase = QuizPhase::Left;
    root_.playFrom(kToGameMenu);
    timer.stop();
}

}  // namespace tv
