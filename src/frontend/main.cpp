#include <cstring>

#include "driver/Driver.h"

#ifdef TOLVENIRA_WITH_SDL
#include "frontend/sdl/Offscreen.h"
#include "frontend/sdl/SdlApp.h"
#include "frontend/sdl/Tour.h"
#endif

// `tolvenira` runs the app in a window; `tolvenira --headless ...` runs the
// scripted driver, and `tolvenira --tour DIR` saves a picture of every screen.
int main(int argc, char** argv) {
    bool headless = false;
    const char* tourDir = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) headless = true;
        if (std::strcmp(argv[i], "--tour") == 0 && i + 1 < argc) tourDir = argv[i + 1];
    }
#ifdef TOLVENIRA_WITH_SDL
    tv::sdl::registerShotRenderer();
    if (tourDir) return tv::sdl::runTour(tourDir);
    if (!headless) return tv::sdl::appMain(argc, argv);
#else
    (void)headless;
    (void)tourDir;
#endif
    return tv::driverMain(argc, argv);
}
