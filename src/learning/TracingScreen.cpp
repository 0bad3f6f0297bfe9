/*
 * Runs two screens, a picker of letter keys and a page where one letter is written stroke by
 * stroke with the finger. The constructor places both once and names their handlers; each arrival
 * at a frame wires the controls and refreshes what they show. On the letter page the pad's press,
 * move and release reach the tracer for the current stroke, whose answer means undo, the next
 * stroke or the finished letter. A finished letter is saved and logged, and a timer opens the next
 * one unless the counter next_ has moved on meanwhile.
 */
#include "learning/TracingScreen.h"

#include <algorithm>
#include <cmath>

#include "content/ShownLatin.h"
#include "content/Texts.h"
#include "learning/LetterKeys.h"
#include "progress/PracticeJournal.h"
#include "shell/Look.h"

namespace tv {

using look::colour::ink;

namespace {

constexpr const char* kScene = "tulis huruf";
constexpr const char* kSoftSound = "lembut";  // a stroke undone: soft, never a buzz

// The letter is drawn pale, a ground to write on, and in full colour once written.
constexpr uint32_t kLetterColour = look::colour::berry;
constexpr float kLetterPale = 0.4f;

// The marks over the letter, in design units.
constexpr float kGuideDot = 10, kGuideStep = 18;   // the dotted guide
// Steps shorter than the dots make fill and ink overlap into a solid band, while the guide's step
// of 18 leaves gaps of 8 between dots 10 wide.
constexpr float kFillDot = 26, kFillStep = 6;      // the guide filling as it is followed
constexpr float kInkDot = 20, kInkStep = 4;        // the finger's trail
constexpr float kBadge = 48, kArrow = 40;          // the numbered start and the direction mark
constexpr float kTapDot = 40;                      // a dot to tap


std::string keyName(const char* prefix, const LetterTrace& t) { return prefix + std::string(t.key); }

// `p` is the centre of the dot: size 20 at (100, 50) is placed from (90, 40).
Sprite dotAt(const char* art, TracePoint p, float size, float alpha = 1) {
    Sprite s = look::art(art, p.x - size / 2, p.y - size / 2, size, size);
    s.alpha = alpha;
    return s;
}

}  // namespace

// Handlers and entry actions capture `this`, so the screen must stay at its address for as long as
// the document can call them.
TracingScreen::TracingScreen(App& app) : app_(app), root_(app.root()), written_(*app.platform.storage) {
    defineHandlers();
    placePicker();
    placeLetter();
    Document& d = app_.doc;
    d.label("pilihhuruf", frames::tracingPicker);
    d.label("tulis", frames::tracingLetter);
    d.entry(frames::tracingPicker, [this] { pickerEntry(); });
    d.entry(frames::tracingLetter, [this] { letterEntry(); });
}

// Away from the letter page only lettersDone is filled in. Once a letter is done, `current` equals
// its number of strokes, one past the last index.
TraceState TracingScreen::state() const {
    TraceState s;
    s.lettersDone = written_.count();
    if (root_.frame() != frames::tracingLetter) return s;
    s.letter = &letterTraces()[letter_];
    s.current = stroke_;
    s.filled = done_ ? 1.f : tracer_.filled();
    s.done = done_;
    return s;
}

// ------------------------------------------------------------------ picker

void TracingScreen::placePicker() {
    Document& d = app_.doc;
    const int f = frames::tracingPicker;
    d.place(ElementKind::Picture, "", f, f, look::picture("learning_bg_menu", 0, 0, 800, 480));
    const Rect& title = letterkeys::kTitle;
    d.place(ElementKind::Text, "", f, f,
            look::text(tr("tracing.title"), title.x, title.y, title.w, title.h, look::latin(letterkeys::kTitleSize, ink)));
    d.place(ElementKind::Clip, "", f, f, look::clip("shell_bee_idle", 10, 170, 170, 153));
    const auto& all = letterTraces();
    for (size_t i = 0; i < all.size(); ++i) {
        // The picker's keys stand as the letter page's.
        const Rect b = letterkeys::keyAt(i);
        ElementInit key = look::button("learning_letter_tile", b.x, b.y, b.w, b.h);
        key.sprites.push_back(look::label(std::string(all[i].letter->arabic), 8, 9, 60, 56, look::arabic(44, ink)));
        d.place(ElementKind::Button, keyName("btn_tulis", all[i]), f, f, key);
        // Every key gets its star here; pickerEntry() decides which are seen.
        d.place(ElementKind::Picture, keyName("bintang_tulis", all[i]), f, f,
                look::picture("learning_star", b.x + 59, b.y - 5, 19, 19));  // on the key's corner, clear of its letter
    }
    d.place(ElementKind::Button, "btn_kembalitulis", f, f, look::button("learning_btn_back", 16, 400, 72, 72));
    d.place(ElementKind::Picture, "", f, f, look::picture("tulis_hint_board", 104, 408, 680, 56));
    d.place(ElementKind::Text, "", f, f, look::text(tr("tracing.hint"), 116, 413, 656, 40, look::latin(look::type::caption, ink)));
}

void TracingScreen::pickerEntry() {
    root_.halt();
    ++next_;  // a next letter still to come is not wanted any more
    fingerDown_ = false;
    written_.load();
    root_.wire("btn_kembalitulis", EventKind::Press, "kembalitulis");
    for (const LetterTrace& t : letterTraces()) {
        root_.wire(keyName("btn_tulis", t), EventKind::Press, keyName("tulis", t));
        const bool done = written_.written(t.key);
        if (Element* star = root_.el(keyName("bintang_tulis", t))) star->setVisible(done);
        if (Element* key = root_.el(keyName("btn_tulis", t))) key->art = done ? "tulis_tile_written" : "learning_letter_tile";
    }
}

// ------------------------------------------------------------------ letter

void TracingScreen::placeLetter() {
    Document& d = app_.doc;
    const int f = frames::tracingLetter;
    const TraceBox& L = kTraceLetterBox;
    d.place(ElementKind::Picture, "", f, f, look::picture("learning_bg_makhraj", 0, 0, 800, 480));
    d.place(ElementKind::Picture, "", f, f, look::picture("tulis_card", L.x - 8, L.y - 10, L.w + 16, L.h + 20));
    d.place(ElementKind::Text, "txt_hurufbesar", f, f, look::text("", L.x, L.y, L.w, L.h, look::arabic(200, kLetterColour)));
    // Full-stage layers at (0, 0), so sprites put on them use the same coordinates as the finger
    // and the guide. drawGuides() and drawInk() replace their sprite lists whole.
    for (const char* layer : {"gambar_panduan", "gambar_isi", "gambar_tinta", "gambar_mulai"})
        d.place(ElementKind::Picture, layer, f, f, look::picture("", 0, 0, 800, 480));
    // The writing pad takes every touch that no control takes.
    ElementInit pad = look::picture("", 0, 0, 800, 480);
    pad.pointer = true;
    d.place(ElementKind::Picture, "mc_papantulis", f, f, pad);
    d.place(ElementKind::Picture, "", f, f, look::picture("learning_nameboard", 8, 40, 164, 80));
    d.place(ElementKind::Text, "txt_namahuruf", f, f, look::text("", 14, 48, 152, 64, look::latin(36, ink)));
    ElementInit bee = look::clip("lebah_bicaramulai", 4, 150, 172, 155);
    // The bee and the star lie over the pad, so they give up touches that are meant for writing.
    bee.pointer = false;
    d.place(ElementKind::Clip, "mc_lebahtulis", f, f, bee);
    ElementInit star = look::clip("learning_star_shine", 704, 24, 88, 88);
    star.pointer = false;
    star.visible = false;
    d.place(ElementKind::Clip, "mc_bintangtulis", f, f, star);
    d.place(ElementKind::Text, "txt_urutantulis", f, f, look::text("", 706, 420, 88, 40, look::latin(look::type::caption, ink)));
    d.place(ElementKind::Button, "btn_kembalipilih", f, f, look::button("learning_btn_back", 16, 400, 72, 72));
}

void TracingScreen::defineHandlers() {
    RootTimeline& r = root_;
    r.define("tulishuruf", [this] { root_.stopAt(ScreenRef::frame(kScene, 1)); });
    r.define("kembalitulis", [this] { root_.stopAt(ScreenRef::label("menu belajar", "belajar")); });
    r.define("kembalipilih", [this] { root_.stopAt(ScreenRef::label(kScene, "pilihhuruf")); });
    const auto& all = letterTraces();
    for (size_t i = 0; i < all.size(); ++i)
        r.define(keyName("tulis", all[i]), [this, i] {
            // Set before the jump, because letterEntry() opens whatever letter_ holds.
            letter_ = i;
            root_.stopAt(ScreenRef::label(kScene, "tulis"));
        });
    r.define("papantulisturun", [this](Event& e) { fingerDown({float(e.x), float(e.y)}); });
    r.define("papantulisgeser", [this](Event& e) { fingerMove({float(e.x), float(e.y)}); });
    r.define("papantulisangkat", [this](Event& e) { fingerUp({float(e.x), float(e.y)}); });
    r.define("tintamemudar", [this] { inkTick(); });
}

void TracingScreen::letterEntry() {
    root_.halt();
    root_.wire("btn_kembalipilih", EventKind::Press, "kembalipilih");
    root_.wire("mc_papantulis", EventKind::Press, "papantulisturun");
    root_.wire("mc_papantulis", EventKind::PointerMove, "papantulisgeser");
    root_.wire("mc_papantulis", EventKind::Release, "papantulisangkat");
    // This tick drives the fade of undone ink; inkTick() returns at once when nothing is fading.
    root_.wire("gambar_tinta", EventKind::FrameTick, "tintamemudar");
    written_.load();
    open(letter_);
}

// Resets everything that belongs to one letter. It is reached from letterEntry() and from the
// timer in letterDone(), where the frame is not entered again, so nothing may be left for the
// entry action to clear.
void TracingScreen::open(size_t index) {
    const auto& all = letterTraces();
    letter_ = std::min(index, all.size() - 1);
    const LetterTrace& t = all[letter_];
    // Makes a timer still waiting from an earlier letter stale, so it cannot turn the page under
    // this one.
    ++next_;
    done_ = false;
    // A finger still resting on the pad from the last letter is forgotten: its moves do nothing
    // until a new press.
    fingerDown_ = false;
    fadingInk_ = false;
    stroke_ = 0;
    // A fade cut short would otherwise leave the new letter's ink partly transparent.
    if (Element* e = root_.el("gambar_tinta")) e->alpha = 1;
    if (Element* e = root_.el("txt_hurufbesar")) {
        e->setText(std::string(t.letter->arabic));
        e->style.size = t.size;
        e->alpha = kLetterPale;
    }
    root_.setText("txt_namahuruf", shownLetterName(t.letter->arabic, t.letter->name));
    root_.setText("txt_urutantulis", std::to_string(t.index) + " / " + std::to_string(all.size()));
    root_.hide("mc_bintangtulis");
    // letterDone() hid these layers.
    for (const char* layer : {"gambar_panduan", "gambar_isi", "gambar_mulai"}) root_.show(layer);
    startStroke();
}

void TracingScreen::startStroke() {
    const LetterTrace& t = letterTraces()[letter_];
    ink_.clear();
    // The other two rules stay 0, so the tracer takes the corridor as its start reach and half of
    // it as the allowance for wavering back.
    if (stroke_ < t.strokes.size()) tracer_ = StrokeTracer(t.strokes[stroke_], {.corridor = kCorridor});
    drawGuides();
    drawInk();
}

// The strokes written are filled, the current one shows its dotted guide, its
// numbered start and its direction, the ones still to come a faint guide.
void TracingScreen::drawGuides() {
    const LetterTrace& t = letterTraces()[letter_];
    std::vector<Sprite> guides, fill, marks;
    for (size_t i = 0; i < t.strokes.size(); ++i) {
        const TraceStroke& s = t.strokes[i];
        StrokeTracer path(s, {.corridor = kCorridor});
        const bool current = i == stroke_ && !done_;
        const float upTo = i < stroke_ ? path.length() : current ? path.followed() : -1;
        if (s.dot()) {
            if (i < stroke_ || done_) fill.push_back(dotAt("tulis_fill_dot", s.points[0], kTapDot));
            else guides.push_back(dotAt("tulis_guide_dot", s.points[0], kTapDot * 0.6f, current ? 1.f : 0.35f));
        } else {
            // Strokes already written get no dotted guide. A stroke 100 long gets six dots, at 0,
            // 18, 36, 54, 72 and 90.
            for (float a = 0; i >= stroke_ && a <= path.length(); a += kGuideStep)
                guides.push_back(dotAt("tulis_guide_dot", path.at(a), kGuideDot, current ? 1.f : 0.35f));
            for (float a = 0; a <= upTo; a += kFillStep) fill.push_back(dotAt("tulis_fill_dot", path.at(a), kFillDot));
        }
        if (!current) continue;
        const TracePoint start = s.points[0];
        if (!s.dot()) {
            // The direction: an arrow a little way along, turned to the guide.
            const float along = std::min(path.length() * 0.5f, kBadge * 1.4f);
            // The arrow sits 48 * 1.4 = 67.2 units along, clear of the badge at the start; a
            // stroke shorter than 134.4 has it halfway instead.
            const TracePoint p = path.at(along), d = path.direction(along);
            Sprite arrow = dotAt("tulis_arrow", p, kArrow);
            // atan2 gives radians and the sprite takes degrees: a guide running right (1, 0) gives
            // 0, one running down the stage (0, 1) gives 90.
            arrow.rotation = float(std::atan2(d.y, d.x) * 180 / 3.14159265358979);
            marks.push_back(arrow);
        }
        marks.push_back(dotAt("tulis_start", start, kBadge));
        marks.push_back(look::label(std::to_string(i + 1), start.x - kBadge / 2, start.y - kBadge / 2 + 2, kBadge,
                                    kBadge - 6, look::latin(look::type::caption, look::textOn(look::colour::coral))));
    }
    if (Element* e = root_.el("gambar_panduan")) e->sprites = std::move(guides);
    if (Element* e = root_.el("gambar_isi")) e->sprites = std::move(fill);
    if (Element* e = root_.el("gambar_mulai")) e->sprites = std::move(marks);
}

// Rebuilds the whole trail from ink_, so calling it after ink_ is cleared empties the layer.
void TracingScreen::drawInk() {
    std::vector<Sprite> dots;
    for (size_t i = 0; i < ink_.size(); ++i) dots.push_back(dotAt("tulis_ink_dot", ink_[i], kInkDot));
    if (Element* e = root_.el("gambar_tinta")) e->sprites = std::move(dots);
}

// ------------------------------------------------------------------ the finger

void TracingScreen::fingerDown(TracePoint p) {
    // The new touch's place stands in for the missed lift. That can complete a dot and even the
    // letter, which is why done_ is read only after it.
    if (fingerDown_) fingerUp(p);  // the lift happened where the pad could not hear it
    fingerDown_ = true;
    // undo() has already emptied ink_, so this removes the old trail and restores full opacity
    // before new ink is drawn.
    if (fadingInk_) stopFading();
    if (done_) return;
    // A touch too far from the start, or from the point reached before, leaves no ink, and its
    // moves are ignored because the tracer is not tracing.
    if (tracer_.down(p) == StrokeTracer::Step::Started) {
        ink_.push_back(p);
        drawInk();
    }
}

void TracingScreen::fingerMove(TracePoint p) {
    // After an undo the tracer stops tracing, so the same finger draws nothing more until it is
    // lifted and set down near the start.
    if (!fingerDown_ || done_ || !tracer_.tracing()) return;
    // The trail in even steps, so that it stays one line however fast the finger goes.
    const TracePoint from = ink_.empty() ? p : ink_.back();
    // Measured from the last ink dot, not the last event, so small moves add up. A move of 10
    // gives n = 2 and dots at 5 and 10; one under 4 adds none. At kInkDots the trail stops
    // growing, but the tracer still follows the finger.
    const float d = std::hypot(p.x - from.x, p.y - from.y);
    const int n = int(d / kInkStep);
    for (int i = 1; i <= n && ink_.size() < kInkDots; ++i)
        ink_.push_back({from.x + (p.x - from.x) * float(i) / float(n), from.y + (p.y - from.y) * float(i) / float(n)});
    // undo() and strokeDone() set the layers themselves, so both cases return before the redraw
    // below, which would wipe the ink that is to fade.
    switch (tracer_.move(p)) {
        case StrokeTracer::Step::Undone: undo(); return;
        case StrokeTracer::Step::Completed: strokeDone(); return;
        default: break;
    }
    drawGuides();
    drawInk();
}

void TracingScreen::fingerUp(TracePoint p) {
    if (!fingerDown_) return;
    fingerDown_ = false;
    if (done_) return;
    // Only a dot completes on the lift. A longer stroke keeps its progress and its ink, and the
    // next touch may go on from there.
    if (tracer_.up(p) == StrokeTracer::Step::Completed) strokeDone();
}

// The stroke starts again: a soft sound, the guide empties and the ink fades
// away over a few frames instead of vanishing.
void TracingScreen::undo() {
    app_.audio.playOnce(kSoftSound);
    // Only the points are dropped. The layer keeps its sprites, without a drawInk() here, so that
    // there is something to fade.
    ink_.clear();
    drawGuides();
    fadingInk_ = true;
}

void TracingScreen::inkTick() {
    if (!fadingInk_) return;
    Element* e = root_.el("gambar_tinta");
    // Testing against the step keeps alpha above zero. With a step of 0.25, for instance, it goes
    // 0.75, 0.5, 0.25, and the fourth tick ends the fade.
    if (e && e->alpha > kInkFadeStep) {
        e->alpha -= kInkFadeStep;
        return;
    }
    stopFading();
}

void TracingScreen::stopFading() {
    fadingInk_ = false;
    // The layer is opaque again for the next stroke, and drawInk() then puts up whatever ink_
    // holds, which is nothing after an undo.
    if (Element* e = root_.el("gambar_tinta")) e->alpha = 1;
    drawInk();
}

void TracingScreen::strokeDone() {
    const LetterTrace& t = letterTraces()[letter_];
    // stroke_ counts the strokes written and is also the index of the next one, so reaching the
    // size means the letter is finished.
    ++stroke_;
    if (stroke_ >= t.strokes.size()) {
        letterDone();
        return;
    }
    // The fresh tracer is not tracing yet, so a finger that ran through the end of the last stroke
    // must press again to begin this one.
    startStroke();
}

void TracingScreen::letterDone() {
    const LetterTrace& t = letterTraces()[letter_];
    // From here the finger handlers ignore strokes, until open() clears the flag.
    done_ = true;
    ink_.clear();
    // The letter whole and in colour, with nothing over it.
    if (Element* e = root_.el("txt_hurufbesar")) e->alpha = 1;
    for (const char* layer : {"gambar_panduan", "gambar_isi", "gambar_mulai"}) root_.hide(layer);
    drawInk();
    app_.audio.playOnce(letterNameCue(t));
    if (Element* bee = root_.el("mc_lebahtulis")) bee->playFrom("bicara");
    if (Element* star = root_.el("mc_bintangtulis")) {
        star->show();
        star->playFrom(1);
    }
    // Saved and logged now rather than when the timer fires, so leaving the page during the wait
    // loses nothing.
    written_.mark(t.key);
    app_.journal().letterWritten(t.index, t.key);
    const size_t upcoming = letter_ + 1;
    // Each finished letter takes its own number. If this one takes 7 and the child goes back to
    // the picker, next_ becomes 8 and the timer holding 7 does nothing.
    const Scheduler::Id mine = ++next_;
    app_.rt.scheduler().after(kNextLetterMs, [this, mine, upcoming] {
        // The frame is checked as well, since leaving for a screen other than the picker need not
        // change next_.
        if (mine != next_ || root_.frame() != frames::tracingLetter) return;
        if (upcoming < letterTraces().size()) open(upcoming);
        else root_.stopAt(ScreenRef::label(kScene, "pilihhuruf"));
    });
}

}  // namespace tv
