/*
 * Runs the drive that waits at each stop until the child has tapped every letter sign there.
 * Entering a stop's frame halts the root and the scenery, resets the stop's counter and wires its
 * signs. Each tap plays a cue and raises the counter; the last one turns the light green and plays
 * on from the stop's resume label to the next stop or the end screen. The stop table ties this
 * together by name, so the labels, lights, buttons and handlers registered here must agree with
 * it.
 */
#include <string>

#include "content/SafariContent.h"
#include "progress/PracticeJournal.h"
#include "content/Texts.h"
#include "safari/SafariScenery.h"
#include "safari/SafariScreens.h"
#include "shell/Look.h"

namespace tv {

using namespace safari;
using look::colour::ink;

namespace {

// Things at a stop stand still at the stop frame and pass with the road on
// the way in and out.
constexpr int kPassFrames = 41;
constexpr float kSignY = 34, kLightX = 724, kLightY = 56;

// At the stop frame the result is rest itself; two frames earlier it is rest + 2 * roadSpeed, two
// frames later rest - 2 * roadSpeed.
float passingX(float rest, int stopFrame, int frame) { return rest - roadSpeed * float(frame - stopFrame); }

// A run of frames on which something standing at a stop is placed, moving with the road.
Placement& placePassing(Document& d, ElementKind kind, const std::string& name, int stopFrame, int first, int last,
                        ElementInit init, int layer) {
    // The resting x must be read before init.x is replaced by the starting position. Both ends of
    // the run are worked out from the stop frame, so the thing reaches its resting place exactly
    // when the drive halts, and runs that share a stop join without a jump.
    float rest = init.x;
    init.x = passingX(rest, stopFrame, first);
    return d.place(kind, name, first, last, init, layer)
        .tween(first, last, passingX(rest, stopFrame, first), init.y, passingX(rest, stopFrame, last), init.y, false);
}

// Signs are 150 wide: a pair covers 396 to 546 and 566 to 716, leaving a gap of 20 and staying
// left of the light at 724. A single sign sits midway. An index above 1 would land on the second
// sign.
float signRestX(const SafariStop& stop, int index) {
    if (stop.signCount == 1) return 480;
    return index == 0 ? 396 : 566;
}

}  // namespace

LetterDrive::LetterDrive(App& app) : app_(app), root_(app.root()) {
    place();
    defineHandlers();
    Document& d = app_.doc;
    d.label("safari1a", letterdrive::firstFrame);
    for (const SafariStop& stop : safariStops()) {
        d.label(std::string(stop.resumeLabel), stop.resumeFrame());
        // The entry keeps a reference to the stop, so the table behind safariStops() has to
        // outlive the document's entries.
        d.entry(stop.frame, [this, &stop] { stopEntry(stop); });
    }
    // On the way out of the first stop its light is a new placement (red as
    // placed); this frame turns it green, so the car passes a green light.
    d.entry(letterdrive::firstLightGreen, [this] {
        if (Element* light = root_.el(std::string(safariStops()[0].light))) light->stopAt("hijau");
    });
    d.entry(letterdrive::endScreen, [this] { endEntry(); });
}

void LetterDrive::place() {
    Document& d = app_.doc;
    const int first = letterdrive::firstFrame, end = letterdrive::endScreen;
    placeScenery(d, first, end);

    for (size_t k = 0; k < safariStops().size(); ++k) {
        const SafariStop& stop = safariStops()[k];
        // The first stop has no way in: its things stand at rest from its own frame on.
        const int from = k == 0 ? stop.frame : stop.frame - kPassFrames;
        const int to = stop.frame + kPassFrames;
        ElementInit light = look::clip("safari_lampu", kLightX, kLightY, 56, 170);
        light.pointer = false;
        const std::string lightName(stop.light);
        // The first light's run is split in two under one name, so the entry at firstLightGreen
        // can find the second piece and turn it green. The pieces must meet without a shared
        // frame, or two lights would stand there at once.
        if (k == 0) {
            placePassing(d, ElementKind::Clip, lightName, stop.frame, from, letterdrive::firstLightGreen - 1, light,
                         depth::roadside);
            placePassing(d, ElementKind::Clip, lightName, stop.frame, letterdrive::firstLightGreen, to, light,
                         depth::roadside);
        } else {
            placePassing(d, ElementKind::Clip, lightName, stop.frame, from, to, light, depth::roadside);
        }
        int i = 0;
        for (const LetterSign& s : signsOf(stop)) {
            ElementInit sign = look::clip(signClipType(s.button), signRestX(stop, i++), kSignY, 150, 190);
            sign.handCursor = true;
            placePassing(d, ElementKind::Clip, std::string(s.button), stop.frame, from, to, sign, depth::roadside);
        }
    }

    // The finish arch comes into view after the last stop.
    const int archFrom = end - kPassFrames;
    // The end screen acts as the arch's stop frame, so it reaches x 150 just as the root halts
    // there.
    placePassing(d, ElementKind::Picture, "", end, archFrom, end,
                 look::picture("safari_finish", 150, 150, 260, 250), depth::road);

    ElementInit menu = look::clip("safari_tombol_menu", 16, 16, 80, 80);
    menu.handCursor = true;
    d.place(ElementKind::Clip, "btn_menusafari1a", first, end - 1, menu, depth::controls);

    // End screen: well done, with repeat and menu.
    ElementInit panel = look::picture("safari_end_panel", 200, 40, 400, 300);
    panel.sprites.push_back(look::label(tr("common.great"), 0, 38, 400, 56, look::latin(48, ink)));
    panel.sprites.push_back(look::label(tr("safari.letters_done"), 0, 96, 400, 36, look::latin(22, ink)));
    d.place(ElementKind::Picture, "", end, end, panel, depth::panel);
    d.place(ElementKind::Button, "btn_ulangsafari1", end, end,
            look::button("safari_btn_repeat", 250, 200, 110, 110), depth::panelControls);
    d.place(ElementKind::Button, "btn_safari1menu", end, end, look::button("safari_btn_home", 440, 200, 110, 110),
            depth::panelControls);
}

void LetterDrive::defineHandlers() {
    RootTimeline& r = root_;
    r.define("kemenusafari1a", [this] {
        app_.audio.stopAllSounds();
        root_.stopAt(ScreenRef::frame("menusafari", 1));
    });
    r.define("ulangsafari1", [this] { root_.playFrom(ScreenRef::label("safari1a")); });
    r.define("safari1menu", [this] {
        app_.audio.stopAllSounds();
        root_.stopAt(ScreenRef::label("menu awal", "awal"));
    });

    for (const SafariStop& stop : safariStops()) {
        for (const LetterSign& s : signsOf(stop)) {
            const std::string cue(s.cue), player(s.player), handler(s.handler), button(s.button);
            r.define(player, [this, cue] { app_.audio.playOnce(cue); });
            // A sign unwires itself on its first tap, so repeated taps can't count twice and the
            // counter can only match signCount once every sign was tapped. With two signs the
            // first tap gives 1 and the drive waits; the second gives 2 and it moves on.
            r.define(handler, [this, &stop, player, handler, button] {
                int& count = counters[std::string(stop.counter)];
                count += 1;
                root_.runHandler(player);
                root_.unwire(button, EventKind::Click, handler);
                if (count == stop.signCount) {
                    if (Element* light = root_.el(std::string(stop.light))) light->stopAt("hijau");
                    // The root and the scenery were halted separately on arrival, so both have to
                    // be started again.
                    root_.playFrom(ScreenRef::label(std::string(stop.resumeLabel)));
                    resumeScenery(root_);
                }
            });
        }
    }
}

// Resetting the counter and wiring the signs again on each arrival is what lets a replayed drive
// work, since the taps of the last run used both up.
void LetterDrive::stopEntry(const SafariStop& stop) {
    if (stop.frame == letterdrive::firstFrame) root_.wire("btn_menusafari1a", EventKind::Click, "kemenusafari1a");
    root_.halt();
    haltScenery(root_);
    counters[std::string(stop.counter)] = 0;
    for (const LetterSign& s : signsOf(stop)) root_.wire(std::string(s.button), EventKind::Click, std::string(s.handler));
}

void LetterDrive::endEntry() {
    root_.halt();
    // The length comes from the frame count, so time spent waiting at the stops is not included.
    app_.journal().droveSafari("safari", (letterdrive::endScreen - letterdrive::firstFrame) / app_.doc.fps);
    // The arch stands still once the root halts, so the road and wheels must stop with it.
    haltScenery(root_);
    root_.wire("btn_ulangsafari1", EventKind::Click, "ulangsafari1");
    root_.wire("btn_safari1menu", EventKind::Click, "safari1menu");
}

}  // namespace tv
