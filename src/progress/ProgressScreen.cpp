/*
 * Draws what the practice journal adds up to as four cards, and handles the page's buttons. The
 * constructor defines the handlers, places the elements and registers entry(), which wires the
 * buttons, resets the page's state and calls draw(). draw() takes a fresh summary of the journal
 * into summary_ and pairs_, fills the cards from these two, and ends in showLevel(), which decides
 * whether the lower cards or the panel of last plays is visible. Exporting reads the journal's
 * entries directly, while starting again empties the journal and draws anew. Element names tie the
 * parts together: placing, wiring and drawing must use the same ones.
 */
#include "progress/ProgressScreen.h"

#include <algorithm>
#include <cmath>

#include "content/GameLevels.h"
#include "content/QuizContent.h"
#include "content/Texts.h"
#include "progress/CivilDate.h"
#include "progress/PracticeJournal.h"
#include "shell/Look.h"

namespace tv {

using look::colour::ink;

namespace {

constexpr const char* kArea = "ruang orang tua";
constexpr float kSmall = look::type::leastNote;  // the cards' figures
constexpr float kHeading = 20;                   // a card's title

// The cards, in design coordinates.
constexpr Rect kStagesCard{16, 88, 376, 150}, kMinutesCard{408, 88, 376, 150}, kGamesCard{16, 246, 472, 190},
    kLettersCard{496, 246, 288, 190};
// The lower cards hold a row of tiles, each one button a finger finds
// (kMinTouchSide wide), side by side under the card's title.
constexpr float kTileW = 88, kTileH = 136, kTilePitch = kTileW + 4, kTileInset = 8, kTileTop = 36;
// Gives the tile's place in page coordinates, with `i` counted from 0. The card widths are matched
// to this: five tiles need 8 + 4 * 92 + 88 = 464 of the games card's 472, and three need 280 of
// the letters card's 288, which leaves the same 8 on the right as on the left.
constexpr Rect tile(const Rect& card, size_t i) {
    return {card.x + kTileInset + float(i) * kTilePitch, card.y + kTileTop, kTileW, kTileH};
}
// A level's last plays: a panel over the games and letters cards.
constexpr Rect kPlaysPanel{16, 246, 768, 190};
// Its ten columns (score, bar, date), in its own coordinates.
constexpr float kColumnX = 18, kColumnPitch = 74, kColumnW = 70, kBarBottom = 146, kBarHeight = 70;

// Rows count from 0 in the code but from 1 in the names: row 0 is "btn_ucappasangan1".
std::string pairButton(size_t row) { return "btn_ucappasangan" + std::to_string(row + 1); }
// Takes the level's own number, not its position in kGameLevels.
std::string levelButton(int level) { return "btn_rinciankemajuan" + std::to_string(level); }

ElementInit pill(const char* art, const std::string& caption, float x, float y, float size, uint32_t face) {
    ElementInit b = look::button(art, x, y, 232, 64);
    // The caption has to stay the last sprite, because startAgain() changes the text of
    // sprites.back().
    b.sprites.push_back(look::label(caption, 12, 12, 208, 35, look::latin(size, look::textOn(face))));
    return b;
}

TextStyle left(float size) { return look::latin(size, ink, Align::Left); }

// A bar from `bottom` up, `share` of `height` filled, over its track.
void bar(std::vector<Sprite>& out, const char* fill, float x, float bottom, float w, float height, double share) {
    // The track goes in first so that the fill lies over it.
    out.push_back(look::art("progress_track", x, bottom - height, w, height));
    // A share outside 0..1 is clamped, so the fill cannot leave its track. A fill lower than one
    // unit is left out: 0.02 of a height of 28 is 0.56, and only the track is seen.
    const float h = float(std::clamp(share, 0.0, 1.0)) * height;
    if (h >= 1) out.push_back(look::art(fill, x, bottom - h, w, h));
}

std::string fraction(int a, int b) { return std::to_string(a) + "/" + std::to_string(b); }

// The cue that says a letter's name, from quiz level 1's table.
std::string letterCue(const std::string& letter) {
    // Returns the cue of the first question whose right answer is this letter, or an empty string
    // if the table has none; speakPair() checks for that.
    for (const quiz::LetterQuestion& q : quiz::level1())
        if (q.correct == letter) return q.promptCue;
    return {};
}

}  // namespace

// The journal has a single `changed` callback, and the one set here holds `this`, so the screen
// must still exist whenever the journal changes.
ProgressScreen::ProgressScreen(App& app) : app_(app), root_(app.root()) {
    defineHandlers();
    place();
    app_.doc.label("kemajuan", frames::progressPage);
    app_.doc.entry(frames::progressPage, [this] { entry(); });
    // A write refused later (a browser's database) is said on the page when it is shown.
    app_.journal().changed = [this] {
        // Only a failure is reported here, and only while this page is showing; on a later visit
        // entry() reads writeFailed() again and gives the same message.
        if (root_.frame() == frames::progressPage && app_.journal().writeFailed()) say(tr("progress.not_saved"));
    };
}

void ProgressScreen::place() {
    Document& d = app_.doc;
    const int f = frames::progressPage;
    d.place(ElementKind::Picture, "", f, f, look::picture("voice_bg", 0, 0, 800, 480));
    d.place(ElementKind::Button, "btn_kembalikemajuan", f, f, look::button("shell_btn_back", 16, look::grownUpHeaderY, 64, 64));
    d.place(ElementKind::Text, "txt_judulkemajuan", f, f,
            look::text(tr("progress.title"), 96, 14, 208, 48, look::latin(34, ink, Align::Left)));
    d.place(ElementKind::Button, "btn_eksporkemajuan", f, f,
            pill("voice_pill_berry", tr("progress.export"), 312, look::grownUpHeaderY, 24, look::colour::berry));
    d.place(ElementKind::Button, "btn_ulangkemajuan", f, f,
            pill("voice_pill_orange", tr("progress.start_again"), 552, look::grownUpHeaderY, 24, look::colour::orange));
    auto card = [&](const char* name, Rect r) {
        d.place(ElementKind::Picture, name, f, f, look::picture("progress_card", r.x, r.y, r.w, r.h));
    };
    card("gambar_tahap", kStagesCard);
    card("gambar_menit", kMinutesCard);
    card("gambar_permainan", kGamesCard);
    card("gambar_huruf", kLettersCard);
    // The tiles are placed without content; drawGames() and drawLetters() put their sprites in on
    // each draw().
    auto tileButton = [&](const std::string& name, const Rect& r) {
        d.place(ElementKind::Button, name, f, f, look::button("progress_tile", r.x, r.y, r.w, r.h));
    };
    for (size_t i = 0; i < kPairsShown; ++i) tileButton(pairButton(i), tile(kLettersCard, i));
    // The position comes from the index in kGameLevels and the name from the level's number.
    for (int i = 0; i < kGameLevelCount; ++i) tileButton(levelButton(kGameLevels[i].number), tile(kGamesCard, size_t(i)));
    // The panel covers the same area as the two lower cards, so it and its close button start
    // hidden until showLevel() swaps them in.
    ElementInit panel = look::picture("progress_card", kPlaysPanel.x, kPlaysPanel.y, kPlaysPanel.w, kPlaysPanel.h);
    panel.visible = false;
    d.place(ElementKind::Picture, "gambar_rincian", f, f, panel);
    // Set from the panel's right edge: 16 + 768 - 72 = 712, and with a width of 56 the button ends
    // 16 short of that edge.
    ElementInit close = look::button("progress_btn_close", kPlaysPanel.x + kPlaysPanel.w - 72, kPlaysPanel.y + 10, 56, 44);
    close.visible = false;
    d.place(ElementKind::Button, "btn_tutuprincian", f, f, close);
    d.place(ElementKind::Text, "txt_pesankemajuan", f, f, look::text("", 16, 440, 768, 36, look::latin(look::type::note, ink)));
}

void ProgressScreen::defineHandlers() {
    RootTimeline& r = root_;
    r.define("kembalikemajuan", [this] {
        app_.audio.stopAllSounds();
        root_.stopAt(ScreenRef::label(kArea, "ringkasan"));
    });
    r.define("eksporkemajuan", [this] { exportCsv(); });
    r.define("ulangkemajuan", [this] { startAgain(); });
    // `i` is captured by value, since the handler runs long after the loop has ended.
    for (size_t i = 0; i < kPairsShown; ++i) r.define("ucappasangan" + std::to_string(i + 1), [this, i] { speakPair(i); });
    // substr(4) cuts off "btn_", so the button "btn_rinciankemajuan3" has the handler
    // "rinciankemajuan3". entry() derives the name in the same way, and the two must stay alike.
    for (const GameLevel& lv : kGameLevels)
        r.define(levelButton(lv.number).substr(4), [this, n = lv.number] { showLevel(n); });
    r.define("tutuprincian", [this] { showLevel(0); });
}

void ProgressScreen::entry() {
    root_.halt();
    root_.wire("btn_kembalikemajuan", EventKind::Press, "kembalikemajuan");
    root_.wire("btn_eksporkemajuan", EventKind::Press, "eksporkemajuan");
    root_.wire("btn_ulangkemajuan", EventKind::Press, "ulangkemajuan");
    // All the pair buttons are wired, also those without a pair; showLevel() hides the spare ones
    // and speakPair() ignores a row past the end.
    for (size_t i = 0; i < kPairsShown; ++i)
        root_.wire(pairButton(i), EventKind::Press, "ucappasangan" + std::to_string(i + 1));
    for (const GameLevel& lv : kGameLevels)
        root_.wire(levelButton(lv.number), EventKind::Press, levelButton(lv.number).substr(4));
    root_.wire("btn_tutuprincian", EventKind::Press, "tutuprincian");
    // A "start again" left half confirmed does not outlast the visit, and its timer, if still
    // pending, finds confirm_ false and does nothing.
    confirm_ = false;
    levelShown_ = 0;
    draw();
    const PracticeJournal& j = app_.journal();
    // The unreadable file comes first because nothing is being written at all in that case; a
    // failed write is next, and the plain note is for when neither holds.
    say(!j.writable() ? tr("progress.unreadable") : j.writeFailed() ? tr("progress.not_saved") : tr("progress.note"));
}

// The summary and the pairs must be renewed before the cards are drawn and before showLevel(),
// which reads pairs_.size() to show the pair buttons and summary_ to fill the panel.
void ProgressScreen::draw() {
    summary_ = summarise(app_.journal().entries(), app_.journal().now());
    pairs_.clear();
    // Only level 1's confusions are taken, as letterCue() looks the letters up in that level's
    // table. The summary's order is kept, and the list stops at kPairsShown.
    for (const Confusion& c : summary_.confusions)
        if (c.level == 1 && pairs_.size() < kPairsShown) pairs_.push_back(c);
    if (Element* e = root_.el("gambar_tahap")) drawStages(*e);
    if (Element* e = root_.el("gambar_menit")) drawMinutes(*e);
    if (Element* e = root_.el("gambar_permainan")) drawGames(*e);
    if (Element* e = root_.el("gambar_huruf")) drawLetters(*e);
    // Passing the current level again keeps an open panel open and fills it with the new figures.
    showLevel(levelShown_);
}

// Opens the panel of a level's last plays in place of the lower cards (0:
// closes it); what it covers is neither drawn nor touched while it is open.
void ProgressScreen::showLevel(int level) {
    // A number that is no game level counts as 0 and closes the panel, which also keeps the index
    // into summary_.levels below within the known levels.
    levelShown_ = gameLevel(level) ? level : 0;
    const bool open = levelShown_ != 0;
    for (size_t i = 0; i < kPairsShown; ++i)
        if (Element* b = root_.el(pairButton(i))) b->setVisible(!open && i < pairs_.size());
    for (const GameLevel& lv : kGameLevels)
        if (Element* b = root_.el(levelButton(lv.number))) b->setVisible(!open);
    for (const char* card : {"gambar_permainan", "gambar_huruf"})
        if (Element* c = root_.el(card)) c->setVisible(!open);
    if (Element* b = root_.el("btn_tutuprincian")) b->setVisible(open);
    if (Element* p = root_.el("gambar_rincian")) {
        p->setVisible(open);
        // Emptied on closing too, and needed on opening because drawLevelPlays() only appends.
        p->sprites.clear();
        // Relies on the summary holding the levels in order of their number from 1: level 3 is
        // levels[2].
        if (open) drawLevelPlays(*p, summary_.levels[size_t(levelShown_ - 1)]);
    }
}

// Six columns: the stage's number, a bar of items heard (ocean) and one of
// pages finished (grass), and both as counts under them.
void ProgressScreen::drawStages(Element& card) {
    std::vector<Sprite>& s = card.sprites;
    s.clear();
    s.push_back(look::label(tr("progress.stages"), 18, 4, 96, 26, left(kHeading)));
    s.push_back(look::art("progress_bar_ocean", 150, 11, 12, 12));
    s.push_back(look::label(tr("progress.items_heard"), 166, 4, 86, 26, left(kSmall)));
    s.push_back(look::art("progress_bar_grass", 258, 11, 12, 12));
    s.push_back(look::label(tr("progress.pages_done"), 274, 4, 92, 26, left(kSmall)));
    for (size_t i = 0; i < summary_.stages.size(); ++i) {
        const StageProgress& st = summary_.stages[i];
        // The sixth column starts at 12 + 5 * 59 = 307 and ends at 362, inside the card's 376.
        const float x = 12 + float(i) * 59;
        s.push_back(look::label(std::to_string(st.stage), x, 35, 55, 22, look::latin(kSmall, ink)));
        // The cast avoids integer division, and a stage without items gets an empty bar instead of
        // a division by zero. With 3 of 12 items heard the share is 0.25, so the fill is 7 of 28
        // high.
        bar(s, "progress_bar_ocean", x + 8, 87, 18, 28, st.items ? double(st.heard) / st.items : 0);
        bar(s, "progress_bar_grass", x + 30, 87, 18, 28, st.pages ? double(st.pagesDone) / st.pages : 0);
        s.push_back(look::label(fraction(st.heard, st.items), x, 88, 55, 22, look::latin(kSmall, ink)));
        s.push_back(look::label(fraction(st.pagesDone, st.pages), x, 108, 55, 22, look::latin(kSmall, ink)));
    }
}

// Fourteen bars, the oldest on the left, today on the right; the minutes over
// each day with practice and the day of the month under every bar.
void ProgressScreen::drawMinutes(Element& card) {
    std::vector<Sprite>& s = card.sprites;
    s.clear();
    s.push_back(look::label(tr("progress.minutes"), 18, 4, 344, 26, left(kHeading)));
    // The longest day sets the scale, but never below 10 minutes. A lone day of 2 minutes thus
    // fills a fifth of its bar, not all of it, and a fortnight without practice does not divide by
    // zero.
    int most = 10;
    for (const DayMinutes& d : summary_.days) most = std::max(most, d.minutes);
    for (size_t i = 0; i < summary_.days.size(); ++i) {
        const DayMinutes& d = summary_.days[i];
        // The fourteenth bar's column starts at 13 + 13 * 25.4 = 343.2, so its bar ends at 364.2
        // of the card's 376.
        const float x = 13 + float(i) * 25.4f;
        bar(s, i + 1 == summary_.days.size() ? "progress_bar_orange" : "progress_bar_ocean", x + 4, 104, 17, 44,
            double(d.minutes) / most);
        if (d.minutes > 0) s.push_back(look::label(std::to_string(d.minutes), x - 2, 34, 29, 22, look::latin(kSmall, ink)));
        s.push_back(look::label(std::to_string(civil::dateOfDay(d.day).day), x - 2, 106, 29, 22, look::latin(kSmall, ink)));
    }
}

// One tile a level, each a button that opens the level's last plays: its
// name, how often played, the best, the date of the last play, and a line
// through its last ten scores.
void ProgressScreen::drawGames(Element& card) {
    card.sprites.clear();
    card.sprites.push_back(look::label(tr("progress.games"), 20, 8, 436, 26, left(kHeading)));
    const float w = kTileW - 8;  // the ink clear of the tile's rounded edges
    auto line = [&](std::vector<Sprite>& s, std::string text, float y) {
        s.push_back(look::label(std::move(text), 4, y, w, 22, look::latin(kSmall, ink)));
    };
    for (const LevelProgress& lv : summary_.levels) {
        Element* tileButton = root_.el(levelButton(lv.level));
        if (!tileButton) continue;
        std::vector<Sprite>& s = tileButton->sprites;
        s.clear();
        line(s, trf("progress.level", {std::to_string(lv.level)}), 6);
        line(s, trn("progress.plays", lv.plays), 28);
        // The opening mark is added before the check for plays, since a level not yet played can
        // be opened as well; its panel then says that there are none.
        s.push_back(look::art("progress_open", 70, 114, 12, 16));
        if (lv.plays == 0) continue;
        line(s, trf("progress.best", {std::to_string(lv.best)}), 50);
        line(s, civil::shortDate(civil::dayOf(lv.lastPlays.back().minute)), 72);
        // The line: 10 places from left to right, the scores from the level's lowest to its best.
        const float x0 = 10, x1 = 62, top = 100, bottom = 126;
        // The scale comes from the plays shown, so small differences between them still use the
        // line's full height.
        int lo = lv.lastPlays.front().score, hi = lo;
        for (const PlayPoint& p : lv.lastPlays) lo = std::min(lo, p.score), hi = std::max(hi, p.score);
        auto at = [&](size_t k) {
            // Places are spaced for a full set of kLastPlays, so a shorter history starts at the
            // left and ends before x1.
            const float px = x0 + (x1 - x0) * float(k) / float(kLastPlays - 1);
            // Scores of 40, 60 and 80 give shares of 0, 0.5 and 1, and so y = 126, 113 and 100.
            // When all scores are equal, or there is only one, the middle height is used in place
            // of dividing by zero.
            const float share = hi > lo ? float(lv.lastPlays[k].score - lo) / float(hi - lo) : 0.5f;
            return std::pair<float, float>(px, bottom - share * (bottom - top));
        };
        for (size_t k = 0; k + 1 < lv.lastPlays.size(); ++k) {
            auto [ax, ay] = at(k);
            auto [bx, by] = at(k + 1);
            const float len = std::hypot(bx - ax, by - ay);
            // The strip is laid flat with its centre on the midpoint of the two places, so that
            // turning it about its centre brings its ends onto them.
            Sprite seg = look::art("progress_line", (ax + bx) / 2 - len / 2, (ay + by) / 2 - 1.5f, len, 3);
            // y grows downwards, so a rising score gives a negative angle.
            seg.rotation = float(std::atan2(by - ay, bx - ax) * 180.0 / M_PI);
            s.push_back(seg);
        }
        // Dots come after all the segments so that they cover the joints.
        for (size_t k = 0; k < lv.lastPlays.size(); ++k) {
            auto [px, py] = at(k);
            s.push_back(look::art("progress_dot", px - 4, py - 4, 8, 8));
        }
    }
}

// A level's last ten plays, oldest on the left: each a bar (orange where it
// reached the level's best) with its score over it and its date under it.
void ProgressScreen::drawLevelPlays(Element& panel, const LevelProgress& lv) {
    std::vector<Sprite>& s = panel.sprites;
    const std::string level = std::to_string(lv.level);
    if (lv.lastPlays.empty()) {
        s.push_back(look::label(trf("progress.level_none", {level}), 24, 14, 620, 26, left(kHeading)));
        return;
    }
    s.push_back(look::label(trf("progress.level_plays", {level, std::to_string(lv.lastPlays.size()), std::to_string(lv.best)}),
                            24, 14, 620, 26, left(kHeading)));
    for (size_t k = 0; k < lv.lastPlays.size(); ++k) {
        const PlayPoint& p = lv.lastPlays[k];
        // The tenth column starts at 18 + 9 * 74 = 684 and ends at 754 of the panel's 768, so
        // there is no room for an eleventh.
        const float x = kColumnX + float(k) * kColumnPitch;
        s.push_back(look::label(std::to_string(p.score), x, kBarBottom - kBarHeight - 24, kColumnW, 22, look::latin(kSmall, ink)));
        // Bars are measured from zero, unlike the line on the tile: with a best of 80, a score of
        // 60 fills 52.5 of 70. The best may be older than the plays shown, and then no bar is
        // orange.
        bar(s, p.score >= lv.best ? "progress_bar_orange" : "progress_bar_ocean", x + kColumnW / 2 - 13, kBarBottom, 26,
            kBarHeight, lv.best > 0 ? double(p.score) / lv.best : 0);
        s.push_back(look::label(civil::shortDate(civil::dayOf(p.minute)), x, kBarBottom + 2, kColumnW, 22, look::latin(kSmall, ink)));
    }
}

// The letter asked, the one chosen instead, and how often, most often first:
// one tile a pair, the button that says both letters.
void ProgressScreen::drawLetters(Element& card) {
    std::vector<Sprite>& s = card.sprites;
    s.clear();
    s.push_back(look::label(tr("progress.letters"), 20, 8, 258, 26, left(kHeading)));
    // Every pair tile is emptied before the early return below, so no letters from an earlier draw
    // stay behind when there are fewer pairs or none.
    for (size_t i = 0; i < kPairsShown; ++i)
        if (Element* b = root_.el(pairButton(i))) b->sprites.clear();
    if (pairs_.empty()) {
        Sprite none = look::label(tr("progress.no_letters"), 14, 44, 260, 80, look::latin(look::type::note, ink));
        s.push_back(none);
        return;
    }
    for (size_t i = 0; i < pairs_.size(); ++i) {
        Element* b = root_.el(pairButton(i));
        if (!b) continue;
        const Confusion& c = pairs_[i];
        std::vector<Sprite>& t = b->sprites;
        t.push_back(look::label(c.asked, 4, 0, kTileW - 8, 38, look::arabic(28)));
        t.push_back(look::label(tr("progress.not"), 4, 36, kTileW - 8, 22, look::latin(kSmall, ink)));
        t.push_back(look::label(c.chosen, 4, 56, kTileW - 8, 38, look::arabic(28)));
        t.push_back(look::label(trn("progress.times", c.count), 4, 104, 34, 22, look::latin(kSmall, ink)));
        t.push_back(look::art("progress_btn_speak", 38, 94, 46, 36));
    }
}

void ProgressScreen::say(const std::string& message) { root_.setText("txt_pesankemajuan", message); }

void ProgressScreen::exportCsv() {
    // Without a share folder there is nowhere to save, and the page says so.
    ShareFolder* share = app_.platform.share;
    if (!share) {
        say(tr("progress.no_share"));
        return;
    }
    std::string where;
    // `where` is read after a failure too: if save() filled it in, the message names the place,
    // otherwise a general one is shown.
    if (!share->save(kCsvFile, journalCsv(app_.journal().entries()), where)) {
        say(where.empty() ? tr("progress.csv_not_saved") : trf("progress.csv_not_saved_in", {where}));
        return;
    }
    say(trf("progress.csv_saved", {kCsvFile, where}));
}

void ProgressScreen::startAgain() {
    auto caption = [this](const std::string& text) {
        if (Element* e = root_.el("btn_ulangkemajuan"))
            if (!e->sprites.empty()) e->sprites.back().text = text;
    };
    // The first press only arms the button and starts the wait; a second press while confirm_ is
    // still set goes on to clear the journal.
    if (!confirm_) {
        confirm_ = true;
        caption(tr("progress.sure"));
        say(tr("progress.sure_note"));
        Scheduler& sched = app_.rt.scheduler();
        // The second press leaves its timer running, so an old one may still be pending here. If
        // the journal was cleared at 2 s and the button pressed again at 4 s, the old timer would
        // end the new wait at 5 s, after one second instead of five.
        sched.cancel(confirmTimer_);
        confirmTimer_ = sched.after(kConfirmMs, [this, caption] {
            if (!confirm_ || root_.frame() != frames::progressPage) return;
            confirm_ = false;
            caption(tr("progress.start_again"));
            say(tr("progress.note"));
        });
        return;
    }
    confirm_ = false;
    caption(tr("progress.start_again"));
    // The page is drawn again whether or not the storage accepted the change, as the summary
    // follows whatever the journal now holds. The result is said last, so that it replaces any
    // message the journal's `changed` callback has put up.
    const bool done = app_.journal().clear();
    draw();
    say(done ? tr("progress.started_again") : tr("progress.not_started_again"));
}

// The letter asked, then the one chosen, as the quiz says them.
void ProgressScreen::speakPair(size_t row) {
    if (row >= pairs_.size()) return;
    const std::string first = letterCue(pairs_[row].asked), second = letterCue(pairs_[row].chosen);
    // Cuts off a pair that is still being spoken, so that quick presses do not overlap.
    app_.audio.stopAllSounds();
    if (first.empty()) {
        if (!second.empty()) app_.audio.playOnce(second);
        return;
    }
    // Played through out() to get the playback's id, which the second cue needs in order to wait
    // for the end of the first.
    AudioOut::PlaybackId id = app_.audio.out().play(first);
    if (!second.empty())
        app_.audio.onComplete(id, "pasangankedua", [this, second](AudioOut::PlaybackId) {
            // The page may have been left while the first letter was sounding; the second is then
            // dropped.
            if (root_.frame() == frames::progressPage) app_.audio.playOnce(second);
        });
}

}  // namespace tv
