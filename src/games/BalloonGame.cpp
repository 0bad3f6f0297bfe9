/*
 * Builds the balloon clips and the game's two screens once, then fills the game screen afresh at
 * each visit. entry() creates one runtime clip per letter, keeps it in balloons, and wires its
 * frame tick to the motion handler and its click to the tap handler. Those handlers find their
 * balloon by index and do nothing when its slot is null, which is how removeBalloons() ends a
 * visit. The letter table may hold no more entries than the arrays have slots.
 */
#include "games/BalloonGame.h"

#include <string>

#include "content/Texts.h"
#include "shell/Look.h"

namespace tv {

using look::colour::ink;
using look::colour::white;

namespace {

constexpr int kSwayFrames = 24;   // the rising balloon rocks gently
constexpr int kBurstFrames = 12;  // pieces fly out and fade

}  // namespace

BalloonGame::BalloonGame(App& app) : app_(app), root_(app.root()) {
    defineClips();
    place();
    defineHandlers();
    app_.doc.entry(balloon::entryScreen, [this] {
        root_.halt();
        root_.wire("btn_gelembung", EventKind::Press, "gelembung");
    });
    app_.doc.entry(balloon::gameScreen, [this] { entry(); });
}

// Each balloon clip: a swaying loop that starts on the letter label, then the
// burst animation, which ends on an empty frame and stays there.
void BalloonGame::defineClips() {
    for (const LetterBalloon& b : letterBalloons()) {
        ClipType& t = app_.doc.clipType(std::string(b.clipType));
        t.width = t.height = balloon::size;
        // Frames count from 1: the letter label is frame 1 and the burst label frame 25, right
        // after the 24 swaying ones.
        t.labels = {{std::string(b.letterLabel), 1}, {std::string(b.burstLabel), kSwayFrames + 1}};
        t.frameArt.clear();
        const std::string body = "games_balloon_" + std::string(b.letterLabel);
        for (int f = 0; f < kSwayFrames; ++f) {
            // Rock from -6 to 6 degrees and back.
            float phase = float(f) / float(kSwayFrames);
            // A triangle wave: phase 0 gives -6, 0.25 gives 0, 0.5 gives 6 and 0.75 gives 0 again.
            // The last frame, at 23/24, stands at -5, so the jump back to frame 1 goes on with the
            // same step.
            float angle = 6.f * (phase < 0.5f ? (4 * phase - 1) : (3 - 4 * phase));
            Sprite s = look::art(body, 0, 0, 120, 120);
            s.rotation = angle;
            // The letter on the round part, clear of its outline and its shine.
            Sprite letter = look::label(std::string(b.letter), 24, 12, 72, 68, look::arabic(64, look::textOn(b.colour)));
            letter.rotation = angle;
            t.frameArt.push_back({s, letter});
        }
        for (int f = 0; f < kBurstFrames; ++f) {
            float u = float(f + 1) / float(kBurstFrames);
            float grow = 60 + 90 * u;
            // The offsets keep the growing piece centred on (60, 46). Its side goes from 67.5 to
            // 150 while the alpha falls from about 0.99 to 0 on the last burst frame.
            Sprite pop = look::art("games_balloon_burst", 60 - grow / 2, 46 - grow / 2, grow, grow);
            pop.alpha = 1 - u * u;
            t.frameArt.push_back({pop});
        }
        t.frameArt.push_back({});  // burst: nothing left to show
        // 24 + 12 + 1 = 37, which must equal the number of frameArt entries pushed above.
        const int last = kSwayFrames + kBurstFrames + 1;
        t.timeline.frameCount = last;
        t.timeline.scripts.clear();
        // Sends the sway back to its start before it can run on into the burst at frame 25; a tap
        // jumps past this script.
        t.timeline.script(kSwayFrames, [](Element* self) {
            if (self) self->playFrom(1);
        });
        t.timeline.script(last, [](Element* self) {
            if (self) self->halt();
        });
    }
}

void BalloonGame::place() {
    Document& d = app_.doc;
    const int e = balloon::entryScreen, g = balloon::gameScreen;
    d.place(ElementKind::Picture, "", e, e, look::picture("games_balloon_entry_bg", 0, 0, 800, 480));
    ElementInit title = look::picture("games_balloon_title", 200, 30, 400, 110);
    title.sprites.push_back(look::label(tr("balloon.title"), 0, 18, 400, 70, look::latin(44, ink)));
    d.place(ElementKind::Picture, "", e, e, title);
    d.place(ElementKind::Button, "btn_gelembung", e, e, look::button("games_balloon_btn_play", 300, 170, 200, 200));

    d.place(ElementKind::Picture, "", g, g, look::picture("games_balloon_bg", 0, 0, 800, 480));
    d.place(ElementKind::Button, "btn_kembalitap1", g, g, look::button("games_balloon_btn_back", 16, 392, 80, 80));
}

void BalloonGame::defineHandlers() {
    RootTimeline& r = root_;
    r.define("gelembung", [this] { root_.playFrom(ScreenRef::frame("gelembung", 1)); });
    r.define("kekembalitap1", [this] {
        removeBalloons();
        // Sounds play on; the main-menu ambience was already stopped on the way in.
        root_.stopAt(ScreenRef::label("menu awal", "awal"));
    });
    for (size_t i = 0; i < letterBalloons().size(); ++i) {
        const LetterBalloon& b = letterBalloons()[i];
        r.define(std::string(b.placement), [this, i] { placeAt(i); });
        // The table entry is captured by reference, so it must outlive the handlers.
        r.define(std::string(b.motion), [this, i, &b] {
            Element* e = balloons[i];
            if (!e) return;
            e->setPosition(e->x, e->y - balloon::rise);
            // An exact comparison: the steps of balloon::rise from each start point must land on
            // wrapY itself, or the balloon climbs on past it.
            if (e->y == balloon::wrapY) {
                root_.runHandler(std::string(b.placement));
                e->stopAt(std::string(b.letterLabel));
            }
        });
        r.define(std::string(b.tap), [this, i, &b] {
            Element* e = balloons[i];
            // Further taps during the burst do nothing. Only entry() sets the flag again, so a
            // balloon bursts at most once a visit.
            if (!e || !takesTaps[i]) return;
            e->playFrom(std::string(b.burstLabel));
            e->pointer = false;
            takesTaps[i] = false;
        });
    }
}

void BalloonGame::placeAt(size_t i) {
    Element* e = balloons[i];
    if (!e) return;
    // Needs at least three start points in each table entry.
    const StartPoint& p = letterBalloons()[i].starts[static_cast<size_t>(app_.randomChoice(3))];
    e->setPosition(p.x, p.y);
}

void BalloonGame::entry() {
    root_.halt();
    root_.wire("btn_kembalitap1", EventKind::Click, "kekembalitap1");
    removeBalloons();  // a visit never inherits balloons
    for (size_t i = 0; i < letterBalloons().size(); ++i) {
        const LetterBalloon& b = letterBalloons()[i];
        Element* e = root_.addRuntime(root_.createClip(std::string(b.clipType), std::string(b.field)));
        // Stored before the placement handler runs below, since placeAt() reads this slot and
        // would leave the balloon unplaced if it were still null.
        balloons[i] = e;
        takesTaps[i] = true;
        e->handCursor = true;
        root_.runHandler(std::string(b.placement));
        e->setSize(balloon::size, balloon::size);
        root_.wire(e, EventKind::FrameTick, std::string(b.motion));
        root_.wire(e, EventKind::Click, std::string(b.tap));
    }
}

// Empty slots are skipped, so it can run before the first visit and again after the back button
// has already cleared the game.
void BalloonGame::removeBalloons() {
    for (size_t i = 0; i < balloons.size(); ++i) {
        if (balloons[i]) root_.removeRuntime(balloons[i]);
        balloons[i] = nullptr;
        takesTaps[i] = false;
    }
}

// The app keeps the object, because the handlers and screen entries hold its address.
void installBalloonGame(App& app) { app.own(std::make_unique<BalloonGame>(app)); }

}  // namespace tv
