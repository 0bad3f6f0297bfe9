// A scripted walk through every screen the app has, one PNG each, for review.
#pragma once

#include <string>
#include <vector>

namespace tv::sdl {

// One stop of the tour: the driver script that leads there from launch, and
// the picture's name. Each stop starts from a fresh app, so stops stand alone.
struct TourStop {
    const char* name;
    const char* script;
};

const std::vector<TourStop>& tourStops();

// Runs every stop and writes DIR/NN-name.png; returns 0 when all succeeded.
int runTour(const std::string& dir);

}  // namespace tv::sdl
