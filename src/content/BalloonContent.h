// The balloon game's five letter balloons, in creation order: a later one
// lies in front of an earlier one.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "content/SceneTable.h"

namespace tv {

struct StartPoint {
    float x, y;  // root-timeline coordinates
};

struct LetterBalloon {
    std::string_view field;        // the field holding the balloon's clip, "balonsatu1"
    std::string_view clipType;     // library clip, "alifgerak"
    std::string_view letterLabel;  // "alif": the whole balloon with its letter
    std::string_view burstLabel;   // "alifhancur": the burst animation
    std::array<StartPoint, 3> starts;
    std::string_view motion;       // frame-tick handler
    std::string_view placement;    // start-point draw
    std::string_view tap;          // click handler
    std::string_view letter;       // the letter drawn on the balloon
    unsigned colour;               // the balloon's RGBA colour
};

std::span<const LetterBalloon> letterBalloons();

namespace balloon {
inline constexpr float size = 120;   // every balloon is shown 120 by 120
inline constexpr float rise = 5;     // y decreases this much per frame tick
inline constexpr float wrapY = -100; // reaching it sends the balloon back to a start point
inline constexpr int gameScreen = sceneFrame("gelembung");
inline constexpr int entryScreen = gameScreen - 1;  // the unnamed scene's last frame, right before
}  // namespace balloon

}  // namespace tv
