// The word game of level 5 through the headless app: pages and their
// completion, drops that count and drops that do not, the next-page draw, the
// countdown, the result screen and the ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "content/WordGameContent.h"
#include "driver/Driver.h"
#include "driver/HeadlessApp.h"
#include "games/WordGame.h"

using namespace tv;

namespace {

// The draw value that leads to a label.
double drawFor(std::string_view label) {
    auto labels = wordDrawLabels();
    for (size_t v = 0; v < labels.size(); ++v)
        if (labels[v] == label) return (double(v) + 0.5) / 8.0;
    ADD_FAILURE() << "no draw leads to " << label;
    return 0;
}

std::string pieceEl(const WordPieceDef& p) { return "mc_" + std::string(p.piece); }
std::string slotEl(const WordPieceDef& p) { return "mc_tempat" + std::string(p.piece); }

struct WordGameTest : tv::testing::AppTest {
    void SetUp() override {
        boot();
        root().stopAt(ScreenRef::frame("menu bermain", 1));
        toIntro();
    }

    // From the game menu's level-5 button to the halted intro.
    void toIntro() {
        ASSERT_EQ(root().scene().name, "menu bermain");
        ASSERT_NE(el("btn_bermain5"), nullptr);
        rt().pressOn(el("btn_bermain5"));
        rt().runFrames(3);
        ASSERT_EQ(root().frame(), wordframes::introWait);
    }
    void startGame() {
        ASSERT_NE(el("btn_lat6mulai"), nullptr);
        rt().pressOn(el("btn_lat6mulai"));
        ASSERT_EQ(root().label(), "latihan6a");
    }
    // The play back button, then the "loading2" run to the game menu.
    void leaveByPlayBack() {
        ASSERT_NE(el("btn_kembalimenu6a1"), nullptr);
        rt().releaseOn(el("btn_kembalimenu6a1"));
        EXPECT_EQ(root().scene().name, "menu bermain");
        EXPECT_EQ(root().label(), "loading2");
        rt().runFrames(40);
        ASSERT_EQ(root().sceneFrame(), 1);
    }
    static void centre(Element* e, float& x, float& y) {
        const Point c = e->worldBounds().centre();
        x = c.x;
        y = c.y;
    }
    // Grabs a piece a little off its centre, carries it and lets go at (x, y).
    void dropAt(const std::string& piece, float x, float y) {
        Element* e = el(piece);
        ASSERT_NE(e, nullptr) << piece;
        float cx, cy;
        centre(e, cx, cy);
        rt().pointerDown(cx + 10, cy - 6);
        rt().pointerMove((cx + x) / 2, (cy + y) / 2);
        rt().pointerMove(x, y);
        rt().pointerUp(x, y);
    }
    void dropOn(const std::string& piece, const std::string& target) {
        Element* t = el(target);
        ASSERT_NE(t, nullptr) << target;
        float x, y;
        centre(t, x, y);
        dropAt(piece, x, y);
    }
    const WordPageDef& page() {
        const WordPageDef* p = wordPage(root().label());
        EXPECT_NE(p, nullptr) << "not on a play page: frame " << root().frame();
        return p ? *p : wordPages()[0];
    }
    const WordPieceDef& piece(std::string_view name) {
        for (const WordPieceDef& p : page().pieces)
            if (p.piece == name) return p;
        ADD_FAILURE() << "no piece " << name << " on " << page().label;
        return page().pieces[0];
    }
    // Places every piece of the page on screen; the queued draw picks the next page.
    void completePage(double draw = 0.0) {
        h->random.queue(draw);
        const WordPageDef& p = page();
        for (const WordPieceDef& pc : p.pieces)
            if (pc.slot >= 0) dropOn(pieceEl(pc), slotEl(pc));
    }
    void toPage(std::string_view label) {
        startGame();
        if (label != "latihan6a") completePage(drawFor(label));
        ASSERT_EQ(root().label(), label);
    }
    struct Place {
        float x, y;
        bool operator==(const Place&) const = default;
    };
    Place at(const std::string& name) {
        Element* e = el(name);
        EXPECT_NE(e, nullptr) << name;
        return e ? Place{e->x, e->y} : Place{-1, -1};
    }
    std::map<std::string, Place> places() {
        std::map<std::string, Place> out;
        for (const WordPieceDef& p : page().pieces) out[pieceEl(p)] = at(pieceEl(p));
        return out;
    }
    bool loose(const std::string& name) {
        Element* e = el(name);
        return e && e->wired(EventKind::Press) && e->wired(EventKind::Release);
    }
    // Runs out the clock and the game-over run.
    void toResult() {
        rt().waitMs(121000);
        rt().runFrames(60);
        ASSERT_EQ(root().frame(), wordframes::result);
    }
    std::string stored() { return h->storage->read("levellima.txt").value_or("<missing>"); }
};

// ------------------------------------------------------------- the content

// Every page's slot letters, read in slot order, spell its hint without vowel marks.
TEST(WordGameContent, SlotLettersSpellTheHint) {
    for (const WordPageDef& page : wordPages()) {
        SCOPED_TRACE(std::string(page.label));
        std::map<int, std::string_view> bySlot;
        for (const WordPieceDef& p : page.pieces)
            if (p.slot >= 0) {
                EXPECT_TRUE(bySlot.emplace(p.slot, p.letter.glyph).second) << "slot " << p.slot << " twice";
            }
        ASSERT_EQ(int(bySlot.size()), page.completion);
        EXPECT_EQ(bySlot.rbegin()->first, page.completion - 1);
        std::string spelled;
        for (auto& [slot, glyph] : bySlot) spelled += glyph;
        // Strip the marks (U+064B..U+0652, U+0670) and the spaces from the hint.
        std::u32string letters;
        std::string hint(page.hint), plain;
        for (size_t i = 0; i < hint.size();) {
            unsigned char c = static_cast<unsigned char>(hint[i]);
            size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
            std::string ch = hint.substr(i, n);
            char32_t cp = n == 2 ? char32_t(((c & 0x1f) << 6) | (hint[i + 1] & 0x3f)) : char32_t(c);
            bool mark = n == 2 && ((cp >= 0x064b && cp <= 0x0652) || cp == 0x0670);
            if (!mark && ch != " ") plain += ch;
            i += n;
        }
        EXPECT_EQ(spelled, plain);
        EXPECT_EQ(page.pieces.size(), 8u);
    }
}

// ------------------------------------------------------------- the intro

TEST_F(WordGameTest, IntroHoldsWithItsTwoControls) {
    EXPECT_FALSE(root().playing());
    EXPECT_EQ(root().scene().name, "bermain5");
    EXPECT_TRUE(el("btn_kembalimenu6a")->wired(EventKind::Release, "kembalimenu6a"));
    EXPECT_TRUE(el("btn_lat6mulai")->wired(EventKind::Press, "lat6mulai"));
    EXPECT_FALSE(h->ads.bannerShown) << "the game menu's banner is hidden on the way in";
}

TEST_F(WordGameTest, IntroBackGoesStraightToTheGameMenu) {
    rt().releaseOn(el("btn_kembalimenu6a"));
    EXPECT_EQ(root().scene().name, "menu bermain");
    EXPECT_EQ(root().sceneFrame(), 1);
    EXPECT_NE(el("btn_bermain5"), nullptr);
}

// ------------------------------------------------------------- game start

TEST_F(WordGameTest, GameStartShowsFullTimeNoScoreAndLoosePieces) {
    startGame();
    EXPECT_FALSE(root().playing());
    EXPECT_EQ(root().text("timer_txt5"), "120");
    EXPECT_EQ(root().text("skor6_txt"), "0");
    EXPECT_TRUE(el("btn_kembalimenu6a1")->wired(EventKind::Release, "kembalimenu6a1"));
    for (const WordPieceDef& p : page().pieces) {
        Element* e = el(pieceEl(p));
        ASSERT_NE(e, nullptr) << p.piece;
        EXPECT_TRUE(e->wired(EventKind::Press, std::string(p.piece) + "down")) << p.piece;
        EXPECT_TRUE(e->wired(EventKind::Release, std::string(p.piece) + "up")) << p.piece;
        EXPECT_EQ(el(slotEl(p)) != nullptr, p.slot >= 0) << p.piece;
        EXPECT_GE(e->w, 64);
        EXPECT_GE(e->h, 64);
    }
}

// ------------------------------------------------------------- completion

// Every page: one piece short of its count it stays; the last piece scores 5
// and moves on, to "latihan6c" after "latihan6b" and by the draw otherwise.
// The slots run right to left from the word's first letter.
TEST_F(WordGameTest, EveryPageCompletesAtItsCountAndScoresFive) {
    const std::map<std::string_view, int> counts{
        {"latihan6a", 7}, {"latihan6b", 6}, {"latihan6c", 6}, {"latihan6d", 6}, {"latihan6e", 6},
        {"latihan6f", 6}, {"latihan6g", 6}, {"latihan6h", 6}, {"latihan6i", 7}};
    for (const WordPageDef& def : wordPages()) {
        SCOPED_TRACE(std::string(def.label));
        if (root().scene().name != "bermain5") toIntro();
        toPage(def.label);
        const int before = std::stoi(root().text("skor6_txt"));
        std::vector<const WordPieceDef*> slotted;
        for (const WordPieceDef& p : def.pieces)
            if (p.slot >= 0) slotted.push_back(&p);
        ASSERT_EQ(int(slotted.size()), counts.at(def.label));
        for (const WordPieceDef* a : slotted)
            for (const WordPieceDef* b : slotted)
                if (a->slot < b->slot) {
                    EXPECT_GT(el(slotEl(*a))->x, el(slotEl(*b))->x) << a->piece << " " << b->piece;
                }
        for (size_t i = 0; i + 1 < slotted.size(); ++i) {
            dropOn(pieceEl(*slotted[i]), slotEl(*slotted[i]));
            EXPECT_EQ(at(pieceEl(*slotted[i])), at(slotEl(*slotted[i]))) << "snapped onto its slot";
        }
        EXPECT_EQ(root().label(), def.label) << "one piece short";
        EXPECT_EQ(root().text("skor6_txt"), std::to_string(before));
        const std::string_view drawn = def.label == "latihan6h" ? "latihan6d" : "latihan6h";
        if (def.next.empty()) h->random.queue(drawFor(drawn));
        dropOn(pieceEl(*slotted.back()), slotEl(*slotted.back()));
        EXPECT_EQ(root().text("skor6_txt"), std::to_string(before + 5));
        EXPECT_EQ(root().label(), def.label == "latihan6b" ? "latihan6c" : drawn);
        EXPECT_FALSE(root().playing());
        leaveByPlayBack();
    }
}

// Whatever value is queued, "latihan6b" leads to "latihan6c" and draws nothing:
// the value is still there for the draw after "latihan6c".
TEST_F(WordGameTest, SecondPageAlwaysLeadsToTheThird) {
    startGame();
    for (double r : {0.0, 0.3, 0.99}) {
        SCOPED_TRACE(r);
        if (root().label() != "latihan6b") completePage(drawFor("latihan6b"));
        ASSERT_EQ(root().label(), "latihan6b");
        h->random.queue(r);
        for (const WordPieceDef& p : page().pieces)
            if (p.slot >= 0) dropOn(pieceEl(p), slotEl(p));
        EXPECT_EQ(root().label(), "latihan6c");
        for (const WordPieceDef& p : page().pieces)
            if (p.slot >= 0) dropOn(pieceEl(p), slotEl(p));
        EXPECT_EQ(root().label(), wordDrawLabels()[size_t(r * 8)]);
    }
}

// ------------------------------------------------------------- drops that do not count

TEST_F(WordGameTest, WrongDropsGoBackAndCountNothing) {
    startGame();  // بِسْمِ اللَّهِ, distractor mc_haaa
    const auto start = places();
    // Put the sin in place first, so that a placed piece can be a target.
    dropOn("mc_sina", "mc_tempatsina");
    ASSERT_FALSE(loose("mc_sina"));
    struct Case {
        std::string piece, target;  // no target: the open background
    };
    std::vector<Case> cases{
        {"mc_baa", "mc_tempatmima"},    // another piece's slot
        {"mc_baa", "mc_sina"},          // a placed piece
        {"mc_baa", "mc_lama"},          // a loose piece in the tray
        {"mc_lama", "mc_haaa"},         // a loose piece lying above the dragged one
        {"mc_baa", ""},                 // the background
        {"mc_lama", "mc_tempatlama1"},  // the other lam's slot
        {"mc_lama1", "mc_tempatlama"},
    };
    for (const WordPieceDef& p : page().pieces)  // the distractor on every slot
        if (p.slot >= 0) cases.push_back({"mc_haaa", slotEl(p)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece + " on " + (c.target.empty() ? "the background" : c.target));
        if (!c.target.empty()) dropOn(c.piece, c.target);
        else dropAt(c.piece, 400, 310);
        EXPECT_EQ(at(c.piece), start.at(c.piece)) << "back at its start place";
        EXPECT_TRUE(loose(c.piece));
        EXPECT_EQ(rt().dragging(), nullptr);
    }
    EXPECT_EQ(root().text("skor6_txt"), "0");
    // Only the sin counted: the six others still complete the page.
    h->random.queue(drawFor("latihan6e"));
    int placed = 1;
    for (const WordPieceDef& p : page().pieces) {
        if (p.slot < 0 || p.piece == "sina") continue;
        ASSERT_EQ(root().label(), "latihan6a") << "after " << placed;
        dropOn(pieceEl(p), slotEl(p));
        ++placed;
    }
    EXPECT_EQ(root().label(), "latihan6e");
    EXPECT_EQ(root().text("skor6_txt"), "5");
}

TEST_F(WordGameTest, PlacedPieceReactsToNothing) {
    startGame();
    dropOn("mc_baa", "mc_tempatbaa");
    Element* ba = el("mc_baa");
    const Place onSlot = at("mc_baa");
    EXPECT_TRUE(ba->wirings().empty());
    // Press on it and pull: nothing moves, nothing drags.
    dropAt("mc_baa", 100, 380);
    EXPECT_EQ(at("mc_baa"), onSlot);
    rt().pressOn(ba);
    EXPECT_EQ(rt().dragging(), nullptr);
    rt().releaseOn(ba);
    EXPECT_EQ(at("mc_baa"), onSlot);
    EXPECT_EQ(root().label(), "latihan6a");
}

// ------------------------------------------------------------- the draw

// The page just finished drawn again shows afresh: fresh pieces in the tray,
// every one loose, and the counter back at 0.
TEST_F(WordGameTest, DrawOfThePageOnScreenShowsItAfresh) {
    startGame();
    completePage(drawFor("latihan6d"));
    ASSERT_EQ(root().label(), "latihan6d");
    const auto start = places();
    const uint64_t oldId = el("mc_aind")->id();
    completePage(drawFor("latihan6d"));
    EXPECT_EQ(root().label(), "latihan6d");
    EXPECT_FALSE(root().playing());
    EXPECT_EQ(root().text("skor6_txt"), "10");
    EXPECT_NE(el("mc_aind")->id(), oldId);
    EXPECT_EQ(places(), start);
    for (const WordPieceDef& p : page().pieces) EXPECT_TRUE(loose(pieceEl(p))) << p.piece;
    // Counter at 0: five placed pieces do not finish it, the sixth does.
    h->random.queue(drawFor("latihan6g"));
    int placed = 0;
    for (const WordPieceDef& p : page().pieces) {
        if (p.slot < 0) continue;
        EXPECT_EQ(root().label(), "latihan6d") << "after " << placed;
        dropOn(pieceEl(p), slotEl(p));
        ++placed;
    }
    EXPECT_EQ(root().label(), "latihan6g");
    EXPECT_EQ(root().text("skor6_txt"), "15");
}

// ------------------------------------------------------------- countdown and result

TEST_F(WordGameTest, CountdownRunsAcrossPagesFrom120To0) {
    startGame();
    rt().waitMs(30000);
    EXPECT_EQ(root().text("timer_txt5"), "90");
    completePage(drawFor("latihan6f"));
    EXPECT_EQ(root().text("timer_txt5"), "90") << "pages never touch the countdown";
    rt().waitMs(89000);
    EXPECT_EQ(root().text("timer_txt5"), "1");
    EXPECT_EQ(root().label(), "latihan6f");
    rt().waitMs(1000);
    EXPECT_EQ(root().text("timer_txt5"), "0");
    EXPECT_EQ(root().currentLabel(), "gameover6");
    EXPECT_TRUE(root().playing());
    rt().runFrames(60);
    EXPECT_EQ(root().frame(), wordframes::result);
    EXPECT_FALSE(root().playing());
    rt().waitMs(5000);
    EXPECT_EQ(root().frame(), wordframes::result) << "no tick after the last";
}

// The last tick during a drag: page and drag end, the piece counts nothing.
TEST_F(WordGameTest, TimeRunningOutMidDragCountsNothing) {
    startGame();
    completePage(drawFor("latihan6c"));
    const WordPieceDef& last = [&]() -> const WordPieceDef& {
        const WordPieceDef* l = nullptr;
        for (const WordPieceDef& p : page().pieces)
            if (p.slot >= 0) {
                if (l) dropOn(pieceEl(*l), slotEl(*l));
                l = &p;
            }
        return *l;
    }();
    rt().waitMs(119000 - 1);
    float cx, cy, tx, ty;
    centre(el(pieceEl(last)), cx, cy);
    centre(el(slotEl(last)), tx, ty);
    rt().pointerDown(cx, cy);
    rt().pointerMove(tx, ty);
    ASSERT_EQ(rt().dragging(), el(pieceEl(last)));
    rt().waitMs(1001);
    EXPECT_EQ(root().currentLabel(), "gameover6");
    EXPECT_EQ(rt().dragging(), nullptr);
    EXPECT_EQ(el(pieceEl(last)), nullptr);
    rt().pointerUp(tx, ty);
    EXPECT_EQ(root().text("skor6_txt"), "5");
    rt().runFrames(60);
    ASSERT_EQ(root().frame(), wordframes::result);
    EXPECT_EQ(root().text("txt_hasil6a"), "5");
}

// Pages completed, the score, and the level's own stars on the result screen;
// its back button keeps a better score.
TEST_F(WordGameTest, ScoreAndStarsOnTheResultScreen) {
    struct Case {
        int pages;
        const char* score;
        const char* stars;
    };
    const Case cases[] = {{20, "100", "empat"}, {15, "75", "tiga"}, {13, "65", "dua"},
                          {4, "20", "satu"},    {3, "15", "nol"},   {0, "0", "nol"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        SetUp();
        h->storage->write("levellima.txt", "15");
        startGame();
        for (int i = 0; i < c.pages; ++i) completePage(0.7);
        toResult();
        EXPECT_EQ(root().text("txt_hasil6a"), c.score);
        EXPECT_EQ(root().text("txt_load5"), "15");
        EXPECT_EQ(el("bintang5")->clipCurrentLabel(), c.stars);
        EXPECT_TRUE(el("btn_kembalimenuhasil6a")->wired(EventKind::Release, "kembalimenuhasil6a"));
        rt().releaseOn(el("btn_kembalimenuhasil6a"));
        EXPECT_EQ(root().scene().name, "menu bermain");
        EXPECT_EQ(root().label(), "loading2");
        EXPECT_EQ(stored(), c.pages > 3 ? c.score : "15") << "written only when better";
    }
}

// ------------------------------------------------------------- leaving and starting again

TEST_F(WordGameTest, PlayBackButtonSavesNothingAndStopsTheClock) {
    startGame();
    for (int i = 0; i < 5; ++i) completePage(0.4);
    leaveByPlayBack();
    EXPECT_EQ(stored(), "0");
    rt().waitMs(130000);
    EXPECT_EQ(root().scene().name, "menu bermain") << "no tick of the left game plays game over";
    EXPECT_EQ(root().sceneFrame(), 1);
    EXPECT_EQ(stored(), "0");
}

TEST_F(WordGameTest, StartingAgainGivesTheFullTime) {
    startGame();
    rt().waitMs(40500);
    EXPECT_EQ(root().text("timer_txt5"), "80");
    leaveByPlayBack();
    toIntro();
    startGame();
    EXPECT_EQ(root().text("timer_txt5"), "120");
    EXPECT_EQ(root().text("skor6_txt"), "0");
    rt().waitMs(119000);
    EXPECT_EQ(root().text("timer_txt5"), "1");
    EXPECT_EQ(root().label(), "latihan6a");
    rt().waitMs(1000);
    EXPECT_EQ(root().currentLabel(), "gameover6");
}

// The level plays no cue, stops none and asks nothing of the advertising SDK:
// from the intro to the result's back button only the ambience already running
// goes on (a loop may start its next round).
TEST_F(WordGameTest, NoSoundAndNoAdvertisingCall) {
    const auto soundingAtIntro = h->audio->sounding();
    const size_t playedBefore = h->audio->history().size();
    const size_t adCallsBefore = h->ads.calls().size();
    startGame();
    for (int i = 0; i < 3; ++i) completePage(drawFor("latihan6f"));
    dropAt("mc_aliff", 400, 310);
    toResult();
    for (const std::string& cue : soundingAtIntro) {
        const auto now = h->audio->sounding();
        EXPECT_NE(std::find(now.begin(), now.end(), cue), now.end()) << cue << " was stopped";
    }
    const auto& played = h->audio->history();
    for (size_t i = playedBefore; i < played.size(); ++i)
        EXPECT_NE(std::find(soundingAtIntro.begin(), soundingAtIntro.end(), played[i].cue), soundingAtIntro.end())
            << played[i].cue;
    rt().releaseOn(el("btn_kembalimenuhasil6a"));
    EXPECT_EQ(h->ads.calls().size(), adCallsBefore);
}

// ------------------------------------------------------------- through the driver

TEST_F(WordGameTest, DriverScriptDragsPiecesAndFixesTheDraw) {
    startGame();
    std::stringstream script, out, err;
    auto centreOf = [&](const char* name) {
        float x, y;
        centre(el(name), x, y);
        return std::to_string(int(x)) + " " + std::to_string(int(y));
    };
    script << "random 0.9\n";  // "latihan6i"
    for (const char* p : {"baa", "sina", "mima", "alifa", "lama", "lama1", "haa"})
        script << "drag mc_" << p << " " << centreOf((std::string("mc_tempat") + p).c_str()) << "\n";
    ASSERT_EQ(runScript(*h, script, out, err), 0) << err.str();
    EXPECT_EQ(root().label(), "latihan6i");
    EXPECT_EQ(root().text("skor6_txt"), "5");
}

}  // namespace
