#include "progress/GameMenu.h"
#include "progress/LevelScoreStore.h"
#include "progress/PracticeJournal.h"
#include "progress/ProgressScreen.h"
#include "shell/ShellScreens.h"

namespace tv {

namespace {

// The score files: made on the start-up frame that looks for them, read and
// written by the game menu and the levels through the app.
struct BestScores : ScreenSet {
    explicit BestScores(App& app) : store(*app.platform.storage, [&app](const std::string& line) { app.log(line); }) {
        app.doc.entry(frames::scoreFiles, [this] { store.createMissing(); });
    }
    LevelScoreStore store;
};

// The practice journal, read once as the app is built; the screens note into it through the app.
struct Journal : ScreenSet {
    explicit Journal(App& app)
        : journal(*app.platform.storage, [&app](const std::string& line) { app.log(line); },
                  [&app] { return app.host().localMinute(); }) {
        journal.load();
    }
    PracticeJournal journal;
};

}  // namespace

void installProgress(App& app) {
    app.setScores(app.own(std::make_unique<BestScores>(app)).store);
    app.setJournal(app.own(std::make_unique<Journal>(app)).journal);
    app.own(std::make_unique<GameMenu>(app));
    app.own(std::make_unique<ProgressScreen>(app));
}

}  // namespace tv
