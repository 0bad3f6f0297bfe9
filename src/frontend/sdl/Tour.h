// A scripted walk through every screen the app has, one PNG each, for review.
#pragma once

#include <string>

namespace tv::sdl {

// Runs every stop on a device of `language` and writes DIR/NN-name.png;
// returns 0 when all succeeded. `testAds`: every stop with the stand-in's test
// advertisements.
int runTour(const std::string& dir, bool testAds = false, const std::string& language = "id");

}  // namespace tv::sdl
