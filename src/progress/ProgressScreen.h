// The progress page of the grown-ups' area ("Kemajuan", its own scene), reached
// from the area's overview: what the practice journal adds up to, drawn as four cards.
// How far each stage has come (two bars each: items heard, pages finished),
// minutes of practice per day over the last 14 days, each game level's plays,
// best, last play and a line of its last ten scores, and the letters the child
// mixed up over the last 30 days, each pair with a button that says both
// letters one after the other. A level's row opens a panel over the lower cards
// with that level's last ten plays as bars, each with its score and its date. Above them: export as a CSV file through the
// share folder, and "start again" with a second press to confirm.
#pragma once

#include <string>
#include <vector>

#include "content/SceneTable.h"
#include "progress/ProgressSummary.h"
#include "shell/App.h"

namespace tv {

namespace frames {
inline constexpr int progressPage = sceneFrame("kemajuan");  // label "kemajuan"
}  // namespace frames

class ProgressScreen : public ScreenSet {
public:
    explicit ProgressScreen(App& app);

    static constexpr const char* kCsvFile = "kemajuan.csv";
    static constexpr size_t kPairsShown = 3;
    static constexpr int kConfirmMs = 5000;  // how long "start again" waits for its second press

    // The summary the page shows now.
    const ProgressSummary& shown() const { return summary_; }
    // The letter pairs on the page (level 1's confusions), most frequent first.
    const std::vector<Confusion>& pairs() const { return pairs_; }

private:
    void place();
    void defineHandlers();
    void entry();
    void draw();
    void drawStages(Element& card);
    void drawMinutes(Element& card);
    void drawGames(Element& card);
    void drawLetters(Element& card);
    void drawLevelPlays(Element& panel, const LevelProgress& lv);
    void showLevel(int level);
    void say(const std::string& message);
    void exportCsv();
    void startAgain();
    void speakPair(size_t row);

    App& app_;
    RootTimeline& root_;
    ProgressSummary summary_;
    std::vector<Confusion> pairs_;
    int levelShown_ = 0;  // the level whose last plays the panel shows; 0 while it is closed
    bool confirm_ = false;
    Scheduler::Id confirmTimer_ = 0;
};

}  // namespace tv
