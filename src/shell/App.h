// The whole app: the document with every screen, the runtime that plays it,
// the shared services, and the platform it runs on.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Settings.h"
#include "content/Texts.h"
#include "engine/AppClock.h"
#include "engine/Runtime.h"
#include "platform/Platform.h"
#include "shell/SharedAudio.h"

namespace tv {

class LevelScoreStore;
class PlacedTexts;
class PracticeJournal;

// A group of screens with their state fields; the app owns one per subsystem part.
class ScreenSet {
public:
    virtual ~ScreenSet() = default;
};

class App {
public:
    App(Platform platform, Settings settings);
    ~App();

    void start() { rt.start(); }

    // Time for front ends: each event and display frame runs the app up to the
    // app time of wall time `wallUs` (see AppClock). In the background (the app
    // sent away, the window minimised, the page hidden) the clock and all sound
    // stand still until `resume`.
    void runUntilWall(int64_t wallUs) { rt.advanceTo(rt.nowUs() + clock.advance(wallUs)); }
    void pause(int64_t wallUs);
    void resume(int64_t wallUs);
    bool paused() const { return clock.paused(); }

    // Services every screen uses.
    RootTimeline& root() { return rt.root(); }
    double random() { return platform.random->next(); }
    int randomChoice(int n);  // floor(n * r), 0..n-1
    void log(const std::string& line) { platform.host->log(line); }
    // Hands a web or store address to the platform once a grown-up has passed
    // `linkCheck` (the grown-ups' check); any other address is refused with one log line.
    void openUrl(const std::string& url);
    std::function<void(const std::string& url)> linkCheck;  // none: the link opens at once
    AdsSdk& ads() { return *platform.ads; }
    AppHost& host() { return *platform.host; }
    // Every text from now on, and every text on screen at once, in `language`;
    // the choice is kept for the next start.
    void setLanguage(const LanguageDef& language);
    // The best score of each game level (the store belongs to the game menu's part).
    LevelScoreStore& scores() { return *scores_; }
    void setScores(LevelScoreStore& store) { scores_ = &store; }
    // What the child has done, for the progress page and the marks (also the progress part's).
    PracticeJournal& journal() { return *journal_; }
    void setJournal(PracticeJournal& journal) { journal_ = &journal; }

    // The screen set of type T, or null.
    template <class T>
    T* find() const {
        for (auto& s : sets_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    template <class T>
    T& own(std::unique_ptr<T> set) {
        T& ref = *set;
        sets_.push_back(std::move(set));
        return ref;
    }

    Platform platform;
    Settings settings;
    Document doc;
    Runtime rt;
    AppClock clock;
    SharedAudio audio;

private:
    LevelScoreStore* scores_ = nullptr;
    PracticeJournal* journal_ = nullptr;
    std::vector<std::unique_ptr<ScreenSet>> sets_;
    std::unique_ptr<PlacedTexts> placed_;  // made on the first change of language
};

// The scenes in timeline order with their frame ranges.
void buildSceneTable(Document& doc);

// Each subsystem places its screens into the document and defines their handlers.
void installShell(App& app);     // start-up, main menu, transitions, exit and about
void installProgress(App& app);  // game menu
void installLearning(App& app);  // lesson menu, stages, articulation pages
void installGames(App& app);     // quiz levels, word game, balloon game
void installSafari(App& app);    // safari menu and the two drives
void installAds(App& app);       // advertisement marker clips and interstitial slots
void installVoice(App& app);     // the grown-ups' area: recording the bee's voice

}  // namespace tv
