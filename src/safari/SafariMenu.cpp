/*
 * Shows the safari menu on a single frame and leads to either drive or back to the main menu. The
 * constructor places the banner and buttons and registers the handlers; each arrival at the frame
 * halts the root and the scenery, wires the buttons and starts the ambience.
 */
#include "content/SafariContent.h"
#include "content/Texts.h"
#include "safari/SafariScenery.h"
#include "safari/SafariScreens.h"
#include "shell/Look.h"

namespace tv {

using namespace safari;

SafariMenu::SafariMenu(App& app)
    : loop(app.audio, "playSound2", "onComplete2"), app_(app), root_(app.root()) {
    Document& d = app_.doc;
    const int f = safariMenuFrame;
    // First and last frame are the same, so the scenery here belongs to this one frame.
    placeScenery(d, f, f);
    ElementInit title = look::picture("safari_banner", 230, 0, 340, 90);
    title.sprites.push_back(look::label(tr("safari.title"), 30, 8, 280, 66, look::latin(42, look::textOn(look::colour::coral))));
    d.place(ElementKind::Picture, "", f, f, title, depth::controls);
    d.place(ElementKind::Button, "btn_safarihijaiyah", f, f,
            look::captioned("safari_btn_letters", tr("safari.letters"), 140, 80, 240, 170, look::latin(30, look::textOn(look::colour::orange))),
            depth::controls);
    d.place(ElementKind::Button, "btn_safarifathah", f, f,
            look::captioned("safari_btn_fathah", tr("safari.fathah"), 420, 80, 240, 170, look::latin(30, look::textOn(look::colour::ocean))),
            depth::controls);
    d.place(ElementKind::Button, "btn_kembalisafarimenu", f, f, look::button("safari_btn_back", 16, 392, 80, 80),
            depth::controls);

    root_.define("safarihijaiyah", [this] { root_.playFrom(ScreenRef::frame("safari", 1)); });
    root_.define("safarifathah", [this] { root_.playFrom(ScreenRef::frame("safari2", 1)); });
    // Leaving for the main menu silences the ambience, which the two drive handlers leave playing.
    root_.define("kembalisafarimenu", [this] {
        app_.audio.stopAllSounds();
        root_.playFrom(ScreenRef::label("menu awal", "awal"));
    });
    d.entry(f, [this] { entry(); });
}

void SafariMenu::entry() {
    root_.halt();
    haltScenery(root_);
    // These buttons act on the press, while the controls inside the drives act on the click.
    root_.wire("btn_safarihijaiyah", EventKind::Press, "safarihijaiyah");
    root_.wire("btn_safarifathah", EventKind::Press, "safarifathah");
    root_.wire("btn_kembalisafarimenu", EventKind::Press, "kembalisafarimenu");
    // Neither drive button stops this loop: the ambience plays on through the drives.
    loop.prepare("natural");
    loop.playSound();
}

}  // namespace tv
