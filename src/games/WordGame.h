// Game level 5: the 120-second word-building game of scene "bermain5". The
// child drags letter pieces onto the slots of a word; every finished word is
// worth 5 points and brings another page.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "content/SceneTable.h"
#include "content/WordGameContent.h"
#include "engine/Scheduler.h"
#include "shell/App.h"

namespace tv {

// Timeline frames of scene "bermain5".
namespace wordframes {
inline constexpr int intro = sceneFrame("bermain5");          // wires the intro's back button, plays on
inline constexpr int introWait = sceneFrame("bermain5", 2);  // halts, wires the start button
inline constexpr std::array<int, 9> pages{intro + 2, intro + 10, intro + 22, intro + 32, intro + 43,
                                          intro + 55, intro + 70, intro + 87, intro + 105};
inline constexpr int gameOver = sceneFrame("bermain5", 136);  // "gameover6": the time-up run
inline constexpr int result = sceneFrame("bermain5", 186);
inline constexpr int sceneLast = tv::sceneLast("bermain5");
}  // namespace wordframes

// Where pieces and slots lie (design units).
namespace wordlayout {
inline constexpr float tile = 80;        // pieces and slots are the same size
inline constexpr float slotStep = 88;    // from one slot to the next
inline constexpr float wordGap = 36;     // extra room between two words
inline constexpr float slotY = 230;
inline constexpr float trayX = 38, trayY = 350, trayStep = 92;
}  // namespace wordlayout

class WordGame : public ScreenSet {
public:
    explicit WordGame(App& app);

    // Level state.
    int nCountb = 0;      // seconds left
    static constexpr int kSeconds = 120;
    TickSource MyTimerb;  // the one-second countdown, kSeconds ticks from game start
    int skor6 = 0;
    int hasil = 0, hasil1 = 0, hasil2 = 0, hasil3 = 0, hasil4 = 0, hasil5 = 0, hasil6 = 0,
        hasil7 = 0, hasil8 = 0;  // pieces placed on each page, "latihan6a" to "latihan6i"
    double nilai1e = 0, nilai2e = 0;  // on the result screen: new score and stored best

    // Start places of the pieces and places of their slots, taken when a page
    // is entered; keyed by piece name (xlama, ylama, xtempatlama, ytempatlama ..).
    struct PiecePlace {
        float x = 0, y = 0;
        float xtempat = 0, ytempat = 0;
    };
    std::unordered_map<std::string, PiecePlace> places;

    int& counter(const WordPageDef& page);

    // The tick handler and the next-page draw.
    void countdown6();
    void acakiitu6();

private:
    void defineClipTypes();
    void placeIntro();
    void placeHud();
    void placePage(size_t index);
    void placeGameOver();
    void placeResult();
    void defineHandlers();

    void gameStart();
    void pageSetUp(const WordPageDef& page);
    void pressPiece(Event& ev);
    void releasePiece(Event& ev);
    void dropPiece(Element* piece, const WordPageDef& page, const WordPieceDef& def);
    void resultEntry();
    void stopCountdown() { MyTimerb.stop(); }

    // The page on screen and the definition of one of its pieces, by element.
    const WordPageDef* pageOnScreen() const;
    const WordPieceDef* pieceOf(const WordPageDef& page, const Element* e) const;

    App& app_;
    RootTimeline& root_;
};

void installWordGame(App& app);

}  // namespace tv
