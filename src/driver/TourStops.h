// Every screen the app has, each as the driver script that leads there from
// launch: the tour's pictures and the test that walks every screen use them.
#pragma once

#include <vector>

namespace tv {

// One stop: the picture's name and the script. Each stop starts from a fresh
// app, so stops stand alone.
struct TourStop {
    const char* name;
    const char* script;
};

const std::vector<TourStop>& tourStops();

}  // namespace tv
