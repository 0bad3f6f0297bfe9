/*
 * Builds and runs the drive past the fathah signs, which rolls on by itself between its first
 * frame and its end screen. The constructor places everything on the document's timeline and
 * registers named handlers; frame entries then wire the buttons to those handlers by name once the
 * playhead arrives. Movement has two sources, the root timeline that carries the signs and the
 * scenery clips that loop on their own, so pausing and resuming must reach both.
 */
#include <string>

#include "content/CueCatalogue.h"
#include "progress/PracticeJournal.h"
#include "content/SafariContent.h"
#include "content/ShownLatin.h"
#include "content/Texts.h"
#include "safari/SafariScenery.h"
#include "safari/SafariScreens.h"
#include "shell/Look.h"

namespace tv {

using namespace safari;
using look::colour::ink;

FathahDrive::FathahDrive(App& app) : app_(app), root_(app.root()) {
    place();
    defineHandlers();
    Document& d = app_.doc;
    d.label("safari1", fathahdrive::firstFrame);
    // The buttons are wired on the frame where their placements begin, so that the elements are
    // there to be wired.
    d.entry(fathahdrive::controls, [this] {
        root_.wire("btn_stopsafari1", EventKind::Click, "kestopsafari1");
        root_.wire("btn_jalansafari1", EventKind::Click, "kejalansafari1");
        root_.wire("btn_menusafari", EventKind::Click, "kemenusafari");
    });
    // The end screen leaves the scenery as it is: the car idles under the sign.
    d.entry(fathahdrive::endScreen, [this] {
        // The time recorded is the drive's length in frames divided by the frame rate, so pauses
        // made with the stop button don't add to it.
        app_.journal().droveSafari("safari2", (fathahdrive::endScreen - fathahdrive::firstFrame) / app_.doc.fps);
        root_.wire("btn_menusafari1", EventKind::Click, "kemenusafari1");
        root_.wire("btn_kembalisafari", EventKind::Click, "kembalisafari");
        root_.halt();
    });
}

void FathahDrive::place() {
    Document& d = app_.doc;
    const int first = fathahdrive::firstFrame, end = fathahdrive::endScreen;
    placeScenery(d, first, end);

    // The title rides along for the first two seconds and fades.
    ElementInit title = look::picture("safari_banner", 230, 10, 340, 90);
    // Label positions are relative to the picture they are added to, not to the screen.
    title.sprites.push_back(look::label(tr("safari.fathah_title"), 30, 8, 280, 66, look::latin(36, look::textOn(look::colour::coral))));
    d.place(ElementKind::Picture, "", first, first + 60, title, depth::controls)
        .fade(first + 40, first + 60, 1, 0);

    // Syllable signs stand at the fence and pass with it.
    const float signW = 130, signH = 170, startX = 820;
    // A sign starts at x 820, just beyond the 800 wide screen, and moves left by fenceSpeed per
    // frame for signCrossing frames; any other speed would make it slide along the fence. If the
    // cue isn't found the sign still passes, with no Arabic text and the cue's own name as
    // caption.
    for (const FathahSign& s : fathahSigns()) {
        const CueDef* cue = findCue(s.cue);
        ElementInit sign = look::picture("safari_sign_fathah", startX, 52, signW, signH);
        sign.sprites.push_back(look::label(cue ? std::string(cue->arabic) : std::string(), 10, 12, signW - 20, 72,
                                           look::arabic(46, ink)));
        sign.sprites.push_back(
            look::label(cue ? shownReading(s.cue, cue->arabic) : std::string(s.cue), 10, 88, signW - 20, 22, look::latin(look::type::caption, ink)));
        const int last = s.firstFrame + fathahdrive::signCrossing;
        d.place(ElementKind::Picture, "", s.firstFrame, last, sign, depth::roadside)
            .tween(s.firstFrame, last, startX, 52, startX - fenceSpeed * fathahdrive::signCrossing, 52, false);
    }

    // The three drive controls: one element each over the whole drive.
    const int c = fathahdrive::controls, cEnd = end - 1;
    d.place(ElementKind::Button, "btn_stopsafari1", c, cEnd, look::button("safari_btn_stop", 588, 380, 92, 92),
            depth::controls);
    d.place(ElementKind::Button, "btn_jalansafari1", c, cEnd, look::button("safari_btn_go", 692, 380, 92, 92),
            depth::controls);
    ElementInit menu = look::clip("safari_tombol_menu", 16, 16, 80, 80);
    menu.handCursor = true;
    d.place(ElementKind::Clip, "btn_menusafari", c, cEnd, menu, depth::controls);

    // End screen: replay, or home to the main menu.
    ElementInit panel = look::picture("safari_end_panel", 200, 40, 400, 300);
    panel.sprites.push_back(look::label(tr("common.great"), 0, 38, 400, 56, look::latin(48, ink)));
    panel.sprites.push_back(look::label(tr("safari.fathah_done"), 0, 96, 400, 36, look::latin(22, ink)));
    d.place(ElementKind::Picture, "", end, end, panel, depth::panel);
    d.place(ElementKind::Button, "btn_kembalisafari", end, end, look::button("safari_btn_repeat", 250, 200, 110, 110),
            depth::panelControls);
    d.place(ElementKind::Button, "btn_menusafari1", end, end, look::button("safari_btn_home", 440, 200, 110, 110),
            depth::panelControls);
}

void FathahDrive::defineHandlers() {
    RootTimeline& r = root_;
    // Halting the root stops the signs but not the scenery clips, which would keep the road
    // rolling; kejalansafari1 undoes both halts.
    r.define("kestopsafari1", [this] {
        root_.halt();
        haltScenery(root_);
    });
    r.define("kejalansafari1", [this] {
        root_.resume();
        resumeScenery(root_);
    });
    // Sounds are stopped before leaving, because changing the screen is not relied on to silence
    // them.
    r.define("kemenusafari", [this] {
        app_.audio.stopAllSounds();
        root_.stopAt(ScreenRef::frame("menusafari", 1));
    });
    r.define("kemenusafari1", [this] {
        app_.audio.stopAllSounds();
        root_.stopAt(ScreenRef::label("menu awal", "awal"));
    });
    // The end screen left the scenery running, so only the root has to be started again.
    r.define("kembalisafari", [this] { root_.playFrom(ScreenRef::label("safari1")); });
}

}  // namespace tv
