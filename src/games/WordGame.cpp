/*
 * Lays out a timed spelling game on one scene: intro, word pages, time-up run and result. The
 * constructor registers labels, clips, elements and handlers once; frame entries, touches and
 * clock ticks then drive the play. Entering a page records where its pieces and slots lie and
 * zeroes its counter; a release locks a piece onto its slot or sends it back, and the last one
 * needed raises the score and brings up another page. The clock runs on across pages until it
 * starts the time-up run, which plays through to the result.
 */
#include "games/WordGame.h"

#include <memory>

#include "progress/PracticeJournal.h"
#include "shell/AdMarkers.h"
#include "content/ShownLatin.h"
#include "content/Texts.h"
#include "progress/LevelScoreStore.h"
#include "progress/NumberRule.h"
#include "progress/StarClips.h"
#include "progress/StarRating.h"
#include "shell/Look.h"

namespace tv {

namespace {

constexpr const char* kScene = "bermain5";

using look::colour::ink;
using look::colour::white;
constexpr uint32_t kSlotLetter = 0x2b2d4238;  // the faint letter drawn in an empty slot
constexpr uint32_t kReading = 0x8344adff;     // berry's dark shade: the reading stands out on white

// The second piece of a letter on a page (its name ends in "1") has its own
// tint, and so has its slot, so that a child can tell the two apart.
bool isTwin(std::string_view piece) { return !piece.empty() && piece.back() == '1'; }

std::string tileType(const WordPieceDef& p) {
    return "games_word_tile_" + std::string(p.letter.key) + (isTwin(p.piece) ? "_twin" : "");
}
std::string slotType(const WordPieceDef& p) {
    return "games_word_slot_" + std::string(p.letter.key) + (isTwin(p.piece) ? "_twin" : "");
}
std::string pieceName(const WordPieceDef& p) { return "mc_" + std::string(p.piece); }
std::string slotName(const WordPieceDef& p) { return "mc_tempat" + std::string(p.piece); }
std::string downHandler(const WordPieceDef& p) { return std::string(p.piece) + "down"; }
std::string upHandler(const WordPieceDef& p) { return std::string(p.piece) + "up"; }

// A page owns its frames up to the one before the next page starts: the first runs from intro + 2
// to intro + 9. The last page has no successor and ends just before the time-up run.
int pageLast(size_t index) {
    return index + 1 < wordframes::pages.size() ? wordframes::pages[index + 1] - 1 : wordframes::gameOver - 1;
}

ScreenRef here(std::string_view label) { return ScreenRef::label(kScene, std::string(label)); }

// Left edge of a slot: the word's first letter is on the right.
float slotX(const WordPageDef& page, int slot) {
    using namespace wordlayout;
    // The row is centred on x = 400. With three slots in one word, total is 240 + 16 = 256 and
    // right is 528, so slots 0, 1 and 2 start at 448, 360 and 272.
    const int n = page.completion;
    const int gaps = static_cast<int>(page.wordStarts.size());
    const float total = n * tile + (n - 1) * (slotStep - tile) + gaps * wordGap;
    const float right = 400 + total / 2;
    // A slot at or past a word start moves left by one gap for each such start. With four slots
    // and a start at 2, right is 590 and the left edges are 510, 422, 298 and 210.
    int gapsBefore = 0;
    for (int s : page.wordStarts)
        if (s <= slot) ++gapsBefore;
    return right - tile - slot * slotStep - gapsBefore * wordGap;
}

}  // namespace

WordGame::WordGame(App& app) : MyTimerb(app.rt.scheduler()), app_(app), root_(app.root()) {
    Document& d = app_.doc;
    // wordPages() and wordframes::pages are read by the same index here and below, so they must
    // agree in length and order.
    for (size_t i = 0; i < wordframes::pages.size(); ++i)
        d.label(std::string(wordPages()[i].label), wordframes::pages[i]);
    d.label("gameover6", wordframes::gameOver);

    defineClipTypes();
    starclips::define(d);
    placeIntro();
    placeHud();
    for (size_t i = 0; i < wordPages().size(); ++i) placePage(i);
    placeGameOver();
    placeResult();
    defineHandlers();

    d.entry(wordframes::intro, [this] { root_.wire("btn_kembalimenu6a", EventKind::Release, "kembalimenu6a"); });
    d.entry(wordframes::introWait, [this] {
        root_.halt();
        root_.wire("btn_lat6mulai", EventKind::Press, "lat6mulai");
    });
    // The first page doubles as the start of a game: each entry to it resets the clock and the
    // score before the page itself is set up.
    d.entry(wordframes::pages[0], [this] {
        gameStart();
        pageSetUp(wordPages()[0]);
    });
    for (size_t i = 1; i < wordPages().size(); ++i) {
        // The handler keeps a pointer into the page table, not a copy, because counter() finds a
        // page by its address.
        const WordPageDef* page = &wordPages()[i];
        d.entry(wordframes::pages[i], [this, page] { pageSetUp(*page); });
    }
    d.entry(wordframes::result, [this] { resultEntry(); });
}

// The index is the page's distance from the start of the table, so the argument must be an element
// of wordPages() itself; a copy would give a meaningless index. The list must stay in page order.
int& WordGame::counter(const WordPageDef& page) {
    int* all[] = {&hasil, &hasil1, &hasil2, &hasil3, &hasil4, &hasil5, &hasil6, &hasil7, &hasil8};
    return *all[&page - wordPages().data()];
}

// ---------------------------------------------------------------- the look

void WordGame::defineClipTypes() {
    Document& d = app_.doc;
    using namespace wordlayout;
    auto define = [&](const std::string& name, const char* art, std::string_view glyph, uint32_t colour) {
        if (d.findClipType(name)) return;
        ClipType& t = d.clipType(name);
        t.width = tile;
        t.height = tile;
        t.timeline.frameCount = 1;
        t.frameArt = {{look::art(art, 0, 0, tile, tile),
                       // On the face, inside the outline and above the shadow.
                       look::label(std::string(glyph), 11, 9, tile - 22, tile - 21, look::arabic(48, colour))}};
    };
    for (const WordPageDef& page : wordPages())
        for (const WordPieceDef& p : page.pieces) {
            const bool twin = isTwin(p.piece);
            define(tileType(p), twin ? "games_word_tile_twin" : "games_word_tile", p.letter.glyph, ink);
            if (p.slot >= 0)
                define(slotType(p), twin ? "games_word_slot_twin" : "games_word_slot", p.letter.glyph, kSlotLetter);
        }
}

void WordGame::placeIntro() {
    Document& d = app_.doc;
    const int a = wordframes::intro, b = wordframes::introWait;
    d.place(ElementKind::Picture, "", a, b, look::picture("games_word_bg", 0, 0, 800, 480), -10);
    d.place(ElementKind::Text, "", a, b, look::text(tr("word.title"), 200, 54, 400, 60, look::latin(46, ink)));
    d.place(ElementKind::Picture, "", a, b, look::picture("games_word_intro", 236, 116, 328, 190));
    d.place(ElementKind::Text, "", a, b,
            look::text(tr("word.drag_hint"), 150, 318, 500, 40, look::latin(28, ink)));
    d.place(ElementKind::Button, "btn_lat6mulai", a, b,
            look::captioned("games_word_btn_start", tr("word.start"), 300, 370, 200, 90, look::latin(40, look::textOn(look::colour::grass))));
    d.place(ElementKind::Button, "btn_kembalimenu6a", a, b, look::button("games_word_btn_back", 14, 12, 72, 72));
    // The game menu's banner does not follow the child into the game.
    d.place(ElementKind::Clip, "", a, a, adclips::marker(adclips::kHide));
}

void WordGame::placeHud() {
    Document& d = app_.doc;
    const int a = wordframes::pages[0], over = wordframes::result - 1;
    // One background, timer and score for every page and the time-up run.
    d.place(ElementKind::Picture, "", a, over, look::picture("games_word_bg", 0, 0, 800, 480), -10);
    // The top centre stays free for a banner that an earlier screen may have left
    // showing; time and score stand on either side of it, each number clear of its picture.
    d.place(ElementKind::Picture, "", a, over, look::picture("games_word_hud_timer", 96, 8, 140, 80), 5);
    d.place(ElementKind::Text, "timer_txt5", a, over, look::text("120", 148, 14, 80, 60, look::latin(40, ink)), 5);
    d.place(ElementKind::Picture, "", a, over, look::picture("games_word_hud_score", 656, 8, 140, 80), 5);
    d.place(ElementKind::Text, "skor6_txt", a, over, look::text("0", 710, 14, 80, 60, look::latin(40, ink)), 5);
    // The button ends with the last page: once the time-up run begins, play goes on to the result
    // without a way out.
    d.place(ElementKind::Button, "btn_kembalimenu6a1", a, wordframes::gameOver - 1,
            look::button("games_word_btn_back", 14, 12, 72, 72), 5);
}

void WordGame::placePage(size_t index) {
    Document& d = app_.doc;
    using namespace wordlayout;
    const WordPageDef& page = wordPages()[index];
    const int a = wordframes::pages[index], b = pageLast(index);
    // The whole word, vowelled, as the hint above the slots.
    // The word, marks and all, and its reading each have a band of the card's face.
    d.place(ElementKind::Picture, "", a, b, look::picture("games_word_hint", 150, 86, 500, 136), -5);
    d.place(ElementKind::Text, "", a, b, look::text(std::string(page.hint), 200, 96, 400, 77, look::arabic(42, ink)));
    d.place(ElementKind::Text, "", a, b,
            look::text(shownReading(page.reading, page.hint), 200, 173, 400, 28, look::latin(look::type::label, kReading)));
    d.place(ElementKind::Picture, "", a, b, look::picture("games_word_tray", 20, trayY - 14, 760, tile + 28), -5);
    for (const WordPieceDef& p : page.pieces) {
        if (p.slot < 0) continue;
        ElementInit s = look::clip(slotType(p), slotX(page, p.slot), slotY, tile, tile);
        s.pointer = false;
        d.place(ElementKind::Clip, slotName(p), a, b, s, 0);
    }
    // Eight pieces fill the tray: the eighth starts at 38 + 7 * 92 = 682 and ends at 762, inside
    // the tray picture's right edge of 780. A ninth would run past it.
    float x = trayX;
    for (const WordPieceDef& p : page.pieces) {
        ElementInit t = look::clip(tileType(p), x, trayY, tile, tile);
        t.handCursor = true;
        d.place(ElementKind::Clip, pieceName(p), a, b, t, 10);
        x += trayStep;
    }
}

void WordGame::placeGameOver() {
    Document& d = app_.doc;
    const int a = wordframes::gameOver, b = wordframes::result - 1;
    // The picture slides from above the screen to y = 150 in fifteen frames, and the second tween
    // holds it there. The text waits for it to land, then fades in over ten frames.
    d.place(ElementKind::Picture, "", a, b, look::picture("games_word_timeup", 200, -200, 400, 200), 8)
        .tween(a, a + 15, 200, -200, 200, 150)
        .tween(a + 16, b, 200, 150, 200, 150);
    d.place(ElementKind::Text, "", a + 15, b, look::text(tr("common.time_up"), 220, 287, 360, 58, look::latin(40, white)), 8)
        .fade(a + 15, a + 25, 0, 1);
}

void WordGame::placeResult() {
    Document& d = app_.doc;
    const int a = wordframes::result, b = wordframes::sceneLast;
    d.place(ElementKind::Picture, "", a, b, look::picture("games_word_bg", 0, 0, 800, 480), -10);
    d.place(ElementKind::Picture, "", a, b, look::picture("games_word_result_panel", 150, 40, 500, 400), -5);
    d.place(ElementKind::Clip, "bintang5", a, b, starclips::result(220, 70));
    d.place(ElementKind::Text, "", a, b, look::text(tr("word.score"), 200, 196, 200, 50, look::latin(34, ink)));
    d.place(ElementKind::Text, "txt_hasil6a", a, b, look::text("0", 400, 186, 200, 70, look::latin(60, ink)));
    d.place(ElementKind::Text, "", a, b, look::text(tr("word.best"), 200, 272, 200, 44, look::latin(28, ink)));
    d.place(ElementKind::Text, "txt_load5", a, b, look::text("0", 400, 266, 200, 52, look::latin(40, ink)));
    d.place(ElementKind::Button, "btn_kembalimenuhasil6a", a, b,
            look::button("games_word_btn_home", 352, 340, 96, 96));
}

// ---------------------------------------------------------------- handlers

void WordGame::defineHandlers() {
    RootTimeline& r = root_;
    // Intro: straight back to the game menu, or start the game.
    r.define("kembalimenu6a", [this] { root_.stopAt(ScreenRef::frame("menu bermain", 1)); });
    r.define("lat6mulai", [this] { root_.stopAt(here("latihan6a")); });
    // During play: back to the game menu, nothing saved.
    r.define("kembalimenu6a1", [this] {
        root_.playFrom(ScreenRef::label("menu bermain", "loading2"));
        // A countdown left running would pull the child out of the menu into the time-up run when
        // it reached zero.
        stopCountdown();
    });
    // The result screen: keep a better score, then back to the game menu.
    r.define("kembalimenuhasil6a", [this] {
        // Both numbers were set on entry to the result screen, and the new score is offered to the
        // store only by this button.
        app_.scores().saveIfBetter(5, nilai1e, nilai2e, root_.text("txt_hasil6a"));
        root_.playFrom(ScreenRef::label("menu bermain", "loading2"));
        stopCountdown();
    });
    r.define("countdown6", [this] { countdown6(); });
    r.define("acakiitu6", [this] { acakiitu6(); });
    for (const WordPageDef& page : wordPages())
        for (const WordPieceDef& p : page.pieces) {
            r.define(downHandler(p), [this](Event& ev) { pressPiece(ev); });
            r.define(upHandler(p), [this](Event& ev) { releasePiece(ev); });
        }
}

void WordGame::gameStart() {
    // The count must be set before the ticks begin, since countdown6() only subtracts from it.
    // With 120 ticks at 1000 ms, the last tick brings it to 0.
    nCountb = kSeconds;
    root_.setText("timer_txt5", scoreText(nCountb));
    // A fresh countdown; whatever an earlier game left running ends here.
    MyTimerb.start([this] { countdown6(); }, 1000, kSeconds);
    skor6 = 0;
    root_.setText("skor6_txt", scoreText(skor6));
    root_.wire("btn_kembalimenu6a1", EventKind::Release, "kembalimenu6a1");
    root_.halt();
}

void WordGame::pageSetUp(const WordPageDef& page) {
    root_.halt();
    counter(page) = 0;
    for (const WordPieceDef& p : page.pieces) {
        Element* e = root_.el(pieceName(p));
        if (!e) continue;
        PiecePlace& place = places[std::string(p.piece)];
        // Places are read from the elements while the pieces still stand in the tray, so this must
        // run on entry, before a drag can move them. A piece without a slot keeps 0, 0 as its slot
        // place, which dropPiece() never uses.
        place = PiecePlace{e->x, e->y, 0, 0};
        if (p.slot >= 0)
            if (Element* s = root_.el(slotName(p))) {
                place.xtempat = s->x;
                place.ytempat = s->y;
            }
        root_.wire(e, EventKind::Press, downHandler(p));
        root_.wire(e, EventKind::Release, upHandler(p));
    }
}

void WordGame::pressPiece(Event& ev) { app_.rt.startDrag(ev.currentTarget); }

void WordGame::releasePiece(Event& ev) {
    const WordPageDef* page = pageOnScreen();
    if (!page) return;
    // A release that lands on another loose piece lying above the one being
    // dragged belongs to the dragged one.
    Element* piece = ev.currentTarget;
    Element* dragged = app_.rt.dragging();
    // A placed piece has lost its release handler, so the last test keeps it from being taken for
    // the dragged one.
    if (dragged && dragged != piece && pieceOf(*page, dragged) && dragged->wired(EventKind::Release))
        piece = dragged;
    if (const WordPieceDef* def = pieceOf(*page, piece)) dropPiece(piece, *page, *def);
}

void WordGame::dropPiece(Element* piece, const WordPageDef& page, const WordPieceDef& def) {
    const PiecePlace place = places[std::string(def.piece)];
    if (def.slot >= 0) {
        DropHit hit = app_.rt.dropTarget(piece);
        Element* slot = root_.el(slotName(def));
        // Only the piece's own slot counts. When a word has a letter twice, dropping one on the
        // other's slot sends it back to the tray, even though the letter matches.
        if (hit.part && slot && hit.container == slot) {
            piece->setPosition(place.xtempat, place.ytempat);
            int& placed = counter(page);
            ++placed;
            // Placed: it stays on its slot and lets every touch pass through.
            root_.unwire(piece, EventKind::Press, downHandler(def));
            root_.unwire(piece, EventKind::Release, upHandler(def));
            piece->pointer = false;
            piece->handCursor = false;
            app_.rt.stopDrag();
            // A placed piece is unwired and cannot be counted twice, so equality is reached once
            // per visit. On a page needing three, the third drop raises the count from 2 to 3 and
            // a score of 10 becomes 15.
            if (placed == page.completion) {
                skor6 += 5;
                root_.setText("skor6_txt", scoreText(skor6));
                // The jump comes last, once the piece has been let go, because it can leave the
                // page this piece belongs to. Pages with no fixed successor draw the next one at
                // random.
                if (!page.next.empty()) root_.stopAt(here(page.next));
                else acakiitu6();
            }
            return;
        }
    }
    piece->setPosition(place.x, place.y);
    app_.rt.stopDrag();
}

void WordGame::acakiitu6() {
    const ScreenRef next = here(wordDrawLabels()[static_cast<size_t>(app_.randomChoice(8))]);
    // Drawing the page on screen shows it afresh: pieces back in the tray,
    // counter at 0, as if it had been entered from another page.
    if (root_.resolve(next) == root_.frame()) root_.reshow();
    else root_.playFrom(next);
}

void WordGame::countdown6() {
    --nCountb;
    root_.setText("timer_txt5", scoreText(nCountb));
    // The jump is made whatever page is showing, and an unfinished word earns nothing, since
    // points are added only by its last piece.
    if (nCountb == 0) root_.playFrom(here("gameover6"));
}

void WordGame::resultEntry() {
    root_.halt();
    // The text must be written first, because nilai1e is read back from this field below; the
    // button later passes the same text on to be saved.
    root_.setText("txt_hasil6a", scoreText(skor6));
    app_.journal().played(5, skor6, kSeconds);
    StoredBest stored = app_.scores().readStored(5);
    root_.setText("txt_load5", stored.text);
    nilai1e = scoreNumber(root_.text("txt_hasil6a"));
    nilai2e = stored.value;
    root_.wire("btn_kembalimenuhasil6a", EventKind::Release, "kembalimenuhasil6a");
    starclips::play(root_.el("bintang5"), StarRating::starsFor(skor6, StarSets::level5));
}

const WordPageDef* WordGame::pageOnScreen() const {
    const int f = root_.frame();
    for (size_t i = 0; i < wordframes::pages.size(); ++i)
        if (f >= wordframes::pages[i] && f <= pageLast(i)) return &wordPages()[i];
    return nullptr;
}

const WordPieceDef* WordGame::pieceOf(const WordPageDef& page, const Element* e) const {
    if (!e) return nullptr;
    // The name alone is not enough: the element must also be the one the root now finds under that
    // name, so a same-named element elsewhere gives null.
    for (const WordPieceDef& p : page.pieces)
        if (e->name() == pieceName(p) && root_.el(pieceName(p)) == e) return &p;
    return nullptr;
}

// The app must keep the object alive, since the registered handlers and frame entries hold a
// pointer to it.
void installWordGame(App& app) { app.own(std::make_unique<WordGame>(app)); }

}  // namespace tv
