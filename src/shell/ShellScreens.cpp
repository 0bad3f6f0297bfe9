#include "shell/ShellScreens.h"

#include "content/Texts.h"
#include "shell/AdMarkers.h"
#include "shell/GrownUpCheck.h"
#include "shell/SceneWait.h"
#include "shell/Look.h"

namespace tv {

using look::colour::ink;
using look::colour::white;

ShellScreens::ShellScreens(App& app)
    : mainLoop(app.audio, "playSound", "onComplete"), app_(app), root_(app.root()) {
    defineShellClips(app_.doc);
    defineHandlers();
    placeStartup();
    placeMainMenu();
    placeTransitions();
    placeEdgeScreens();

    Document& d = app_.doc;
    d.label("awal", frames::mainMenu);
    d.label("kebelajar", frames::toLessons);
    d.label("kebermain", frames::toGames);
    d.label("kesafari", frames::toSafari);
    d.label("iklansendiri", frames::exitScreen);

    d.entry(frames::preloader, [this] { frame1(); });
    d.entry(frames::mainMenu, [this] { mainMenuEntry(); });
    d.entry(frames::mascotDrag, [this] { mascotDragEntry(); });
    d.leadsTo(frames::mainMenu - 1, frames::mainMenu);  // the opening plays on into the main menu
    root_.leadOn(frames::toLessonsEnd, sceneFrame("menu belajar"));
    root_.leadOn(frames::toGamesEnd, sceneFrame("menu bermain"));
    root_.leadOn(frames::toSafariEnd, sceneFrame("menusafari"));
    d.entry(frames::exitScreen, [this] { exitEntry(); });
    d.entry(frames::about, [this] { aboutEntry(); });
    d.entry(frames::otherApps, [this] { otherAppsEntry(); });
}

// ------------------------------------------------------------------ start-up

void ShellScreens::frame1() {
    // Runs on entering the first frame, before anything else on the timeline has played.
    app_.host().keepAwake(true);
    // The back key never leaves the app; only the exit screen quits.
    app_.rt.addKeyListener("backKey", [](Event& e) {
        if (e.key == kKeyBack) {
            e.preventDefault();
            e.stopImmediatePropagation();
        }
    });
    app_.audio.setMasterVolume(3);
    // The timeline is held on frame 1 while the "loading" tick polls progress; loading() undoes
    // both the halt and the tick.
    root_.halt();
    root_.wireTick("loading");
}

// Polls the host on each tick, shows the progress and lets the timeline go on once the content is
// in and the sound is ready. The text can stand at 100% for a while if sound is the last to be
// ready.
void ShellScreens::loading() {
    uint64_t total = app_.host().contentTotalBytes();
    uint64_t loaded = app_.host().contentLoadedBytes();
    // Whole percent, rounded down: 1 of 3 bytes gives 33. An empty total counts as complete, which
    // also avoids a division by zero, and a loaded count past the total is held at 100.
    uint64_t percent = total == 0 ? 100 : (loaded >= total ? 100 : loaded * 100 / total);
    root_.setText("loader_txt", std::to_string(percent) + "%");
    if (loaded >= total && app_.host().soundReady()) {
        root_.resume();
        root_.unwireTick("loading");
    }
}

void ShellScreens::placeStartup() {
    Document& d = app_.doc;
    d.place(ElementKind::Picture, "", 1, 1, look::picture("shell_preloader_bg", 0, 0, 800, 480));
    d.place(ElementKind::Clip, "", 1, 1, look::clip("shell_loader_bee", 340, 120, 120, 120));
    // Named because loading() rewrites this text; the 0% shows until the first tick.
    d.place(ElementKind::Text, "loader_txt", 1, 1, look::text("0%", 300, 280, 200, 60, look::latin(44, ink)));
    // The opening: the bee flies in over the hills and the name grows into place.
    d.place(ElementKind::Picture, "", 2, 133, look::picture("shell_opening_bg", 0, 0, 800, 480));
    d.place(ElementKind::Picture, "", 10, 133, look::picture("shell_title", 180, 60, 440, 130))
        .fade(10, 40, 0, 1);
    // The bee starts just outside the left edge, its x of -160 being its own width, and reaches
    // the middle at frame 70 (320 + 160 / 2 = 400). The second tween has equal ends and so keeps
    // it there until 133.
    d.place(ElementKind::Clip, "", 2, 133, look::clip("shell_bee_fly", -160, 300, 160, 140))
        .tween(2, 70, -160, 300, 320, 230)
        .tween(71, 133, 320, 230, 320, 230);
}

// ------------------------------------------------------------------ main menu

void ShellScreens::placeMainMenu() {
    Document& d = app_.doc;
    const int a = frames::mainMenu, b = frames::mascotDrag;
    d.place(ElementKind::Picture, "", a, b, look::picture("shell_menu_bg", 0, 0, 800, 480));
    d.place(ElementKind::Picture, "", a, b, look::picture("shell_title", 230, 14, 340, 100));
    d.place(ElementKind::Clip, "", a, a, look::clip("shell_bee_idle", 40, 150, 200, 180));
    d.place(ElementKind::Clip, "mc_lebah", b, b, look::clip("shell_bee_idle", 40, 150, 200, 180));
    // The banner of the game menu does not follow the child home: the title keeps the top centre.
    d.place(ElementKind::Clip, "", a, b, adclips::marker(adclips::kHide));
    // The three activities: big, bright and in the middle.
    auto big = [&](const char* name, const char* art, std::string caption, float x) {
        // The caption sits on the dark band at the foot of the button's art.
        ElementInit i = look::button(art, x, 150, 170, 200);
        i.sprites.push_back(look::label(std::move(caption), 18, 141, 134, 28, look::latin(26, white)));
        d.place(ElementKind::Button, name, a, b, std::move(i));
    };
    big("btn_mulaibelajar", "shell_btn_learn", tr("menu.learn"), 250);
    big("btn_bermain", "shell_btn_play", tr("menu.play"), 430);
    big("btn_safari", "shell_btn_safari", tr("menu.safari"), 610);
    // The round extras along the bottom.
    auto small = [&](const char* name, const char* art, float x) {
        d.place(ElementKind::Button, name, a, b, look::button(art, x, 392, 72, 72));
    };
    small("btn_tentang", "shell_btn_about", 250);
    small("btn_aplikasilain", "shell_btn_apps", 340);
    d.place(ElementKind::Clip, "btn_facebook", a, b, look::clip("shell_btn_social", 430, 392, 72, 72));
    small("btn_balon", "shell_btn_balloons", 520);
    small("btn_keluar", "shell_btn_exit", 712);
}

// Runs whenever the menu frame is entered, so coming back from another screen refreshes the
// addresses and starts the ambience again.
void ShellScreens::mainMenuEntry() {
    root_.wire("btn_mulaibelajar", EventKind::Press, "mulaibelajar");
    root_.wire("btn_keluar", EventKind::Press, "closeApp");
    root_.wire("btn_bermain", EventKind::Press, "bermain");
    root_.wire("btn_safari", EventKind::Press, "safari");
    root_.wire("btn_tentang", EventKind::Press, "tentang");
    // A copy, read by "aplikasilain" at the press; a later change in the settings counts from the
    // next entry to the menu.
    apps0 = app_.settings.apps0;
    root_.wire("btn_aplikasilain", EventKind::Press, "aplikasilain");
    myURL = app_.settings.myURL;
    root_.wire("btn_facebook", EventKind::Press, "kefacebook");
    root_.wire("btn_balon", EventKind::Press, "kebalon");
    // Without the halt, play would run on through the frames after the menu.
    root_.halt();
    mainLoop.prepare("natural");
    mainLoop.playSound();
}

void ShellScreens::mascotDragEntry() {
    root_.halt();
    // The lookup can come back null, so the cursor is set only when the bee is there.
    if (Element* bee = root_.el("mc_lebah")) bee->handCursor = true;
    root_.wire("mc_lebah", EventKind::Press, "dragki");
    root_.wire("mc_lebah", EventKind::Release, "stopdragki");
}

// ---------------------------------------------------------------- transitions

void ShellScreens::placeTransitions() {
    Document& d = app_.doc;
    // Each transition: the menu slides away and the destination's colour sweeps in,
    // with the bee flying across.
    struct T {
        int first, last;
        const char* sweep;
    };
    // The spans differ: lessons take 94 frames, games and safari 101 each, counting both ends.
    for (T t : {T{frames::toLessons, frames::toLessonsEnd, "shell_sweep_learn"},
                T{frames::toGames, frames::toGamesEnd, "shell_sweep_play"},
                T{frames::toSafari, frames::toSafariEnd, "shell_sweep_safari"}}) {
        d.place(ElementKind::Picture, "", t.first, t.last, look::picture("shell_menu_bg", 0, 0, 800, 480));
        // The sweep waits just past the right edge and fills the stage after 30 frames, then stays
        // until the last frame jumps away.
        d.place(ElementKind::Picture, "", t.first, t.last, look::picture(t.sweep, 800, 0, 800, 480))
            .tween(t.first, t.first + 30, 800, 0, 0, 0);
        // The flight takes the whole span and ends at x 820, beyond the 800 wide stage, so the bee
        // has left the picture when the jump comes.
        d.place(ElementKind::Clip, "", t.first, t.last, look::clip("shell_bee_fly", -160, 200, 160, 140))
            .tween(t.first, t.last, -160, 220, 820, 150, false);
    }
}

// -------------------------------------------------------- exit, about, other apps

namespace {

// The about card: the app's name is its art; what it is for and who made it,
// by role, are texts over it.
ElementInit aboutCard() {
    ElementInit card = look::picture("shell_about_card", 120, 40, 560, 360);
    TextStyle role = look::latin(look::type::caption, 0x1f5fccff, Align::Left);
    role.bold = true;
    const TextStyle who = look::latin(look::type::caption, ink, Align::Left);
    const TextStyle line = look::latin(look::type::caption, ink);
    card.sprites.push_back(look::label(tr("about.tagline"), 20, 80, 520, 32, line));
    const struct {
        const char* role;
        const char* who;
        float x, y;
    } credits[] = {{"about.lessons", "about.lessons_by", 180, 146},
                   {"about.pictures", "about.pictures_by", 370, 146},
                   {"about.sounds", "about.sounds_by", 180, 220},
                   {"about.program", "about.program_by", 370, 220}};
    for (const auto& c : credits) {
        card.sprites.push_back(look::label(tr(c.role), c.x, c.y, 176, 28, role));
        card.sprites.push_back(look::label(tr(c.who), c.x, c.y + 28, 176, 28, who));
    }
    const TextStyle quiet = look::latin(look::type::caption, 0x55576bff);
    card.sprites.push_back(look::label(tr("about.privacy"), 20, 282, 520, 28, quiet));
    card.sprites.push_back(look::label(tr("about.thanks"), 20, 308, 520, 28, quiet));
    return card;
}

}  // namespace

void ShellScreens::placeEdgeScreens() {
    Document& d = app_.doc;
    const int x = frames::exitScreen;
    d.place(ElementKind::Picture, "", x, x, look::picture("shell_exit_bg", 0, 0, 800, 480));
    d.place(ElementKind::Text, "", x, x,
            look::text(tr("exit.goodbye"), 200, 24, 400, 50, look::latin(34, ink)));
    d.place(ElementKind::Clip, "btn_iklan1", x, x, look::clip("shell_house_ad", 170, 90, 460, 260));
    d.place(ElementKind::Button, "btn_keluar1", x, x,
            look::captioned("shell_btn_quit", tr("exit.quit"), 320, 370, 160, 80, look::latin(28, look::textOn(look::colour::coral))));

    const int ab = frames::about;
    d.place(ElementKind::Picture, "", frames::aboutOpening, ab, look::picture("shell_about_bg", 0, 0, 800, 480));
    d.place(ElementKind::Picture, "", frames::aboutOpening, ab, aboutCard()).fade(frames::aboutOpening, ab, 0, 1);
    d.place(ElementKind::Button, "btn_kembalitentang", ab, ab, look::button("shell_btn_back", 20, 392, 72, 72));
    // The card's title plaque, drawn by the card's art: held for three seconds it
    // opens the grown-ups' area (its handlers are the voice screens').
    ElementInit plaque;
    plaque.x = 220;
    plaque.y = 50;
    plaque.w = 360;
    plaque.h = 76;
    d.place(ElementKind::Button, "btn_papantentang", ab, ab, plaque);
    // The way in, for a parent to read.
    d.place(ElementKind::Picture, "", ab, ab, look::picture("shell_about_note", 100, 400, 456, 46));
    d.place(ElementKind::Text, "txt_untukortu", ab, ab,
            look::text(tr("about.grownups_hint"), 112, 402, 432, 42, look::latin(look::type::caption, ink)));
    d.place(ElementKind::Button, "btn_aplikasi", ab, ab,
            look::captioned("shell_btn_more_apps", tr("about.more_apps"), 560, 400, 220, 64, look::latin(22, white)));

    const int oa = frames::otherApps;
    ElementInit shelves = look::picture("shell_apps_bg", 0, 0, 800, 480);
    TextStyle banner = look::latin(look::type::label, look::textOn(look::colour::berry));
    banner.bold = true;
    shelves.sprites.push_back(look::label(tr("about.more_apps"), 262, 28, 276, 48, banner));
    d.place(ElementKind::Picture, "", oa, oa, shelves);
    // As large as the round controls elsewhere (72), its centre a finger's target clear of the first row.
    d.place(ElementKind::Button, "btn_kembalilain", oa, oa, look::button("shell_btn_back", 12, 12, 72, 72));
    // Two rows of eight on their shelves, centred; each app's name under its icon.
    constexpr float kIcon = 76, kStep = 94, kRowY[2] = {100, 282};
    const float left = (800 - (7 * kStep + kIcon)) / 2;
    for (int i = 0; i < 16; ++i) {
        float bx = left + float(i % 8) * kStep, by = kRowY[i / 8];
        ElementInit b = look::button("shell_app_icon_" + std::to_string(i + 1), bx, by, kIcon, kIcon);
        b.sprites.push_back(look::label(app_.settings.appNames[size_t(i)], (kIcon - kStep) / 2, kIcon + 2,
                                        kStep, 76, look::latin(look::type::caption, ink)));
        d.place(ElementKind::Button, "btn_" + std::to_string(i + 1) + "apps", oa, oa, b);
    }
}

void ShellScreens::exitEntry() {
    app_.audio.stopAllSounds();
    root_.halt();
    // The app closes as the finger lifts from the button it went down on: a
    // finger still on the glass when the page offers to play again cannot
    // press that too, and a finger that slides off changes its mind.
    root_.wire("btn_keluar1", EventKind::Click, "closeApp1");
    iklan10 = app_.settings.iklan10;
    root_.wire("btn_iklan1", EventKind::Click, "keiklan1");
}

void ShellScreens::aboutEntry() {
    root_.halt();
    root_.wire("btn_kembalitentang", EventKind::Press, "kembalitentang");
    root_.wire("btn_aplikasi", EventKind::Press, "keaplikasi");
    // Press and release are both wired because the plaque answers to a hold, which needs the start
    // and the end of the touch.
    root_.wire("btn_papantentang", EventKind::Press, "tahanpapan");
    root_.wire("btn_papantentang", EventKind::Release, "lepaspapan");
}

void ShellScreens::otherAppsEntry() {
    root_.halt();
    root_.wire("btn_kembalilain", EventKind::Click, "kembalilain");
    // Filled before the buttons can be pressed; "keapps1" to "keapps16" index into this copy.
    apps = app_.settings.apps;
    for (int i = 1; i <= 16; ++i)
        root_.wire("btn_" + std::to_string(i) + "apps", EventKind::Press, "keapps" + std::to_string(i));
}

// ------------------------------------------------------------------- handlers

void ShellScreens::defineHandlers() {
    RootTimeline& r = root_;
    r.define("loading", [this] { loading(); });
    r.define("mulaibelajar", [this] {
        app_.audio.stopAllSounds();
        root_.playFrom(ScreenRef::label("kebelajar"));
    });
    // Unlike the ways into learning and safari, this one leaves playing sounds alone.
    r.define("bermain", [this] { root_.playFrom(ScreenRef::label("kebermain")); });
    r.define("safari", [this] {
        app_.audio.stopAllSounds();
        root_.playFrom(ScreenRef::label("kesafari"));
    });
    r.define("tentang", [this] { root_.playFrom(ScreenRef::frame("tentang pembuat", 1)); });
    r.define("aplikasilain", [this] { app_.openUrl(apps0); });
    r.define("kefacebook", [this] { app_.openUrl(myURL); });
    r.define("closeApp", [this] { root_.stopAt(ScreenRef::label("iklansendiri")); });
    r.define("dragki", [this] { app_.rt.startDrag(root_.el("mc_lebah")); });
    r.define("stopdragki", [this] { app_.rt.stopDrag(); });

    r.define("closeApp1", [this] {
        app_.host().quit();
        app_.audio.stopAllSounds();
    });
    r.define("keiklan1", [this] { app_.openUrl(iklan10); });
    // Sounds are stopped first because the about screen is reached with the ambience still on, and
    // mainMenuEntry() starts it anew.
    r.define("kembalitentang", [this] {
        app_.audio.stopAllSounds();
        root_.playFrom(ScreenRef::label("menu awal", "awal"));
    });
    // The balloon game is reached from the main menu. Its back button leaves
    // sounds playing and the main menu starts its ambience afresh, so the way
    // in silences the ambience, as the ways into learning and safari do.
    r.define("kebalon", [this] {
        app_.audio.stopAllSounds();
        root_.playFromFrame(frames::balloonEntry);
    });
    // The other-apps screen is reached from the about screen; the ambience plays on.
    r.define("keaplikasi", [this] { root_.stopAtFrame(frames::otherApps); });
    // Silences the ambience for the same reason as "kembalitentang" before going back to the menu.
    r.define("kembalilain", [this] {
        app_.audio.stopAllSounds();
        root_.stopAt(ScreenRef::label("menu awal", "awal"));
    });
    // The number is captured by value so that each handler keeps its own; names count from 1 and
    // the array from 0, so "keapps1" opens apps[0].
    for (int i = 1; i <= 16; ++i)
        r.define("keapps" + std::to_string(i), [this, i] { app_.openUrl(apps[static_cast<size_t>(i - 1)]); });
}

void installShell(App& app) {
    app.own(std::make_unique<ShellScreens>(app));
    app.own(std::make_unique<GrownUpCheck>(app));
    app.own(std::make_unique<SceneWait>(app));
}

}  // namespace tv
