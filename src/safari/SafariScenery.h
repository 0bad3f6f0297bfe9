// The safari's scenery and the clip types of its library: mountains, fence
// and road that scroll while their clips play, the car with its turning
// wheels, the traffic lights and the letter signs.
#pragma once

#include "engine/Runtime.h"

namespace tv::safari {

// Layers of the safari screens, back to front.
namespace depth {
inline constexpr int sky = 0, mountains = 1, fence = 2, roadside = 3, road = 4, car = 5, controls = 8,
                     panel = 9, panelControls = 10;
}

// The speed at which the ground under the car passes, in design units per frame.
inline constexpr float roadSpeed = 16;
// Roadside things at the fence's distance pass a little slower.
inline constexpr float fenceSpeed = 10;

// Defines the clip types the safari screens place.
void defineSafariClips(Document& doc);
// The clip type showing one letter-drive sign: "safari_rambu_" + the button's suffix.
std::string signClipType(std::string_view button);

// Places the sky, `gunung`, `pagar`, `jalan` and `mobil` on timeline frames first..last.
void placeScenery(Document& doc, int first, int last);

// The scenery clips stand still or move: gunung, jalan, pagar and the wheels
// ban1 and ban2 of mobil. The car body itself has no animation of its own.
void haltScenery(RootTimeline& root);
void resumeScenery(RootTimeline& root);

}  // namespace tv::safari
