#include "games/QuizEngine.h"

#include <cmath>

#include "ads/AdPlacements.h"
#include "content/QuizContent.h"
#include "progress/NumberRule.h"
#include "progress/StarClips.h"

namespace tv {

const QuizLevel& quizLevel(int level) {
    static const QuizLevel levels[4] = {
        {1, "bermain1", 60, "nCount", "timer_txt", "myTimer", "countdown", "skor", "skor_txt", 10, "nilaikurang",
         23, 3, EventKind::Click, "", "", 0, "mc_lebahkuis1", "btn_kembalilatihan1", "kembali1latihan",
         "gameover", "txt_hasil", "txt_load1", "bintang", "nilai1", "nilai2", "btn_kembalilatihanhasil1",
         "kembali1latihanhasil", "levelsatu.txt", StarSets::level1, 'A', {6565, 6605, 6605, 7252, 7302}},
        {2, "bermain2", 30, "nCount2", "timer_txt2", "myTimer2", "countdown2", "skor2", "skor2_txt", 5,
         "nilaikurang2", 20, 4, EventKind::Press, "suarabenartring2", "acakiitu2", 19, "mc_lebah2",
         "btn_kembalimenu2a", "kembalimenu2a", "gameover2", "txt_hasil2a", "txt_load2", "bintang2", "nilai1b",
         "nilai2b", "btn_kembalimenuhasil2", "kembalimenuhasil2", "leveldua.txt", StarSets::level2, 'B',
         {7303, 7342, 7355, 7525, 7575}},
        {3, "bermain3", 40, "nCount3", "timer_txt3", "myTimer3", "countdown3", "skor3", "skor3_txt", 5,
         "nilaikurang3", 15, 4, EventKind::Press, "suarabenartring3", "acakiitu3", 14, "mc_lebah3",
         "btn_kembalimenu3a", "kembalimenu3a", "gameover3", "skor3_txt", "txt_load3", "bintang3", "nilai1c",
         "nilai2c", "btn_kembalimenuhasil3", "kembalimenuhasil3", "leveltiga.txt", StarSets::level3, 0,
         {7634, 7673, 7686, 7815, 7865}},
        {4, "bermain4", 50, "nCount4", "timer_txt4", "myTimer4", "countdown4", "skor4", "skor4_txt", 5,
         "nilaikurang4", 15, 4, EventKind::Press, "suarabenartring4", "acakiitu4", 14, "mc_lebah4",
         "btn_kembalimenu4a", "kembalimenu4a", "gameover4", "skor4_txt", "txt_load4", "bintang4", "nilai1d",
         "nilai2d", "btn_kembalimenuhasil4a", "kembalimenuhasil4a", "levelempat.txt", StarSets::level4, 0,
         {7937, 7976, 7989, 8128, 8178}},
    };
    return levels[level >= 1 && level <= 4 ? level - 1 : 0];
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
    return "";
}

namespace {

// A score number as the debug log shows it: whole numbers without a point.
std::string logNumber(double v) {
    if (std::isnan(v)) return "NaN";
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
    remaining = level.countdown;
    question.clear();
    newScore = storedBest = 0;
}

void QuizRun::showScore() { root_.setText(level.scoreText, scoreText(score)); }
void QuizRun::showRemaining() { root_.setText(level.timerText, scoreText(remaining)); }

void QuizRun::startCountdown() {
    remaining = level.countdown;
    showRemaining();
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

void QuizRun::enterQuestion(const std::string& label) {
    // Only a run whose countdown is going takes answers.
    if (phase == QuizPhase::Intro || phase == QuizPhase::Question || phase == QuizPhase::Feedback)
        phase = QuizPhase::Question;
    question = label;
}

void QuizRun::tick() {
    if (!timer.running()) return;
    --remaining;
    if (remaining < 0) remaining = 0;
    showRemaining();
    if (remaining == 0) {
        timer.stop();
        phase = QuizPhase::GameOver;
        root_.playFrom(ScreenRef::label(level.scene, level.gameOverLabel));
    }
}

void QuizRun::penalty() {
    if (score > 0) score = score - 5 < 0 ? 0 : score - 5;
    showScore();
}

void QuizRun::chime() { app_.audio.playOnce("tring"); }

void QuizRun::drawNext() {
    std::vector<std::string> labels = quiz::drawLabels(level.level);
    if (labels.empty()) return;
    ScreenRef next = ScreenRef::label(level.scene, labels[size_t(app_.randomChoice(int(labels.size())))]);
    // The question on screen drawn again is shown afresh: new buttons, wired anew.
    if (root_.resolve(next) == root_.frame()) root_.reshow();
    else root_.playFrom(next);
}

void QuizRun::correctWithAnimation(const std::string& feedbackLabel) {
    if (!answering()) return;
    score += level.points;
    showScore();
    phase = QuizPhase::Feedback;
    root_.playFrom(ScreenRef::label(level.scene, feedbackLabel));
}

void QuizRun::correctWithChime() {
    if (!answering()) return;
    score += level.points;
    showScore();
    root_.runHandler(level.chime);
    root_.runHandler(level.draw);
}

void QuizRun::wrong() {
    if (!answering()) return;
    root_.runHandler(level.penalty);
    if (Element* bee = root_.el(level.wrongClip)) bee->playFrom("salah");
}

void QuizRun::enterResult() {
    root_.halt();
    phase = QuizPhase::Result;
    root_.setText(level.resultScore, scoreText(score));
    if (level.adSlot == 'A')
        if (AdPlacements* ads = AdPlacements::of(app_)) ads->showA();
    StoredBest stored = app_.scores.readStored(level.level);
    root_.setText(level.resultBest, stored.text);
    newScore = scoreNumber(root_.text(level.resultScore));
    storedBest = stored.value;
    if (level.level <= 2) app_.log(logNumber(newScore) + " " + logNumber(storedBest));
    root_.wire(level.resultBack, EventKind::Release, level.resultBackHandler);
    starclips::play(root_.el(level.starClip), StarRating::starsFor(double(score), level.stars));
}

void QuizRun::resultBack() {
    if (phase != QuizPhase::Result) return;
    if (level.adSlot == 'B')
        if (AdPlacements* ads = AdPlacements::of(app_)) ads->showB();
    app_.scores.saveIfBetter(level.level, newScore, storedBest, root_.text(level.resultScore));
    phase = QuizPhase::Left;
    root_.playFrom(kToGameMenu);
    timer.stop();
}

void QuizRun::leave() {
    phase = QuizPhase::Left;
    root_.playFrom(kToGameMenu);
    timer.stop();
}

}  // namespace tv
