// "Tulis Huruf": the stroke table, following a stroke (StrokeTracer), and the
// screen in a headless app: each letter written by following its strokes
// with down, move and up, and the paths that must not write it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "app_fixture.h"
#include "content/CueCatalogue.h"
#include "content/LessonPages.h"
#include "learning/LettersWritten.h"
#include "learning/TracingScreen.h"
#include "platform/portable/DirectoryStorage.h"
#include "progress/PracticeJournal.h"
#include "tracing_support.h"

using namespace tv;
using namespace tv::testing;

namespace {

// ------------------------------------------------------------------ the table

TEST(TracingTable, EveryLetterOfTheLetterPageInItsOrderWithItsStrokesOnTheCard) {
    const auto& all = letterTraces();
    // ASSERT, not EXPECT: the loop below indexes letters() with positions taken from the traces,
    // so tables of unequal size must stop the test here.
    ASSERT_EQ(all.size(), letters().size());
    for (size_t i = 0; i < all.size(); ++i) {
        const LetterTrace& t = all[i];
        SCOPED_TRACE(std::string(t.key));
        // Indices count from 1 while table positions count from 0, so all[26] further down is the
        // letter with index 27.
        EXPECT_EQ(t.index, int(i + 1));
        // Compares addresses: a trace has to point into the letters() table itself, and a copy
        // with equal contents would fail.
        EXPECT_EQ(t.letter, &letters()[i]);
        EXPECT_GT(t.size, 0);
        ASSERT_FALSE(t.strokes.empty());
        // The body comes first: a letter never starts with a dot.
        EXPECT_FALSE(t.strokes.front().dot());
        for (const TraceStroke& s : t.strokes) {
            ASSERT_FALSE(s.points.empty());
            // Dots are exempt, being one point with no length to follow. In a stroke no longer
            // than two corridors, every point would lie within one corridor of its middle, so a
            // finger could hardly stray from it.
            if (!s.dot()) EXPECT_GT(strokeLength(s), 2 * TracingScreen::kCorridor);
            for (const TracePoint& p : s.points) {
                EXPECT_GE(p.x, kTraceLetterBox.x);
                EXPECT_LE(p.x, kTraceLetterBox.x + kTraceLetterBox.w);
                EXPECT_GE(p.y, kTraceLetterBox.y);
                EXPECT_LE(p.y, kTraceLetterBox.y + kTraceLetterBox.h);
            }
        }
    }
}

TEST(TracingTable, TheBeeCanSayEveryLettersName) {
    for (const LetterTrace& t : letterTraces()) {
        const CueDef* c = findCue(letterNameCue(t));
        ASSERT_NE(c, nullptr) << letterNameCue(t);
        EXPECT_FALSE(c->arabic.empty()) << c->name;
    }
    // The soft cue that the screen tests below expect when a stroke is undone.
    EXPECT_NE(findCue("lembut"), nullptr);
}

// ------------------------------------------------------------------ following a stroke

// A guide of three points: right, then down.
const TraceStroke kElbow{{{100, 100}, {300, 100}, {300, 250}}};
// A guide that runs out and back over itself, then on (like the head of ج).
const TraceStroke kBackOverItself{{{100, 100}, {300, 100}, {200, 100}, {200, 300}}};
// A single point makes a dot. It is completed by the lift, not by the press: the cases below press
// on it, lift far off and get nothing.
const TraceStroke kDot{{{150, 150}}};

using Step = StrokeTracer::Step;
// One step of a gesture. A move names only the end of a straight drag; feed() turns it into many
// small moves.
struct Touch {
    char op;  // 'd' down, 'm' move, 'u' up
    float x, y;
};

// Plays the touches into the tracer and returns its last answer. A move from (100,100) to
// (200,100) with the default step of 5 becomes 20 calls of move(), 5 units apart.
Step feed(StrokeTracer& t, const std::vector<Touch>& touches, float step = 5) {
    Step last = Step::Nothing;
    TracePoint at{};
    for (const Touch& e : touches) {
        // A press also sets `at`, the point the next move is drawn from. A lift does not, so a
        // move after a lift needs a new press first.
        if (e.op == 'd') last = t.down(at = {e.x, e.y});
        if (e.op == 'u') last = t.up({e.x, e.y});
        if (e.op != 'm') continue;
        // Moves in small steps, as a finger reports them.
        const TracePoint to{e.x, e.y};
        // At least one step, so a move to the same place still reports once and the division by n
        // below is never by zero. Rounding down makes steps a little longer than asked: 12 units
        // give 2 steps of 6.
        const int n = std::max(1, int(std::hypot(to.x - at.x, to.y - at.y) / step));
        for (int i = 1; i <= n && last != Step::Undone && last != Step::Completed; ++i)
            last = t.move({at.x + (to.x - at.x) * float(i) / float(n), at.y + (to.y - at.y) * float(i) / float(n)});
        at = to;
        // The rest of the gesture is not sent. After an undone stroke the next move would answer
        // Nothing and hide the answer that ended it.
        if (last == Step::Undone || last == Step::Completed) break;
    }
    return last;
}

// Judges the state a whole gesture leaves behind: whether the stroke is complete and what share of
// its length is filled. A stroke undone or never begun reads 0, while a lift on the way keeps the
// share reached.
TEST(StrokeTracer, FollowingAndStrayingFromAGuide) {
    struct Case {
        const char* name;
        const TraceStroke* stroke;
        std::vector<Touch> touches;
        bool complete;
        float filledAtLeast, filledAtMost;
    };
    const float c = 29;  // the corridor
    // The elbow is 200 + 150 = 350 long, so a lift at (200,100) leaves 100/350, about 0.29, inside
    // the 0.25 to 0.32 allowed. The other guide passes (200,100) twice, at 100 and at 300 along
    // its 500, so being near the guide is not enough: turning down there the first time skips 200
    // of it and must fail.
    const std::vector<Case> cases = {
        {"start to end", &kElbow, {{'d', 100, 100}, {'m', 300, 100}, {'m', 300, 250}}, true, 1, 1},
        {"a finger a little off the guide", &kElbow, {{'d', 104, 118}, {'m', 296, 120}, {'m', 318, 246}}, true, 1, 1},
        {"end to start", &kElbow, {{'d', 300, 250}, {'m', 300, 100}, {'m', 100, 100}}, false, 0, 0},
        {"starting halfway", &kElbow, {{'d', 300, 100}, {'m', 300, 250}}, false, 0, 0},
        {"leaving the corridor halfway", &kElbow, {{'d', 100, 100}, {'m', 200, 100}, {'m', 200, 100 + 1.5f * c}}, false, 0, 0},
        {"going back along it", &kElbow, {{'d', 100, 100}, {'m', 250, 100}, {'m', 150, 100}}, false, 0, 0},
        {"a little waver back is no going back", &kElbow, {{'d', 100, 100}, {'m', 250, 100}, {'m', 242, 100}, {'m', 300, 100}, {'m', 300, 250}}, true, 1, 1},
        {"cutting the corner", &kElbow, {{'d', 100, 100}, {'m', 300, 250}}, false, 0, 0},
        {"lifted halfway: kept", &kElbow, {{'d', 100, 100}, {'m', 200, 100}, {'u', 200, 100}}, false, 0.25f, 0.32f},
        {"lifted, then on from there", &kElbow, {{'d', 100, 100}, {'m', 200, 100}, {'u', 200, 100}, {'d', 205, 104}, {'m', 300, 100}, {'m', 300, 250}}, true, 1, 1},
        {"lifted, then down somewhere else", &kElbow, {{'d', 100, 100}, {'m', 200, 100}, {'u', 200, 100}, {'d', 300, 200}, {'m', 300, 250}}, false, 0.25f, 0.32f},
        {"out, back and on over itself", &kBackOverItself, {{'d', 100, 100}, {'m', 300, 100}, {'m', 200, 100}, {'m', 200, 300}}, true, 1, 1},
        {"turning back just short of the turn", &kBackOverItself, {{'d', 100, 100}, {'m', 296, 102}, {'m', 200, 100}, {'m', 200, 300}}, true, 1, 1},
        {"finger a little off the guide while going on", &kElbow, {{'d', 100, 100}, {'m', 150, 112}, {'m', 290, 112}, {'m', 290, 250}}, true, 1, 1},
        {"skipping the way back", &kBackOverItself, {{'d', 100, 100}, {'m', 200, 100}, {'m', 200, 300}}, false, 0, 0},
        {"a dot tapped", &kDot, {{'d', 152, 148}, {'u', 152, 148}}, true, 1, 1},
        {"a dot missed", &kDot, {{'d', 152, 148 + 1.5f * c}, {'u', 152, 148 + 1.5f * c}}, false, 0, 0},
        {"a dot pressed, the finger lifted far off", &kDot, {{'d', 150, 150}, {'u', 250, 150}}, false, 0, 0},
    };
    for (const Case& k : cases) {
        // A new tracer for each case, since a lift keeps what was filled and would carry it into
        // the next one.
        StrokeTracer t(*k.stroke, {.corridor = c});
        feed(t, k.touches);
        EXPECT_EQ(t.complete(), k.complete) << k.name;
        EXPECT_GE(t.filled(), k.filledAtLeast) << k.name;
        EXPECT_LE(t.filled(), k.filledAtMost) << k.name;
    }
}

TEST(StrokeTracer, LeavingTheCorridorIsToldOnce) {
    StrokeTracer t(kElbow, {.corridor = 29});
    ASSERT_EQ(t.down({100, 100}), Step::Started);
    EXPECT_EQ(t.move({150, 100}), Step::Followed);
    // This point is 60 from the first leg and 150 from the second, well past the corridor of 29.
    EXPECT_EQ(t.move({150, 160}), Step::Undone);
    EXPECT_EQ(t.move({150, 100}), Step::Nothing);  // the finger is no longer on the stroke
    EXPECT_EQ(t.down({100, 100}), Step::Started);   // and starts again from the start
}

// ------------------------------------------------------------------ the screen

struct Tracing : MenuTest {
    // Looked up again at each call, because a test may reset `h` and boot another app; a reference
    // kept from before would belong to the old one.
    TracingScreen& screen() { return *h->app().find<TracingScreen>(); }
    // Needs the main menu showing. The first button's transition must run to its halt before the
    // lesson menu's button is pressed. A failed ASSERT leaves only this helper, and the calling
    // test goes on.
    void toPicker() {
        press("btn_mulaibelajar");
        runUntilHalted();
        press("btn_tulishuruf");
        rt().runFrames(1);
        ASSERT_EQ(root().frame(), frames::tracingPicker);
    }
    // Needs the picker showing. The state's letter is compared by address, so `t` must be a
    // reference into letterTraces(), not a copy.
    void open(const LetterTrace& t) {
        press("btn_tulis" + std::string(t.key));
        rt().runFrames(1);
        ASSERT_EQ(root().frame(), frames::tracingLetter);
        ASSERT_EQ(screen().state().letter, &t);
    }
    // Counts starts over the app's whole history, so a test that has already caused the cue must
    // compare with an earlier count.
    size_t spoken(const std::string& cue) {
        const auto& all = h->audio->history();
        return size_t(std::count_if(all.begin(), all.end(), [&](const auto& s) { return s.cue == cue; }));
    }
    // Runs on until the screen shows letter `index` (1..28), within `limitMs`.
    void waitForLetter(int index, int limitMs = 10000) {
        // Each frame counts as 40 ms, so the default limit is 250 frames. Running out of time
        // fails nothing here; the caller checks which letter it got.
        for (int t = 0; t < limitMs && !(root().frame() == frames::tracingLetter && screen().state().letter &&
                                          screen().state().letter->index == index);
             t += 40)
            rt().runFrames(1);
    }
};

struct EachLetter : Tracing, ::testing::WithParamInterface<size_t> {
    const LetterTrace& letter() const { return letterTraces()[GetParam()]; }
    void SetUp() override {
        // The base set-up goes first: toPicker() presses a main menu button and needs the app
        // running.
        Tracing::SetUp();
        toPicker();
        open(letter());
    }
    // Looks in each place a written letter leaves its mark: the screen's state, the spoken name,
    // the journal and the stored file. These hold totals, so it only works while the test has
    // written no letter at all.
    void expectNotWritten(const char* how) {
        TraceState s = screen().state();
        EXPECT_FALSE(s.done) << how;
        EXPECT_EQ(s.lettersDone, 0u) << how;
        EXPECT_EQ(spoken(letterNameCue(letter())), 0u) << how;
        for (const JournalEntry& e : h->app().journal().entries()) EXPECT_NE(e.kind, JournalKind::Written) << how;
        EXPECT_FALSE(h->storage->exists(LettersWritten::kFileName)) << how;
    }
};

TEST_P(EachLetter, FollowingEachStrokeWritesTheLetterAndTheBeeSaysItsName) {
    const LetterTrace& t = letter();
    for (size_t i = 0; i < t.strokes.size(); ++i) {
        // `current` is the position of the stroke awaited. With two strokes it reads 0, then 1,
        // and ends at 2, one past the last, once the letter is done.
        EXPECT_EQ(screen().state().current, i);
        run(followStroke(t.strokes[i]));
    }
    TraceState s = screen().state();
    EXPECT_TRUE(s.done);
    EXPECT_EQ(s.current, t.strokes.size());
    EXPECT_FLOAT_EQ(s.filled, 1);
    EXPECT_EQ(s.lettersDone, 1u);
    EXPECT_EQ(spoken(letterNameCue(t)), 1u);
    EXPECT_EQ(spoken("lembut"), 0u);
    EXPECT_TRUE(need("mc_bintangtulis")->visible);
    EXPECT_EQ(h->storage->read(LettersWritten::kFileName), std::string(t.key) + "\n");
    const auto& journal = h->app().journal().entries();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back().kind, JournalKind::Written);
    EXPECT_EQ(journal.back().a, t.index);
    EXPECT_EQ(journal.back().s1, t.key);
}

TEST_P(EachLetter, BackwardsSkippingStrayingOrScribblingDoesNotWriteIt) {
    const LetterTrace& t = letter();
    run(followLetter(t, true));
    expectNotWritten("traced backwards");

    // Every stroke but one: the letter waits at the stroke skipped.
    if (t.strokes.size() > 1) {
        // Leaves out the second stroke, so the first is accepted and the later ones, drawn out of
        // turn, must not count.
        std::string skipping;
        for (size_t i = 0; i < t.strokes.size(); ++i)
            if (i != 1) skipping += followStroke(t.strokes[i]);
        run(skipping);
        expectNotWritten("a stroke skipped");
        EXPECT_EQ(screen().state().current, 1u);
        // Leaving and opening the letter again drops the stroke already accepted; the checks below
        // expect the first stroke to be awaited.
        press("btn_kembalipilih");
        open(t);
    }

    // Halfway along the first stroke the finger leaves the corridor: the stroke starts again.
    const TraceStroke& first = t.strokes.front();
    // Used only to measure the guide: it gives length, points and directions, and receives no
    // touches.
    StrokeTracer along(first, {.corridor = TracingScreen::kCorridor});
    const TracePoint half = along.at(along.length() / 2), d = along.direction(along.length() / 2);
    // Turns the direction a quarter and goes two corridors that way. For a stroke running right, d
    // = (1,0), the point lies straight below the middle.
    const TracePoint off{half.x - d.y * 2 * TracingScreen::kCorridor, half.y + d.x * 2 * TracingScreen::kCorridor};
    std::string straying = pointerLine("down", first.points.front());
    for (float a = 6; a < along.length() / 2; a += 6) straying += pointerLine("move", along.at(a));
    // After straying, the finger goes to the stroke's end and lifts there, which must not complete
    // it.
    straying += movesBetween(half, off, 6) + movesBetween(off, first.points.back(), 6) + pointerLine("up", first.points.back());
    // The gestures above may already have played the cue, so only the difference counts.
    const size_t softBefore = spoken("lembut");
    run(straying);
    expectNotWritten("leaving the corridor halfway");
    EXPECT_EQ(screen().state().current, 0u);
    EXPECT_FLOAT_EQ(screen().state().filled, 0);
    EXPECT_EQ(spoken("lembut"), softBefore + 1) << "a stroke undone says so softly";
    // Its ink fades away over a few frames.
    EXPECT_FALSE(need("gambar_tinta")->sprites.empty());
    rt().runFrames(5);
    EXPECT_TRUE(need("gambar_tinta")->sprites.empty());
    // The layer is opaque again once emptied; left faded, it would hide the ink of the next try.
    EXPECT_FLOAT_EQ(need("gambar_tinta")->alpha, 1);

    float length = 0;
    for (const TraceStroke& s : t.strokes) length += strokeLength(s);
    for (unsigned seed = 1; seed <= 3; ++seed) {
        // As long as the letter's own strokes together, so the scribble doesn't fail merely for
        // being short. The seeds are fixed per letter, so a failure comes back on the next run.
        run(scribble(length, seed * 7919 + unsigned(GetParam())));
        expectNotWritten("a scribble");
    }
}

// The range leaves out its end, giving positions 0 to 27. The key becomes part of the test's name,
// so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(AllLetters, EachLetter, ::testing::Range<size_t>(0, 28),
                         [](const auto& info) { return std::string(letterTraces()[info.param].key); });

TEST_F(Tracing, FromTheLessonMenuToTheLettersAndBack) {
    toPicker();
    for (const LetterTrace& t : letterTraces()) EXPECT_TRUE(need("btn_tulis" + std::string(t.key))->wired(EventKind::Press));
    open(letterTraces()[4]);
    press("btn_kembalipilih");
    rt().runFrames(1);
    EXPECT_EQ(root().frame(), frames::tracingPicker);
    press("btn_kembalitulis");
    rt().runFrames(1);
    EXPECT_EQ(root().label(), "belajar");
    EXPECT_TRUE(need("btn_tulishuruf")->wired(EventKind::Press, "tulishuruf"));
}

TEST_F(Tracing, AWrittenLetterLeadsToTheNextAndThePickerShowsItWritten) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("tolvenira-tracing-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    HeadlessOptions kept;
    kept.storageDir = dir.string();
    // The fixture's app goes before another is booted with storage on disk.
    h.reset();
    boot(kept);
    toPicker();
    const auto& all = letterTraces();
    // Position 26 is the last letter but one, so one written letter tests the step onward and the
    // next tests the return to the picker.
    open(all[26]);
    run(followLetter(all[26]));
    waitForLetter(28);
    ASSERT_EQ(screen().state().letter, &all[27]);
    EXPECT_FALSE(screen().state().done);
    EXPECT_FALSE(need("mc_bintangtulis")->visible);
    // The last letter leads back to the picker.
    run(followLetter(all[27]));
    for (int i = 0; i < 200 && root().frame() != frames::tracingPicker; ++i) rt().runFrames(1);
    ASSERT_EQ(root().frame(), frames::tracingPicker);
    for (const LetterTrace& t : all)
        EXPECT_EQ(need("bintang_tulis" + std::string(t.key))->visible, t.index >= 27) << t.key;

    // Kept between runs, like the scores.
    h.reset();
    boot(kept);
    toPicker();
    EXPECT_TRUE(need("bintang_tulisya")->visible);
    EXPECT_FALSE(need("bintang_tulisalif")->visible);
    // This app has written nothing itself: the 2 comes from the stored file.
    EXPECT_EQ(screen().state().lettersDone, 2u);
    h.reset();
    std::filesystem::remove_all(dir);
}

TEST_F(Tracing, LeavingMidLetterStopsTheNextLetterFromComing) {
    toPicker();
    open(letterTraces()[0]);
    run(followLetter(letterTraces()[0]));
    press("btn_kembalipilih");
    // Waits half a second past the time the next letter would come, so a move still pending would
    // show.
    rt().waitMs(TracingScreen::kNextLetterMs + 500);
    EXPECT_EQ(root().frame(), frames::tracingPicker);
}

TEST_F(Tracing, TheDumpShowsTheLetterAsTheScreenFollowsIt) {
    // Runs a script of the one command and returns what it printed; the error stream is not looked
    // at.
    auto dump = [&] {
        std::istringstream in("dump\n");
        std::ostringstream o, e;
        runScript(*h, in, o, e);
        return o.str();
    };
    EXPECT_EQ(dump().find("\"trace\""), std::string::npos) << "only on the tracing screen";
    toPicker();
    EXPECT_EQ(dump().find("\"trace\""), std::string::npos) << "not on the picker";
    open(letterTraces()[1]);
    const std::string shape =
        "\"trace\":{\"letter\":\"ب\",\"index\":2,\"strokes\":[{\"points\":[[617,85],[618,115],";
    EXPECT_NE(dump().find(shape), std::string::npos) << dump().substr(0, 200);
    EXPECT_NE(dump().find("{\"points\":[[453,368]],\"dot\":true}],\"current\":0,\"filled\":0,\"done\":false,\"lettersDone\":0}"),
              std::string::npos);
    // Halfway along the first stroke.
    const TraceStroke& first = letterTraces()[1].strokes[0];
    StrokeTracer along(first, {.corridor = TracingScreen::kCorridor});
    std::string half = pointerLine("down", first.points[0]);
    for (float a = 6; a <= along.length() / 2; a += 6) half += pointerLine("move", along.at(a));
    // The gesture has no lift, so the share is read with the finger still down. It should be near
    // one half, and the bounds leave 0.1 either way for the steps of 6.
    run(half);
    const float filled = screen().state().filled;
    EXPECT_GT(filled, 0.4f);
    EXPECT_LT(filled, 0.6f);
}

// ------------------------------------------------------------------ the file

TEST(LettersWritten, BadFilesLoseNothing) {
    struct Case {
        const char* name;
        std::optional<std::string> before;  // none: no file
        bool makeUnreadable;
        std::string after;  // after marking "ba"; "" when the file must stay as it was
        size_t count;
    };
    // In the third case the carriage return after "alif" must not spoil the key, while "zz" and
    // the blank line vanish when the file is rewritten.
    const std::vector<Case> cases = {
        {"no file yet", std::nullopt, false, "ba\n", 1},
        {"letters kept in the letter page's order", "ya\nalif\n", false, "alif\nba\nya\n", 3},
        {"lines that name no letter are passed over", "alif\r\nzz\n\nBA\n", false, "alif\nba\n", 2},
        {"a file that cannot be read is left alone", "alif\n", true, "", 1},
    };
    for (const Case& k : cases) {
        auto dir = std::filesystem::temp_directory_path() / ("tolvenira-written-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const auto file = dir / LettersWritten::kFileName;
        // A directory under the file's name can be neither read nor written as a file. The mark
        // then lives in memory alone, hence the count of 1 without "alif".
        if (k.makeUnreadable) std::filesystem::create_directory(file);  // there, but not a file
        else if (k.before) DirectoryStorage(dir.string()).write(LettersWritten::kFileName, *k.before);
        DirectoryStorage storage(dir.string());
        LettersWritten w(storage);
        w.load();
        w.mark("ba");
        EXPECT_TRUE(w.written("ba")) << k.name;
        EXPECT_EQ(w.count(), k.count) << k.name;
        if (k.after.empty()) EXPECT_TRUE(std::filesystem::is_directory(file)) << k.name;
        else EXPECT_EQ(storage.read(LettersWritten::kFileName), k.after) << k.name;
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
