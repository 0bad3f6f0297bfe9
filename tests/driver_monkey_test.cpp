// The monkey: random presses, releases, clicks, touches, taps and drags on the
// names of the latest dump, pointer moves inside and outside the screen, back
// keys, waits and random draws, from a fixed list of seeds, every event a line
// of the driver's script. After every dump the invariants hold: at most one
// ambience loop of each kind, no negative score text, level files of digits
// only that never go down, every advertising request child-directed and
// non-personalised, the written letters' file of letter keys only, never
// losing one; and at the end the main menu can still be reached. A failing
// seed prints the script that replays it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "content/CueCatalogue.h"
#include "driver/Driver.h"
#include "driver/HeadlessApp.h"
#include "driver/ScriptCommand.h"
#include "content/LetterStrokes.h"
#include "games/QuizEngine.h"
#include "learning/LettersWritten.h"
#include "progress/LevelScoreStore.h"
#include "progress/NumberRule.h"

using namespace tv;

namespace {

constexpr int kEventsPerSeed = 3000;
const std::string kQuit = "# the app quit";

// The score fields of every level, in play and on the result screens.
std::vector<std::string> scoreFields() {
    std::vector<std::string> f{"skor6_txt", "txt_hasil6a", "txt_load5"};
    for (int level = 1; level <= 4; ++level) {
        const QuizLevel& q = quizLevel(level);
        for (const std::string& n : {q.scoreText, q.resultScore, q.resultBest}) f.push_back(n);
    }
    for (int level = 1; level <= 5; ++level) f.push_back("txt_load" + std::to_string(level) + "a");
    return f;
}

const char* commandFor(EventKind k) {
    switch (k) {
        case EventKind::Press: return "press";
        case EventKind::Release: return "release";
        case EventKind::Click: return "click";
        case EventKind::TouchBegin: return "touch";
        case EventKind::TouchTap: return "tap";
        default: return nullptr;
    }
}

class Monkey {
public:
    explicit Monkey(uint64_t seed) : seed_(seed), gen_(seed) {
        // The process id too: another checkout's suite may run the same seed at the same time.
        store_ = std::filesystem::temp_directory_path() /
                 ("tolvenira-monkey-store-" + std::to_string(seed) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(store_);
        best_.fill(-1);
        launch();
    }
    ~Monkey() {
        h_.reset();
        std::error_code ec;
        std::filesystem::remove_all(store_, ec);
    }

    // Runs the events; returns the first broken invariant, or nothing. When the
    // app quits (its exit screen), it starts again on the same storage.
    std::string run(int events) {
        for (int i = 0; i < events && failure_.empty(); ++i) {
            if (h_->host.quitRequested) {
                lines_.push_back(kQuit);
                launch();
            }
            event();
            scenes_.insert(h_->root().scene().name);
        }
        if (failure_.empty()) dump();
        if (failure_.empty() && !h_->host.quitRequested) reachMainMenu();
        return failure_;
    }

    // The script so far: one script per launch of the app, each run in turn by
    // `tolvenira --headless --seed N --storage DIR --script FILE` on one fresh DIR.
    std::vector<std::string> scripts() const {
        std::vector<std::string> out{""};
        for (const std::string& l : lines_) {
            if (l == kQuit) out.emplace_back();
            else out.back() += l + "\n";
        }
        return out;
    }
    const std::set<std::string>& scenes() const { return scenes_; }
    int saves() const { return saves_; }

private:
    void launch() {
        HeadlessOptions o;
        o.seed = seed_;
        o.storageDir = store_.string();
        h_.reset();
        h_ = std::make_unique<HeadlessApp>(o);
        h_->app().start();
        stale_ = true;
    }

    size_t pick(size_t n) { return n ? size_t(gen_() % n) : 0; }
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen_); }
    std::string number(double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", v);
        return buf;
    }

    void line(const std::string& l) {
        if (!failure_.empty()) return;
        lines_.push_back(l);
        std::istringstream in(l + "\n");
        std::ostringstream out, err;
        if (runScript(*h_, in, out, err) != 0) {
            failure_ = "the driver refused a line of the monkey's own: " + err.str();
            return;
        }
        if (l == "dump") {
            latestDump_ = out.str();
            check();
        }
    }

    void dump() {
        line("dump");
        stale_ = false;
    }

    // Names in the latest dump that are on screen now.
    std::vector<std::string> names() {
        if (stale_) dump();
        std::vector<std::string> out;
        const std::string key = "\"name\":\"";
        for (size_t at = latestDump_.find(key); at != std::string::npos; at = latestDump_.find(key, at + 1)) {
            size_t start = at + key.size(), end = latestDump_.find('"', start);
            std::string n = latestDump_.substr(start, end - start);
            if (!n.empty() && h_->root().el(n)) out.push_back(n);
        }
        return out;
    }

    void event() {
        size_t roll = pick(100);
        stale_ = true;
        if (roll < 50) {
            // An event on a named element, mostly one it is wired for, so the walk gets everywhere.
            std::vector<std::string> all = names();
            if (all.empty()) return line("frames 1");
            std::vector<std::pair<std::string, const char*>> wired;
            for (const std::string& n : all)
                for (auto& w : h_->root().el(n)->wirings())
                    if (const char* c = commandFor(w.kind)) wired.emplace_back(n, c);
            static const char* kinds[] = {"press", "release", "click", "touch", "tap"};
            if (!wired.empty() && roll < 42) {
                auto& [n, c] = wired[pick(wired.size())];
                return line(std::string(c) + " " + n);
            }
            return line(std::string(kinds[pick(5)]) + " " + all[pick(all.size())]);
        }
        if (roll < 56) {
            std::vector<std::string> all = names();
            if (all.empty()) return line("frames 1");
            return line("drag " + all[pick(all.size())] + " " + number(uniform(-100, 900)) + " " +
                        number(uniform(-100, 580)));
        }
        if (roll < 68) {
            // Pointer input inside the screen and a little outside it.
            static const char* ops[] = {"down", "move", "up"};
            return line(std::string(ops[pick(3)]) + " " + number(uniform(-80, 880)) + " " + number(uniform(-80, 560)));
        }
        if (roll < 71) return line("key back");
        if (roll < 78) return line("random " + std::to_string(double(pick(1000000)) / 1000000.0));
        if (roll < 80) return line(std::string("ads ") + (pick(2) ? "supported " : "ready ") + (pick(2) ? "yes" : "no"));
        if (roll < 88) return line("frames " + std::to_string(1 + pick(60)));
        if (roll < 97) return line("wait " + std::to_string(pick(2500)));
        // Now and then long enough for a countdown to run out.
        return line("wait " + std::to_string(5000 + pick(40000)));
    }

    void fail(const std::string& why) {
        if (failure_.empty()) failure_ = why;
    }

    void check() {
        // One ambience loop of each kind at most.
        std::map<std::string, int> loops;
        for (const std::string& cue : h_->audio->sounding())
            if (const CueDef* d = findCue(cue); d && d->family == CueFamily::Ambience && ++loops[cue] > 1)
                fail("two " + cue + " ambience loops play at once");
        // No score text below zero.
        for (const std::string& f : fields_)
            if (Element* e = h_->root().el(f); e && scoreNumber(e->text) < 0)
                fail(f + " shows a negative score: " + e->text);
        // Level files: digits only, never lower than before.
        for (int level = 1; level <= 5; ++level) {
            auto text = h_->storage->read(LevelScoreStore::fileName(level));
            if (!text) continue;  // not created yet
            if (text->empty() || text->find_first_not_of("0123456789") != std::string::npos)
                fail(std::string(LevelScoreStore::fileName(level)) + " holds more than digits: " + escapeBytes(*text));
            double v = scoreNumber(*text);
            if (v > best_[size_t(level - 1)] && v > 0) ++saves_;
            if (v < best_[size_t(level - 1)]) fail(std::string(LevelScoreStore::fileName(level)) + " went down to " + *text);
            best_[size_t(level - 1)] = v;
        }
        // The letters written on the tracing screen: letter keys only, and a letter once written stays written.
        if (auto text = h_->storage->read(LettersWritten::kFileName)) {
            std::set<std::string> now;
            std::istringstream in(*text);
            for (std::string l; std::getline(in, l);) {
                if (!findLetterTrace(l)) fail(std::string(LettersWritten::kFileName) + " holds a line that is no letter: " + escapeBytes(l));
                now.insert(l);
            }
            for (const std::string& k : written_)
                if (!now.count(k)) fail(std::string(LettersWritten::kFileName) + " lost the letter " + k);
            written_ = now;
        }
        // Every advertising request carries both flags.
        for (const auto& c : h_->ads.calls()) {
            if (c.call != "initialise" && c.call != "show_banner" && c.call != "cache_interstitial") continue;
            bool child = false, plain = false;
            for (auto& [k, v] : c.args) {
                child |= k == "child_directed" && v == "true";
                plain |= k == "non_personalised" && v == "true";
            }
            if (!child || !plain) fail(c.call + " without child-directed and non-personalised settings");
        }
    }

    bool atMainMenu() { return h_->root().scene().name == "menu awal" && h_->root().label() == "awal"; }

    // From wherever the walk ended: the controls that lead back, or waiting
    // for an animation to end, reach the main menu within a bounded number of steps.
    void reachMainMenu() {
        static const char* back[] = {"kembali", "kember", "homemak", "menu", "awal", "tahap"};
        for (int step = 0; step < 120 && failure_.empty(); ++step) {
            if (atMainMenu()) return;
            std::vector<std::pair<std::string, const char*>> ways, others;
            for (const std::string& n : names())
                for (auto& w : h_->root().el(n)->wirings()) {
                    const char* c = commandFor(w.kind);
                    if (!c || w.name.find("closeApp") != std::string::npos) continue;
                    bool home = false;
                    for (const char* b : back) home |= w.name.find(b) != std::string::npos;
                    (home ? ways : others).emplace_back(n, c);
                }
            // The ways back first; where there are none, any control; now and then a wait
            // for an animation to play out.
            if (ways.empty()) ways = others;
            if (ways.empty() || step % 3 == 2) {
                line("wait 1000");
            } else {
                auto& [n, c] = ways[pick(ways.size())];
                line(std::string(c) + " " + n);
            }
            stale_ = true;
        }
        if (!atMainMenu()) fail("the main menu cannot be reached from " + h_->root().scene().name + " frame " +
                                std::to_string(h_->root().sceneFrame()));
    }

    uint64_t seed_;
    std::mt19937_64 gen_;
    std::unique_ptr<HeadlessApp> h_;
    std::vector<std::string> lines_;
    std::string latestDump_;
    bool stale_ = true;
    std::array<double, 5> best_;
    std::string failure_;
    std::filesystem::path store_;
    std::set<std::string> scenes_;
    std::set<std::string> written_;  // letters written so far
    int saves_ = 0;  // better bests the files took
    const std::vector<std::string> fields_ = scoreFields();
};

struct MonkeySeed : ::testing::TestWithParam<uint64_t> {};

TEST_P(MonkeySeed, InvariantsHoldAfterEveryDump) {
    Monkey m(GetParam());
    std::string failure = m.run(kEventsPerSeed);
    if (!failure.empty()) {
        std::string seed = std::to_string(GetParam()), replay = "DIR=$(mktemp -d)", shown;
        std::vector<std::string> scripts = m.scripts();
        for (size_t i = 0; i < scripts.size(); ++i) {
            auto path = std::filesystem::temp_directory_path() / ("tolvenira-monkey-" + seed + "-" + std::to_string(i + 1) + ".txt");
            std::ofstream(path) << scripts[i];
            replay += "; tolvenira --headless --seed " + seed + " --storage \"$DIR\" --script " + path.string();
            shown += "--- " + path.string() + "\n" + scripts[i];
        }
        FAIL() << "seed " << seed << ": " << failure << "\nreplay: " << replay << "\n" << shown;
    }
    std::string seen;
    for (const std::string& s : m.scenes()) seen += " \"" + s + "\"";
    std::printf("seed %llu: %d events, %d new bests saved, scenes%s\n", (unsigned long long)GetParam(), kEventsPerSeed,
                m.saves(), seen.c_str());
    EXPECT_GE(m.scenes().size(), 2u) << "the walk never left the start";
}

// A fixed list, so a failure replays; each seed a test of its own, so ctest runs them side by side.
INSTANTIATE_TEST_SUITE_P(FixedSeeds, MonkeySeed, ::testing::Range<uint64_t>(1, 33));

}  // namespace
