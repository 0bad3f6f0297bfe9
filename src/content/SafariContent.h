// The safari's content: the letter drive's stops with their signs and the
// fathah drive's syllable signs. The screens, the art and the tests read these.
#pragma once

#include <span>
#include <string_view>

#include "content/SceneTable.h"

namespace tv {

// One road sign of the letter drive: a clip used as a button that shows a
// letter and speaks its cue once when clicked.
struct LetterSign {
    std::string_view button;   // "btn_safari1a"
    std::string_view handler;  // click handler, "kesafari1a"
    std::string_view player;   // one-line player, "suarasafari2a"
    std::string_view cue;      // the letter spoken with fathah, "a"
    std::string_view letter;   // the letter drawn on the sign, without vowel mark
    std::string_view name;     // the letter's name in small type under it
};

// One stop of the letter drive: the car waits at a red light until every
// sign of the stop has been clicked.
struct SafariStop {
    int frame;                     // timeline frame of the stop
    std::string_view counter;      // "skor_safari1a"
    std::string_view light;        // "lampumerah1a"
    std::string_view resumeLabel;  // where the car drives on from
    int firstSign, signCount;      // into letterSigns(); signCount touches release the car

    // The frame carrying resumeLabel: the one after the stop, so the car moves off at once.
    constexpr int resumeFrame() const { return frame + 1; }
};

std::span<const LetterSign> letterSigns();  // 29, in alphabet order
std::span<const SafariStop> safariStops();  // 15, in drive order
std::span<const LetterSign> signsOf(const SafariStop& stop);

namespace letterdrive {
inline constexpr int firstFrame = sceneFrame("safari");  // "safari1a", the first stop
inline constexpr int lastFrame = sceneLast("safari");
inline constexpr int firstLightGreen = sceneFrame("safari", 15);  // the first light, passed on the way out
inline constexpr int endScreen = sceneFrame("safari", 1283);
}  // namespace letterdrive

// One syllable sign that the fathah drive passes; it shows the Arabic of a
// letter cue (the letter with fathah) and its transliteration.
struct FathahSign {
    std::string_view cue;  // its text comes from the cue catalogue
    int firstFrame;        // timeline frame on which it enters at the right edge
};

std::span<const FathahSign> fathahSigns();

namespace fathahdrive {
inline constexpr int firstFrame = sceneFrame("safari2");  // "safari1"
inline constexpr int controls = sceneFrame("safari2", 9);   // stop, go and menu are wired here
inline constexpr int driveFirst = sceneFrame("safari2", 10);
inline constexpr int endScreen = sceneFrame("safari2", 3932);
inline constexpr int lastFrame = sceneLast("safari2");
inline constexpr int signSpacing = 140;  // frames between two signs entering
inline constexpr int signCrossing = 102; // frames a sign takes to cross the screen
}  // namespace fathahdrive

inline constexpr int safariMenuFrame = sceneFrame("menusafari");

}  // namespace tv
