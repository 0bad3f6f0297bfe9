/*
 * Plays each tour stop's script in a headless app and writes the resulting screen as a PNG,
 * reporting a failed stop and going on to the next.
 */
#include "frontend/sdl/Tour.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "driver/Driver.h"
#include "driver/TourStops.h"

namespace tv::sdl {

int runTour(const std::string& dir, bool testAds, const std::string& language) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!shotRenderer()) {
        std::cerr << "this build cannot render pictures\n";
        return 1;
    }
    int failures = 0, n = 0;
    for (const TourStop& stop : tourStops()) {
        // Counted before the script runs, so a failure never shifts later names: if stop 3 fails,
        // 02- is followed by 04-.
        ++n;
        char file[32];
        std::snprintf(file, sizeof file, "%02d-", n);
        std::string path = dir + "/" + file + stop.name + ".png";
        HeadlessOptions opts;
        opts.settings.adsSupported = testAds;
        opts.language = language;
        // A new app for each stop, so a script starts from app_.start() and not from where the
        // last one ended.
        HeadlessApp h(opts);
        h.app().start();
        std::istringstream script(stop.script);
        std::ostringstream out, err;
        int rc = runScript(h, script, out, err);
        std::string why;
        if (rc != 0) {
            std::cerr << stop.name << ": " << err.str();
            ++failures;
            continue;
        }
        if (!shotRenderer()(h, path, why)) {
            std::cerr << stop.name << ": " << why << "\n";
            ++failures;
            continue;
        }
        std::cout << path << "\n";
    }
    return failures ? 1 : 0;
}

}  // namespace tv::sdl
