/*
 * Builds the game menu on the app's document and refreshes it whenever the menu frame is entered.
 * The constructor places the elements once, defines the actions the buttons lead to and sets up
 * the loading stretch that runs into the menu frame. entry() then reads each level's stored best
 * and turns it into score text and visible stars. Layout and refresh meet through element names
 * built from the level digit, so a name changed in one must change in the other.
 */
#include "progress/GameMenu.h"

#include <string>

#include "content/Texts.h"
#include "progress/LevelScoreStore.h"
#include "progress/NumberRule.h"
#include "progress/StarClips.h"
#include "progress/StarRating.h"
#include "shell/AdMarkers.h"
#include "shell/Look.h"

namespace tv {

namespace {

using look::colour::ink;
using look::colour::white;

constexpr float kButtonW = 136, kButtonH = 150, kButtonY = 128, kStarY = 290, kStarSize = 32;

// Level 1 starts at x 28 and each next level 152 further, leaving 16 between buttons 136 wide.
// Level 5 starts at 636 and ends at 772, inside the 800 wide background.
float buttonX(int level) { return 28 + float(level - 1) * 152; }
std::string levelDigit(int level) { return std::to_string(level); }

// Indexed by level - 1, as kFaces is, so both tables must keep the same level order.
const char* kCaptions[kGameLevelCount] = {"games.letters", "games.words", "games.kasrah", "games.tanwin", "games.arrange"};
// The face colour of each level's button.
constexpr uint32_t kFaces[kGameLevelCount] = {look::colour::ocean, look::colour::orange, look::colour::leaf, look::colour::berry,
                                look::colour::coral};

}  // namespace

GameMenu::GameMenu(App& app) : app_(app), root_(app.root()) {
    starclips::define(app.doc);
    place();
    placeLoading();
    Document& d = app.doc;
    d.label("loading2", gamemenu::kLoadingFirst);
    d.entry(gamemenu::kMenuFrame, [this] { entry(); });
    root_.leadOn(gamemenu::kLoadingLast, gamemenu::kMenuFrame);

    for (int level = 1; level <= kGameLevelCount; ++level) {
        std::string scene(gameLevel(level)->scene);
        // The scene name is captured by value: the local string ends with each pass of the loop,
        // while the action runs later. entry() wires the level's button to this same name.
        root_.define(scene, [this, scene] { root_.playFrom(ScreenRef::frame(scene, 1)); });
    }
    root_.define("latihankembalimenu", [this] {
        app_.audio.stopAllSounds();
        root_.playFrom(ScreenRef::label("menu awal", "awal"));
    });
}

void GameMenu::place() {
    Document& d = app_.doc;
    const int f = gamemenu::kMenuFrame;
    d.place(ElementKind::Picture, "", f, f, look::picture("games_menu_bg", 0, 0, 800, 480));
    // The banner's strip at the top centre stays free; the title sits below it.
    d.place(ElementKind::Text, "", f, f, look::text(tr("games.title"), 200, 58, 400, 56, look::latin(40, ink)));
    d.place(ElementKind::Clip, "", f, f, adclips::marker(adclips::kBanner));
    for (int level = 1; level <= kGameLevelCount; ++level) {
        std::string n = levelDigit(level);
        float bx = buttonX(level);
        ElementInit b = look::button("games_menu_level" + n, bx, kButtonY, kButtonW, kButtonH);
        const uint32_t on = look::textOn(kFaces[level - 1]);
        // Label positions are relative to the button, so x stays 0 for every level and the width
        // is the button's own.
        b.sprites.push_back(look::label(n, 0, 14, kButtonW, 70, look::latin(58, on)));
        b.sprites.push_back(look::label(tr(kCaptions[level - 1]), 0, 92, kButtonW, 38, look::latin(look::type::label, on)));
        d.place(ElementKind::Button, "btn_bermain" + n, f, f, b);
        // The four stars in a row under the button, dim slots behind them.
        for (int s = 0; s < 4; ++s) {
            // Stars 32 wide at steps of 34, shifted by 1, cover 1 to 135 of the button's 136,
            // which centres the row under it.
            float sx = bx + float(s) * 34 + 1;
            d.place(ElementKind::Picture, "", f, f, look::picture("games_star_empty", sx, kStarY, kStarSize, kStarSize));
            std::string name = "hbintang" + n + std::string(1, char('a' + s));
            d.place(ElementKind::Clip, name, f, f, starclips::menu(sx, kStarY, kStarSize));
        }
        // The best score itself, under the stars.
        d.place(ElementKind::Picture, "", f, f, look::picture("games_menu_trophy", bx + 22, 328, 30, 30));
        // Placed empty; entry() finds it by this name and fills in the stored text.
        d.place(ElementKind::Text, "txt_load" + n + "a", f, f,
                look::text("", bx + 54, 326, 70, 34, look::latin(24, ink, Align::Left)));
    }
    d.place(ElementKind::Button, "btn_latihankembalimenu", f, f, look::button("games_quiz_btn_back", 20, 392, 72, 72));
    d.place(ElementKind::Picture, "", f, f, look::bee(640, 370, 120, 108));
}

void GameMenu::placeLoading() {
    Document& d = app_.doc;
    const int a = gamemenu::kLoadingFirst, b = gamemenu::kLoadingLast;
    d.place(ElementKind::Picture, "", a, b, look::picture("games_menu_bg", 0, 0, 800, 480));
    d.place(ElementKind::Picture, "", a, b, look::picture("games_menu_loading", 250, 170, 300, 140))
        .fade(a, a + 8, 0, 1);
    d.place(ElementKind::Text, "", a, b, look::text(tr("games.loading"), 250, 320, 300, 50, look::latin(32, ink)));
    // The bee starts at x -140, its own width left of the screen, and ends at 820, past the right
    // edge at 800, so it is out of view at both ends.
    d.place(ElementKind::Picture, "", a, b, look::bee(-140, 200, 140, 126, "shell_bee_wings_down", "shell_bee_mouth_open"))
        .tween(a, b, -140, 220, 820, 160, false);
}

void GameMenu::entry() {
    root_.halt();
    for (int level = 1; level <= kGameLevelCount; ++level) {
        std::string n = levelDigit(level);
        std::string field = "txt_load" + n + "a";
        // The number of the whole file: a file too long to show in full keeps its value.
        StoredBest stored = app_.scores().readStored(level);
        root_.setText(field, stored.text);
        // The stars follow the number, not the shown text, which may be cut short or be "?" for an
        // unreadable file.
        double best = stored.value;
        hasilpoin[size_t(level - 1)] = best;
        std::string stars[4];
        // All four stars are hidden before any is shown; otherwise stars from an earlier visit
        // would stay when the best now earns fewer.
        for (int s = 0; s < 4; ++s) {
            stars[s] = "hbintang" + n + std::string(1, char('a' + s));
            root_.hide(stars[s]);
        }
        // The menu set for every level; no count (not-a-number) shows none.
        int shown = StarRating::starsFor(best, StarSets::menu).value_or(0);
        for (int s = 0; s < shown; ++s) root_.show(stars[s]);
    }
    for (int level = 1; level <= kGameLevelCount; ++level)
        root_.wire("btn_bermain" + levelDigit(level), EventKind::Press, std::string(gameLevel(level)->scene));
    root_.wire("btn_latihankembalimenu", EventKind::Press, "latihankembalimenu");
}

}  // namespace tv
